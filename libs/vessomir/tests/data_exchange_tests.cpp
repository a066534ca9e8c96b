#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <memory>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/qz_ddx.h"
#include "libs/vessomir/tests/validation_host.h"

namespace vessomir::testing {
namespace {

enum Control : int { kEdit = 101, kCheck = 102, kList = 103, kCombo = 104, kSlider = 105, kFirstRadio = 110 };

class DataExchangeTest : public ValidationTest {
 protected:
  DataExchangeTest() : dialog_(std::make_unique<QDialog>()) {
    edit_ = Add(new QLineEdit(dialog_.get()), kEdit);
    check_ = Add(new QCheckBox(dialog_.get()), kCheck);
    list_ = Add(new QListWidget(dialog_.get()), kList);
    list_->addItems({"Alpha", "Beta", "Bet"});
    combo_ = Add(new QComboBox(dialog_.get()), kCombo);
    combo_->addItems({"Copper", "Aluminium"});
    combo_->setEditable(true);
    slider_ = Add(new QSlider(dialog_.get()), kSlider);
    for (int i = 0; i < 3; ++i) radios_[i] = Add(new QRadioButton(dialog_.get()), kFirstRadio + i);
  }

  template <class W>
  W* Add(W* control, int id) {
    SetControlId(control, static_cast<unsigned>(id));
    return control;
  }

  // Runs `exchange` in the given direction; true when it ended with the user exception.
  template <class Exchange>
  bool Failed(bool save, Exchange exchange) {
    CDataExchange dx(dialog_.get(), save);
    try {
      exchange(&dx);
    } catch (const CUserException&) {
      return true;
    }
    return false;
  }

  QString LastBox() const { return answerer_.Count() ? answerer_.Last().text : QString(); }

  std::unique_ptr<QDialog> dialog_;
  QLineEdit* edit_;
  QCheckBox* check_;
  QListWidget* list_;
  QComboBox* combo_;
  QSlider* slider_;
  QRadioButton* radios_[3];
  QzDescriptorMap map_;
};

TEST_F(DataExchangeTest, AMappedNumberIsRoundedFormattedAndChecked) {
  double rounded = 1.234;
  map_[&rounded] = Descriptor(5001, "QZNUMBER|m||||||2");
  EXPECT_FALSE(Failed(false, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, rounded, map_); }));
  EXPECT_EQ(edit_->text(), "1.23");
  EXPECT_EQ(rounded, 1.23) << "loading rounds the variable";

  int whole = 5;
  map_[&whole] = Descriptor(5002, "QZNUMBER|m");
  edit_->setText("12abc");
  EXPECT_TRUE(Failed(true, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, whole, map_); }));
  EXPECT_EQ(LastBox(), kNotANumber);
  EXPECT_EQ(answerer_.Last().owner, dialog_.get());
  EXPECT_EQ(whole, 5);

  double bounded = 3;
  map_[&bounded] = Descriptor(5003, "QZNUMBER|at most %1||10");
  edit_->setText(" 12.0 ");
  EXPECT_TRUE(Failed(true, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, bounded, map_); }));
  EXPECT_EQ(LastBox(), "at most 10");
  EXPECT_EQ(bounded, 3) << "the variable is restored after the rule failed";
  EXPECT_EQ(edit_->text(), "12") << "the control keeps the value as read and formatted";

  edit_->setText("2.5");
  EXPECT_FALSE(Failed(true, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, bounded, map_); }));
  EXPECT_EQ(bounded, 2.5);
}

TEST_F(DataExchangeTest, AControlShowingTheFormattedValueIsNotSetAgain) {
  int value = 0;
  map_[&value] = Descriptor(5010, "QZNUMBER|m");
  edit_->setText("42");
  edit_->setModified(true);
  EXPECT_FALSE(Failed(true, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, value, map_); }));
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(edit_->isModified()) << "setting the text would have cleared the flag";
  edit_->setText(" 42");
  edit_->setModified(true);
  EXPECT_FALSE(Failed(true, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, value, map_); }));
  EXPECT_EQ(edit_->text(), "42");
}

TEST_F(DataExchangeTest, AMappedTextIsShownWithoutWhatItsRulesForbidAndCheckedOnSaving) {
  CString text = "a-b-c";
  map_[&text] = Descriptor(5020, "QZSTRING|no %1 and at most %2||3|||-");
  EXPECT_FALSE(Failed(false, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, text, map_); }));
  EXPECT_EQ(edit_->text(), "abc");
  EXPECT_EQ(text, "a-b-c") << "the variable keeps its characters until it is saved";

  edit_->setText("ab-");
  EXPECT_TRUE(Failed(true, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, text, map_); }));
  EXPECT_EQ(LastBox(), "no 3 and at most '-'");
  EXPECT_EQ(text, "a-b-c");

  RWCString tools = "old";
  map_[&tools] = 5020;
  edit_->setText("xyz");
  EXPECT_FALSE(Failed(true, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, tools, map_); }));
  EXPECT_EQ(tools, "xyz");
}

