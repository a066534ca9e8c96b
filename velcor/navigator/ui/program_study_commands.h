#pragma once
// The study commands' neighbours in the running program: execution windows
// in the main window's frame, its study list and tables, and the study and
// execution title dialog.

#include "velcor/navigator/ui/study_command_neighbours.h"

namespace velcor::core {
class TVelcorForm;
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
  void FreeExecutionWindow(execwindow::TExecutionForm& window) override;
  void MinimizeOtherStudyWindows(const QString& studyTitle) override;
  void HideNavigator() override;
  void ReopenStudyTables() override;
  QComboBox* StudyComboBox() override;
  QLabel* StudyLabel() override;

 private:
  core::TVelcorForm& mainWindow_;
};

}  // namespace velcor::navigator
