#include "velcor/execwindow/program_quality_windows_host.h"

#include <QLabel>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {

QString ProgramQualityWindowsHost::DataFolder() const { return data_.DataFolder; }

QString ProgramQualityWindowsHost::CurrentUserId() const { return data_.CurrentUserId(); }

execution::ComparedExecutionWindow* ProgramQualityWindowsHost::ActiveExecutionWindow() {
  return qobject_cast<TExecutionForm*>(mainWindow_.GetActiveExecutionWindow());
}

execution::ComparedExecutionWindow* ProgramQualityWindowsHost::FindExecutionWindow(const QString& title) {
  return qobject_cast<TExecutionForm*>(mainWindow_.FindExecutionWindow(QString(), title));
}

int ProgramQualityWindowsHost::ChildWindowCount() const { return mainWindow_.ChildExecutionWindows().size(); }

void ProgramQualityWindowsHost::SetMessagePanelText(const QString& text) { mainWindow_.MsgPanel->setText(text); }

void ProgramQualityWindowsHost::RefreshErrorReports() { mainWindow_.RefreshErrorReports(); }

}  // namespace velcor::execwindow
