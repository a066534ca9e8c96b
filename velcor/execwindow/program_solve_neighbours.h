#pragma once
// What the Solver and the deck writer read of the running program: the load
// library of the current engine, the settings and the study label of the main
// window, and the one engine-run window, created hidden with the second group
// of windows.

#include <QPointer>
#include <memory>

#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/engine_run_owner.h"
#include "velcor/execwindow/engine_deck_sources.h"
#include "velcor/execwindow/execution_form_solve.h"

namespace velcor::core {
class TVelcorForm;
class TVelcorData;
}  // namespace velcor::core

namespace velcor::execwindow {

// The load library of the current engine, located through the main window.
class ProgramLoadLibrary : public EngineLoadLibrary {
 public:
  ProgramLoadLibrary(core::TVelcorData& data, core::TVelcorForm& mainWindow);
};

class ProgramSolveNeighbours : public SolveNeighbours,
                               public execution::EngineRunHost,
                               public execution::DeckProgramState {
 public:
  ProgramSolveNeighbours(core::TVelcorData& data, core::TVelcorForm& mainWindow);
  ~ProgramSolveNeighbours() override;

  // The engine-run window, hidden until a run shows it.
  void CreateCalculationForm();

  // SolveNeighbours.
  LoadLibrary& Library() override { return library_; }
  execution::TCalculationForm& CalculationForm() override;
  bool IsServerDatabase() override;
  // The exceedance ranking report's Tag.
  int RankingReportMode() override;
  void ExtractHistoricalLoadPeriod(TExecutionForm& window, int rankingMode) override;

  // EngineRunHost.
  QString CurrentUserId() const override;
  bool IsDebugMode() const override;
  int CountSolvableExecutions() const override;

  // DeckProgramState.
  QString StudyLabelText() const override;
  int SettingsFrequency() const override;
  int SettingsCableResistanceMethod() const override;
  double SettingsShortCircuitDuration() const override;
  QString DataFolder() const override;
  // The network page's mode of analysis and loaded event.
  int NavigatorAnalysisMode() const override;
  int NavigatorDynamicRatingEvent() const override;
  QString ExecutionFeederNetworks(const QString& idStudy, int execuNo) const override;
  // ENGINE_PARAM of the current engine (the server's only).
  bool FindParameterSet(int index, double& tolerance, int& iterations, int& temperatureSteps) const override;
  std::optional<int> HeatSourceHeorte(const QString& key) const override;

 private:
  core::TVelcorData& data_;
  core::TVelcorForm& mainWindow_;
  ProgramLoadLibrary library_;
  // The main window owns the window and may free it first, at the program's end.
  QPointer<execution::TCalculationForm> calculation_;
};

}  // namespace velcor::execwindow
