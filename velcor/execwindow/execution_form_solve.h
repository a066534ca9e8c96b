#pragma once
// What the Solver button needs of the program around the execution window:
// the load library, the one engine-run window and the kind of database. The
// program wires them at start-up; a solve before that fails loudly.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"
#include "velcor/execwindow/execution_load_curves.h"

namespace velcor::execution {
class TCalculationForm;
}

namespace velcor::execwindow {

// What the calculation window's caption adds for a report or QA batch run
// of the batch item.
QString BatchRunCaptionSuffix(int batchItem);

class TExecutionForm;

class SolveNeighbours {
 public:
  virtual ~SolveNeighbours() = default;
  virtual LoadLibrary& Library() = 0;
  // The engine-run window, created hidden at start-up.
  virtual execution::TCalculationForm& CalculationForm() = 0;
  // The network edition's server database is the current one.
  virtual bool IsServerDatabase() = 0;
  // The exceedance-ranking report's mode value (its tag): 0 when no report
  // hands a period over, 1 a day, above 1 a week.
  virtual int RankingReportMode() = 0;
  // Shows the window's extraction notice while the navigator extracts the
  // ranking period's loads, then lets the navigator show and update its
  // historical-load page (mode 1) or its study page.
  virtual void ExtractHistoricalLoadPeriod(TExecutionForm& window, int rankingMode) = 0;
};

core::WiredService<SolveNeighbours>& SolveNeighboursService();

}  // namespace velcor::execwindow
