// The duct-bank designer over a painter's working copy: what it shows, its
// checks on the message panel, and Cancel.
#include "platform/ui/canvas.h"
#include "velcor/libraries/ductbank_designer_form.h"
#include "velcor/libraries/tests/ductbank_form_fixture.h"

namespace velcor::libraries::testing {
namespace {

class DuctbankDesigner : public DuctbankFormTest {
 public:
  void Open(const QVariantList& record) {
    painter.SetDrawArea(0, 0, 600, 400);
    painter.SetDuctbank(record);
    designer.SetGraphicDuctbank(&painter);
    designer.show();
  }
  double Item(RealItem item) { return Read(painter.WorkingCopy(), item); }

  platform::ui::Canvas canvas{600, 400};
  drawing::TGraphicDuctbank painter{canvas};
  TDuctbankDesignerForm designer;
};

TEST_P(DuctbankDesigner, ShowsTheRecordWithRightAndBottomFallingBackToLeftAndTop) {
  QVariantList record = RecordOf(StandardRow("1", "NORTH"));
  record[ductbank::OffsetX] = 0.12;
  record[ductbank::OffsetX2] = 0.0;
  record[ductbank::OffsetY] = 0.15;
  record[ductbank::OffsetY2] = 0.0;
  Open(record);
  EXPECT_EQ(designer.DuctNameEdit->text(), "NORTH");
  EXPECT_EQ(designer.DistLeftEdgeEdit->text(), "120.000");
  EXPECT_EQ(designer.DistRightEdgeEdit->text(), "120.000");
  EXPECT_EQ(designer.DistBottomEdgeEdit->text(), "150.000");
  EXPECT_EQ(designer.DiamEdit->text(), "100.000");
  EXPECT_EQ(designer.RowCB->currentText(), "2");
  EXPECT_EQ(designer.ColumnCB->currentText(), "3");
  // 0.12 + 2 x 0.2 + 0.12 wide, 0.15 + 0.2 + 0.15 high.
  EXPECT_EQ(designer.WidthData->text(), "0.640");
  EXPECT_EQ(designer.HeightData->text(), "0.500");
  EXPECT_FALSE(designer.OkButton->isEnabled());
}

TEST_P(DuctbankDesigner, TheVerticalDistanceFollowsTheRowCount) {
  QVariantList record = RecordOf(StandardRow("1", "NORTH"));
  record[ductbank::TotRow] = 1;
  record[ductbank::TotCol] = 0;  // not in the list: 1 is taken
  Open(record);
  EXPECT_FALSE(designer.VerDistanceEdit->isEnabled());
  EXPECT_FALSE(designer.HorDistanceEdit->isEnabled());
  EXPECT_EQ(Read(painter.WorkingCopy(), ductbank::TotCol), 1);
  designer.RowCB->setCurrentText("2");
  EXPECT_TRUE(designer.VerDistanceEdit->isEnabled());
  EXPECT_EQ(Read(painter.WorkingCopy(), ductbank::TotRow), 2);
  EXPECT_TRUE(designer.OkButton->isEnabled());
}

TEST_P(DuctbankDesigner, EachCheckSaysWhyOnThePanelAndKeepsTheWorkingCopy) {
  struct Case {
    const char* edit;
    const char* inside;  // set first, when given
    const char* value;
    QString message;
  };
  const Case cases[] = {
      {"DiamEdit", "40", "45", "45.0000 is out of range. Range allowed is 50.0000 to 700.0000 mm"},
      {"DiamEdit", "130", "120", platform::ui::StringTable::Text(1123)},
      {"DistLeftEdgeEdit", nullptr, "40", platform::ui::StringTable::Text(1094)},
      {"HorDistanceEdit", nullptr, "100", platform::ui::StringTable::Text(1095)},
      {"InnerDiamEdit", nullptr, "100", platform::ui::StringTable::Text(1101)},
  };
  for (const Case& c : cases) {
    Open(RecordOf(StandardRow("1", "NORTH")));
    const QVariantList before = painter.GetDuctbank();
    if (c.inside) {
      designer.DisableEditEvents();
      designer.InnerDiamEdit->setText(c.inside);
      designer.EnableEditEvents();
    }
    designer.findChild<QLineEdit*>(c.edit)->setText(c.value);
    EXPECT_EQ(messagePanel, c.message) << c.edit << " " << c.value;
    EXPECT_FALSE(designer.OkButton->isEnabled()) << c.edit;
    EXPECT_EQ(Read(painter.WorkingCopy(), ductbank::DuctOutsideDiameter), Read(before, ductbank::DuctOutsideDiameter));
    EXPECT_EQ(Read(painter.WorkingCopy(), ductbank::OffsetX), Read(before, ductbank::OffsetX));
    EXPECT_EQ(Read(painter.WorkingCopy(), ductbank::DistX), Read(before, ductbank::DistX));
    designer.reject();
  }
}

TEST_P(DuctbankDesigner, AnAcceptedLeftClearanceIsCopiedToTheRightAndStored) {
  Open(RecordOf(StandardRow("1", "NORTH")));
  designer.DistLeftEdgeEdit->setText("60");
  EXPECT_EQ(messagePanel, QString());
  EXPECT_EQ(designer.DistRightEdgeEdit->text(), "60");
  EXPECT_DOUBLE_EQ(Item(ductbank::OffsetX), 0.06);
  EXPECT_DOUBLE_EQ(Item(ductbank::OffsetX2), 0.06);
  EXPECT_NEAR(Item(ductbank::Width), 0.06 + 0.4 + 0.06, 1e-9);
  EXPECT_EQ(designer.WidthData->text(), "0.520");
  EXPECT_TRUE(designer.OkButton->isEnabled());
  designer.OkButton->click();
  EXPECT_EQ(designer.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(Item(ductbank::OffsetX), 0.06) << "OK keeps the edited copy";
}

TEST_P(DuctbankDesigner, CancelPutsBackTheRecordAsHandedOver) {
  const QVariantList record = RecordOf(StandardRow("1", "NORTH"));
  Open(record);
  designer.DuctNameEdit->setText("renamed");
  designer.RowCB->setCurrentText("4");
  designer.ColumnCB->setCurrentText("1");
  designer.DistTopEdgeEdit->setText("80");
  ASSERT_EQ(Read(painter.WorkingCopy(), ductbank::Ductbank), "RENAMED");
  ASSERT_DOUBLE_EQ(Item(ductbank::OffsetY2), 0.08);
  designer.CancelButton->click();
  const QVariantList after = painter.GetDuctbank();
  EXPECT_EQ(Read(after, ductbank::Ductbank), "NORTH");
  EXPECT_EQ(Read(after, ductbank::TotRow), 2);
  EXPECT_EQ(Read(after, ductbank::TotCol), 3);
  for (int item = ductbank::DuctbankId; item <= ductbank::DuctOutsideDiameter; ++item)
    EXPECT_EQ(after.value(item), record.value(item)) << item;
}

TEST_P(DuctbankDesigner, InImperialUnitsInchesAreStoredAsMetresAndTheCaptionsComeBack) {
  core::SetMetricUnits(false);
  Open(RecordOf(StandardRow("1", "NORTH")));
  EXPECT_EQ(designer.LeftEdgeLabel2->text(), "and right clearances, inch:");
  EXPECT_EQ(designer.HeightLabel->text(), "Height feet:");
  designer.DistLeftEdgeEdit->setText("10");
  EXPECT_NEAR(Item(ductbank::OffsetX), 0.254, 1e-12);
  designer.OkButton->click();
  EXPECT_EQ(designer.LeftEdgeLabel2->text(), "and right clearances, mm:");
  EXPECT_EQ(designer.HeightLabel->text(), "Height, meter:");
  core::SetMetricUnits(true);
}

INSTANTIATE_TEST_SUITE_P(Backends, DuctbankDesigner, ::testing::Values(tables::XBaseKind), DuctbankBackendName);

}  // namespace
}  // namespace velcor::libraries::testing
