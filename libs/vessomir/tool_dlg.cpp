#include "libs/vessomir/tool_dlg.h"

#include <QAbstractButton>
#include <QDialog>
#include <QWidget>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/gcomm_base.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir {

int ToolDlg::type = 0;

int ToolDlg::setEnableStatus(int enable) {
  if (!hasWindow()) return 0;
  hwndDlg->setEnabled(enable != 0);
  return 1;
}

int ToolDlg::getEnableStatus() const { return hasWindow() && hwndDlg->isEnabled() ? 1 : 0; }

int ToolDlg::setVisibleStatus(int visible, int activate) {
  if (!hasWindow()) return 0;
  if ((visible != 0) == (isVisible() != 0)) return 1;
  if (!visible) {
    hwndDlg->hide();
  } else if (activate) {
    hwndDlg->show();
    hwndDlg->raise();
    hwndDlg->activateWindow();
  } else {
    const bool quiet = hwndDlg->testAttribute(Qt::WA_ShowWithoutActivating);
    hwndDlg->setAttribute(Qt::WA_ShowWithoutActivating, true);
    hwndDlg->show();
    hwndDlg->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
  }
  return 1;
}

int ToolDlg::isVisible() { return hasWindow() && hwndDlg->isVisible() ? 1 : 0; }

int ToolDlg::setCommandCheckStatus(int commandId, int check) {
  if (!hasWindow()) return 0;
  return static_cast<int>(ToolDlgDlgProc(hwndDlg, WM_TOOLDLG_CHECK, static_cast<unsigned>(commandId), check));
}

int ToolDlg::setCommandEnableStatus(int commandId, int enable) {
  if (!hasWindow()) return 0;
  return static_cast<int>(ToolDlgDlgProc(hwndDlg, WM_TOOLDLG_ENABLE, static_cast<unsigned>(commandId), enable));
}

void ToolDlg::destroyWindow() {
  if (!hasWindow()) return;
  if (auto* dialog = qobject_cast<QDialog*>(hwndDlg)) EndDialogRoute(dialog);
  MarkWindowDestroyed(hwndDlg);
  hwndDlg->hide();
  hwndDlg->deleteLater();
  hwndDlg = nullptr;
}

long ToolDlg::ToolDlgDlgProc(WindowHandle hwnd, unsigned msg, unsigned wParam, long lParam) {
  switch (msg) {
    case WM_TOOLDLG_CHECK:
      // Setting the state is no click, so it sends no command back.
      if (auto* button = qobject_cast<QAbstractButton*>(FindControl(hwnd, wParam))) button->setChecked(lParam != 0);
      return 1;
    case WM_TOOLDLG_ENABLE:
      if (QWidget* control = FindControl(hwnd, wParam)) control->setEnabled(lParam != 0);
      return 1;
    case WM_DESTROY:
      return 1;
    case WM_COMMAND:
      // The control id only: the frame takes it as the menu command.
      if (GCOMMBase* manager = Tool::getGCOMMBase()) SendMessage(manager->getFrame(), WM_COMMAND, wParam & 0xFFFFu, 0);
      return 1;
    default:
      return 0;
  }
}

}  // namespace vessomir
