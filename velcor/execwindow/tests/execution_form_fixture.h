#pragma once
// The neighbours of an execution window under test: study tables that each
// test chooses (an engine in a temporary folder, or rows in memory) and the
// logon's answers.

#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

#include "velcor/core/record_layout.h"
#include "velcor/drawing/installation_features.h"
#include "velcor/execution/engine_execution_tables.h"
#include "velcor/execution/execution_tables.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_tree_updates.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/execution_window_transient_data.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/transien_table.h"
#include "velcor/tables/record_location.h"

namespace velcor::execwindow::testing {

// The selectors, dialogs and companion windows beside a window under test:
// each call is written to `calls`, visibility is what the test sets.
class TestCompanions : public ExecutionWindowCompanions {
 public:
  bool IsDuctbankDesignerVisible() override { return designerVisible; }
  bool IsDuctbankSelectorVisible() override { return ductbankSelectorVisible; }
  bool IsBackfillSelectorVisible() override { return backfillSelectorVisible; }
  PlacementBox DuctbankDesignerBox() override { return designerBox; }
  PlacementBox DuctbankSelectorBox() override { return selectorBox; }
  bool IsCompanionShown(TExecutionForm&, CompanionWindow window) override { return shown.contains(window); }
  void ShowCompanion(TExecutionForm&, CompanionWindow window) override {
    if (!shown.contains(window)) shown.append(window);
  }
  void HideCompanion(TExecutionForm&, CompanionWindow window) override { shown.removeAll(window); }
  void SetToolbarShown(bool) override {}
  void RefreshToolbar() override { Note("RefreshToolbar"); }
  // The selector and the installation data window's duct-bank button choose
  // `chosenDuctbank` (empty: cancelled).
  void ShowDuctbankSelector(TExecutionForm& form, const QString& caption) override;
  void ChooseLibraryDuctbank(TExecutionForm& form, bool fromWindow) override;
  bool SetUpNewInstallation(TExecutionForm&, bool fromWindow) override {
    Note(QStringLiteral("SetUpNewInstallation %1").arg(fromWindow));
    return setUpAnswer;
  }
  void RefreshInstallationData(TExecutionForm&, InstallationDataRefresh what) override {
    Note(QStringLiteral("RefreshInstallationData %1").arg(static_cast<int>(what)));
  }
  void RefreshLayerList(TExecutionForm&) override { Note("RefreshLayerList"); }
  void EditSelectedLayer(TExecutionForm&) override { Note("EditSelectedLayer"); }
  bool CanDeleteLayers(TExecutionForm&) override { return layersDeletable; }
  bool layersDeletable = false;
  bool ShowMultipleDuctbankSetup(TExecutionForm&) override {
    Note("ShowMultipleDuctbankSetup");
    return multipleSetUpAnswer;
  }
  void SetCableLineSelected(TExecutionForm&, int row, bool selected) override {
    Note(QStringLiteral("cable line %1 %2").arg(row).arg(selected));
  }
  void SetLayerLineSelected(TExecutionForm&, int index, bool selected) override {
    Note(QStringLiteral("layer line %1 %2").arg(index).arg(selected));
  }
  // The installation data window's list: unset while that window does not exist.
  std::optional<QList<bool>> CableLineSelection(TExecutionForm&) override { return cableLineSelection; }
  std::optional<QList<bool>> cableLineSelection;
  void SetInstallationDataPermuting(TExecutionForm&, bool permuting) override {
    if (shown.contains(CompanionWindow::InstallationData)) installationDataWidth = permuting ? 245 : 358;
  }
  int installationDataWidth = 358;
  void RunInstallationDataCommand(TExecutionForm&, InstallationDataCommand command) override {
    Note(QStringLiteral("InstallationDataCommand %1").arg(static_cast<int>(command)));
  }

  bool designerVisible = false;
  bool ductbankSelectorVisible = false;
  bool backfillSelectorVisible = false;
  PlacementBox designerBox;
  PlacementBox selectorBox;
  QList<CompanionWindow> shown;
  QString chosenDuctbank;
  bool setUpAnswer = false;
  bool multipleSetUpAnswer = true;
  QStringList calls;
  std::function<void(const QString&)> onCall;  // told of each call as it happens

