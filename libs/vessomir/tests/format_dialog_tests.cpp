#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "libs/vessomir/format_dlg.h"
#include "libs/vessomir/real_format.h"
#include "libs/vessomir/tests/dialog_host.h"
#include "libs/vessomir/tests/toolbox_fixture.h"

namespace vessomir::testing {
namespace {

class FormatDialogTest : public ToolboxTest {
 protected:
  FormatDialogTest() {
    AddDialogHostTemplates(host_);
    Dialog::setInstance(&host_);
  }
  ~FormatDialogTest() override { Dialog::setInstance(nullptr); }

  static void Type(QDialog* dialog, unsigned id, const QString& text) { Control<QLineEdit>(dialog, id)->setText(text); }
  static void Press(QDialog* dialog, unsigned id) { Control<QPushButton>(dialog, id)->click(); }

  UDKeyData ampacity_{"AMP|REAL|Ampacity|  10-   2-R,Amps,A"};
};

TEST_F(FormatDialogTest, ShowsTheKeywordAndItsFormat) {
  ASSERT_EQ(ampacity_.getFormat()->getWidth(), 10);
  WhenModalShown([](QDialog* dialog) {
    EXPECT_EQ(Control<QLabel>(dialog, 7601)->text(), "AMP");
    EXPECT_EQ(Control<QLineEdit>(dialog, 7602)->text(), "Ampacity");
    EXPECT_EQ(Control<QLineEdit>(dialog, 7603)->text(), "10");
    EXPECT_EQ(Control<QLineEdit>(dialog, 7606)->text(), "2");
    EXPECT_TRUE(Control<QRadioButton>(dialog, 7605)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(dialog, 7604)->isChecked());
    EXPECT_EQ(Control<QLineEdit>(dialog, 7603)->maxLength(), 4);
    EXPECT_EQ(Control<QLineEdit>(dialog, 7606)->maxLength(), 4);
    Press(dialog, 2);
  });
  EXPECT_EQ(RealFormatDlg().run(nullptr, ampacity_), 0);
}

TEST_F(FormatDialogTest, RefusedValuesKeepTheDialogOpenUntilAnAcceptedOk) {
  const UDKeyData before = ampacity_;
  WhenModalShown([this](QDialog* dialog) {
    Type(dialog, 7603, "1");
    Press(dialog, 1);
    ASSERT_EQ(answerer_.Count(), 1u);
    EXPECT_EQ(answerer_.Last().text, "The width must be at least 2.");
    EXPECT_EQ(answerer_.Last().caption, "");
    EXPECT_EQ(answerer_.Last().kind, platform::ui::MessageKind::Error);
    EXPECT_TRUE(dialog->isVisible());

    Type(dialog, 7603, "8");
    Type(dialog, 7606, "7");
    Press(dialog, 1);
    ASSERT_EQ(answerer_.Count(), 2u);
    EXPECT_EQ(answerer_.Last().text, "Too many decimals for the width.");
    EXPECT_TRUE(dialog->isVisible());

    Type(dialog, 7606, "6");
    Control<QRadioButton>(dialog, 7604)->setChecked(true);
    Press(dialog, 1);
  });
  UDKeyData edited = ampacity_;
  EXPECT_EQ(RealFormatDlg().run(nullptr, edited), 1);
  EXPECT_EQ(answerer_.Count(), 2u);
  EXPECT_EQ(edited.getFormat()->getWidth(), 8);
  EXPECT_EQ(edited.getFormat()->getPrecision(), 6);
  EXPECT_EQ(edited.getFormat()->getJustify(), LeftJustify);
  EXPECT_EQ(ampacity_, before);
}

TEST_F(FormatDialogTest, CancelAfterAFailedOkLeavesTheKeywordAlone) {
  const UDKeyData before = ampacity_;
  WhenModalShown([](QDialog* dialog) {
    Type(dialog, 7602, "Changed");
    Type(dialog, 7603, "1");
    Press(dialog, 1);
    Press(dialog, 2);
  });
  EXPECT_EQ(RealFormatDlg().run(nullptr, ampacity_), 0);
  EXPECT_EQ(ampacity_, before);
}

TEST_F(FormatDialogTest, AWidthThatIsNoNumberKeepsTheOldOneQuietly) {
  for (const char* width : {"", "-5", "+5", "x"}) {
    UDKeyData key = ampacity_;
    WhenModalShown([width](QDialog* dialog) {
      Type(dialog, 7603, width);
      Press(dialog, 1);
    });
    EXPECT_EQ(RealFormatDlg().run(nullptr, key), 1) << width;
    EXPECT_EQ(key.getFormat()->getWidth(), 10) << width;
  }
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(FormatDialogTest, AFullLengthDescriptionIsStoredWhole) {
  const std::string description(64, 'd');
  WhenModalShown([&description](QDialog* dialog) {
    EXPECT_EQ(Control<QLineEdit>(dialog, 7602)->maxLength(), 64);
    Type(dialog, 7602, QString::fromStdString(description + "overflow"));
    Press(dialog, 1);
  });
  EXPECT_EQ(RealFormatDlg().run(nullptr, ampacity_), 1);
  EXPECT_EQ(ampacity_.getDescStr(), description);
}

TEST_F(FormatDialogTest, WholeNumberAndTextKindsTakeAnyWidth) {
  UDKeyData count("CNT|NUM|Count|   6-R");
  WhenModalShown([](QDialog* dialog) {
    EXPECT_EQ(FindControl(dialog, 7606), nullptr);
    Type(dialog, 7603, "0");
    Press(dialog, 1);
  });
  // Reached through the format, as a keyword list opens it.
  UDKeyData edited = count;
  EXPECT_EQ(count.getFormat()->setFormatDlg(nullptr, edited), 1);
  EXPECT_EQ(edited.getFormat()->getWidth(), 0);

  UDKeyData name("NAM|STRING|Name|  12-L");
  WhenModalShown([](QDialog* dialog) {
    EXPECT_TRUE(Control<QRadioButton>(dialog, 7604)->isChecked());
    dialog->close();
  });
  EXPECT_EQ(StringFormatDlg().run(nullptr, name), 0);
}

TEST_F(FormatDialogTest, AMissingTemplateRunsNothing) {
  Dialog::setInstance(nullptr);
  EXPECT_EQ(NumberFormatDlg().run(nullptr, ampacity_), 0);
}

}  // namespace
}  // namespace vessomir::testing
