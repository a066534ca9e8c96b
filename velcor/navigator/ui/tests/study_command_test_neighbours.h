#pragma once
// The study commands' neighbours under test: the dialog answers each test
// scripts, the execution windows kept (never shown), and a study list and
// label standing for the main window's.

#include <QComboBox>
#include <QLabel>
#include <memory>
#include <optional>
#include <vector>

#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/study_command_neighbours.h"

namespace velcor::navigator::testing {

class TestStudyCommands : public StudyCommandNeighbours {
 public:
  TestStudyCommands() { StudyCommandNeighboursService().Wire(this); }
  ~TestStudyCommands() override { StudyCommandNeighboursService().Wire(nullptr); }

  bool AskNewStudyExec(NewStudyExecMode mode, TNewStudyExecAnswers& answers) override {
    askedModes.push_back(mode);
    proposed.push_back(answers);
    if (!dialogAnswer) return false;
    TNewStudyExecAnswers typed = *dialogAnswer;
    // Locked or absent fields keep what was proposed.
    if (mode == NewStudyExecMode::NewExecution) {
      typed.StudyId = answers.StudyId;
      typed.StudyTitle = answers.StudyTitle;
      typed.ExecutionNumber = answers.ExecutionNumber;
    }
    answers = typed;
    return true;
  }
  void AskSolutionOptions() override { ++solutionOptionsShown; }
  execwindow::TExecutionForm* CreateExecutionWindow(const execwindow::TExecutionFormArguments& arguments,
                                                    bool temporary) override {
    created.push_back(arguments);
    auto* window = new execwindow::TExecutionForm(nullptr, arguments);
    if (!temporary) windows.emplace_back(window);
    return window;
  }
  void ShowExecutionWindow(execwindow::TExecutionForm&, bool maximised) override { shownMaximised.push_back(maximised); }
  void RegisterExecutionWindow(execwindow::TExecutionForm&) override { ++registered; }
  void FreeExecutionWindow(execwindow::TExecutionForm& window) override {
    for (auto& kept : windows)
      if (kept.get() == &window) kept.reset();
  }
  void MinimizeOtherStudyWindows(const QString& title) override { minimisedFor.push_back(title); }
  void HideNavigator() override { ++navigatorHidden; }
  void ReopenStudyTables() override { ++tablesReopened; }
  QComboBox* StudyComboBox() override { return &studies; }
  QLabel* StudyLabel() override { return &studyLabel; }

  // What the dialog returns; none: Cancel.
  std::optional<TNewStudyExecAnswers> dialogAnswer;
  std::vector<NewStudyExecMode> askedModes;
  std::vector<TNewStudyExecAnswers> proposed;
  std::vector<execwindow::TExecutionFormArguments> created;
  std::vector<std::unique_ptr<execwindow::TExecutionForm>> windows;
  std::vector<bool> shownMaximised;
  std::vector<QString> minimisedFor;
  int solutionOptionsShown = 0;
  int registered = 0;
  int navigatorHidden = 0;
  int tablesReopened = 0;
  QComboBox studies;
  QLabel studyLabel;
};

// The navigator on its study page, without the preview of installations
// that the study commands' tests do not look at.
inline std::unique_ptr<TNavigatorForm> OpenStudyPageWithoutPreview() {
  auto form = std::make_unique<TNavigatorForm>();
  form->StudyViewInstallationCB->setChecked(false);
  form->PageControl1->setCurrentIndex(kStudyPage);
  form->PageControl1Change();
  return form;
}

}  // namespace velcor::navigator::testing
