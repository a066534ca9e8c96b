#pragma once
// The status codes the engines leave in "SState.wrn" and "Trans.wrn", and
// what each one means for the results of the run.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "velcor/texts/engine_stop_text.h"

namespace velcor::execwindow {

enum class SteadyStateStatus {
  Solved,                // 0: results without remark
  SolvedWithWarning,     // results, and the code's text as a warning
  NotConverged,          // 26031: results of the last iteration, when there are any
  FiniteElementFailure,  // 2 to 8: a stage of the multiple-ductbank solution failed
  ElementError,          // 26007 to 26012: the text takes two numbers from the status file
  Error,                 // anything else: no results
};

SteadyStateStatus ClassifySteadyStateStatus(int code);
// Solved in the sense of the report: the printable report and results exist.
bool HasSteadyStateReport(SteadyStateStatus status);

// Why a steady-state run stopped (velcor/texts, shared with the optimiser's log).
using texts::SteadyStateStopText;

// Why an engine run in `folder` left no report to read: what its console
// shows beyond the progress line, then the text of its status code; empty
// when it wrote its report. `transient` looks at the transient engine's
// console too.
QString EngineRunFailure(const QString& folder, bool transient);

// Page breaks ("1" lines) for the result block of a steady-state report that
// runs past one printed page: above the "ATTAINED" and the "CURRENT DEPENDENT
// LOSSES" headings, so that no table is split. Lines are replaced, never inserted.
void PaginateSteadyStateReport(QStringList& lines);

}  // namespace velcor::execwindow
