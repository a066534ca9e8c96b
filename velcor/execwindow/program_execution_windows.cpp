#include "velcor/execwindow/program_execution_windows.h"

#include <stdexcept>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execution/engine_execution_tables.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::execwindow {

ProgramExecutionWindowNeighbours::ProgramExecutionWindowNeighbours(core::TVelcorData& data,
                                                                   core::TVelcorForm& mainWindow)
    : data_(data), mainWindow_(mainWindow) {}

ProgramExecutionWindowNeighbours::~ProgramExecutionWindowNeighbours() = default;

execution::ExecutionTables& ProgramExecutionWindowNeighbours::StudyTables() {
  // Made anew for each use: the current engine changes with the data folder.
  if (!data_.CurrentEngine) throw std::logic_error("No database engine is open for the study tables");
  execution::LoaderWindowChoices choices;
  choices.isPexalSystemSelected = [this] { return mainWindow_.IsPexalSystemSelected(); };
  choices.cableLoadFactorDefaults = [](bool primary, const QString& networkId) {
    return CableLoadFactorDefaults(*NetworkSectionNeighboursService(), primary, networkId);
  };
  tables_ = std::make_unique<execution::EngineExecutionTables>(*data_.CurrentEngine, mainWindow_, choices);
  return *tables_;
}

int ProgramExecutionWindowNeighbours::StudyRecordNumber() {
  return data_.CurrentEngine && data_.CurrentEngine->Study ? data_.CurrentEngine->Study->RecNo() : 0;
}

bool ProgramExecutionWindowNeighbours::SharedDatabaseMode() { return core::SharedDatabaseMode; }
bool ProgramExecutionWindowNeighbours::LocksNetworkSections() {
  return core::SharedDatabaseMode || core::CurrentEngineKind() == core::EngineKind::Oracle;
}
QString ProgramExecutionWindowNeighbours::DataFolder() { return data_.DataFolder; }
QString ProgramExecutionWindowNeighbours::CurrentUserId() { return data_.CurrentUserId(); }
bool ProgramExecutionWindowNeighbours::IsPexalSystemSelected() { return mainWindow_.IsPexalSystemSelected(); }

int ProgramExecutionWindowNeighbours::SolutionSteadyStateChoice() {
  return ExecutionWindowDialogsService()->SolutionSteadyStateChoice();
}

bool ProgramExecutionWindowNeighbours::SolutionTransientChoice() {
  return ExecutionWindowDialogsService()->SolutionTransientChoice();
}

bool ProgramExecutionWindowNeighbours::AskNewExecution(NewExecutionAnswers& answers) {
  return ExecutionWindowDialogsService()->AskExecutionTitles(nullptr, ExecutionTitleUse::NewExecution, answers);
}

int ProgramExecutionWindowNeighbours::AccessRightOfDatabase(const QString& databaseName) {
  return data_.Services().Logon->AccessRightOfDatabase(databaseName);
}

bool ProgramExecutionWindowNeighbours::AskSaveOption(int& option) {
  const bool refused = IsCableLibraryWriteRefused(SharedDatabaseMode(), AccessRightOfDatabase(QStringLiteral("CABLES")),
                                                  data_.Services().Logon->IsUserLoggedOn());
  return ExecutionWindowDialogsService()->AskSaveChoice(refused, option);
}

tables::TDBBaseEngine& ProgramExecutionWindowNeighbours::StudyEngine() {
  if (!data_.CurrentEngine) throw std::logic_error("No database engine is open for the study tables");
  return *data_.CurrentEngine;
}

tables::TRecordLocation& ProgramExecutionWindowNeighbours::StudyLocation() { return mainWindow_; }

int ProgramExecutionWindowNeighbours::NextFreeExecutionNumber(const QString& studyId) {
  if (!NewExecutionNumber) throw std::logic_error("The study tree's execution numbering is not wired");
  return NewExecutionNumber(studyId);
}

void ProgramExecutionWindowNeighbours::RenameOpenStudy(const QString& studyId, const QString& newTitle) {
  mainWindow_.RenameOpenStudy(studyId, newTitle);
}

// The data's refresh reopens the study tables through the main window.
bool ProgramExecutionWindowNeighbours::ReopenStudyTablesChangedByOthers() {
  return data_.CheckTableChangedByOthers(*StudyEngine().Study, true);
}

void ProgramExecutionWindowNeighbours::ReopenStudyTables() { mainWindow_.ReopenStudyTables(); }

void ProgramExecutionWindowNeighbours::ReopenCableLibrary() {
  tables::TDBBaseEngine& engine = StudyEngine();
  if (!engine.Cables || engine.Cables->GetKind() != tables::XBaseKind) return;
  engine.Cables->Close();
  // Opens what is closed, the library among it.
  mainWindow_.OpenDatabases();
}

WiredExecutionWindows::WiredExecutionWindows(core::TVelcorData& data, core::TVelcorForm& mainWindow)
    : neighbours_(data, mainWindow), solve_(data, mainWindow), qualityHost_(data, mainWindow) {
  ExecutionWindowNeighboursService().Wire(&neighbours_);
  execution::QualityWindowsHostService().Wire(&qualityHost_);
  ExecutionWindowCompanionsService().Wire(&companions_);
  execution::ActiveExecutionWindowService().Wire(&activeWindow_);
}

WiredExecutionWindows::~WiredExecutionWindows() {
  execution::QualityWindowsHostService().Wire(nullptr);
  execution::ActiveExecutionWindowService().Wire(nullptr);
  ExecutionWindowCompanionsService().Wire(nullptr);
  ExecutionWindowNeighboursService().Wire(nullptr);
}

}  // namespace velcor::execwindow
