#pragma once
// The navigator in the running program: its neighbours over the application
// data object and the main window, and the main window's navigator hooks
// answered by the one navigator window. The hooks are wired before the
// window exists (the main window's creation already sets the folder label),
// so they keep what they are told until it does.

#include <memory>

#include "velcor/core/ui/velcor_form_services.h"
#include "velcor/dialogs/curve_chooser.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/execwindow/execution_tree_updates.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/program_copy_tagged.h"
#include "velcor/navigator/ui/program_data_folder.h"
#include "velcor/navigator/ui/program_study_commands.h"

namespace velcor::core {
class TVelcorData;
class TVelcorForm;
}  // namespace velcor::core

namespace velcor::navigator {

class TNavigatorForm;

class ProgramNavigatorNeighbours : public NavigatorNeighbours {
 public:
  ProgramNavigatorNeighbours(core::TVelcorData& data, core::TVelcorForm& mainWindow);
  tables::TDBBaseEngine* Engine() override;
  tables::TRecordLocation& Location() override;
  QString DataFolder() override;
  void SetDataFolder(const QString& folder) override;
  bool StartFailed() override;
  bool SharedDatabaseMode() override;
  int AccessRightOfDatabase(const QString& tableName) override;
  bool FindRecordLockOwner(const QString& tableName, const QString& key, int recordNumber, QString& holderId) override;
  bool CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh) override;
  bool IsMasterDatabase() override;
  bool IsPexalSystemSelected() override;
  execwindow::TExecutionForm* FindExecutionWindow(const QString& idStudy, int execuNo) override;
  int MainFormWidth() override;
  int MainFormHeight() override;
  void ReopenDatabases() override;
  bool TakeOldLoadsPending() override;
  const drawing::CableDetailSource& CableDetailTexts() override;

 private:
  core::TVelcorData& data_;
  core::TVelcorForm& mainWindow_;
  // Over the DETAILS table of the engine it was made for.
  std::unique_ptr<drawing::CableDetailSource> details_;
  const void* detailsTable_ = nullptr;
};

class NavigatorWindowService : public core::NavigatorService {
 public:
  // The window, once created (nullptr again before it goes).
  void SetWindow(TNavigatorForm* window);
  void SetNavigatorFolderLabel(const QString& text) override;
  void ShowNavigatorPage(bool networkPage) override;
  void ShowNavigator() override;
  void StartHistoricalLoadLogon() override;
  void ShowHistoricalLoadPages(bool pexalSystem) override;
  bool HistoricalPeriodChanged() override;
  // The cable and duct-bank editors are not part of the program yet.
  bool IsLibraryEditorVisible() override { return false; }
  bool IsUserLoggedOn() override;
  // --- The main window's commands (tool bar, unit panel, cable filter panel).
  void HideNavigator() override;
  void UpdateStudyButtons() override;
  bool NewStudy() override;
  // The Defaults page's X and depth, before the units flip.
  void RefreshDefaultUnitLabels() override;
  void RedrawSelectedCable() override;
  void ViewCableThroughFilter(const QString& view, const core::SqlCondition& condition, const QString& unit) override;
  void ViewAllCables() override;
  bool IsCableFilterInUse() override;
  void ReleaseCompareResults() override;
  // --- end of the main window's commands.

 private:
  TNavigatorForm* window_ = nullptr;
  QString folderLabel_;
};

// The installation data window's curve chooser: the one navigator window.
class NavigatorCurveChooser : public dialogs::CurveChooser {
 public:
  explicit NavigatorCurveChooser(TNavigatorForm& navigator) : navigator_(navigator) {}
  void ChooseCurve(execwindow::TExecutionForm& window, bool heatSource) override;

 private:
  TNavigatorForm& navigator_;
};

// The study tree that the execution windows' saves update.
class NavigatorExecutionTree : public execwindow::ExecutionTreeUpdates {
 public:
  explicit NavigatorExecutionTree(TNavigatorForm& navigator) : navigator_(navigator) {}
  void ExecutionSaved(execwindow::TExecutionForm& window, const SavedExecution& saved) override;
  void SaveAsStarted(execwindow::TExecutionForm& window, const QString& newStudyTitle) override;
  void SwitchTagModeOn() override;

 private:
  TNavigatorForm& navigator_;
};

// The navigator of the running program, from its creation with the first
// group of windows to the end of the program.
class ProgramNavigator {
 public:
  explicit ProgramNavigator(core::TVelcorFormServices& services);
  ~ProgramNavigator();
  // Once the main window exists: the neighbours.
  void MainWindowCreated(core::TVelcorData& data, core::TVelcorForm& mainWindow);
  // With the first group of windows: the window itself.
  void CreateWindow();
  // The number a new execution of the study takes (Save As of a window).
  int NewExecutionNumberOfStudy(const QString& idStudy);

 private:
  NavigatorWindowService service_;
  std::unique_ptr<ProgramNavigatorNeighbours> neighbours_;
  std::unique_ptr<ProgramDataFolderNeighbours> dataFolder_;
  std::unique_ptr<ProgramCopyTaggedNeighbours> copyTagged_;
  std::unique_ptr<ProgramStudyCommands> studyCommands_;
  std::unique_ptr<TNavigatorForm> window_;
  std::unique_ptr<NavigatorCurveChooser> curveChooser_;
  std::unique_ptr<NavigatorExecutionTree> executionTree_;
};

}  // namespace velcor::navigator
