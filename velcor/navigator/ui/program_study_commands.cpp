#include "velcor/navigator/ui/program_study_commands.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSpinBox>

#include "platform/ui/message_service.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tables/record_location.h"

namespace velcor::navigator {

QString CheckNewStudyExecAnswers(NewStudyExecMode mode, const TNewStudyExecAnswers& answers,
                                 const QString& proposedTitle, tables::TRecordLocation& location) {
  const QString id = answers.StudyId.trimmed();
  if (id.isEmpty() || id.size() > 10) return QStringLiteral("Enter a study id of 1 to 10 characters.");
  if (id.contains(u'(') || id.contains(u')')) return QStringLiteral("A study id cannot contain brackets.");
  if (answers.StudyTitle.trimmed().isEmpty()) return QStringLiteral("Enter a study title.");
  if (mode != NewStudyExecMode::NewExecution && location.LocateStudy(id))
    return QStringLiteral("Study id '%1' is already used by another study.").arg(id);
  if (mode == NewStudyExecMode::TemplateStudy) return {};
  if (answers.ExecutionTitle.trimmed().isEmpty()) return QStringLiteral("Enter an execution title.");
  if (mode == NewStudyExecMode::NewExecution && answers.ExecutionTitle.trimmed() == proposedTitle.trimmed())
    return QStringLiteral("Give the new execution a title of its own.");
  return {};
}

ProgramStudyCommands::ProgramStudyCommands(core::TVelcorForm& mainWindow) : mainWindow_(mainWindow) {}

bool ProgramStudyCommands::AskNewStudyExec(NewStudyExecMode mode, TNewStudyExecAnswers& answers) {
  QDialog dialog(&mainWindow_);
  dialog.setObjectName(QStringLiteral("NewStudyExecForm"));
  dialog.setWindowTitle(mode == NewStudyExecMode::NewExecution ? QStringLiteral("New Execution")
                                                               : QStringLiteral("New Study"));
  auto* form = new QFormLayout(&dialog);
  const auto field = [&](const QString& label, const QString& text, int length) {
    auto* edit = new QLineEdit(text, &dialog);
    edit->setMaxLength(length);
    form->addRow(label, edit);
    return edit;
  };
  QLineEdit* id = field(QStringLiteral("Study id:"), answers.StudyId, 10);
  QLineEdit* studyTitle = field(QStringLiteral("Study title:"), answers.StudyTitle, 60);
  QLineEdit* title = nullptr;
  QLineEdit* date = nullptr;
  QLineEdit* comments = nullptr;
  QSpinBox* number = nullptr;
  if (mode != NewStudyExecMode::TemplateStudy) {
    title = field(QStringLiteral("Execution title:"), answers.ExecutionTitle, 60);
    number = new QSpinBox(&dialog);
    number->setRange(1, 999);
    number->setValue(answers.ExecutionNumber);
    number->setEnabled(false);
    form->addRow(QStringLiteral("Execution number:"), number);
    date = field(QStringLiteral("Execution date:"), answers.ExecutionDate, 10);
    comments = field(QStringLiteral("Comments:"), answers.Comments, 100);
  }
  if (mode == NewStudyExecMode::NewExecution) {
    id->setReadOnly(true);
    studyTitle->setReadOnly(true);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(buttons);
  const QString proposedTitle = answers.ExecutionTitle;
  TNewStudyExecAnswers typed = answers;
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    typed.StudyId = id->text().trimmed();
    typed.StudyTitle = studyTitle->text().trimmed();
    if (title) typed.ExecutionTitle = title->text().trimmed();
    if (date) typed.ExecutionDate = date->text().trimmed();
    if (comments) typed.Comments = comments->text();
    const QString problem = CheckNewStudyExecAnswers(mode, typed, proposedTitle, mainWindow_);
    if (!problem.isEmpty()) {
      platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok, problem);
      return;
    }
    dialog.accept();
  });
  if (dialog.exec() != QDialog::Accepted) return false;
  answers = typed;
  return true;
}

void ProgramStudyCommands::AskSolutionOptions() { execwindow::ExecutionWindowDialogsService()->ShowSolutionOptions(); }

execwindow::TExecutionForm* ProgramStudyCommands::CreateExecutionWindow(
    const execwindow::TExecutionFormArguments& arguments, bool) {
  return new execwindow::TExecutionForm(nullptr, arguments);
}

void ProgramStudyCommands::ShowExecutionWindow(execwindow::TExecutionForm& window, bool maximised) {
  QMdiSubWindow* frame = mainWindow_.MDIClient->addSubWindow(&window);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  if (maximised)
    frame->showMaximized();
  else
    frame->show();
}

void ProgramStudyCommands::RegisterExecutionWindow(execwindow::TExecutionForm& window) {
  for (QMdiSubWindow* frame : mainWindow_.MDIClient->subWindowList())
    if (frame->widget() == &window) mainWindow_.MDIClient->setActiveSubWindow(frame);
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
