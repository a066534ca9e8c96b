/*
 * Creates and shows a dialog that stays up after run returns, until destroy takes it down.
 */
#include "libs/vessomir/dlg_modeless.h"

#include <QDialog>

#include "libs/vessomir/window_messages.h"

namespace vessomir {

int DlgModeless::run(WindowHandle owner) {
  hwndParent = owner;
  QDialog* dialog = createWindow(owner, false);
  if (!dialog) return 0;
  StdDlgProc(dialog, WM_INITDIALOG, 0, 0);
  dialog->show();
  return 1;
}

void DlgModeless::destroy() {
  auto* dialog = qobject_cast<QDialog*>(hwnd);
  if (!IsWindow(dialog)) return;
  EndDialogRoute(dialog);
  MarkWindowDestroyed(dialog);
  dialog->hide();
  // Deletion waits for the event loop, so destroy can be called from one of the dialog's own
  // handlers.
  dialog->deleteLater();
}

int DlgModeless::wmNCCreate(unsigned, unsigned, long) { return 1; }

int DlgModeless::wmNCDestroy(unsigned, unsigned, long) { return 1; }

}  // namespace vessomir