TEST_F(DataExchangeTest, AnUnmappedVariableExchangesAsThePlainNamesake) {
  int whole = 42;
  double real = 0.1;
  RWCollectableString tools = "as is";
  map_[&real] = 0;
  EXPECT_FALSE(Failed(false, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, whole, map_); }));
  EXPECT_EQ(edit_->text(), "42");
  EXPECT_FALSE(Failed(false, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, real, map_); }));
  EXPECT_EQ(edit_->text(), "0.1");
  EXPECT_FALSE(Failed(false, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, tools, map_); }));
  EXPECT_EQ(edit_->text(), "as is");

  const struct {
    const char* text;
    const char* box;
  } refusals[] = {{"12abc", "Please enter an integer."}, {"2.5", "Please enter an integer."}};
  for (const auto& c : refusals) {
    edit_->setText(c.text);
    EXPECT_TRUE(Failed(true, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, whole, map_); })) << c.text;
    EXPECT_EQ(LastBox(), c.box) << c.text;
    EXPECT_EQ(whole, 42);
  }
  unsigned char byte = 1;
  host_.SetString(kExchangeByte, "host: 0 to 255");
  edit_->setText("300");
  EXPECT_TRUE(Failed(true, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, byte, map_); }));
  EXPECT_EQ(LastBox(), "host: 0 to 255");
  edit_->setText(" 7 ");
  EXPECT_FALSE(Failed(true, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, byte, map_); }));
  EXPECT_EQ(byte, 7);

  char buffer[4] = "";
  edit_->setText("abcdef");
  EXPECT_FALSE(Failed(true, [&](CDataExchange* dx) { QzDDX_Text(dx, kEdit, buffer, 4, map_); }));
  EXPECT_STREQ(buffer, "abc");
}

TEST_F(DataExchangeTest, ExchangesChecksRadiosListsCombosAndSliders) {
  int checked = 2, radio = 1, comboIndex = 1, position = 40;
  CString listText = "be", comboText = "Tin";
  const auto exchange = [&](CDataExchange* dx) {
    QzDDX_Check(dx, kCheck, checked, map_);
    QzDDX_Radio(dx, kFirstRadio, radio, map_);
    QzDDX_LBString(dx, kList, listText, map_);
    QzDDX_CBIndex(dx, kCombo, comboIndex, map_);
    QzDDX_Slider(dx, kSlider, position, map_);
  };
  EXPECT_FALSE(Failed(false, exchange));
  EXPECT_EQ(check_->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(radios_[1]->isChecked());
  EXPECT_EQ(list_->currentRow(), 1) << "the first item that begins with the text";
  EXPECT_EQ(combo_->currentText(), "Aluminium");
  EXPECT_EQ(slider_->value(), 40);

  check_->setCheckState(Qt::Checked);
  radios_[2]->setChecked(true);
  list_->setCurrentRow(2);
  combo_->setCurrentIndex(0);
  slider_->setValue(7);
  EXPECT_FALSE(Failed(true, exchange));
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(radio, 2);
  EXPECT_EQ(listText, "Bet");
  EXPECT_EQ(comboIndex, 0);
  EXPECT_EQ(position, 7);

  radio = -1;
  listText = "Be";
  EXPECT_FALSE(Failed(false, [&](CDataExchange* dx) {
    QzDDX_Radio(dx, kFirstRadio, radio, map_);
    QzDDX_LBStringExact(dx, kList, listText, map_);
    QzDDX_CBString(dx, kCombo, comboText, map_);
  }));
  EXPECT_FALSE(radios_[0]->isChecked() || radios_[1]->isChecked() || radios_[2]->isChecked());
  EXPECT_EQ(list_->currentRow(), -1) << "no item is exactly the text";
  EXPECT_EQ(combo_->currentText(), "Tin") << "an editable combo box takes a text it does not list";
}

TEST_F(DataExchangeTest, ValidatesRangesAndLengthsOnSaving) {
  int whole = 11;
  double real = 0.5;
  CString text = "abcd";
  EXPECT_FALSE(Failed(false, [&](CDataExchange* dx) {
    QzDDX_Text(dx, kEdit, whole, map_);
    QzDDV_MinMaxInt(dx, whole, 1, 10, map_);
  })) << "loading does not check";
  EXPECT_TRUE(Failed(true, [&](CDataExchange* dx) {
    QzDDX_Text(dx, kEdit, whole, map_);
    QzDDV_MinMaxInt(dx, whole, 1, 10, map_);
  }));
  EXPECT_EQ(LastBox(), "Please enter an integer between 1 and 10.");
  EXPECT_TRUE(Failed(true, [&](CDataExchange* dx) { QzDDV_MinMaxDouble(dx, real, 1.5, 2.25, map_); }));
  EXPECT_EQ(LastBox(), "Please enter a number between 1.5 and 2.25.");
  EXPECT_FALSE(Failed(true, [&](CDataExchange* dx) { QzDDV_MinMaxDouble(dx, real, 0.5, 0.5, map_); }));

  EXPECT_FALSE(Failed(false, [&](CDataExchange* dx) {
    QzDDX_Text(dx, kEdit, text, map_);
    QzDDV_MaxChars(dx, text, 3, map_);
  }));
  EXPECT_EQ(edit_->maxLength(), 3);
  EXPECT_TRUE(Failed(true, [&](CDataExchange* dx) { QzDDV_MaxChars(dx, text, 3, map_); }));
  EXPECT_EQ(LastBox(), "Please enter no more than 3 characters.");
}

TEST_F(DataExchangeTest, AMissingControlIsTheCallersFault) {
  CString text;
  CDataExchange dx(dialog_.get(), true);
  EXPECT_THROW(QzDDX_Text(&dx, 999, text, map_), std::invalid_argument);
}

}  // namespace
}  // namespace vessomir::testing
