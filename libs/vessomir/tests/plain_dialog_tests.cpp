/*
 * Exercises the dialog classes on small Qt dialogs built in code. The fixture registers the two
 * template functions with host_ under the names the dialog classes ask for, makes host_ the
 * instance of Dialog and sets up the dictionary that maps a live window to its object. Tests open
 * a dialog with run, work on its controls by id, and check results, recorded messages, the
 * dictionary and the message boxes caught by answerer_. A modal run blocks, so its user actions
 * are queued with WhenModalShown beforehand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "libs/vessomir/dlg_modal.h"
#include "libs/vessomir/dlg_modeless.h"
#include "libs/vessomir/dlg_msg.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/tests/dialog_host.h"
#include "libs/vessomir/tests/toolbox_fixture.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir::testing {
namespace {

enum ValuesControl : unsigned { kValue = 10, kLabel = 20 };

// The dialog must already have a layout, since the control is added through it. The dialog also
// becomes the parent and so owns the control; the id set here is what later lookups go by.
template <class T>
T* AddControl(QDialog* dialog, unsigned id, const QString& text = QString()) {
  auto* control = new T(text, dialog);
  SetControlId(control, id);
  dialog->layout()->addWidget(control);
  return control;
}

QDialog* ValuesTemplate(QWidget* owner) {
  auto* dialog = new QDialog(owner);
  // The layout installs itself on the dialog, so the pointer need not be kept.
  new QVBoxLayout(dialog);
  AddControl<QLabel>(dialog, kLabel, "Depth");
  AddControl<QLineEdit>(dialog, kValue);
  AddControl<QPushButton>(dialog, IDOK, "OK");
  AddControl<QPushButton>(dialog, IDCANCEL, "Cancel");
  return dialog;
}

QDialog* MessageTemplate(QWidget* owner) {
  auto* dialog = new QDialog(owner);
  new QVBoxLayout(dialog);
  AddControl<QLabel>(dialog, DlgMsg::kText);
  // Builds the whole button range of DlgMsg, each labelled with its own id. The buttons 132 to 136
  // clicked in the last test come from here.
  for (unsigned id = DlgMsg::kFirstButton; id <= DlgMsg::kLastButton; ++id) {
    AddControl<QPushButton>(dialog, id, QString::number(id));
  }
  return dialog;
}

// A dialog that records its messages; OK and Cancel end a modal run.
class ValuesDialog : public DlgModeless {
 public:
  ValuesDialog() : DlgModeless("D_VALUES") {}
  // Message numbers in order of arrival, so tests can check what came first and last.
  std::vector<unsigned> seen;
  using Dialog::StdDlgProc;

 protected:
  int dlgProc(unsigned msg, unsigned, long) override {
    seen.push_back(msg);
    // Reports every message as not handled, in the manner of a Windows dialog procedure.
    return 0;
  }
};

class ModalValues : public DlgModal {
 public:
  // With a nonzero hideParent the owner is hidden for as long as the dialog is up.
  explicit ModalValues(int hideParent = 0) : DlgModal("D_VALUES", hideParent) {}
  int activations = 0;

 protected:
  int dlgProc(unsigned msg, unsigned wParam, long) override {
    if (msg != WM_COMMAND) return 0;
    // WM_COMMAND carries the control id in the low 16 bits of wParam; the mask drops the
    // notification code above it, so 0x00010002 gives 2, which is IDCANCEL.
    const unsigned id = wParam & 0xFFFFu;
    // The dialog ends with the button id, which run turns into 1 for IDOK and 0 for IDCANCEL.
    if (id == IDOK || id == IDCANCEL) EndDialog(hwnd, static_cast<int>(id));
    return 1;
  }
};

class PlainDialogTest : public ToolboxTest {
 protected:
  PlainDialogTest() {
    host_.SetDialogTemplate("D_VALUES", ValuesTemplate);
    host_.SetDialogTemplate("D_MESSAGE", MessageTemplate);
    // Each text starts with its own id, so a shown box tells which string was picked. The
    // placeholders take the limits and the label: 1033 with 0, 20 and "Depth" becomes "1033 0..20
    // Depth".
    const std::pair<unsigned, const char*> texts[] = {
        {1030, "1030 %g..%g %s"}, {1031, "1031"}, {1032, "1032 %s"}, {1033, "1033 %d..%d %s"}, {1034, "1034"},
        {1035, "1035 %s"},        {1036, "1036"}, {1037, "1037 %s"}, {1038, "1038 %s"},
    };
    for (const auto& [id, text] : texts) host_.SetString(id, text);
    Dialog::setInstance(&host_);
    WindowDict::initStaticVars();
  }
  ~PlainDialogTest() override {
    // A dialog left open by a test is closed while Dialog still has its instance.
    if (values_.getHwnd()) values_.destroy();
    // No event loop runs at this point, so deletions still posted are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Dialog::setInstance(nullptr);
  }

  // The returned edit belongs to the window and is gone once values_ is destroyed.
  QLineEdit* Open() {
    EXPECT_EQ(values_.run(nullptr), 1);
    return Control<QLineEdit>(values_.getHwnd(), kValue);
  }

  ValuesDialog values_;
};

TEST_F(PlainDialogTest, ValueChecksRefuseWithOneBoxAndFocusTheControl) {
  QLineEdit* edit = Open();
  // The kind selects the check to call. The three text kinds share testString and differ only in
  // its last two flags.
  enum Kind { Int, Float, Text, TextWithBlanks, TextAllowEmpty };
  struct Case {
    Kind kind;
    const char* text;
    // For the text kinds this is the greatest length, and max is not used.
    double min;
    double max;
    const char* box;  // the message shown, null: accepted
    const char* caption;
  };
  // For numbers, limits of 0 and 0 mean no range: " 7 " and "3E+2" pass. "12e3" passes within
  // 0..20, so it is not taken as 12000, and an empty integer gets the range message. Text is
  // measured without its outer blanks: " ab " fits in 5, "abcdef" does not. An inner blank and a
  // letter outside ASCII draw the same message, 1038.
  const Case cases[] = {
      {Int, "12e3", 0, 20, nullptr, nullptr},
      {Int, " 7 ", 0, 0, nullptr, nullptr},
      {Int, "1.5", 0, 20, "1032 Depth", "1034"},
      {Int, "21", 0, 20, "1033 0..20 Depth", "1034"},
      {Int, "", 0, 0, "1033 0..0 Depth", "1034"},
      {Float, ".5", 0, 0, nullptr, nullptr},
      {Float, "-1.5e-3", 0, 0, nullptr, nullptr},
      {Float, "3E+2", 0, 0, nullptr, nullptr},
      {Float, "1.2.3", 0, 0, "1032 Depth", "1031"},
      {Float, "e5", 0, 0, "1032 Depth", "1031"},
      {Float, "1e", 0, 0, "1032 Depth", "1031"},
      {Float, "+-1", 0, 0, "1032 Depth", "1031"},
      {Float, "12", 0, 10, "1030 0..10 Depth", "1031"},
      {Float, "9.5", 0, 10, nullptr, nullptr},
      {TextAllowEmpty, "   ", 5, 0, nullptr, nullptr},
      {Text, "   ", 5, 0, "1035 Depth", "1036"},
      {Text, "a b", 5, 0, "1038 Depth", "1036"},
      {Text, " ab ", 5, 0, nullptr, nullptr},
      {TextWithBlanks, "a b", 5, 0, nullptr, nullptr},
      {Text, "abcdef", 5, 0, "1037 Depth", "1036"},
      {Text, "\xC3\xA9t\xC3\xA9", 9, 0, "1038 Depth", "1036"},
  };
  for (const Case& c : cases) {
    // Boxes of the previous case, including the one its twin check raised, must not count here.
    answerer_.Clear();
    edit->setText(QString::fromUtf8(c.text));
    Control<QLabel>(values_.getHwnd(), kLabel)->setFocus();  // away from the value
    int result = 0;
    // Stays -1 for the text kinds, which have no twin, and so skips the comparison at the end.
    int twin = -1;  // the same check in its other width
    switch (c.kind) {
      case Int:
        result = values_.testIntValue(kValue, kLabel, static_cast<int>(c.min), static_cast<int>(c.max));
        break;
      case Float:
        result = values_.testFloatValue(kValue, kLabel, static_cast<float>(c.min), static_cast<float>(c.max));
        break;
      default:
        result = values_.testString(kValue, kLabel, static_cast<int>(c.min), c.kind == TextWithBlanks,
                                    c.kind == TextAllowEmpty);
        break;
    }
    EXPECT_EQ(result, c.box ? 0 : 1) << c.text;
    ASSERT_EQ(answerer_.Count(), c.box ? 1u : 0u) << c.text;
    if (c.box) {
      EXPECT_EQ(answerer_.Last().text, c.box) << c.text;
      EXPECT_EQ(answerer_.Last().caption, c.caption) << c.text;
      EXPECT_EQ(answerer_.Last().kind, platform::ui::MessageKind::Warning) << c.text;
      EXPECT_EQ(answerer_.Last().owner, values_.getHwnd()) << c.text;
      // The dialog is asked for its own focus widget, so this holds even when its window is not
      // the active one.
      EXPECT_EQ(values_.getHwnd()->focusWidget(), edit) << c.text;
    }
    // Runs after the count was checked, because a refusal raises a second box.
    if (c.kind == Int) {
      twin = values_.testLongValue(kValue, kLabel, static_cast<long>(c.min), static_cast<long>(c.max));
    }
    if (c.kind == Float) twin = values_.testDoubleValue(kValue, kLabel, c.min, c.max);
    if (twin >= 0) {
      EXPECT_EQ(twin, result) << c.text;
    }
  }
}

TEST_F(PlainDialogTest, ConversionsReadOneNumberWithThePoint) {
  QLineEdit* edit = Open();
  struct Case {
    const char* text;
    int result;
    long value;
  };
  // The control's whole text must be one number. Outer blanks are allowed, but a second number, a
  // trailing letter or an empty text fails.
  for (const Case& c : {Case{"1 2", 0, 0}, Case{" 12 ", 1, 12}, Case{"", 0, 0}, Case{"12x", 0, 0}}) {
    edit->setText(c.text);
    long value = 0;
    EXPECT_EQ(values_.cvtLong(kValue, value), c.result) << c.text;
    if (c.result) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  long value = 0;
  // The overload that takes a text is more lenient: it reads the leading number and ignores the
  // rest. A null text gives 0.
  EXPECT_EQ(Dialog::cvtLong("34 and more", value), 1);
  EXPECT_EQ(value, 34);
  EXPECT_EQ(Dialog::cvtLong(nullptr, value), 0);
  float real = 0;
  edit->setText(" 2.5 ");
  EXPECT_EQ(values_.cvtFloat(kValue, real), 1);
  EXPECT_FLOAT_EQ(real, 2.5f);
  values_.setItemFloat(kValue, 2.5f, "%.2f");
  EXPECT_EQ(edit->text(), "2.50");
  // Without a format the value is written with six decimals.
  values_.setItemFloat(kValue, 1.25f, nullptr);
  EXPECT_EQ(edit->text(), "1.250000");
  values_.enableDlgItem(kValue, 0);
  EXPECT_FALSE(edit->isEnabled());
}

TEST_F(PlainDialogTest, AModelessDialogIsBoundFromItsFirstMessageToItsLast) {
  Open();
  // Kept apart, because getHwnd gives null after destroy while the dictionary must still be asked
  // about this window.
  const WindowHandle window = values_.getHwnd();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(*WindowDict::winDict->find(window), &values_);
  ASSERT_GE(values_.seen.size(), 2u);
  // WM_NCCREATE comes before WM_INITDIALOG, so the object is already bound to its window while
  // that window is being created.
  EXPECT_EQ(values_.seen[0], WM_NCCREATE);
  EXPECT_EQ(values_.seen[1], WM_INITDIALOG);
  values_.seen.clear();
  // Handed straight to the shared procedure, which does not pass activation on to dlgProc.
  ValuesDialog::StdDlgProc(window, WM_ACTIVATE, 1, 0);
  EXPECT_TRUE(values_.seen.empty());
  values_.destroy();
  EXPECT_EQ(values_.getHwnd(), nullptr);
  EXPECT_FALSE(WindowDict::winDict->contains(window));
  // The object still receives the very last message of its window, although it is unbound by the
  // time destroy returns.
  EXPECT_EQ(values_.seen.back(), WM_NCDESTROY);
  EXPECT_FALSE(IsWindow(window));

  // An owner that goes takes the window and unbinds it.
  QWidget owner;
  EXPECT_EQ(values_.run(&owner), 1);
  EXPECT_NE(values_.getHwnd(), nullptr);
  // Here the Qt window is deleted directly, without destroy. The object must still drop its handle
  // and its dictionary entry.
  delete values_.getHwnd();
  EXPECT_EQ(values_.getHwnd(), nullptr);
  EXPECT_TRUE(WindowDict::winDict->empty());
}

TEST_F(PlainDialogTest, ATemplateIdLaterGivenANameRunsOnTheName) {
  ValuesDialog byId;
  byId.setDlgName(4711);
  // No template is registered under this number, so nothing opens and run returns 0. The name set
  // next replaces the number.
  EXPECT_EQ(byId.run(nullptr), 0);
  byId.setDlgName("D_VALUES");
  EXPECT_EQ(byId.run(nullptr), 1);
  // Closed by hand, since the fixture's destructor looks after values_ only.
  byId.destroy();
}

TEST_F(PlainDialogTest, AModalDialogRunsAgainAndHidesItsOwnerWhileUp) {
  QWidget owner;
  owner.show();
  ModalValues dialog(1);
  WhenModalShown([&owner](QDialog* shown) {
    EXPECT_FALSE(owner.isVisible());
    Control<QPushButton>(shown, IDOK)->click();
  });
  EXPECT_EQ(dialog.run(&owner), 1);
  EXPECT_EQ(dialog.isOK(), 1);
  EXPECT_TRUE(owner.isVisible());
  // Ending the run clears the handle and the dictionary entry, which lets the same object run
  // again below.
  EXPECT_EQ(dialog.getHwnd(), nullptr);
  EXPECT_TRUE(WindowDict::winDict->empty());

  WhenModalShown([](QDialog* shown) { Control<QPushButton>(shown, IDCANCEL)->click(); });
  EXPECT_EQ(dialog.run(&owner), 0);

  ModalValues keepsOwner;
  WhenModalShown([&owner](QDialog* shown) {
    EXPECT_TRUE(owner.isVisible());
    Control<QPushButton>(shown, IDOK)->click();
  });
  EXPECT_EQ(keepsOwner.run(&owner), 1);

  ModalValues missing;
  missing.setDlgName("D_MISSING");
  // A missing template gives 0, the same as Cancel. No callback is queued, as no dialog comes up.
  EXPECT_EQ(missing.run(&owner), 0);
}

TEST_F(PlainDialogTest, MessageDialogShowsItsTextAndAnswersByButton) {
  struct Case {
    unsigned button;
    int result;
    DlgMsg::Answer answer;
  };
  // Result and answer do not follow the order of the buttons: only 134 and 135 give 1, and 132
  // stands for Answer4 while 133 stands for Answer0.
  const Case cases[] = {{132, 0, DlgMsg::Answer4}, {133, 0, DlgMsg::Answer0}, {134, 1, DlgMsg::Answer3},
                        {135, 1, DlgMsg::Answer2}, {136, 0, DlgMsg::Answer1}};
  for (const Case& c : cases) {
    DlgMsg message("Overwrite the study?");
    WhenModalShown([&c](QDialog* shown) {
      EXPECT_EQ(Control<QLabel>(shown, DlgMsg::kText)->text(), "Overwrite the study?");
      // Escape normally rejects a QDialog. sendEvent delivers it at once, so the check on the next
      // lines sees its effect.
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(shown, &escape);  // Cancel is no answer: the dialog stays
      EXPECT_TRUE(shown->isVisible());
      Control<QPushButton>(shown, c.button)->click();
    });
    EXPECT_EQ(message.run(nullptr), c.result) << c.button;
    EXPECT_EQ(message.getUserAnswer(), c.answer) << c.button;
  }
}

}  // namespace
}  // namespace vessomir::testing
