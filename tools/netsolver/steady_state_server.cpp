#include "steady_state_server.h"

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>

#include "platform/os/paths.h"
#include "velcor/core/folders.h"
#include "velcor/execution/engine_console_output.h"

namespace netsolver {
namespace {

constexpr char kServerProgram[] = "netsolver-kestw";

// Writes all of `text`; false when the reader is gone.
bool WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t part = ::write(fd, text.data() + written, text.size() - written);
    if (part < 0 && errno == EINTR) continue;
    if (part <= 0) return false;
    written += static_cast<std::size_t>(part);
  }
  return true;
}

}  // namespace

SteadyStateServer& SolversSteadyStateServer() {
  static SteadyStateServer server;
  return server;
}

bool SteadyStateServer::Start(const QString& programFolder, QStringList& lines) {
  // A write to an engine process that has crashed must fail, not end the solver.
  static const bool pipeSignalIgnored = (std::signal(SIGPIPE, SIG_IGN), true);
  (void)pipeSignalIgnored;
  Stop();
  platform::os::ProcessStart start;
  start.program = (velcor::core::AddTrailingBackslash(programFolder) + QLatin1String(kServerProgram)).toStdString();
  process_.SetPipes(true);
  if (!process_.Start(start)) {
    lines << QStringLiteral("kestw could not be started: no %1 in %2").arg(QLatin1String(kServerProgram), programFolder);
    return false;
  }
  programFolder_ = programFolder;
  unread_.clear();
  return true;
}

void SteadyStateServer::Stop() {
  if (process_.IsStarted()) process_.Stop(std::chrono::milliseconds(0));
  process_ = platform::os::Process();
  programFolder_.clear();
  unread_.clear();
}

SteadyStateServer::Answer SteadyStateServer::AwaitAnswer(std::chrono::milliseconds longest) {
  const auto deadline = std::chrono::steady_clock::now() + longest;
  for (;;) {
    const std::size_t end = unread_.find('\n');
    if (end != std::string::npos) {
      unread_.erase(0, end + 1);
      return Answer::Given;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return Answer::TimedOut;
    pollfd answer{process_.OutputHandle(), POLLIN, 0};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    if (::poll(&answer, 1, static_cast<int>(std::min<long long>(left, 60000))) <= 0) continue;
    char buffer[256];
    const ssize_t got = ::read(process_.OutputHandle(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return Answer::Ended;
    unread_.append(buffer, static_cast<std::size_t>(got));
  }
}

bool SteadyStateServer::Run(const QString& programFolder, const QString& folder, std::chrono::milliseconds longest,
                            QStringList& lines) {
  const std::string path = platform::os::NativePath(folder.toStdString());
  // One folder per line: a name with a line end cannot be asked for.
  if (path.find('\n') != std::string::npos) {
    lines << QStringLiteral("kestw could not be started in %1: its name holds a line end").arg(folder);
    return false;
  }
  // The engine process makes the console first when it takes a run: a process
  // that ends with no console in the folder ended before it took the run (it
  // was killed or crashed since its last one), and another one takes it.
  const std::string console =
      path + (path.empty() || path.back() == '/' ? "" : "/") + velcor::execution::kSteadyStateConsoleFile;
  for (int attempt = 1;; ++attempt) {
    if (attempt > 1 || programFolder_ != programFolder || !process_.IsRunning()) {
      if (!Start(programFolder, lines)) return false;
    }
    ::unlink(console.c_str());
    const bool asked = WriteAll(process_.InputHandle(), path + '\n');
    const Answer answer = asked ? AwaitAnswer(longest) : Answer::Ended;
    if (answer == Answer::Given) return true;
    if (answer == Answer::TimedOut) {
      Stop();
      lines << QStringLiteral("kestw did not end within %1 minutes")
                   .arg(std::chrono::duration_cast<std::chrono::minutes>(longest).count());
      return false;
    }
    Stop();
    // The run crashed it, as it would have crashed kestw: its console tells.
    if (::access(console.c_str(), F_OK) == 0) return true;
    if (attempt == 2) {
      lines << QStringLiteral("kestw could not be started in %1").arg(folder);
      return false;
    }
  }
}

}  // namespace netsolver
