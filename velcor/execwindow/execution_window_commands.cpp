#include "velcor/execwindow/execution_window_commands.h"

#include <QTextEdit>
#include <stdexcept>

#include "platform/ui/clipboard.h"
#include "platform/ui/message_service.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_form_solve.h"
#include "velcor/execwindow/side_window_placement.h"

namespace velcor::execwindow {

TExecutionForm& ProgramExecutionWindowCommands::Form(QWidget* window) {
  auto* form = qobject_cast<TExecutionForm*>(window);
  if (!form) throw std::logic_error("The main window listed a window that is not an execution window");
  return *form;
}

bool ProgramExecutionWindowCommands::IsModified(QWidget* window) {
  // Its modified indicator: the changes of a window in view mode offer
  // neither Save nor Save All.
  return Form(window).HasChangesToSave();
}
bool ProgramExecutionWindowCommands::IsSolvable(QWidget* window) { return Form(window).ResultSpeedButton->isEnabled(); }
QString ProgramExecutionWindowCommands::StudyKey(QWidget* window) { return Form(window).StudyId; }
QString ProgramExecutionWindowCommands::ExecutionTitle(QWidget* window) { return Form(window).GetExecutionTitle(); }
int ProgramExecutionWindowCommands::ExecutionNumber(QWidget* window) { return Form(window).Tag; }
void ProgramExecutionWindowCommands::SetExecutionNumber(QWidget* window, int number) { Form(window).Tag = number; }
void ProgramExecutionWindowCommands::ClearPreviousStudyTitle(QWidget* window) {
  Form(window).PreviousStudyTitle.clear();
}

void ProgramExecutionWindowCommands::SaveWithOptions(QWidget* window) { Form(window).SaveExecutionClick(); }

void ProgramExecutionWindowCommands::Save(QWidget* window) {
  // A window in view mode (locked by another user, or a day of the
  // historical-load system with that day's values) is never stored, as its
  // Save button and close question do not store it either.
  TExecutionForm& form = Form(window);
  if (!form.ViewMode) form.SaveExecution(false, true, false, false);
}

bool ProgramExecutionWindowCommands::AskToSave(QWidget* window) {
  // The window's own question: a save that was refused keeps the window, and
  // its changes, open; a window in view mode is not asked about, nor stored.
  return Form(window).AskToSaveChanges() != platform::ui::IdCancel;
}

bool ProgramExecutionWindowCommands::Solve(QWidget* window) {
  // Solve All runs the solve itself, without the Solver button's retries and report.
  Form(window).RunSolve(false);
  return !SolveNeighboursService()->CalculationForm().StopRequested();
}

void ProgramExecutionWindowCommands::ClearResults(QWidget* window) { Form(window).ClearResults(); }

void ProgramExecutionWindowCommands::HideSideWindows(QWidget* window) { execwindow::HideSideWindows(Form(window)); }

bool ProgramExecutionWindowCommands::IsInstallationDataOnLeft(QWidget* window) {
  return Form(window).InstallationdataonLeft->isChecked();
}

void ProgramExecutionWindowCommands::SetInstallationDataOnLeft(QWidget* window, bool left) {
  TExecutionForm& form = Form(window);
  form.InstallationdataonLeft->setChecked(left);
  form.InstallationdataonRight->setChecked(!left);
}

void ProgramExecutionWindowCommands::RedisplayInUnits(QWidget* window) {
  TExecutionForm& form = Form(window);
  // The labels keep their place on the drawing: their stored positions follow the units.
  form.ConvertLabelUnits();
  form.RefreshLayerViewsAfterUnitChange();
  form.DrawingArea->Invalidate();
}

void ProgramExecutionWindowCommands::PreparePrintPage(QWidget* window) { Form(window).ShowPrintHeader(); }
void ProgramExecutionWindowCommands::EndPrintPage(QWidget* window) { Form(window).HidePrintHeader(); }
QWidget* ProgramExecutionWindowCommands::PrintArea(QWidget* window) { return Form(window).DrawingArea; }
void ProgramExecutionWindowCommands::SetBottomPanelVisible(QWidget* window, bool visible) {
  Form(window).BottomPanel->setVisible(visible);
}

void ProgramExecutionWindowCommands::CopyToClipboard(QWidget* window) {
  platform::ui::CopyImageToClipboard(Form(window).DrawingArea->WindowImage());
}

void ProgramExecutionWindowCommands::ResetErrorReport() {
  if (!execution::ErrorReportForm) return;
  execution::ErrorReportForm->DisableAllExecutions();
  execution::ErrorReportForm->Memo->clear();
}

void ProgramExecutionWindowCommands::ClearErrorReport() {
  if (execution::ErrorReportForm) execution::ErrorReportForm->Memo->clear();
}

void ProgramExecutionWindowCommands::AddErrorReport(QWidget* window) { Form(window).CopyCalculationLogToErrorReport(); }

void ProgramExecutionWindowCommands::ShowErrorReport() {
  if (execution::ErrorReportForm) execution::ErrorReportForm->exec();
}

}  // namespace velcor::execwindow
