/*
 * Exercises the static Val and GMSG helpers that move numbers and texts between variables and
 * dialog controls, check ranges and show message boxes. The fixture supplies a dialog with an edit
 * and a combo box plus a module of short resources, and hands both to Val. Each test sets a
 * control's text, calls a helper and compares the result code, the caller's variable and the box
 * recorded by `answerer_`. Val's settings are shared by the whole process, so the fixture puts
 * them back after each test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <cstring>
#include <memory>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/tests/toolbox_fixture.h"
#include "libs/vessomir/val.h"

namespace vessomir::testing {
namespace {

using platform::ui::MessageKind;

enum Control : unsigned short { kEdit = 101, kCombo = 102 };
// A resource is one text with comma-separated fields: first the message or format, then the lower
// and upper bound. kShortRange has too few fields for a range, and kRealFormat carries a number
// format in its fourth.
enum Resource : unsigned short {
  kIntRange = 201,     // "Enter %d to %d,1,10"
  kRealRange = 202,    // "Between %g and %g,0.5,2.5"
  kAroundZero = 203,   // "%g..%g,-1,1"
  kRealFormat = 204,   // "Pi,0,4,%.3f"
  kShortRange = 205,   // "two fields,1"
  kMessage = 206,      // "Saved,ignored field"
  kWithNumber = 207,   // "Study %d saved"
};

class DialogValuesTest : public ToolboxTest {
 protected:
  DialogValuesTest()
      : module_{{kIntRange, "Enter %d to %d,1,10"}, {kRealRange, "Between %g and %g,0.5,2.5"},
                {kAroundZero, "%g..%g,-1,1"},       {kRealFormat, "Pi,0,4,%.3f"},
                {kShortRange, "two fields,1"},      {kMessage, "Saved,ignored field"},
                {kWithNumber, "Study %d saved"}},
        dialog_(std::make_unique<QDialog>()) {
    edit_ = new QLineEdit(dialog_.get());
    SetControlId(edit_, kEdit);
    combo_ = new QComboBox(dialog_.get());
    combo_->setEditable(true);
    combo_->addItems({"Alpha", "Beta", "Gamma"});
    SetControlId(combo_, kCombo);
    Val::setValHandle(dialog_.get());
    Val::setValInstance(&module_);
  }
  // This body runs before the members are destroyed, so Val lets go of the dialog and the module
  // while both still exist. Language and message switch return to French and enabled for the next
  // test.
  ~DialogValuesTest() override {
    Val::setValHandle(nullptr);
    Val::setValInstance(nullptr);
    Val::setLanguage(Val::French);
    Val::enableMessage();
  }

  ResourceModule module_;
  std::unique_ptr<QDialog> dialog_;
  // Both controls are children of `dialog_` and die with it; these pointers dangle once `dialog_`
  // is reset.
  QLineEdit* edit_;
  QComboBox* combo_;
};

TEST_F(DialogValuesTest, ARangeResourceAcceptsItsBoundsAndRefusesWithItsMessage) {
  int value = 0;
  edit_->setText("10");
  EXPECT_EQ(Val::getInt(kEdit, value, kIntRange), 1);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(answerer_.Count(), 0u);

  edit_->setText("11");
  EXPECT_EQ(Val::getInt(kEdit, value, kIntRange), 0);
  EXPECT_EQ(value, 11) << "the refused value stays in the caller's variable";
  ASSERT_EQ(answerer_.Count(), 1u);
  EXPECT_EQ(answerer_.Last().text, "Enter 1 to 10");
  EXPECT_EQ(answerer_.Last().caption, "Erreur");
  EXPECT_EQ(answerer_.Last().kind, MessageKind::Confirmation);
  EXPECT_EQ(answerer_.Last().owner, dialog_.get());

  // The edit still holds 11, so getLong is refused too; just the caption changes with the
  // language.
  Val::setLanguage(Val::English);
  long wide = 0;
  EXPECT_EQ(Val::getLong(kEdit, wide, kIntRange), 0);
  EXPECT_EQ(answerer_.Last().caption, "Error");

  double real = 0;
  edit_->setText(" 2.6");
  EXPECT_EQ(Val::getDouble(kEdit, real, kRealRange), 0);
  EXPECT_DOUBLE_EQ(real, 2.6);
  EXPECT_EQ(answerer_.Last().text, "Between 0.5 and 2.5");
  float single = 0;
  edit_->setText("0.5");
  EXPECT_EQ(Val::getFloat(kEdit, single, kRealRange), 1);
  // Three boxes came from the three refusals: 11 as int, 11 as long and 2.6 as double. The
  // accepted 0.5, a value on the lower bound, added none.
  EXPECT_EQ(answerer_.Count(), 3u);
}

TEST_F(DialogValuesTest, WithoutACheckOrAModuleAnythingIsAcceptedAndNotANumberReadsZero) {
  int value = 0;
  edit_->setText("99999");
  EXPECT_EQ(Val::getInt(kEdit, value, 0), 1);
  Val::setValInstance(nullptr);
  EXPECT_EQ(Val::getInt(kEdit, value, kIntRange), 1);
  EXPECT_EQ(value, 99999);
  // The module must be back before the checks below, since without one any value passes.
  Val::setValInstance(&module_);

  double real = 7;
  edit_->setText("abc");
  // "abc" reads as 0, which lies within -1 to 1 and is accepted. The same 0 is below 0.5 and fails
  // kRealRange.
  EXPECT_EQ(Val::getDouble(kEdit, real, kAroundZero), 1);
  EXPECT_EQ(real, 0.0);
  EXPECT_EQ(Val::getDouble(kEdit, real, kRealRange), 0) << "0 is checked like any value";

  // The refusal above showed a box, so the record is emptied before the silent cases are counted.
  answerer_.Clear();
  edit_->setText("5");
  EXPECT_EQ(Val::getInt(kEdit, value, 60999), 0) << "a missing range resource refuses silently";
  EXPECT_EQ(Val::getInt(kEdit, value, kShortRange), 0);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(answerer_.Count(), 0u);

  real = 3;
  // checkDouble tests a value without reading a control; 3 lies above the upper bound 2.5.
  EXPECT_EQ(Val::checkDouble(real, kRealRange), 0);
  char buf[8] = "kept";
  EXPECT_EQ(Val::getFloat(kEdit, buf, sizeof buf, 0), 1);
  EXPECT_STREQ(buf, "kept") << "no check: the text is not even read";
  // With a check the text is copied even though 5 exceeds 2.5 and the call is refused.
  EXPECT_EQ(Val::getFloat(kEdit, buf, sizeof buf, kRealRange), 0);
  EXPECT_STREQ(buf, "5");
}

TEST_F(DialogValuesTest, WritingControlsLimitsEditsSelectsComboItemsAndFormatsNumbers) {
  Val::setString(kEdit, "short", 10);
  // The size counts the terminating zero, so a room of 10 lets the user type 9 characters.
  EXPECT_EQ(edit_->maxLength(), 9);
  EXPECT_EQ(edit_->text(), "short");

  Val::setString(kCombo, "be", 20);
  // "be" matches "Beta", which is item 1, yet the edit line keeps the text as it was passed.
  EXPECT_EQ(combo_->currentIndex(), 1) << "the first item that begins with the text, letter case ignored";
  EXPECT_EQ(combo_->currentText(), "be");

  struct Case {
    // A plain function pointer is enough because the lambdas capture nothing; kEdit is an
    // enumerator and needs no capture.
    void (*write)();
    const char* expected;
  };
  // A value below one loses its leading zero: 0.25 with 3 decimals gives ".250". kRealFormat's
  // "%.3f" turns 3.14159 into "3.142". Without a resource it becomes "3.1", and kIntRange, which
  // has no fourth field, is accepted as well and gives "2.5".
  const Case cases[] = {
      {[] { Val::setInt(kEdit, -42); }, "-42"},
      {[] { Val::setLong(kEdit, 0); }, "0"},
      {[] { Val::setDouble(kEdit, 1234.5678, 2); }, "1234.57"},
      {[] { Val::setFloat(kEdit, 0.25f, 3); }, ".250"},
      {[] { Val::setFormatDouble(kEdit, 3.14159, kRealFormat); }, "3.142"},
      {[] { Val::setFormatDouble(kEdit, 3.14159, 0); }, "3.1"},
      {[] { Val::setFormatFloat(kEdit, 2.5f, kIntRange); }, "2.5"},
  };
  for (const Case& c : cases) {
    c.write();
    EXPECT_EQ(edit_->text().toStdString(), c.expected);
  }
}

TEST_F(DialogValuesTest, ReadingTextsCutsAtTheRoomGiven) {
  edit_->setText("hello world");
  char buf[8];
  // A room of 6 holds 5 characters and the terminating zero; the result is the number of
  // characters copied.
  EXPECT_EQ(Val::getString(kEdit, buf, 6, 0), 5);
  EXPECT_STREQ(buf, "hello");
  std::string out = "old";
  EXPECT_EQ(Val::getString(kEdit, out, 100, 0), 11);
  EXPECT_EQ(out, "hello world");
  // No control has id 999: the result is 0 and the old content of the string is cleared.
  EXPECT_EQ(Val::getString(999, out, 100, 0), 0);
  EXPECT_EQ(out, "");
}

// GMSG keeps a parent and a module of its own. The fixture's module reaches Val alone, which is
// why 11 passes until setInstance is called. Val's switch to English leaves GMSG's caption French.
TEST_F(DialogValuesTest, GmsgWorksOnItsParentWithItsModuleAndFrenchCaptions) {
  Val::setLanguage(Val::English);
  GMSG::setParent(dialog_.get());
  int value = 0;
  edit_->setText("11");
  EXPECT_EQ(GMSG::getInt(kEdit, value, kIntRange), 1) << "no module set for GMSG: no check";
  GMSG::setInstance(&module_);
  EXPECT_EQ(GMSG::getInt(kEdit, value, kIntRange), 0);
  EXPECT_EQ(answerer_.Last().caption, "Erreur");

  GMSG::setCtrlString(kEdit, "from GMSG", 5);
  // A room of 5 limits the edit to 4 characters, which also cuts "from GMSG" to "from".
  EXPECT_EQ(edit_->maxLength(), 4);
  std::string out;
  EXPECT_EQ(GMSG::getCtrlString(kEdit, out, 40, 0), 4);
  EXPECT_EQ(out, "from");
}

TEST_F(DialogValuesTest, ValTextsAndMessageBoxes) {
  char buf[32] = "kept";
  EXPECT_EQ(Val::getStringVa(kWithNumber, buf, sizeof buf, 12), 14);
  EXPECT_STREQ(buf, "Study 12 saved");
  // The buffer has room for 4 characters and the terminating zero, yet the call returns 7, so the
  // result can't be taken as the length of a cut text.
  EXPECT_EQ(Val::getStringVa(kMainOnly, buf, 5, 3), 7) << "found in the main module";
  EXPECT_STREQ(buf, "main");
  EXPECT_EQ(Val::getStringVa(60999, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");

  char title[] = "Jobs";
  Val::setAppTitle(title);
  // This answer serves the next box alone; the display_mb call after it gets IDOK again.
  answerer_.Answer(IDCANCEL);
  EXPECT_EQ(Val::errorMsgVa(kWithNumber, 0, 3), IDCANCEL);
  EXPECT_EQ(answerer_.Last().text, "Study 3 saved");
  EXPECT_EQ(answerer_.Last().caption, "Jobs");
  EXPECT_EQ(answerer_.Last().kind, MessageKind::Error) << "style 0 shows the stop icon";

  EXPECT_EQ(Val::display_mb(kMessage, MB_ICONINFORMATION), IDOK);
  EXPECT_EQ(answerer_.Last().text, "Saved");
  EXPECT_EQ(answerer_.Last().kind, MessageKind::Information);
  Val::display_mb(60999, 0);
  EXPECT_EQ(answerer_.Last().text, "") << "a missing message still shows its box";

  Val::disableMessage();
  EXPECT_EQ(Val::isMessageEnabled(), 0);
  answerer_.Clear();
  // Switched off, messages given by resource number return 0 and show no box. A message given
  // directly as a format text is still shown.
  EXPECT_EQ(Val::errorMsgVa(kWithNumber, 0, 3), 0);
  EXPECT_EQ(Val::display_mb(kMessage, 0), 0);
  EXPECT_EQ(answerer_.Count(), 0u);
  Val::errorMsgVa("%s shown anyway", 0, "format");
  EXPECT_EQ(answerer_.Last().text, "format shown anyway");

  // Destroys the dialog while Val still refers to it; the next box then has no owner.
  dialog_.reset();
  Val::errorMsgVa("orphan", 0);
  EXPECT_EQ(answerer_.Last().owner, nullptr);
  EXPECT_EQ(Val::getValHandle(), nullptr) << "a dialog that is gone is forgotten";
}

TEST_F(DialogValuesTest, ALongApplicationTitleIsCutInTheCallersTextToo) {
  std::string title(300, 't');
  // The title is shortened inside the caller's buffer, so the argument must be writable. 300
  // characters become 256, ended by a zero written into `title`, whose size() remains 300.
  Val::setAppTitle(title.data());
  EXPECT_EQ(Val::getAppTitle(), std::string(256, 't'));
  EXPECT_EQ(std::strlen(title.c_str()), 256u);
}

class NumberTexts : public ToolboxTest {};

TEST_F(NumberTexts, ConvertAsTheDialogsShowThem) {
  char buf[64];
  struct Case {
    double value;
    int decimals;
    int blank;
    const char* expected;
  };
  // Zero prints as "0" whatever the decimals, or as nothing when `blank` is set. Halves round away
  // from zero, -2.5 to "-3" and 0.125 to ".13", but 0.285 gives ".28" because the nearest double
  // lies just below it. Large values are not padded: 123456 with 2 decimals stays "123456", and
  // 1234567.89 with 3 keeps its two. A tiny value such as 0.000001 switches to exponent form.
  const Case cases[] = {
      {0, 2, 1, ""},           {0, 3, 0, "0"},         {1234.5678, 2, 0, "1234.57"}, {-0.25, 2, 0, "-.25"},
      {0.05, 3, 0, ".050"},    {99999, 0, 0, "99999"},   {123456.0, 2, 0, "123456"},   {0.000001, 1, 0, "1e-06"},
      {-2.5, 0, 0, "-3"},      {0.125, 2, 0, ".13"},     {9.9996, 3, 0, "10.000"},     {0.285, 2, 0, ".28"},
      {1234567.89, 3, 0, "1234567.89"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(Val::ftoa(c.value, c.decimals, buf, c.blank), c.expected) << c.value << " with " << c.decimals;

  // The last argument blanks one particular value: 0 for ntoa, but 1 for btoa. Other numbers print
  // as usual, as -17 shows.
  EXPECT_STREQ(Val::ntoa(0, buf, 1), "");
  EXPECT_STREQ(GMSG::ntoa(-17, buf, 1), "-17");
  EXPECT_STREQ(Val::btoa(5, buf, 0), "O");
  EXPECT_STREQ(Val::btoa(0, buf, 0), "N");
  EXPECT_STREQ(Val::btoa(1, buf, 1), "");
  EXPECT_STREQ(GMSG::b2OnOff(0, buf, 0), "OFF");
  EXPECT_STREQ(Val::b2ECHC(1, buf, 0), "EC");
  EXPECT_STREQ(Val::b2ECHC(0, buf, 0), "HC");

  char padded[] = "  two words  ";
  EXPECT_STREQ(Val::stripWtBuf(padded), "two words");
  // stripWtBuf leaves its argument as it was. This has to be checked before strip is given the
  // same array.
  EXPECT_STREQ(padded, "  two words  ");
  EXPECT_STREQ(Val::stripWtBuf(nullptr), "");
  EXPECT_STREQ(Val::strip(padded), "two words");
  char blanks[] = "   ";
  EXPECT_STREQ(Val::strip(blanks), "");
}

}  // namespace
}  // namespace vessomir::testing