 private:
  void Note(const QString& call) {
    calls.append(call);
    if (onCall) onCall(call);
  }
};

// The data dialogs beside a window under test: each call noted; the
// specific data check answers `incompleteDesign`.
class TestDialogs : public ExecutionWindowDialogs {
 public:
  void ShowSpecificData(TExecutionForm&) override { Note("ShowSpecificData"); }
  void ShowIncompleteSpecificData(TExecutionForm&) override { Note("ShowIncompleteSpecificData"); }
  int FindIncompleteSpecificData(TExecutionForm&) override {
    Note("FindIncompleteSpecificData");
    return incompleteDesign;
  }
  void LoadCableSpecificData(TExecutionForm&, QVariantList&, int index, const QString& layout) override {
    Note(QStringLiteral("LoadCableSpecificData %1 %2").arg(index).arg(layout));
  }
  // The other dialogs answer as cancelled.
  bool ShowGeneralData(TExecutionForm&, const GeneralDataRequest& request) override {
    Note(QStringLiteral("ShowGeneralData %1").arg(request.InstallationType));
    return false;
  }
  bool WasDifferentDuctSizesCleared() override { return false; }
  bool ShowHeatSource(TExecutionForm&) override {
    Note("ShowHeatSource");
    return false;
  }
  void ShowSolutionOptions() override { Note("ShowSolutionOptions"); }
  int SolutionSteadyStateChoice() override { return 0; }
  bool SolutionTransientChoice() override { return false; }
  void ClearSolutionTransientChoice() override { Note("ClearSolutionTransientChoice"); }
  bool AskExecutionTitles(QWidget*, ExecutionTitleUse, ExecutionTitleFields&) override {
    Note("AskExecutionTitles");
    return false;
  }
  bool ShowSetUpInstallation(TExecutionForm&, SetUpMode, int, int, bool& cablesCreated) override {
    Note("ShowSetUpInstallation");
    cablesCreated = false;
    return false;
  }
  void GetInAirRowsAndColumns(TExecutionForm&, int& rows, int& columns) override { rows = columns = 0; }
  void SelectInAirArrangement(TExecutionForm&, int code) override { Note(QStringLiteral("SelectInAirArrangement %1").arg(code)); }
  // The duct dimensions answer `ductDimensions` (none: cancelled).
  bool EditCableDuctDimensions(TExecutionForm&, const QVariantList& entry, double& inside, double& outside) override {
    Note(QStringLiteral("EditCableDuctDimensions ") + entry.value(0).toString());
    if (!ductDimensions) return false;
    inside = ductDimensions->first;
    outside = ductDimensions->second;
    return true;
  }
  bool ChangeDuctFillPercentage(TExecutionForm&) override {
    Note("ChangeDuctFillPercentage");
    return false;
  }
  bool AskSaveChoice(bool, int& choice) override {
    Note("AskSaveChoice");
    choice = 0;
    return true;
  }
  bool ShowSensitivityData(TExecutionForm&) override {
    Note("ShowSensitivityData");
    return false;
  }
  bool ShowSimulationParameters(TExecutionForm&, bool transient) override {
    Note(QStringLiteral("ShowSimulationParameters %1").arg(transient));
    return false;
  }
  std::optional<std::pair<double, double>> ductDimensions;
  int incompleteDesign = -1;
  QStringList calls;
  std::function<void(const QString&)> onCall;

