#pragma once
// One netsolver process for a test on the private cluster: a service file,
// password file and scenario of its own, logged on as the cluster's solver
// login; ended by its process id (SIGTERM) when the object goes.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QString>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"

namespace velcor::network {

inline std::string Env(const char* name) { return qEnvironmentVariable(name).toStdString(); }

// Polls a condition until it holds or the time is up.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The server's clock, for SolversIdleSince.
inline QString ServerClock(platform::sql::OracleSession& session) {
  const QString now = session.Execute(QStringLiteral("SELECT CAST(CLOCK_TIMESTAMP() AS TEXT)"), {}).AsString(0);
  session.Commit();
  return now;
}

// Waits until `count` solvers that logged on after `since` (ServerClock) have
// ended their first look for work: a solver that found none listens for work
// notices on a connection of its own, made only then. `sameLogin` is logged on
// as the solvers are: the server shows a connection's statement to its own
// login alone.
inline bool SolversIdleSince(platform::sql::OracleSession& sameLogin, const QString& since, int count) {
  platform::sql::ParameterList bound;
  bound.Add(QStringLiteral("SINCE"), platform::sql::ParameterType::Text, 0, since);
  return WaitFor([&] {
    const int listening =
        sameLogin
            .Execute(QStringLiteral("SELECT COUNT(*) FROM PG_STAT_ACTIVITY WHERE DATNAME = CURRENT_DATABASE() AND "
                                    "QUERY LIKE 'LISTEN %' AND BACKEND_START > CAST(:SINCE AS TIMESTAMPTZ)"),
                     bound)
            .AsInteger(0);
    sameLogin.Commit();  // the server shows its sessions as they were when the transaction began
    return listening >= count;
  });
}

class SolverProcess {
 public:
  // `options` are further command-line options, such as "--qa-root" and its folder.
  // `login` names the environment of the login it runs as ("<login>_LOGIN", "<login>_PASSWORD").
  SolverProcess(const std::string& scenario, const std::map<std::string, std::string>& sqlFiles,
                const std::vector<std::string>& options = {}, const std::string& login = "VELCOR_PG_SOLVER") {
    folder_.Write("services.conf", "[velcor_main]\nhost=" + Env("VELCOR_PG_HOST") + "\nport=" + Env("VELCOR_PG_PORT") +
                                       "\ndbname=" + main_ + "\n[velcor_destination]\nhost=" + Env("VELCOR_PG_HOST") +
                                       "\nport=" + Env("VELCOR_PG_PORT") + "\ndbname=" + destination_ +
                                       // The cluster's socket, where the server asks no password (trust).
                                       "\n[velcor_unasked]\nhost=" + Env("VELCOR_PG_CLUSTER") + "\nport=" +
                                       Env("VELCOR_PG_PORT") + "\ndbname=" + destination_ + "\n");
    folder_.Write("pgpass", Env("VELCOR_PG_HOST") + ":" + Env("VELCOR_PG_PORT") + ":*:" + Env((login + "_LOGIN").c_str()) +
                                ":" + Env((login + "_PASSWORD").c_str()) + "\n");
    chmod((folder_ / "pgpass").c_str(), 0600);
    folder_.Write("scenario.txt", scenario);
    std::vector<std::string> arguments = {velcor::testing::ProgramPath("netsolver").string(), "--database",
                                          "velcor_main", "--scenario", (folder_ / "scenario.txt").string(),
                                          // Tests wait on each job: look for the next one often.
                                          "--idle-ms", "50"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    for (const auto& [name, text] : sqlFiles) {
      folder_.Write(name, text);
      arguments.push_back("--sql");
      arguments.push_back((folder_ / name).string());
    }
    const std::string output = (folder_ / "output.txt").string();
    pid_ = fork();
    if (pid_ == 0) {
      // A test program that dies (a crash) takes its solver with it.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      setenv("PGSERVICEFILE", (folder_ / "services.conf").c_str(), 1);
      setenv("PGPASSFILE", (folder_ / "pgpass").c_str(), 1);
      setenv("PGUSER", Env((login + "_LOGIN").c_str()).c_str(), 1);
      if (!freopen(output.c_str(), "w", stdout)) _exit(127);
      dup2(fileno(stdout), fileno(stderr));
      std::vector<char*> argv;
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    started_ = WaitFor([this] { return Output().find("serving") != std::string::npos || Exited(); });
  }
  ~SolverProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    kill(pid_, SIGCONT);  // a stopped one ends too
    if (!exited_) waitpid(pid_, nullptr, 0);
  }

  // Ends it at once, as a crash would: no chance to finish or log off.
  void Kill() {
    if (pid_ <= 0 || exited_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    exited_ = true;
  }

  // Stops it (SIGSTOP) as a hung machine would: its connections stay open, nothing answers.
  void Stop() { kill(pid_, SIGSTOP); }
  void Continue() { kill(pid_, SIGCONT); }

  bool Serving() const { return started_ && Output().find("serving") != std::string::npos; }
  std::string Output() const {
    return std::filesystem::exists(folder_ / "output.txt") ? folder_.Read("output.txt") : std::string();
  }

  // The databases it serves: the suite's main one and, as the copy's
  // destination, its synchronise one.
  static inline std::string main_;
  static inline std::string destination_;

 private:
  bool Exited() {
    int status = 0;
    exited_ = waitpid(pid_, &status, WNOHANG) == pid_;
    return exited_;
  }

  velcor::testing::TempFolder folder_{"netsolver"};
  pid_t pid_ = -1;
  bool started_ = false;
  bool exited_ = false;
};

}  // namespace velcor::network
