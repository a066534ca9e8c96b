#pragma once
// The transient results window in the running program: one window created at
// start, working on the execution window that last asked for it, and
// answering the execution windows' result reader and report commands.

#include <QPointer>
#include <memory>

#include "velcor/execwindow/result_views.h"
#include "velcor/loads/transient_form.h"

namespace velcor::loads {

class ExecutionWindowReportHost;

class WiredTransientForm : public execwindow::TransientResultsWindow {
 public:
  explicit WiredTransientForm(QWidget* mainWindow);
  ~WiredTransientForm() override;
  WiredTransientForm(const WiredTransientForm&) = delete;
  WiredTransientForm& operator=(const WiredTransientForm&) = delete;

  QVariantList LoadTransientResults(execwindow::TExecutionForm& window, int option) override;
  void PrepareOptionSixView(execwindow::TExecutionForm& window) override;
  void ShowReportWindow(execwindow::TExecutionForm& window) override;
  bool IsReportWindowShown(execwindow::TExecutionForm& window) override;
  void HideReportWindow(execwindow::TExecutionForm& window) override;
  void FollowData(execwindow::TExecutionForm& window) override;

  TTransientForm* Form() const { return form_; }

 private:
  void Bind(execwindow::TExecutionForm& window);
  void Unbind();

  QPointer<TTransientForm> form_;
  std::unique_ptr<ExecutionWindowReportHost> host_;
  QMetaObject::Connection windowGone_;
};

}  // namespace velcor::loads
