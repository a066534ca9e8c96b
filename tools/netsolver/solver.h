#pragma once
// The serving loop's one turn: take the oldest "WAIT" row of a served
// command table, or a running one whose solver has gone, run it step by
// step, each step committed, and end it "DONE" with its error count. A job
// is held through its claim row (job_claims.h), so it goes to exactly one
// solver however many share the server, no other login can hold or block
// it, and a solver that dies (even by SIGKILL) or loses its connection
// loses it with its claim session; the next solver to look takes the job up
// again. A solver with nothing to take helps with the section runs of
// another solver's analysis, each run taken once. A stop request (CANCEL 1)
// ends the job at its next step. Command rows are never deleted.

#include <QtCore/QString>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include <stdexcept>

#include "analysis_plan.h"
#include "job_claims.h"
#include "job_workers.h"
#include "scenario.h"
#include "section_rows.h"
#include "served_tables.h"

namespace platform::sql {
class OracleSession;
class ParameterList;
}

namespace netsolver {

// The SQL files a scenario may run: only those named on the command line,
// by the name given there or by their file name.
using SqlFiles = std::map<QString, QString>;  // name -> path

// What a steady-state engine run gave: its status code (0 solved) and its rows.
struct SteadyStateOutcome {
  int errorCode = 0;
  SectionResults results;
};

// What solving one section run gave: its results, or the engine's status
// code (not 0) and what went wrong.
struct SectionOutcome {
  int errorCode = 0;
  QString errorText;
  SectionResults results;
  // A run asked for a debug file: why none was written (empty when written).
  QString debugFailure;
  // A transient run: the steady-state initiation run it began with, when
  // that run was made; a failed transient run without one counts its error
  // for the initiation run too.
  std::optional<SteadyStateOutcome> initiation;
};
// Opens, solves and reads back one section run.
using SectionRunner = std::function<SectionOutcome(const SectionRun&)>;

// How long a solver's statement waits for a lock (every session of the
// solver's): a lock that another login holds never stops a solver, the job
// or run that waited is let go, the wait reported, and taken up later.
inline constexpr int kLockTimeoutMs = 5000;
inline constexpr int kTakenUpAfterLockWaitMs = 10000;
// The longest a solver helps with runs before it looks for new work again.
inline constexpr std::chrono::milliseconds kHelpStreak{1000};

// Where a database that is no service of the service file is found.
struct Server {
  QString host;
  int port = 0;
};

// The server went away (or this solver's sessions did): what was held is
// left to be taken up again, once the sessions are logged on again.
class ConnectionLost : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Solver {
 public:
  // `session` does the work, `claims` holds what this solver works on: two
  // sessions of the solver's login. Without a section runner, steady-state
  // and transient analyses are refused.
  Solver(platform::sql::OracleSession& session, platform::sql::OracleSession& claims, Server server, Scenario scenario,
         SqlFiles sqlFiles, std::function<void(const QString&)> report, SectionRunner runner = {});

  // The installation's QA folder, below which debug jobs leave their
  // extracts; without it a debug job is solved with no debug file.
  void SetQaRoot(const QString& root) { qaRoot_ = root; }
  // What imports, maintenance and copies work with; without it they are refused.
  void SetJobWorkers(JobWorkers workers) { workers_ = std::move(workers); }
  // Whether a command was posted since it was last asked: a solver helping
  // with another's runs then looks for new work before its next run.
  void SetCommandPosted(std::function<bool()> posted) { commandPosted_ = std::move(posted); }
  // Whose lock on which table a statement last waited for (lock_holder_watch.h):
  // a job let go after a lock wait names it in its MESSAGE and the solver's log.
  void SetLockWaitNote(std::function<QString()> note) { lockWaitNote_ = std::move(note); }

  // Takes and runs one job, or one section run of another solver's
  // analysis: false when nothing was waiting. Throws ConnectionLost.
  bool ServeOne();
  // Logs both sessions on again: false while the server cannot be reached.
  bool Reconnect();

