#pragma once
// The serving loop's one turn: take the oldest "WAIT" row of a served
// command table, or a running one whose solver has gone, run it step by
// step, each step committed, and end it "DONE" with its error count. A job
// is held by a session-level advisory lock on its table and id, so it goes
// to exactly one solver however many share the server, and a solver that
// dies (even by SIGKILL) loses it with its server session; the next solver
// to look takes the orphaned job up again. A stop request (CANCEL 1) ends
// the job at its next step. Command rows are never deleted. A steady-state
// or transient analysis keeps its start in its TIMESTAMP, so that, taken up again, it
// solves only the section runs with no status row written since.

#include <QtCore/QString>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "analysis_plan.h"
#include "job_workers.h"
#include "scenario.h"
#include "section_rows.h"
#include "served_tables.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

// The SQL files a scenario may run: only those named on the command line,
// by the name given there or by their file name.
using SqlFiles = std::map<QString, QString>;  // name -> path

// What solving one section run gave: its results, or the engine's status
// code (not 0) and what went wrong.
struct SectionOutcome {
  int errorCode = 0;
  QString errorText;
  SectionResults results;
  // A run asked for a debug file: why none was written (empty when written).
  QString debugFailure;
};
// Opens, solves and reads back one section run.
using SectionRunner = std::function<SectionOutcome(const SectionRun&)>;

// Where a database that is no service of the service file is found.
struct Server {
  QString host;
  int port = 0;
};

class Solver {
 public:
  // Without a section runner, steady-state and transient analyses are refused.
  Solver(platform::sql::OracleSession& session, Server server, Scenario scenario, SqlFiles sqlFiles,
         std::function<void(const QString&)> report, SectionRunner runner = {});

  // The installation's QA folder, below which debug jobs leave their
  // extracts; without it a debug job is solved with no debug file.
  void SetQaRoot(const QString& root) { qaRoot_ = root; }
  // What imports, maintenance and copies work with; without it they are refused.
  void SetJobWorkers(JobWorkers workers) { workers_ = std::move(workers); }

  // Takes and runs one job: false when none was waiting.
  bool ServeOne();

 private:
  struct Job {
    const ServedTable* table = nullptr;
    int id = 0;
    QString poster;
    QString destinationUser;
    QString destinationDatabase;
    int nextLogIndex = 1;
    int errors = 0;
  };

  std::optional<Job> Take(const ServedTable& table);
  // The job's advisory lock for this session: false when another holds it.
  // Released when the job ends; a job of this session that failed keeps it.
  bool TryLockJob(const ServedTable& table, int id);
  void UnlockJob(const Job& job);
  // Runs the job and ends it "DONE", a failed statement counted as an error.
  void Run(Job& job);
  void RunJob(Job& job);
  void RunBuiltIn(Job& job);
  void AnnounceDetails(const Job& job);
  // False when the job was stopped before the step.
  bool RunStep(Job& job, const Step& step);
  bool Cancelled(const Job& job);
  bool IsAdministrator(const QString& poster);

  void SetColumn(const Job& job, const QString& column, const QVariant& value);
  void SetMessage(const Job& job, const QString& text);
  void SetNetworkColumn(const Job& job, const QString& column, const QString& value);
  void WriteLog(Job& job, int index, const QString& text);
  // Counts an error and logs it.
  void Fail(Job& job, const QString& text);
  void Finish(Job& job);
  void RunSqlFile(Job& job, const QString& name, platform::sql::OracleSession& target);
  void RunOnDestination(Job& job, const QString& name);
  void CleanResults(Job& job);
  void DeleteNetwork(Job& job);
  // A steady-state or transient analysis: solved here, section run by section run.
  bool AsksSectionRuns(const Job& job);
  void SolveSections(Job& job);
  // The debug file of a run of a debug job below the QA root; empty when
  // the run's section has no network name or the run is no steady-state run.
  QString DebugFileOf(const SectionRun& run, const QString& fileName);

  platform::sql::OracleSession& session_;
  Server server_;
  Scenario scenario_;
  SqlFiles sqlFiles_;
  std::function<void(const QString&)> report_;
  SectionRunner runner_;
  QString qaRoot_;
  JobWorkers workers_;
  // Jobs left unfinished by a server error: their lock stays with this
  // session (which could take it again), so they are not retried here.
  std::set<std::pair<QString, int>> abandoned_;
};

}  // namespace netsolver