 private:
  void Note(const QString& call) {
    calls.append(call);
    if (onCall) onCall(call);
  }
};

// The transient data dialog beside a window under test: counts its openings
// and answers `accepted`.
class TestTransientData : public ExecutionWindowTransientData {
 public:
  bool EditTransientData(TExecutionForm&) override {
    ++opened;
    return accepted;
  }
  int opened = 0;
  bool accepted = false;
};

// The navigator's study tree beside a window under test: each call noted.
class TestTreeUpdates : public ExecutionTreeUpdates {
 public:
  void ExecutionSaved(TExecutionForm& window, const SavedExecution& saved) override {
    calls.append(QStringLiteral("saved %1 new %2 copy %3 creation %4 tree %5")
                     .arg(window.windowTitle())
                     .arg(saved.wasNew)
                     .arg(saved.wasCopy)
                     .arg(saved.creationMode)
                     .arg(saved.treeUpdatesAllowed));
  }
  void SaveAsStarted(TExecutionForm&, const QString& newStudyTitle) override {
    calls.append(QStringLiteral("save as ") + newStudyTitle);
  }
  void SwitchTagModeOn() override { calls.append(QStringLiteral("tag mode")); }
  QStringList calls;
};

class TestNeighbours : public ExecutionWindowNeighbours {
 public:
  TestNeighbours() {
    ExecutionWindowNeighboursService().Wire(this);
    ExecutionTreeUpdatesService().Wire(&tree);
    ExecutionWindowCompanionsService().Wire(&companions);
    ExecutionWindowDialogsService().Wire(&dialogs);
    ExecutionWindowTransientDataService().Wire(&transientData);
  }
  ~TestNeighbours() override {
    if (ExecutionWindowTransientDataService().IsWired() && &*ExecutionWindowTransientDataService() == &transientData) {
      ExecutionWindowTransientDataService().Wire(nullptr);
    }
    if (ExecutionWindowDialogsService().IsWired() && &*ExecutionWindowDialogsService() == &dialogs) {
      ExecutionWindowDialogsService().Wire(nullptr);
    }
    ExecutionWindowCompanionsService().Wire(nullptr);
    ExecutionWindowNeighboursService().Wire(nullptr);
    if (ExecutionTreeUpdatesService().IsWired() && &*ExecutionTreeUpdatesService() == &tree) {
      ExecutionTreeUpdatesService().Wire(nullptr);
    }
  }
  TestCompanions companions;
  TestTreeUpdates tree;
  TestDialogs dialogs;
  TestTransientData transientData;
  TestNeighbours(const TestNeighbours&) = delete;
  TestNeighbours& operator=(const TestNeighbours&) = delete;

  // The tables the window loads from: set one of the two.
  void UseEngine(tables::TDBBaseEngine& engine, tables::TRecordLocation& location) {
    engine_ = &engine;
    location_ = &location;
  }
  execution::ExecutionTables* memoryTables = nullptr;

  execution::ExecutionTables& StudyTables() override {
    if (memoryTables) return *memoryTables;
    if (!engine_) throw std::logic_error("The test gave the window no study tables");
    // As the program's: a server cable's load factor defaults come from the network.
    execution::LoaderWindowChoices choices;
    choices.cableLoadFactorDefaults = [](bool primary, const QString& networkId) {
      return CableLoadFactorDefaults(*NetworkSectionNeighboursService(), primary, networkId);
    };
    tables_ = std::make_unique<execution::EngineExecutionTables>(*engine_, *location_, choices);
    return *tables_;
  }
  int StudyRecordNumber() override { return 1; }
  bool SharedDatabaseMode() override { return shared; }
  QString DataFolder() override { return dataFolder; }
  QString CurrentUserId() override { return user; }
  int AccessRightOfDatabase(const QString& name) override {
    if (name == "STUDYHED") return studyAccess;
    return name == "CABLES" ? cablesAccess : -1;
  }
  bool IsPexalSystemSelected() override { return pexalSystem; }
  int SolutionSteadyStateChoice() override { return steadyStateChoice; }
  bool SolutionTransientChoice() override { return transientChoice; }
  tables::TDBBaseEngine& StudyEngine() override {
    if (!engine_) throw std::logic_error("The test gave the window no engine to save into");
    return *engine_;
  }
  tables::TRecordLocation& StudyLocation() override {
    if (!location_) throw std::logic_error("The test gave the window no engine to save into");
    return *location_;
  }
  bool AskSaveOption(int& option) override {
    option = saveOption;
    return saveAnswer;
  }
  bool AskNewExecution(NewExecutionAnswers& answers) override {
    if (newStudyTitle) answers.studyTitle = *newStudyTitle;
    answers.executionTitle = newExecutionTitle;
    return true;
  }
  int NextFreeExecutionNumber(const QString& studyId) override {
    int n = 1;
    while (location_->LocateStudyExecution(studyId, n)) ++n;
    return n;
  }
  void RenameOpenStudy(const QString& studyId, const QString& newTitle) override {
    renamedStudies.append(studyId + QStringLiteral(": ") + newTitle);
  }
  QStringList renamedStudies;
  // Another user's change of the study table, seen by the next check.
  bool studyChangedByOthers = false;
  bool ReopenStudyTablesChangedByOthers() override {
    if (!studyChangedByOthers) return false;
    studyChangedByOthers = false;
    ReopenStudyTables();
    return true;
  }
  int cableLibraryReopened = 0;
  void ReopenCableLibrary() override { ++cableLibraryReopened; }
  // Closes and opens the engine's study tables; `onReopen` looks at them then.
  void ReopenStudyTables() override {
    ++studyTablesReopened;
    if (engine_) {
      for (tables::TDBBaseTable* table : std::initializer_list<tables::TDBBaseTable*>{
               engine_->Study, engine_->Calctype, engine_->StudCab, engine_->Transien, engine_->Alsss}) {
        if (!table || !table->Active()) continue;
        table->Close();
        table->Open();
      }
    }
    if (onReopen) onReopen();
  }
  int studyTablesReopened = 0;
  std::function<void()> onReopen;

