#pragma once
// What an analysis command asks to be solved, one section run at a time:
// the sections of its section rows and of its network rows, a design run of
// the base case per percentage asked, a temperature run and a run of each
// transient option asked per contingency asked (contingency id 0 is the base
// case). Runs are ordered by network, section and run, each asked once
// however many rows ask it.

#include <QtCore/QString>
#include <vector>

#include "section_rows.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

// The load type of steady-state commands; a transient one names its curves (0 step, 1 load).
inline constexpr int kSteadyStateLoadType = 2;

struct SectionRun {
  RunKind run = RunKind::Temperature;
  int sectionId = 0;
  // As the row asks it: 0 the base case.
  int contingencyId = 0;
  SectionRunKey key;
  // A debug job's steady-state run: where its QA extract goes; empty otherwise.
  QString debugFile;
  // A dynamic-rating event's reverse ampacity (a design run under the event's
  // case whose cable temperatures are the event's): the method the section
  // window opens with and the parent event; 0 for every other run.
  int eventMethod = 0;
  int parentEventId = 0;
};

struct AnalysisPlan {
  std::vector<SectionRun> runs;
  // What the command asks that cannot be solved (a section or contingency
  // the server does not know, a case, percentage or parameters that are no
  // values): one job error each, naming what was asked; nothing is solved
  // or stored for it.
  QStringList refused;
};

// Every run the command asks, whether solved already or not.
AnalysisPlan PlanSectionAnalysis(platform::sql::OracleSession& session, qint64 commandId);
// Unless the command forces it (FORCESOLVE 1) or is a debug job, the runs
// already solved are left out (`IsSolved`, section_rows.h): a job solves
// what is out of date.
void LeaveOutSolvedRuns(platform::sql::OracleSession& session, qint64 commandId, AnalysisPlan& plan);

// The run's name among its job's runs, the same in every solver.
QString RunKeyOf(const SectionRun& run);

// Where a transient run's steady-state initiation run is stored: a
// temperature run's rows under the transient's case, load type and section,
// for the base case, whose currents the transient decks keep whatever the
// contingency (it only scales the transient's loads).
SectionRunKey InitiationRunKeyOf(const SectionRunKey& transient);

}  // namespace netsolver
