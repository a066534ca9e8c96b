/*
 * Runs a dialog from creation to deletion within one call of run, passing the initialisation and
 * activation messages to StdDlgProc itself. wmActivate uses the activation messages to hide and
 * show the owner.
 */
#include "libs/vessomir/dlg_modal.h"

#include <QDialog>

#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir {

DlgModal::DlgModal(const char* templateName, int hide) : Dialog(templateName), hideParent(hide) {}

DlgModal::DlgModal(int templateId, int hide) : Dialog(templateId), hideParent(hide) {}

int DlgModal::run(WindowHandle owner) {
  hwndParent = owner;
  ok = 0;
  if (QDialog* dialog = createWindow(owner, true)) {
    StdDlgProc(dialog, WM_INITDIALOG, 0, 0);
    StdDlgProc(dialog, WM_ACTIVATE, 1, 0);
    const int result = RunModal(dialog);
    // Activation goes back to the owner.
    StdDlgProc(dialog, WM_ACTIVATE, 0, reinterpret_cast<long>(owner));
    ok = result == IDOK ? 1 : 0;
    EndDialogRoute(dialog);
    delete dialog;
  }
  hwndParent = nullptr;
  hwnd = nullptr;
  return ok;
}

int DlgModal::wmActivate(unsigned, unsigned wParam, long lParam) {
  if (!hideParent) return 0;
  if (IsWindow(hwndParent)) {
    if (wParam != 0) {
      hwndParent->hide();
    } else if (reinterpret_cast<WindowHandle>(lParam) == hwndParent) {
      hwndParent->show();
    }
  }
  return 1;
}

}  // namespace vessomir
