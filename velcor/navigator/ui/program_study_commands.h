#pragma once
// The study commands' neighbours in the running program: execution windows
// in the main window's frame, its study list and tables, and a plain form
// that asks for the study and execution fields until the study dialogs of
// the data-dialog module are wired in its place.

#include "velcor/navigator/ui/study_command_neighbours.h"

namespace velcor::core {
class TVelcorForm;
}

namespace velcor::tables {
class TRecordLocation;
}

namespace velcor::navigator {

class ProgramStudyCommands : public StudyCommandNeighbours {
 public:
  explicit ProgramStudyCommands(core::TVelcorForm& mainWindow);
  bool AskNewStudyExec(NewStudyExecMode mode, TNewStudyExecAnswers& answers) override;
  // The dialogs service's solution-options dialog; the new window reads it.
  void AskSolutionOptions() override;
  execwindow::TExecutionForm* CreateExecutionWindow(const execwindow::TExecutionFormArguments& arguments,
                                                    bool temporary) override;
  void ShowExecutionWindow(execwindow::TExecutionForm& window, bool maximised) override;
  void RegisterExecutionWindow(execwindow::TExecutionForm& window) override;
  void MinimizeOtherStudyWindows(const QString& studyTitle) override;
  void HideNavigator() override;
  void ReopenStudyTables() override;
  QComboBox* StudyComboBox() override;
  QLabel* StudyLabel() override;

 private:
  core::TVelcorForm& mainWindow_;
};

// What makes the study and execution fields unusable, empty when they are
// fine: a missing or over-long study id, one with a bracket (the tree reads
// the id between brackets), a new study's id already in use, no execution
// title, or a new execution's title left as proposed.
QString CheckNewStudyExecAnswers(NewStudyExecMode mode, const TNewStudyExecAnswers& answers,
                                 const QString& proposedTitle, tables::TRecordLocation& location);

}  // namespace velcor::navigator
