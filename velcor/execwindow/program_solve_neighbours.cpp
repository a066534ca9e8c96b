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

namespace {

constexpr int kLibraryKeyWidth = 10;

QString Padded(const QString& key) { return core::LeftJustify(key.trimmed(), kLibraryKeyWidth); }

tables::TDBBaseEngine& EngineOf(core::TVelcorData& data) {
  if (!data.CurrentEngine) throw std::logic_error("No database engine is open for the load library");
  return *data.CurrentEngine;
}

}  // namespace

QList<LibraryDayPortion> ProgramLoadLibrary::DayPortionsOf(const QString& key) {
  QList<LibraryDayPortion> portions;
  if (!mainWindow_.LocateDayPortionsOfLoad(Padded(key))) return portions;
  tables::TDBBaseTableDayWin& days = *EngineOf(data_).DayWin;
  for (; !days.Eof() && days.GetKeyLoad().trimmed() == key.trimmed(); days.MoveBy(1))
    portions.append({days.GetKeyShape().trimmed(), days.GetSf()});
  return portions;
}

std::optional<LibraryCurve> ProgramLoadLibrary::FindLoad(const QString& loadId) {
  if (!mainWindow_.LocateLoad(Padded(loadId))) return std::nullopt;
  LibraryCurve curve{EngineOf(data_).LoadWin->GetTitle(), {}};
  curve.dayPortions = DayPortionsOf(loadId);
  return curve;
}

std::optional<LibraryCurve> ProgramLoadLibrary::FindHeatSource(const QString& heatSourceId) {
  if (!mainWindow_.LocateHeatSource(Padded(heatSourceId))) return std::nullopt;
  LibraryCurve curve{EngineOf(data_).HeatSource->GetTitle(), {}};
  curve.dayPortions = DayPortionsOf(heatSourceId);
  return curve;
}

std::optional<LibraryShape> ProgramLoadLibrary::FindShape(const QString& shapeKey) {
  if (!mainWindow_.LocateShape(Padded(shapeKey))) return std::nullopt;
  const tables::TDBBaseTableShapeWin& row = *EngineOf(data_).ShapeWin;
  LibraryShape shape;
  for (int n = 0; n < tables::kShapeSteps; ++n) {
    shape.hours[n] = static_cast<float>(row.GetT(n));
    shape.values[n] = static_cast<float>(row.GetI(n));
  }
  return shape;
}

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
  network::TDBBaseTableSectionLocation* locations = data_.CurrentEngine ? data_.CurrentEngine->SectionLocation : nullptr;
  if (!locations) throw std::logic_error("The current engine has no section locations");
  QString names;
  locations->GetExecutionFeeders(idStudy, execuNo, names);
  return names;
}

bool ProgramSolveNeighbours::FindParameterSet(int index, double& tolerance, int& iterations,
                                              int& temperatureSteps) const {
  network::TDBBaseTableParvoEngineParameters* sets =
      data_.CurrentEngine ? data_.CurrentEngine->ParvoEngineParameters : nullptr;
  if (!sets) throw std::logic_error("The current engine has no engine parameter sets");
  if (!sets->FindParameterSet(index)) return false;
  tolerance = sets->GetTolerance();
  iterations = sets->GetNbIter();
  temperatureSteps = sets->GetTempSteps();
  return true;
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

std::optional<int> ProgramSolveNeighbours::HeatSourceHeorte(const QString& key) const {
  if (!mainWindow_.LocateHeatSource(Padded(key))) return std::nullopt;
  return EngineOf(data_).HeatSource->GetHeorte();
}

}  // namespace velcor::execwindow
