#pragma once
// The compare and error-report windows' host in the running program: the
// main window, its message panel and its execution windows.

#include "velcor/execution/ui/quality_windows_host.h"

namespace velcor::core {
class TVelcorData;
class TVelcorForm;
}  // namespace velcor::core

namespace velcor::execwindow {

class ProgramQualityWindowsHost : public execution::QualityWindowsHost {
 public:
  ProgramQualityWindowsHost(core::TVelcorData& data, core::TVelcorForm& mainWindow)
      : data_(data), mainWindow_(mainWindow) {}

  QString DataFolder() const override;
  QString CurrentUserId() const override;
  execution::ComparedExecutionWindow* ActiveExecutionWindow() override;
  execution::ComparedExecutionWindow* FindExecutionWindow(const QString& title) override;
  int ChildWindowCount() const override;
  void SetMessagePanelText(const QString& text) override;
  void RefreshErrorReports() override;

 private:
  core::TVelcorData& data_;
  core::TVelcorForm& mainWindow_;
};

}  // namespace velcor::execwindow
