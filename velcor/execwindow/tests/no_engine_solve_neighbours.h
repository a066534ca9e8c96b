#pragma once
// Solve neighbours for tests that read a run's files without running an
// engine: the local database, and no load library or engine-run window.

#include <stdexcept>

#include "velcor/execwindow/execution_form_solve.h"

namespace velcor::execwindow::testing {

class NoEngineSolveNeighbours : public SolveNeighbours {
 public:
  NoEngineSolveNeighbours() { SolveNeighboursService().Wire(this); }
  ~NoEngineSolveNeighbours() override { SolveNeighboursService().Wire(nullptr); }
  NoEngineSolveNeighbours(const NoEngineSolveNeighbours&) = delete;
  NoEngineSolveNeighbours& operator=(const NoEngineSolveNeighbours&) = delete;
  LoadLibrary& Library() override { throw std::logic_error("no load library in these tests"); }
  execution::TCalculationForm& CalculationForm() override { throw std::logic_error("no engine run in these tests"); }
  bool IsServerDatabase() override { return false; }
  int RankingReportMode() override { return 0; }
  void ExtractHistoricalLoadPeriod(TExecutionForm&, int) override {
    throw std::logic_error("no historical-load period in these tests");
  }
};

}  // namespace velcor::execwindow::testing
