#include "libs/vessomir/dlg_modal.h"

#include <QDialog>

#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir {

ResourceModule* Dialog::hinst = nullptr;

Dialog::Dialog(const char* templateName) : dlgName(templateName ? templateName : "") {}

Dialog::Dialog(int templateId) : dlgId(templateId) {}

Dialog::Dialog(const Dialog& other) : dlgId(other.dlgId), dlgName(other.dlgName) {}

Dialog& Dialog::operator=(const Dialog& other) {
  if (this != &other) {
    dlgId = other.dlgId;
    dlgName = other.dlgName;
  }
  return *this;
}

void Dialog::setDlgName(const char* name) {
  dlgName = name ? name : "";
  dlgId = 0;
}

void Dialog::setDlgName(int id) {
  dlgName.clear();
  dlgId = id;
}

std::string Dialog::templateName() const {
  return dlgId != 0 ? "#" + std::to_string(dlgId & 0xFFFF) : dlgName;
}

int Dialog::wmActivate(unsigned, unsigned, long) { return 0; }

int Dialog::dispatch(unsigned msg, unsigned wParam, long lParam) {
  return msg == WM_ACTIVATE ? wmActivate(msg, wParam, lParam) : dlgProc(msg, wParam, lParam);
}

DlgModal::DlgModal(const char* templateName, int hide) : Dialog(templateName), hideParent(hide) {}

DlgModal::DlgModal(int templateId, int hide) : Dialog(templateId), hideParent(hide) {}

int DlgModal::run(WindowHandle owner) {
  hwndParent = owner;
  ok = 0;
  QDialog* dialog = BuildTemplateDialog(hinst, templateName(), IsWindow(owner) ? owner : nullptr);
  if (dialog) {
    hwnd = dialog;
    RouteDialogMessages(dialog, [this](unsigned msg, unsigned wParam, long lParam) {
      return static_cast<long>(dispatch(msg, wParam, lParam));
    });
    dispatch(WM_INITDIALOG, 0, 0);
    dispatch(WM_ACTIVATE, 1, 0);
    const int result = RunModal(dialog);
    dispatch(WM_ACTIVATE, 0, 0);
    ok = result == IDOK ? 1 : 0;
    delete dialog;
  }
  hwndParent = nullptr;
  hwnd = nullptr;
  return ok;
}

int DlgModal::wmActivate(unsigned, unsigned wParam, long) {
  if (!hideParent) return 0;
  if (IsWindow(hwndParent)) hwndParent->setVisible(wParam == 0);
  return 1;
}

}  // namespace vessomir
