#pragma once
// A page of a tabbed sheet whose registered controls show their full text in
// a tip when it does not fit. A data list's tip waits longer, hides while the
// mouse moves and shows beside the cursor; the other kinds get back the
// timing saved before.

#include <QDialog>
#include <QPointer>
#include <string>

#include "libs/vessomir/tool_tip_host.h"

class QDialog;
class QTabWidget;

namespace vessomir {

class CToolPropertyPage : public ToolTipHost {
 public:
  CToolPropertyPage() = default;
  explicit CToolPropertyPage(unsigned templateId, unsigned captionId = 0);
  explicit CToolPropertyPage(const char* templateName, unsigned captionId = 0);
  ~CToolPropertyPage() override;

  // Builds the page from its template (resource handle's module) as a tab of
  // `sheet`, captioned with text `captionId` when there is one; 0 when the
  // template is missing.
  int Create(QTabWidget* sheet);
  // The page alone as a modal dialog; a tooltip control of an earlier run is
  // replaced. -1 when the template is missing.
  virtual int DoModal();
  void createToolTip() override;

  QWidget* GetSafeHwnd() const { return page_; }
  QWidget* GetDlgItem(unsigned id) const;

 protected:
  virtual int OnInitDialog() { return 1; }
  QWidget* toolTipWindow() const override { return page_; }
  void prepareTip(WidgetType kind) override;
  QPoint dataTipPosition(QWidget* list, QPoint itemCorner, QPoint cursor, const std::string& text) const override;
  const char* assertionSource() const override { return "ToolPropertyPage"; }
  int assertionLine() const override { return 327; }

 private:
  QDialog* build(QWidget* owner);

  std::string templateName_;
  unsigned captionId_ = 0;
  int savedAutoHide_ = 0;
  int savedInitialDelay_ = 0;
  int savedCheckInterval_ = 0;
  QPointer<QDialog> page_;
};

}  // namespace vessomir
