/*
 * Edits a key's description, width, justification and, for real numbers, precision in modal
 * dialogs. run works on the dialog's own copy of the key: the controls are filled from it when the
 * dialog starts and read back on OK, and the caller's key is replaced only after a nonzero result.
 * RealFormatDlg adds the precision to both steps. The object at the end picks the dialog class for
 * a kind of format.
 */
#include "libs/vessomir/format_dlg.h"

#include <QAbstractButton>
#include <QWidget>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/window_messages.h"
#include "libs/vessomir/window_module.h"

namespace vessomir {
namespace {

constexpr int kMessageRoom = 199;
constexpr int kPrecisionLength = 4;

QAbstractButton* Button(WindowHandle dialog, unsigned id) {
  return qobject_cast<QAbstractButton*>(FindControl(dialog, id));
}

}  // namespace

FormatDlg::FormatDlg(const char* templateName, int width, int lengthDesc)
    : DlgModal(templateName, 0), maxWidth(width), maxLengthDesc(lengthDesc) {}

int FormatDlg::run(WindowHandle parent, UDKeyData& data) {
  key = data;
  const int result = DlgModal::run(parent);
  if (result) data = key;
  return result;
}

int FormatDlg::dlgProc(unsigned msg, unsigned wParam, long lParam) {
  switch (msg) {
    case WM_CLOSE:
      EndDialog(hwnd, 0);
      return 1;
    case WM_INITDIALOG:
      return initWindow();
    case WM_COMMAND:
      return wmCommand(msg, wParam, lParam);
    default:
      return 0;
  }
}

int FormatDlg::wmCommand(unsigned, unsigned wParam, long) {
  // The low word is the control's id; the notification code in the high word is ignored.
  switch (wParam & 0xFFFFu) {
    case IDOK:
      // A refused value leaves the dialog open so that the user can correct it.
      if (ctrlToData() == 1) EndDialog(hwnd, IDOK);
      return 1;
    case IDCANCEL:
      EndDialog(hwnd, 0);
      return 1;
    default:
      return 0;
  }
}

int FormatDlg::initWindow() {
  LimitControlText(hwnd, kDescription, maxLengthDesc);
  LimitControlText(hwnd, kWidth, maxWidth);
  dataToCtrl();
  return 1;
}

void FormatDlg::dataToCtrl() {
  SetControlText(hwnd, kKey, key.getKeyStr());
  SetControlText(hwnd, kDescription, key.getDescStr());
  // The unsigned form has no minus sign, which readUnsigned would reject.
  SetControlText(hwnd, kWidth, std::to_string(static_cast<unsigned>(key.getFormat()->getWidth())));
  if (QAbstractButton* button = Button(hwnd, key.getFormat()->getJustify() == LeftJustify ? kLeft : kRight)) {
    button->setChecked(true);
  }
}

// Accepts digits with spaces around them: " 12 " gives 12. An empty field, "-3" or "1 2" returns
// false and leaves value as it was.
bool FormatDlg::readUnsigned(unsigned id, int& value) const {
  const std::string text = GetControlText(hwnd, id, 32);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const std::size_t last = text.find_last_not_of(' ');
  long number = 0;
  for (std::size_t i = first; i <= last; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    number = number * 10 + (text[i] - '0');
  }
  value = static_cast<int>(number);
  return true;
}

int FormatDlg::ctrlToData() {
  int ok = 1;
  UDKeyData copy(key);
  copy.setDescStr(GetControlText(hwnd, kDescription, maxLengthDesc + 1));
  int width = 0;
  // A field that is not a plain number keeps the old width and does not count as a refusal.
  if (readUnsigned(kWidth, width)) ok = copy.getFormat()->setWidth(width);
  const QAbstractButton* left = Button(hwnd, kLeft);
  // Anything but a checked left button, a missing one included, means right.
  const bool leftChecked = left && left->isChecked();
  // setJustify stands before ok so that it still runs when the width was refused.
  ok = copy.getFormat()->setJustify(leftChecked ? LeftJustify : RightJustify) && ok;
  // Stored even after a refusal, which does not reach the caller unless a later OK succeeds.
  if (copy != key) key = copy;
  return ok;
}

void FormatDlg::showMessage(unsigned id) {
  WindowHandle owner = hwnd;
  ShowOwnedMessageBox(owner, LoadWindowModuleString(hwnd, id, kMessageRoom), "", MB_ICONHAND | MB_OK);
}

int RealFormatDlg::initWindow() {
  // The base's initWindow fills the controls, so this limit is set before it is called.
  LimitControlText(hwnd, kPrecision, kPrecisionLength);
  return FormatDlg::initWindow();
}

void RealFormatDlg::dataToCtrl() {
  SetControlText(hwnd, kPrecision, std::to_string(static_cast<unsigned>(getKey().getFormat()->getPrecision())));
  FormatDlg::dataToCtrl();
}

int RealFormatDlg::ctrlToData() {
  // The base step has already put the new description, width and justification in the key, so the
  // copy taken below carries them.
  int ok = FormatDlg::ctrlToData();
  if (!ok) {
    showMessage(kWidthRefused);
    return 0;
  }
  UDKeyData copy(getKey());
  int precision = 0;
  if (readUnsigned(kPrecision, precision)) {
    ok = copy.getFormat()->setPrecision(precision);
    // The 0 returned after this message keeps the dialog open.
    if (!ok) showMessage(kPrecisionRefused);
  }
  if (copy != getKey()) setKey(copy);
  return ok;
}

namespace {

class DialogsOfTheLibrary : public FormatDialogs {
 public:
  // Each call makes a new dialog object that lives until its run returns, so no state carries over
  // between calls.
  int run(FormatDialogKind kind, WindowHandle parent, UDKeyData& key) override {
    switch (kind) {
      case FormatDialogKind::Real:
        return RealFormatDlg().run(parent, key);
      case FormatDialogKind::Number:
        return NumberFormatDlg().run(parent, key);
      case FormatDialogKind::String:
        return StringFormatDlg().run(parent, key);
    }
    return 0;
  }
};

DialogsOfTheLibrary gLibraryFormatDialogs;

}  // namespace

// Only hands the object out; it has to be passed to SetFormatDialogs before RunFormatDialog can
// use it.
FormatDialogs& LibraryFormatDialogs() { return gLibraryFormatDialogs; }

}  // namespace vessomir
