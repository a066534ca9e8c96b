#include "libs/vessomir/tool_dialog.h"

#include <QDialog>
#include <QLayout>

#include "libs/vessomir/class_library_resources.h"
#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir {

CToolDialog::CToolDialog(const char* templateName, QWidget* parent)
    : templateName_(templateName ? templateName : ""), parent_(parent) {}

CToolDialog::CToolDialog(unsigned templateId, QWidget* parent)
    : templateName_("#" + std::to_string(templateId & 0xFFFFu)), parent_(parent) {}

CToolDialog::~CToolDialog() { delete m_hWnd.data(); }

QWidget* CToolDialog::toolTipWindow() const { return m_hWnd; }

QWidget* CToolDialog::GetDlgItem(unsigned id) const { return FindControl(m_hWnd, id); }

void CToolDialog::EndDialog(int result) { vessomir::EndDialog(m_hWnd, result); }

void CToolDialog::SetWindowText(const std::string& title) {
  if (m_hWnd) m_hWnd->setWindowTitle(QString::fromStdString(title));
}

int CToolDialog::DoModal() {
  // The control of an earlier run belonged to that run's window.
  const bool renew = dropToolTip();
  QDialog* dialog = BuildTemplateDialog(AfxGetResourceHandle(), templateName_, IsWindow(parent_) ? parent_ : nullptr);
  if (!dialog) return -1;
  m_hWnd = dialog;
  // Tools take their rectangles from the laid-out controls.
  if (dialog->layout()) dialog->layout()->activate();
  if (renew) createToolTip();
  RouteDialogMessages(dialog, [this](unsigned message, unsigned wParam, long lParam) {
    return WindowProc(message, wParam, lParam);
  });
  relayEventsOf(dialog);
  WindowProc(WM_INITDIALOG, 0, 0);
  const int result = RunModal(dialog);
  delete dialog;
  return result;
}

long CToolDialog::WindowProc(unsigned message, unsigned wParam, long lParam) {
  return DefWindowProc(message, wParam, lParam);
}

long CToolDialog::DefWindowProc(unsigned message, unsigned wParam, long) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_CLOSE:
      OnCancel();
      return 0;
    case WM_COMMAND:
      if ((wParam & 0xFFFFu) == IDOK) OnOK();
      else if ((wParam & 0xFFFFu) == IDCANCEL) OnCancel();
      else return 0;
      return 1;
    default:
      return 0;
  }
}

void CToolDialog::OnOK() { EndDialog(IDOK); }

void CToolDialog::OnCancel() { EndDialog(IDCANCEL); }

}  // namespace vessomir
