// The server-side network solver: serves the command tables of one
// database, taking waiting jobs once a second (or every --idle-ms
// milliseconds) until it is ended (SIGTERM).
//
//   netsolver [--database NAME] [--scenario FILE] [--sql FILE ...] [--idle-ms N] [--work-root FOLDER] [--qa-root FOLDER]
//             [--import-root FOLDER] [--register-networks] [--keep-work]
//
// Steady-state and transient analyses are solved here: each section opened headless (the
// offscreen platform) and its deck run by the program folder's engine in a
// folder of its own below the work root (--work-root, else a folder of this
// process in the temporary folder). In debug mode (--keep-work) each
// section's folder stays after its run, holding the deck and the engines'
// files of the section's last run.
//
// A debug job (DEBUGMODE 1, quality assurance) also leaves each steady-state
// run's QA extract, named by its DEBUGFILENAME, in the section's QA folder
// below --qa-root (the installation's shared QA folder); without it the job
// is solved and its log says that no debug file was written.
//
// Imports read each network's CSV files from its folder below --import-root
// (or its NETWORKCASE DIRECTORY); --register-networks makes the networks of
// that root's folders known to the program, then ends.
//
// The server is found as every PostgreSQL client finds it: NAME (else
// PGSERVICE, else PGDATABASE) is a service of the service file (PGSERVICEFILE
// or ~/.pg_service.conf) or a database on PGHOST and PGPORT (else Velcor.ini's
// server); libpq reads the other PG settings (PGSSLMODE, ...) itself. It logs
// on as its own account's login (PGUSER, else the account's name), which must
// be a member of velcor_solver, with the password of that account's password
// file (PGPASSFILE, else ~/.pgpass): no password is ever given on the command
// line. A lost server is looked for again after a pause that grows to a
// minute; the jobs it held are taken up again.

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/os/number_locale.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "engine_section_runner.h"
#include "headless_section_decks.h"
#include "platform/sql/parameter_list.h"
#include "headless_section_positions.h"
#include "network_registration.h"
#include "platform/sql/row_set.h"
#include "scenario.h"
#include "session_time_zone.h"
#include "solver.h"
#include "lock_holder_watch.h"
#include "solver_lease.h"
#include "work_notices.h"
#include "velcor/core/installation_settings.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/server_time.h"
#include "velcor/oracle/schema_version.h"
#include "velcor/oracle/server_schema.h"

namespace {

std::atomic<bool> stopRequested{false};

void RequestStop(int) { stopRequested = true; }

platform::sql::ParameterList SolverRole() {
  platform::sql::ParameterList role;
  role.Add(QStringLiteral("ROLE"), platform::sql::ParameterType::Text, 0, QString::fromLatin1(velcor::oracle::kSolverRole));
  return role;
}

void Report(const QString& text) {
  std::fprintf(stdout, "netsolver: %s\n", text.toLocal8Bit().constData());
  std::fflush(stdout);
}

int Usage(const char* why) {
  std::fprintf(stderr, "netsolver: %s\nusage: netsolver [--database NAME] [--scenario FILE] [--sql FILE ...] [--idle-ms N] [--work-root FOLDER] [--qa-root FOLDER] [--import-root FOLDER] [--register-networks] [--keep-work]\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The sections' windows are never shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  platform::os::KeepCNumbers();
  QString database;
  QString scenarioFile;
  netsolver::SqlFiles sqlFiles;
  int idleMs = 1000;
  QString workRoot;
  QString qaRoot;
  QString importRoot;
  bool registerNetworks = false;
  bool keepWork = false;
  const QStringList arguments = application.arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument == QLatin1String("--register-networks")) {
      registerNetworks = true;
      continue;
    }
    if (argument == QLatin1String("--keep-work")) {
      keepWork = true;
      continue;
    }
    if (i + 1 >= arguments.size()) return Usage("an option without its value");
    const QString value = arguments.at(++i);
    if (argument == QLatin1String("--database")) {
      database = value;
    } else if (argument == QLatin1String("--scenario")) {
      scenarioFile = value;
    } else if (argument == QLatin1String("--sql")) {
      if (!QFileInfo(value).isFile()) return Usage("an --sql file that does not exist");
      sqlFiles[value] = value;
      sqlFiles.emplace(QFileInfo(value).fileName(), value);
    } else if (argument == QLatin1String("--idle-ms")) {
      bool number = false;
      idleMs = value.toInt(&number);
      if (!number || idleMs < 1 || idleMs > 60000) return Usage("an --idle-ms that is not 1 to 60000");
    } else if (argument == QLatin1String("--work-root")) {
      workRoot = value;
    } else if (argument == QLatin1String("--qa-root")) {
      if (!QFileInfo(value).isDir()) return Usage("a --qa-root that is no folder");
      qaRoot = QDir(value).absolutePath() + QLatin1Char('/');
    } else if (argument == QLatin1String("--import-root")) {
      if (!QFileInfo(value).isDir()) return Usage("an --import-root that is no folder");
      importRoot = QDir(value).absolutePath() + QLatin1Char('/');
    } else {
      return Usage("an unknown option");
    }
  }
  if (database.isEmpty()) database = qEnvironmentVariable("PGSERVICE", qEnvironmentVariable("PGDATABASE"));
  if (database.isEmpty()) return Usage("no --database (nor PGSERVICE or PGDATABASE)");
  if (registerNetworks && importRoot.isEmpty()) return Usage("--register-networks without an --import-root");