 private:
  struct Job {
    const ServedTable* table = nullptr;
    qint64 id = 0;
    QString poster;
    QString destinationUser;
    QString destinationDatabase;
    // Its solver had stopped before this one took it up.
    bool takenUpAgain = false;
    int errors = 0;
  };
  // What every section run of an analysis is solved with.
  struct AnalysisContext {
    AnalysisPlan plan;
    QString userId;
    bool debug = false;
    QString debugName;
    // Each planned run's place in plan.runs, by its run key.
    std::map<QString, std::size_t> runsByKey;
  };

  std::optional<Job> Take(const ServedTable& table);
  // The job `id` of `table` under this solver's claim, unless another took it or it ended.
  std::optional<Job> TakeCandidate(const ServedTable& table, qint64 id, const QString& columns,
                                   const platform::sql::ParameterList& unfinished);
  // A section run of another solver's analysis, solved: false when none waits.
  bool HelpWithARun();
  // True when a session no longer reaches the server.
  bool SessionsLost();
  // Runs the job and ends it "DONE", a failed statement counted as an error.
  void Run(Job& job);
  void RunJob(Job& job);
  void RunBuiltIn(Job& job);
  void AnnounceDetails(const Job& job);
  // False when the job was stopped before the step.
  bool RunStep(Job& job, const Step& step);
  bool Cancelled(const Job& job);
  bool IsAdministrator(const QString& poster);
  bool IsMember(const QString& poster, const char* role);

  void SetColumn(const Job& job, const QString& column, const QVariant& value);
  void SetMessage(const Job& job, const QString& text);
  void SetNetworkColumn(const Job& job, const QString& column, const QString& value);
  // The log row at `index`, or (0) after the job's last one.
  void WriteLog(const Job& job, int index, const QString& text);
  // Counts an error and logs it.
  void Fail(Job& job, const QString& text);
  void Finish(Job& job);
  void RunSqlFile(Job& job, const QString& name, platform::sql::OracleSession& target);
  void RunOnDestination(Job& job, const QString& name);
  void CleanResults(Job& job);
  void DeleteNetwork(Job& job);
  // A steady-state or transient analysis: solved here, section run by
  // section run, with whichever solvers are free.
  bool AsksSectionRuns(const Job& job);
  void SolveSections(Job& job);
  AnalysisContext ContextOf(const Job& job);
  // Solves the job's run of this key and stores its rows with its finished
  // mark; `progress` tells where it stands ("3 of 80").
  void SolveRun(const Job& job, const AnalysisContext& context, const QString& runKey, const QString& progress);
  // The debug file of a run of a debug job below the QA root; empty when
  // the run's section has no network name or the run is no steady-state run.
  QString DebugFileOf(const SectionRun& run, const QString& fileName);

  platform::sql::OracleSession& session_;
  platform::sql::OracleSession& claimSession_;
  JobClaims claims_;
  Server server_;
  Scenario scenario_;
  SqlFiles sqlFiles_;
  std::function<void(const QString&)> report_;
  SectionRunner runner_;
  std::function<bool()> commandPosted_;
  std::function<QString()> lockWaitNote_;
  QString qaRoot_;
  JobWorkers workers_;
  // Jobs this solver could not end for a server error other than a lost
  // connection: left to another solver, not retried here.
  std::set<std::pair<QString, qint64>> abandoned_;
  // The job this solver last helped with and what its runs are solved with:
  // planned once, not for each run.
  std::pair<QString, qint64> helpedJob_;
  AnalysisContext helpedContext_;
  // Jobs let go after a lock wait: not taken again before the time.
  std::map<std::pair<QString, qint64>, std::chrono::steady_clock::time_point> postponed_;
  void Postpone(const ServedTable& table, qint64 id);
  bool Postponed(const QString& table, qint64 id);
};

}  // namespace netsolver
