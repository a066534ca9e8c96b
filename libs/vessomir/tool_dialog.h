#pragma once
// A class-library dialog whose registered controls show their full text in a
// tip when it does not fit. The window is built from the template of the
// resource handle's module at each DoModal; its events reach WindowProc as
// messages (window_messages.h). A derived dialog calls createToolTip and the
// registering operations while its window is initialised.

#include <QDialog>
#include <QPointer>
#include <string>

#include "libs/vessomir/tool_tip_host.h"

class QDialog;
class QWidget;

namespace vessomir {

class CToolDialog : public ToolTipHost {
 public:
  explicit CToolDialog(const char* templateName, QWidget* parent = nullptr);
  explicit CToolDialog(unsigned templateId, QWidget* parent = nullptr);
  ~CToolDialog() override;

  // The modal run: IDOK, IDCANCEL or what EndDialog gave; -1 when the
  // template is missing. A tooltip control of an earlier run is replaced.
  virtual int DoModal();

  QDialog* GetSafeHwnd() const { return m_hWnd; }
  QWidget* GetDlgItem(unsigned id) const;
  void EndDialog(int result);
  void SetWindowText(const std::string& title);

 protected:
  // Default handling: WM_INITDIALOG calls OnInitDialog, OK and Cancel end the
  // dialog, the close box cancels it.
  virtual long WindowProc(unsigned message, unsigned wParam, long lParam);
  long DefWindowProc(unsigned message, unsigned wParam, long lParam);
  virtual int OnInitDialog() { return 1; }
  virtual void OnOK();
  virtual void OnCancel();
  // Sends the window a message, as the window's own procedure gets it.
  long SendMessage(unsigned message, unsigned wParam, long lParam) { return WindowProc(message, wParam, lParam); }

  QWidget* toolTipWindow() const override;

 private:
  std::string templateName_;
  QWidget* parent_;
  QPointer<QDialog> m_hWnd;
};

}  // namespace vessomir
