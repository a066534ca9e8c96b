// The user-supplied spacings of a design: rows compacted on OK, ranges by
// unit system, values shown and stored in the right units.

#include "velcor/dialogs/user_spacing_form.h"

#include "velcor/core/units.h"
#include "velcor/dialogs/tests/design_installation_fixture.h"

namespace velcor::dialogs {
namespace {

using testing::Choose;
using testing::Triangle;
using testing::WhenModal;

QVariantList Rows(const QList<std::pair<double, double>>& rows) {
  QVariantList values;
  for (const auto& [als, gmd] : rows) values << als << gmd;
  while (values.size() < 2 * kSpacingPairCount) values << 0.0;
  return values;
}

TEST(CompactSpacingRows, CompleteRowsMoveUpAndIncompleteOnesAreCleared) {
  struct Case {
    QList<std::pair<double, double>> rows, expected;
  } cases[] = {
      {{{5.0, 0.2}, {0, 0}, {0, 0.3}, {7.0, 0.4}}, {{5.0, 0.2}, {7.0, 0.4}}},
      {{{0, 0.1}, {1.0, 0}, {2.0, 0.2}}, {{2.0, 0.2}}},
      // The tenth row is never cleared, even when half filled.
      {{{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 3.0}},
       {{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 3.0}}},
  };
  for (const Case& c : cases) {
    QVariantList values = Rows(c.rows);
    CompactSpacingRows(values);
    EXPECT_EQ(values, Rows(c.expected));
  }
}

class UserSpacing : public testing::SpecificDataDialogTest {
 protected:
  void SetUp() override {
    SpecificDataDialogTest::SetUp();
    SetCables(Triangle("A"));
    QVariantList entry = Entry("A");
    entry[specific::Spacings] = Rows({{5.0, 0.3048}});
    AddDesign("A", entry, Complete());
    Open();
  }
  void TearDown() override {
    core::SetMetricUnits(true);
    SpecificDataDialogTest::TearDown();
  }
};

TEST_F(UserSpacing, OkStoresCompactedRowsInMetres) {
  TALSSSForm spacing(*specData);
  spacing.show();
  EXPECT_EQ(spacing.ALSPanel->text(), "ALS (m)");
  EXPECT_EQ(spacing.Edits[0]->text(), "5.000");
  EXPECT_EQ(spacing.Edits[1]->text(), "0.3048");
  spacing.Edits[0]->setText("5.0");
  spacing.Edits[1]->setText("0.2");
  spacing.Edits[5]->setText("0.3");
  spacing.Edits[6]->setText("7.0");
  spacing.Edits[7]->setText("0.4");
  spacing.OkButtonClick();
  EXPECT_EQ(spacing.result(), QDialog::Accepted);
  EXPECT_EQ(spacing.Spacings(), Rows({{5.0, 0.2}, {7.0, 0.4}}));
}

TEST_F(UserSpacing, RangesFollowTheUnitSystem) {
  TALSSSForm spacing(*specData);
  spacing.show();
  spacing.Edits[2]->setText("100");
  spacing.OkButtonClick();
  EXPECT_NE(spacing.result(), QDialog::Accepted);
  EXPECT_EQ(messages.Last().text, "100.0000 is out of range. Range allowed is 0.0000 to 90.0000 m");
  spacing.hide();

  core::SetMetricUnits(false);
  spacing.show();
  EXPECT_EQ(spacing.SSPanel->text(), "GMD (feet)");
  EXPECT_EQ(spacing.Edits[1]->text(), "1.0000");
  spacing.Edits[2]->setText("100");
  spacing.Edits[3]->setText("2");
  spacing.OkButtonClick();
  EXPECT_EQ(spacing.result(), QDialog::Accepted);
  const QVariantList values = spacing.Spacings();
  EXPECT_NEAR(values[1].toDouble(), 0.3048, 1e-9);
  EXPECT_NEAR(values[2].toDouble(), 30.48, 1e-9);
}

TEST_F(UserSpacing, TheSpacingChoiceOpensItAndCancelChangesNothing) {
  const QVariantList before = Read(ShownEntry(), specific::Spacings);
  bool opened = false;
  WhenModal([&](QDialog& dialog) {
    opened = dialog.windowTitle() == "User supplies spacing...";
    dialog.findChild<QLineEdit*>("Edit1")->setText("9");
    dialog.reject();
  });
  Choose(specData->SpacingSectionCB, 0);
  EXPECT_TRUE(opened);
  EXPECT_EQ(Read(ShownEntry(), specific::SecSpac), -1);
  EXPECT_EQ(Read(ShownEntry(), specific::Spacings), before);

  WhenModal([](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("Edit3")->setText("2");
    dialog.findChild<QLineEdit*>("Edit4")->setText("0.5");
    dialog.findChild<QPushButton*>("OkButton")->click();
  });
  specData->SpacingCablesBitBtn->click();
  EXPECT_EQ(Read(ShownEntry(), specific::Spacings), Rows({{5.0, 0.3048}, {2.0, 0.5}}));
}

}  // namespace
}  // namespace velcor::dialogs
