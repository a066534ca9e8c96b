#pragma once
// The status codes the engines leave in "SState.wrn" and "Trans.wrn", and
// what each one means for the results of the run.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

#include "velcor/texts/engine_stop_text.h"

namespace velcor::execwindow {

enum class SteadyStateStatus {
  Solved,                // 0: results without remark
  SolvedWithWarning,     // results, and the code's text as a warning
  NotConverged,          // 26031: no rating; results of the last iteration, when there are any
  FiniteElementFailure,  // 2 to 8: a stage of the multiple-ductbank solution failed
  ElementError,          // 26007 to 26012: the text takes two numbers from the status file
  Error,                 // anything else: no results
};

SteadyStateStatus ClassifySteadyStateStatus(int code);

// A case without a rating because a cable has no room for any current: the
// steady-state engine names it on the line after its 26031 in "SState.wrn",
// by its deck record and what heats it over its limit. Without that line a
// 26031 is an iteration that did not converge.
struct CableWithoutRoom {
  int record = 0;  // 1-based deck record
  int cause = 0;   // 0 not known, 1 a given current, 2 the heat source, 3 the sun
};
std::optional<CableWithoutRoom> CableWithoutRoomOf(const QStringList& statusLines);
// The log's lines for it, the cable named as `cable`.
QStringList CableWithoutRoomTexts(const QString& cable, int cause);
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
