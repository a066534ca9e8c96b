#include "velcor/execwindow/program_solve_neighbours.h"

#include "velcor/execwindow/historical_period_texts.h"

#include <QLabel>
#include <optional>
#include <stdexcept>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/editions.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/network/engine_parameters_table.h"
#include "velcor/network/section_tables.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::execwindow {

ProgramLoadLibrary::ProgramLoadLibrary(core::TVelcorData& data, core::TVelcorForm& mainWindow)
    : EngineLoadLibrary([&data] { return data.CurrentEngine; }, mainWindow) {}

ProgramSolveNeighbours::ProgramSolveNeighbours(core::TVelcorData& data, core::TVelcorForm& mainWindow)
    : data_(data), mainWindow_(mainWindow), library_(data, mainWindow) {
  SolveNeighboursService().Wire(this);
  execution::DeckProgramStateService().Wire(this);
}

ProgramSolveNeighbours::~ProgramSolveNeighbours() {
  delete calculation_;
  execution::DeckProgramStateService().Wire(nullptr);
  SolveNeighboursService().Wire(nullptr);
}

void ProgramSolveNeighbours::CreateCalculationForm() {
  calculation_ = new execution::TCalculationForm(&mainWindow_);
  calculation_->SetHost(this);
  calculation_->hide();
}

execution::TCalculationForm& ProgramSolveNeighbours::CalculationForm() {
  if (!calculation_) throw std::logic_error("The engine-run window was not created at start-up");
  return *calculation_;
}

QString ProgramSolveNeighbours::ExecutionFeederNetworks(const QString& idStudy, int execuNo) const {
  return EngineFeederNetworks(data_.CurrentEngine, idStudy, execuNo);
}

bool ProgramSolveNeighbours::FindParameterSet(int index, double& tolerance, int& iterations,
                                              int& temperatureSteps) const {
  return EngineParameterSet(data_.CurrentEngine, index, tolerance, iterations, temperatureSteps);
}

bool ProgramSolveNeighbours::IsServerDatabase() {
  return core::IsNetworkEdition() && data_.CurrentEngine && data_.CurrentEngine->GetKind() == tables::OracleKind;
}

int ProgramSolveNeighbours::RankingReportMode() { return HistoricalLoadControlsService()->RankingReportTag(); }

void ProgramSolveNeighbours::ExtractHistoricalLoadPeriod(TExecutionForm& window, int rankingMode) {
  window.ShowHistoricalLoadExtraction(QString());
  HistoricalLoadControlsService()->ShowNavigatorPage(rankingMode == 1);
}

QString ProgramSolveNeighbours::CurrentUserId() const { return data_.CurrentUserId(); }

// --- Answered by the main window's list of execution windows.
int ProgramSolveNeighbours::CountSolvableExecutions() const { return mainWindow_.CountSolvableExecutions(); }
bool ProgramSolveNeighbours::IsDebugMode() const { return core::DebugMode; }
// ---

QString ProgramSolveNeighbours::StudyLabelText() const { return mainWindow_.StudyLabel->text(); }

int ProgramSolveNeighbours::SettingsFrequency() const {
  const std::optional<tables::SettingsValues> settings = tables::ReadEngineSettings(data_.CurrentEngine);
  return settings ? settings->frequency : 0;
}

int ProgramSolveNeighbours::SettingsCableResistanceMethod() const {
  const std::optional<tables::SettingsValues> settings = tables::ReadEngineSettings(data_.CurrentEngine);
  return settings ? settings->resistanceMethod : 0;
}

double ProgramSolveNeighbours::SettingsShortCircuitDuration() const {
  const std::optional<tables::SettingsValues> settings = tables::ReadEngineSettings(data_.CurrentEngine);
  return settings ? settings->shortCircuitDuration : 0.0;
}

QString ProgramSolveNeighbours::DataFolder() const { return data_.DataFolder; }

// Asked only in the dynamic-rating editions, where the network page is wired.
int ProgramSolveNeighbours::NavigatorAnalysisMode() const { return NetworkSectionNeighboursService()->AnalysisMode(); }

int ProgramSolveNeighbours::NavigatorDynamicRatingEvent() const { return NetworkSectionNeighboursService()->CaseId(); }

std::optional<int> ProgramSolveNeighbours::HeatSourceHeorte(const QString& key) const {
  return EngineHeatSourceHeorte(data_.CurrentEngine, mainWindow_, key);
}

}  // namespace velcor::execwindow
