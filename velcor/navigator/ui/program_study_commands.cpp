/*
 * Carries out the navigator's study commands on the main window: it runs the study and execution
 * title dialog and creates, frames, activates, minimises and frees execution windows. A new window
 * starts without a parent; showing it wraps it in a frame of the MDI area, which then owns it.
 * Activating and minimising go through those frames, so they pass over a window that was never
 * shown.
 */
#include "velcor/navigator/ui/program_study_commands.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/navigator/ui/navigator_form.h"

namespace velcor::navigator {

ProgramStudyCommands::ProgramStudyCommands(core::TVelcorForm& mainWindow) : mainWindow_(mainWindow) {}

// Copies the fields back only after OK, so a cancelled dialog leaves the answers as the caller
// passed them.
bool ProgramStudyCommands::AskNewStudyExec(NewStudyExecMode mode, TNewStudyExecAnswers& answers) {
  dialogs::TNewStudyExecForm dialog(&mainWindow_, mainWindow_);
  dialog.IDStudyEdit->setText(answers.StudyId);
  dialog.StudyTitleEdit->setText(answers.StudyTitle);
  dialog.ExecNoLabel->setText(QString::number(answers.ExecutionNumber));
  dialog.ExecTitleEdit->setText(answers.ExecutionTitle);
  dialog.ExecDateEdit->setText(answers.ExecutionDate);
  dialog.SetComments(answers.Comments);
  dialog.OfferWhatIfChoice(answers.WhatIfOffered);
  switch (mode) {
    case NewStudyExecMode::TemplateStudy:
      dialog.SetNewStudyMode();
      dialog.SetDefaultStudyTitle(answers.StudyTitle);
      break;
    case NewStudyExecMode::NewExecution:
      // Titled as the execution window's Save As titles the same dialog: it
      // makes an execution, not a study.
      dialog.setWindowTitle(QStringLiteral("New execution..."));
      dialog.SetExecutionMode();
      dialog.LockStudyIdAndTitle();
      dialog.RequireTitleChange();
      break;
    case NewStudyExecMode::StudyIdOnly:
      dialog.SetStudyIdOnlyMode();
      dialog.setWindowTitle(QStringLiteral("Enter a new study ID please..."));
      break;
    case NewStudyExecMode::NewStudy: break;
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  // A box that was not offered counts as unchecked, whatever its state.
  answers.WhatIf = answers.WhatIfOffered && dialog.CreateWhatIfAdditionCircuitsForPexalSystemCB->isChecked();
  answers.StudyId = dialog.IDStudyEdit->text().trimmed();
  answers.StudyTitle = dialog.StudyTitleEdit->text().trimmed();
  // A template study leaves the caller's execution title, date and comments untouched.
  if (mode != NewStudyExecMode::TemplateStudy) {
    answers.ExecutionTitle = dialog.ExecTitleEdit->text();
    answers.ExecutionDate = dialog.ExecDateEdit->text();
    answers.Comments = dialog.GetComments();
  }
  return true;
}

void ProgramStudyCommands::AskSolutionOptions() { execwindow::ExecutionWindowDialogsService()->ShowSolutionOptions(); }

execwindow::TExecutionForm* ProgramStudyCommands::CreateExecutionWindow(
    const execwindow::TExecutionFormArguments& arguments, bool) {
  // Without a parent the window belongs to the caller until ShowExecutionWindow puts it in a
  // frame.
  return new execwindow::TExecutionForm(nullptr, arguments);
}

void ProgramStudyCommands::ShowExecutionWindow(execwindow::TExecutionForm& window, bool maximised) {
  QMdiSubWindow* frame = mainWindow_.MDIClient->addSubWindow(&window);
  // Closing the frame deletes it together with the window inside, so pointers to that window must
  // not be used afterwards.
  frame->setAttribute(Qt::WA_DeleteOnClose);
  if (maximised) {
    // Restored later, it fills the work area rather than shrinking to a default size.
    frame->setGeometry(QRect(QPoint(0, 0), mainWindow_.MDIClient->viewport()->size()));
    frame->showMaximized();
  } else
    frame->show();
}

void ProgramStudyCommands::RegisterExecutionWindow(execwindow::TExecutionForm& window) {
  // setActiveSubWindow wants the frame, not the window it holds, hence the search.
  for (QMdiSubWindow* frame : mainWindow_.MDIClient->subWindowList())
    if (frame->widget() == &window) mainWindow_.MDIClient->setActiveSubWindow(frame);
}

// The cast gives null when the window has no parent, as for one never shown; then the window is
// deleted directly.
void ProgramStudyCommands::FreeExecutionWindow(execwindow::TExecutionForm& window) {
  // The frame goes with its window.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
    delete frame;
  else
    delete &window;
}

void ProgramStudyCommands::MinimizeOtherStudyWindows(const QString& studyTitle) {
  for (QMdiSubWindow* frame : mainWindow_.MDIClient->subWindowList()) {
    const auto* window = qobject_cast<execwindow::TExecutionForm*>(frame->widget());
    if (!window) continue;
    if (window->toolTip().trimmed() != studyTitle.trimmed())
      frame->showMinimized();
    else if (frame->isMinimized())
      frame->showNormal();
  }
}

void ProgramStudyCommands::HideNavigator() {
  if (NavigatorForm) NavigatorForm->hide();
}

void ProgramStudyCommands::ReopenStudyTables() { mainWindow_.ReopenStudyTables(); }

QComboBox* ProgramStudyCommands::StudyComboBox() { return mainWindow_.StudyComboBox; }

QLabel* ProgramStudyCommands::StudyLabel() { return mainWindow_.StudyLabel; }

}  // namespace velcor::navigator