  netsolver::Scenario scenario;
  if (!scenarioFile.isEmpty()) {
    QFile file(scenarioFile);
    if (!file.open(QIODevice::ReadOnly)) return Usage("the scenario file cannot be read");
    try {
      scenario = netsolver::ParseScenario(QString::fromUtf8(file.readAll()));
    } catch (const netsolver::ScenarioError& error) {
      std::fprintf(stderr, "netsolver: %s\n", error.what());
      return 2;
    }
  }

  // A root of this process's own: solvers sharing a machine never share a folder.
  if (workRoot.isEmpty())
    workRoot = QDir::tempPath() + QStringLiteral("/velcor-netsolver-%1").arg(QCoreApplication::applicationPid());
  const bool ownRoot = !QFileInfo::exists(workRoot);
  workRoot = QDir(workRoot).absolutePath() + QLatin1Char('/');
  velcor::core::ServerAddress address = velcor::core::ReadServerSetting();
  if (qEnvironmentVariableIsSet("PGHOST")) address.Host = qEnvironmentVariable("PGHOST");
  if (qEnvironmentVariableIsSet("PGPORT")) address.Port = qEnvironmentVariableIntValue("PGPORT");
  platform::sql::OracleSession session(QStringLiteral("SolverSession"));
  platform::sql::OracleSession claims(QStringLiteral("SolverClaims"));
  const auto logOn = [&](platform::sql::OracleSession& target) {
    target.SetServer(address.Host, address.Port);
    target.SetLockTimeout(netsolver::kLockTimeoutMs);
    target.SetLogon(QString(), QString(), database);
    target.LogOn();
  };
  std::unique_ptr<netsolver::HeadlessSectionDecks> decks;
  QString login;
  // Both hold what the solver works on: a stopped solver loses them (solver_lease.h).
  for (platform::sql::OracleSession* leased : {&session, &claims})
    leased->SetConnectOptions(netsolver::LeasedSessionOptions());
  try {
    logOn(session);
    const platform::sql::RowSet who = session.Execute(
        QStringLiteral("SELECT session_user AS LOGIN, CASE WHEN pg_has_role(session_user, :ROLE, 'MEMBER') THEN 1 "
                       "ELSE 0 END AS SOLVER"),
        SolverRole());
    session.Commit();
    login = who.AsString(0).trimmed();
    // Another role's login could not write the logs and results: it would
    // take jobs and leave them running.
    if (who.AsInteger(1) != 1) {
      std::fprintf(stderr, "netsolver: the login %s is not a member of %s: the solver logs on as a login of that role "
                   "(PGUSER)\n", login.toLocal8Bit().constData(), velcor::oracle::kSolverRole);
      return 1;
    }
    const QString refusal =
        velcor::oracle::SchemaVersionRefusal(session, velcor::oracle::NetworkSchema(), QStringLiteral("solver"));
    if (!refusal.isEmpty()) {
      std::fprintf(stderr, "netsolver: %s, then start the solver again\n", refusal.toLocal8Bit().constData());
      return 1;
    }
    logOn(claims);
    decks = std::make_unique<netsolver::HeadlessSectionDecks>(logOn, login, workRoot);
  } catch (const platform::sql::SqlError& error) {
    std::fprintf(stderr, "netsolver: cannot log on to %s: %s\n", database.toLocal8Bit().constData(),
                 error.Message().toLocal8Bit().constData());
    return 1;
  }
  if (registerNetworks) {
    const netsolver::Registration registration = netsolver::RegisterNetworks(session, importRoot);
    for (const QString& network : registration.registered) Report(QStringLiteral("network %1 registered").arg(network));
    for (const QString& problem : registration.problems) Report(problem);
    session.LogOff();
    return registration.problems.isEmpty() ? 0 : 1;
  }
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGINT, RequestStop);
  Report(QStringLiteral("serving %1").arg(database));
  const netsolver::SolverLease lease({&session, &claims});
  // Ended before the deck writer, whose session it watches.
  auto watch = std::make_unique<netsolver::LockHolderWatch>(
      std::vector<const platform::sql::OracleSession*>{&session, &claims, &decks->ReaderSession()}, logOn, Report);

  netsolver::SessionTimeZone zone(session);
  velcor::core::ServerTimeZoneService().Wire(&zone);
  netsolver::SectionRunner runner = netsolver::EngineSectionRunner(
      workRoot, velcor::core::ProgramFolder(),
      [&decks](const netsolver::SectionRun& run, const QString& folder) { return decks->Write(run, folder); }, keepWork);
  netsolver::Solver solver(session, claims, {address.Host, address.Port}, std::move(scenario), std::move(sqlFiles),
                           Report, std::move(runner));
  solver.SetQaRoot(qaRoot);
  netsolver::HeadlessSectionPositions positions(*decks, workRoot);
  netsolver::EventSectionRunner eventRuns = netsolver::EngineEventSectionRunner(
      workRoot, velcor::core::ProgramFolder(),
      [&decks](const netsolver::EventSectionRun& run, const QString& folder) { return decks->WriteEvent(run, folder); },
      keepWork);
  solver.SetJobWorkers({importRoot, logOn, &positions, std::move(eventRuns),
                        [&watch](const platform::sql::OracleSession& session) { return watch->WatchWhile(session); }});
  using namespace std::chrono_literals;
  // Waits, ending at once when asked to (or, while idle, when there is work:
  // `wake` waits up to the time it is given for a notice).
  const auto pause = [](std::chrono::milliseconds length,
                        const std::function<bool(std::chrono::milliseconds)>& wake = {}) {
    const auto end = std::chrono::steady_clock::now() + length;
    for (auto now = std::chrono::steady_clock::now(); !stopRequested && now < end;
         now = std::chrono::steady_clock::now()) {
      const auto step = std::min<std::chrono::milliseconds>(
          50ms, std::chrono::ceil<std::chrono::milliseconds>(end - now));
      if (!wake)
        std::this_thread::sleep_for(step);
      else if (wake(step))
        return;
    }
  };
  netsolver::WorkNotices notices(session);
  solver.SetCommandPosted([&notices] { return notices.CommandPosted(); });
  solver.SetLockWaitNote([&watch] { return watch->TakeWaitNote(); });
  while (!stopRequested) {
    try {
      if (solver.ServeOne()) continue;
      pause(std::chrono::milliseconds(idleMs), [&notices](std::chrono::milliseconds step) { return notices.Heard(step); });
    } catch (const netsolver::ConnectionLost& error) {
      Report(QStringLiteral("the server was lost: %1").arg(QString::fromStdString(error.what())));
      // Looked for again after 1, 2, 4 ... seconds, then every minute.
      for (std::chrono::milliseconds wait = 1s; !stopRequested; wait = std::min<std::chrono::milliseconds>(wait * 2, 60s)) {
        Report(QStringLiteral("logging on again in %1 s").arg(wait.count() / 1000));
        pause(wait);
        if (!stopRequested && solver.Reconnect()) {
          Report(QStringLiteral("serving %1 again").arg(database));
          break;
        }
      }
    }
  }
  velcor::core::ServerTimeZoneService().Wire(nullptr);
  if (ownRoot && !keepWork) QDir(workRoot).removeRecursively();
  watch.reset();
  decks.reset();
  for (platform::sql::OracleSession* ending : {&claims, &session}) {
    try {
      ending->LogOff();
    } catch (const platform::sql::SqlError&) {
    }
  }
  return 0;
}