  int saveOption = 0;
  bool saveAnswer = true;
  std::optional<QString> newStudyTitle;
  QString newExecutionTitle = QStringLiteral("Copy");

  bool shared = false;
  bool pexalSystem = false;
  QString dataFolder = "/nonexistent/";
  QString user = "ME";
  int studyAccess = -1;
  int cablesAccess = -1;
  int steadyStateChoice = 0;
  bool transientChoice = false;

 private:
  tables::TDBBaseEngine* engine_ = nullptr;
  tables::TRecordLocation* location_ = nullptr;
  std::unique_ptr<execution::EngineExecutionTables> tables_;
};

inline void TestCompanions::ShowDuctbankSelector(TExecutionForm& form, const QString& caption) {
  Note(QStringLiteral("ShowDuctbankSelector ") + caption);
  form.GeneralData[general::DuctbankId] = chosenDuctbank;
}

inline void TestCompanions::ChooseLibraryDuctbank(TExecutionForm& form, bool fromWindow) {
  Note(QStringLiteral("ChooseLibraryDuctbank %1").arg(fromWindow));
  form.GeneralData[general::DuctbankId] = chosenDuctbank;
}

// A cable table of `rows` closed by its end marker (circuit 0).
inline QVariantList CableTableOfRows(const QList<QVariantList>& rows) {
  QVariantList table;
  for (const QVariantList& row : rows) table += row;
  QVariantList end(kCableFieldCount);
  end[0] = 0;
  return table + end;
}

// Lets a shown window's queued paints and timers run.
inline void SettleEvents() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The navigator's arguments for execution `number` of study "S1".
inline TExecutionFormArguments StoredExecution(int number = 2) {
  TExecutionFormArguments arguments;
  arguments.StudyTitle = "Study one";
  arguments.StudyId = "S1";
  arguments.ExecutionNumber = number;
  arguments.NewExecutionNumber = number;
  return arguments;
}

// The window of a new execution 1 of study "S1", opened.
inline std::unique_ptr<TExecutionForm> OpenNewExecution() {
  TExecutionFormArguments arguments = StoredExecution(1);
  arguments.IsNew = true;
  auto form = std::make_unique<TExecutionForm>(nullptr, arguments);
  form->OpenExecution();
  return form;
}

// The painter's drawing parts: each call noted; a duct bank adds ducts.
class RecordingFeatures : public drawing::InstallationFeatures {
 public:
  RecordingFeatures() { drawing::InstallationFeaturesService().Wire(this); }
  ~RecordingFeatures() override { drawing::InstallationFeaturesService().Wire(nullptr); }
  void DrawGround(drawing::TGraphicInstallation&) override { calls.append("DrawGround"); }
  void DrawXAxis(drawing::TGraphicInstallation&) override {}
  void DrawYAxis(drawing::TGraphicInstallation&) override {}
  void DrawDuctbank(drawing::TGraphicInstallation& painter, int) override {
    calls.append("DrawDuctbank");
    painter.SetDuctPositionCount(ductsAfterPaint);
  }
  void DrawBackfill(drawing::TGraphicInstallation&, int) override {}
  void DrawLabelGrid(drawing::TGraphicInstallation&) override {}
  void DrawCables(drawing::TGraphicInstallation&, bool) override { calls.append("DrawCables"); }
  QStringList calls;
  int ductsAfterPaint = 0;
};

}  // namespace velcor::execwindow::testing
