// netsolver-kestw: the steady-state engine kept running for one solver. A
// section's runs then start no process each: on some machines a process start
// costs more than the engine's run, and starts do not scale across
// processors, so solvers sharing a machine slowed each other.
//
// It reads a work folder per line on its standard input, runs the engine there
// as kestw runs it (each run from a fresh run state, its console output and
// errors into the folder's KestWrt.err) and answers each with one line on its
// standard output, the run's end status, once the run's files are closed. It
// ends at the end of its input. A run that crashes ends it, as it ends kestw.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/run_end.h"
#include "engines/kestw/steady_state_driver.h"

namespace {

// The status answered when the folder's console file cannot be made.
constexpr int kNoConsole = -2;

// The standard output and errors of the runs go to `fd`.
void ConsoleTo(int fd) {
  std::cout.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  ::dup2(fd, STDOUT_FILENO);
  ::dup2(fd, STDERR_FILENO);
}

int RunIn(const std::string& folder, int nowhere) {
  const int console = ::open((folder + "/KestWrt.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (console < 0) return kNoConsole;
  ConsoleTo(console);
  ::close(console);
  int status = 0;
  try {
    engines::kestw::RunSteadyStateEngineIn(folder);
  } catch (const engines::common::RunEnded& end) {
    status = end.status;
  }
  engines::common::CloseAllChannels();
  ConsoleTo(nowhere);
  return status;
}

bool Answer(int fd, int status) {
  const std::string line = std::to_string(status) + "\n";
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t part = ::write(fd, line.data() + written, line.size() - written);
    if (part <= 0) return false;
    written += static_cast<std::size_t>(part);
  }
  return true;
}

}  // namespace

int main() {
  engines::common::EndRunsByException(true);
  // Answers keep the output the solver reads; the runs' consoles take its place.
  const int answers = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (answers < 0 || nowhere < 0) return 1;
  ConsoleTo(nowhere);
  std::string folder;
  while (std::getline(std::cin, folder)) {
    if (!Answer(answers, RunIn(folder, nowhere))) return 1;
  }
  return 0;
}
