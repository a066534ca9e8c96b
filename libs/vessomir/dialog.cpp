/*
 * Creates a dialog window from a template, ties it to its C++ object and reads and writes numbers
 * in its controls. createWindow announces the object in pDialogCreation, routes the window's
 * messages to StdDlgProc and sends WM_NCCREATE, at which StdDlgProc enters the pair in winDict.
 * Later messages find the object there until WM_NCDESTROY removes it. The control overloads of
 * cvtLong and cvtFloat isolate one token and leave the parsing to the text overloads.
 */
#include "libs/vessomir/dialog.h"

#include <QDialog>
#include <QWidget>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "libs/vessomir/classic_numbers.h"
#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/window_messages.h"
#include "platform/ui/text_format.h"

namespace vessomir {
namespace {

constexpr int kControlTextRoom = 256;

// The only token of the control's text; false for none or more than one.
bool SingleToken(WindowHandle dialog, int ctrlId, std::string& token) {
  std::istringstream words(GetControlText(dialog, static_cast<unsigned>(ctrlId), kControlTextRoom));
  std::string extra;
  return static_cast<bool>(words >> token) && !(words >> extra);
}

// `end` is where strtol or strtod stopped: "12kg" leaves it on the k and is refused, "12 kg" on
// the blank and is accepted.
bool EndsNumber(const char* end) { return *end == '\0' || std::isspace(static_cast<unsigned char>(*end)); }

}  // namespace

ResourceModule* Dialog::hinst = nullptr;
Dialog* Dialog::pDialogCreation = nullptr;

Dialog::Dialog(const char* templateName) : dlgName(templateName ? templateName : "") {}

Dialog::Dialog(int templateId) : dlgId(templateId) {}

// The window binding is not copied: hwnd keeps its null default, since winDict ties the window to
// the other object.
Dialog::Dialog(const Dialog& other) : WindowDict(), dlgId(other.dlgId), dlgName(other.dlgName) {}

Dialog& Dialog::operator=(const Dialog& other) {
  if (this != &other) {
    dlgId = other.dlgId;
    dlgName = other.dlgName;
  }
  return *this;
}

void Dialog::setDlgName(const char* name) {
  dlgName = name ? name : "";
  // A nonzero id wins in templateName, so it has to be cleared for the name to count.
  dlgId = 0;
}

void Dialog::setDlgName(int id) {
  dlgName.clear();
  dlgId = id;
}

std::string Dialog::templateName() const {
  // Only the low 16 bits of the id are used: 65537 gives "#1".
  return dlgId != 0 ? "#" + std::to_string(dlgId & 0xFFFF) : dlgName;
}

int Dialog::wmNCCreate(unsigned, unsigned, long) { return 0; }
int Dialog::wmNCDestroy(unsigned, unsigned, long) { return 0; }
int Dialog::wmActivate(unsigned, unsigned, long) { return 0; }

long Dialog::StdDlgProc(WindowHandle window, unsigned msg, unsigned wParam, long lParam) {
  if (!winDict) return 0;
  void** bound = winDict->find(window);
  Dialog* dialog = bound ? static_cast<Dialog*>(*bound) : pDialogCreation;
  if (!dialog) return 0;
  if (!bound) {
    winDict->insert(window, dialog);
    dialog->hwnd = window;
  }
  if (msg == WM_NCCREATE) dialog->wmNCCreate(msg, wParam, lParam);
  const int result =
      msg == WM_ACTIVATE ? dialog->wmActivate(msg, wParam, lParam) : dialog->dlgProc(msg, wParam, lParam);
  // dlgProc has already seen this message, with hwnd still set. The object must survive
  // wmNCDestroy, because hwnd is written after it.
  if (msg == WM_NCDESTROY) {
    dialog->wmNCDestroy(msg, wParam, lParam);
    winDict->remove(window);
    dialog->hwnd = nullptr;
  }
  return result;
}

QDialog* Dialog::createWindow(WindowHandle owner, bool modal) {
  pDialogCreation = this;
  QDialog* window = BuildTemplateDialog(hinst, templateName(), IsWindow(owner) ? owner : nullptr);
  if (!window) return nullptr;
  window->setModal(modal);
  RouteDialogMessages(
      window, [window](unsigned msg, unsigned wParam, long lParam) { return StdDlgProc(window, msg, wParam, lParam); },
      true);
  // Binds the window now. pDialogCreation must stay set until this returns, as an unbound window
  // finds its object only through it.
  StdDlgProc(window, WM_NCCREATE, 0, 0);
  pDialogCreation = nullptr;
  return window;
}

int Dialog::cvtLong(const char* text, long& out) {
  if (!text) return 0;
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return EndsNumber(end) ? 1 : 0;
}

int Dialog::cvtFloat(const char* text, float& out) {
  if (!text) return 0;
  // strtod takes its decimal separator from the C locale, so this object has to live across the
  // call.
  const ClassicNumbers classic;
  char* end = nullptr;
  out = static_cast<float>(std::strtod(text, &end));
  return EndsNumber(end) ? 1 : 0;
}

// `out` keeps its value when the control holds no token or several.
int Dialog::cvtLong(int ctrlId, long& out) const {
  std::string token;
  return SingleToken(hwnd, ctrlId, token) && cvtLong(token.c_str(), out) ? 1 : 0;
}

int Dialog::cvtFloat(int ctrlId, float& out) const {
  std::string token;
  return SingleToken(hwnd, ctrlId, token) && cvtFloat(token.c_str(), out) ? 1 : 0;
}

void Dialog::setItemFloat(int ctrlId, float value, const char* format) {
  const QString text = platform::ui::FormatText(QString::fromUtf8(format ? format : "%f"), {static_cast<double>(value)},
                                                platform::ui::FormatRules::Printf);
  SetControlText(hwnd, static_cast<unsigned>(ctrlId), text.toStdString());
}

void Dialog::enableDlgItem(int ctrlId, int enable) {
  if (QWidget* control = FindControl(hwnd, static_cast<unsigned>(ctrlId))) control->setEnabled(enable != 0);
}

}  // namespace vessomir
