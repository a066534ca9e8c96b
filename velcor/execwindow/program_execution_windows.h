#pragma once
// The execution windows' neighbours in the running program: the study
// tables of the main window's current engine, the logon's user and shared
// mode, and the main window's list of execution windows for the deck writer.
// The program wires them once the main window exists and unwires them before
// it goes.

#include <functional>
#include <memory>

#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/program_quality_windows_host.h"
#include "velcor/execwindow/program_solve_neighbours.h"
#include "velcor/execwindow/result_views.h"
#include "velcor/execwindow/toolbar_form.h"

namespace velcor::core {
class TVelcorForm;
class TVelcorData;
}  // namespace velcor::core

namespace velcor::execution {
class EngineExecutionTables;
}

namespace velcor::execwindow {

class ProgramExecutionWindowNeighbours : public ExecutionWindowNeighbours {
 public:
  ProgramExecutionWindowNeighbours(core::TVelcorData& data, core::TVelcorForm& mainWindow);
  ~ProgramExecutionWindowNeighbours() override;

  execution::ExecutionTables& StudyTables() override;
  int StudyRecordNumber() override;
  bool SharedDatabaseMode() override;
  bool LocksNetworkSections() override;
  QString DataFolder() override;
  QString CurrentUserId() override;
  int AccessRightOfDatabase(const QString& databaseName) override;
  bool IsPexalSystemSelected() override;
  // The solution-options dialog of the dialogs service.
  int SolutionSteadyStateChoice() override;
  bool SolutionTransientChoice() override;
  tables::TDBBaseEngine& StudyEngine() override;
  tables::TRecordLocation& StudyLocation() override;
  // The dialogs service's save-choice dialog, told whether the user may write the cable library.
  bool AskSaveOption(int& option) override;
  // The dialogs service's title dialog for a new execution.
  bool AskNewExecution(NewExecutionAnswers& answers) override;
  int NextFreeExecutionNumber(const QString& studyId) override;
  void RenameOpenStudy(const QString& studyId, const QString& newTitle) override;
  bool ReopenStudyTablesChangedByOthers() override;
  void ReopenStudyTables() override;
  void ReopenCableLibrary() override;
  // The study tree's numbering (the navigator), wired by the program.
  std::function<int(const QString& studyId)> NewExecutionNumber;

 private:
  core::TVelcorData& data_;
  core::TVelcorForm& mainWindow_;
  std::unique_ptr<execution::EngineExecutionTables> tables_;
};

// What stands in for the placement selectors, the duct-bank designer, the
// data dialogs and the companion windows until the program has them: none
// is ever shown, so the painter always draws and nothing is hidden or shown.
class ProgramCompanionStandIns : public ExecutionWindowCompanions {
 public:
  bool IsDuctbankDesignerVisible() override { return false; }
  bool IsDuctbankSelectorVisible() override { return false; }
  bool IsBackfillSelectorVisible() override { return false; }
  PlacementBox DuctbankDesignerBox() override { return {}; }
  PlacementBox DuctbankSelectorBox() override { return {}; }
  // The transient results window, once its owner has wired it, is the one companion answered here.
  bool IsCompanionShown(TExecutionForm& form, CompanionWindow window) override {
    return window == CompanionWindow::TransientResults && TransientResultsWindowService().IsWired() &&
           TransientResultsWindowService()->IsReportWindowShown(form);
  }
  void ShowCompanion(TExecutionForm& form, CompanionWindow window) override {
    if (window == CompanionWindow::TransientResults) TransientResultsWindowService()->ShowReportWindow(form);
  }
  void HideCompanion(TExecutionForm& form, CompanionWindow window) override {
    if (window == CompanionWindow::TransientResults && TransientResultsWindowService().IsWired())
      TransientResultsWindowService()->HideReportWindow(form);
  }
  void SetToolbarShown(bool shown) override { SetToolbarFormShown(shown); }
  void RefreshToolbar() override { RefreshToolbarForm(); }
  // No library selector yet: nothing is chosen, so a new standard duct bank is refused.
  void ShowDuctbankSelector(TExecutionForm&, const QString&) override {}
  void ChooseLibraryDuctbank(TExecutionForm&, bool) override {}
  bool SetUpNewInstallation(TExecutionForm&, bool) override { return false; }
  void RefreshInstallationData(TExecutionForm&, InstallationDataRefresh) override {}
  void RefreshLayerList(TExecutionForm&) override {}
  // No multiple-layer set-up yet: a new multiple-layer installation is refused.
  bool ShowMultipleDuctbankSetup(TExecutionForm&) override { return false; }
  void EditSelectedLayer(TExecutionForm&) override {}
  bool CanDeleteLayers(TExecutionForm&) override { return false; }
  void SetCableLineSelected(TExecutionForm&, int, bool) override {}
  void SetLayerLineSelected(TExecutionForm&, int, bool) override {}
  std::optional<QList<bool>> CableLineSelection(TExecutionForm&) override { return std::nullopt; }
  void SetInstallationDataPermuting(TExecutionForm&, bool) override {}
  void RunInstallationDataCommand(TExecutionForm&, InstallationDataCommand) override {}
};

// Wires the execution windows' services for as long as it lives.
class WiredExecutionWindows {
 public:
  WiredExecutionWindows(core::TVelcorData& data, core::TVelcorForm& mainWindow);
  ~WiredExecutionWindows();
  WiredExecutionWindows(const WiredExecutionWindows&) = delete;
  WiredExecutionWindows& operator=(const WiredExecutionWindows&) = delete;

  // With the second group of windows: the engine-run window.
  void CreateCalculationForm() { solve_.CreateCalculationForm(); }
  // The companion stand-ins, for a service wired over them.
  ExecutionWindowCompanions& Companions() { return companions_; }
  // The navigator's numbering of a study's new executions.
  void SetNewExecutionNumber(std::function<int(const QString&)> number) {
    neighbours_.NewExecutionNumber = std::move(number);
  }

 private:
  ProgramExecutionWindowNeighbours neighbours_;
  ActiveExecutionForm activeWindow_;
  ProgramCompanionStandIns companions_;
  ProgramSolveNeighbours solve_;
  ProgramQualityWindowsHost qualityHost_;
};

}  // namespace velcor::execwindow
