// The window's calculation log in the error report window, and what the
// quality-assurance windows ask of the window.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextEdit>

#include "velcor/core/ui/velcor_form.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {
namespace {

// Black leaves the switch by break, so a value outside the enum is shown in black as well.
QColor ColourOf(TExecutionForm::LogColour colour) {
  switch (colour) {
    case TExecutionForm::LogColour::Blue: return QColor(0, 0, 255);
    case TExecutionForm::LogColour::Green: return QColor(0, 128, 0);
    case TExecutionForm::LogColour::Red: return QColor(255, 0, 0);
    case TExecutionForm::LogColour::Black: break;
  }
  return QColor(0, 0, 0);
}

// Does nothing without a report window; the line is still in CalculationLog and can be copied
// later.
void AddToErrorReport(const TExecutionForm::CalculationLogLine& line) {
  if (!execution::ErrorReportForm) return;
  execution::AddReportLine(*execution::ErrorReportForm->Memo, line.text, ColourOf(line.colour),
                           (line.style & TExecutionForm::LogBold) != 0, (line.style & TExecutionForm::LogItalic) != 0,
                           (line.style & TExecutionForm::LogUnderline) != 0);
}

}  // namespace

void TExecutionForm::AddColouredLogLine(const QString& text, LogColour colour, int style) {
  // The log is filled first and is the lasting copy; the report window just mirrors it.
  CalculationLog.append({text, colour, style});
  SB_InfoCalculation->setEnabled(true);
  AddToErrorReport(CalculationLog.last());
}

// Appends without clearing, so a caller that wants each line once has to empty the memo
// beforehand.
void TExecutionForm::CopyCalculationLogToErrorReport() {
  for (const CalculationLogLine& line : CalculationLog) AddToErrorReport(line);
}

void TExecutionForm::UpdateAllExecutionsButton() {
  if (!execution::ErrorReportForm) return;
  if (core::VelcorForm && core::VelcorForm->SeveralExecutionsNotSolvable())
    execution::ErrorReportForm->EnableAllExecutions();
  else
    execution::ErrorReportForm->DisableAllExecutions();
}

void TExecutionForm::SB_InfoCalculationClick() {
  // The report window is one for the program, so lines already in it are removed before this
  // window's log is copied in.
  if (execution::ErrorReportForm) execution::ErrorReportForm->Memo->clear();
  CopyCalculationLogToErrorReport();
  UpdateAllExecutionsButton();
  if (core::VelcorForm) core::VelcorForm->ShowErrorReport(false);
}

void TExecutionForm::ShowRestored() {
  // Inside the main window it is the surrounding frame that is minimised and activated, not this
  // widget; without a frame the widget is handled as a top-level window.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (frame->isMinimized()) frame->showNormal();
    if (frame->mdiArea()) frame->mdiArea()->setActiveSubWindow(frame);
    return;
  }
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

}  // namespace velcor::execwindow
