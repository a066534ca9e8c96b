/*
 * Starts a program with fork and execve in a temporary folder, captures its two output streams
 * through pipes and reads back the files it leaves. RunProgram fills the folder, prepares
 * arguments and environment before the fork, and lets DrainUntil read the pipes until they close.
 * One deadline covers both the reading and the wait for the exit; when it passes, the whole
 * process group is killed. The text helpers at the end split what such a run wrote.
 */
#include "testing/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

extern char** environ;

namespace velcor::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The keys are paths relative to the root with forward slashes, such as "out/a.txt". Input files
// still lying in the folder are collected too.
void CollectFiles(const fs::path& root, std::map<std::string, std::string>& files) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).generic_string()] = ReadFileBytes(entry.path());
  }
}

// An inherited entry whose name is also in `extra` is dropped first, so the name does not occur
// twice: with LANG=C in `extra`, an inherited LANG=de goes and LANG=C is appended.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& extra) {
  std::vector<std::string> merged;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    auto name = entry.substr(0, entry.find('='));
    if (!extra.count(name)) merged.push_back(entry);
  }
  for (const auto& [name, value] : extra) merged.push_back(name + "=" + value);
  return merged;
}

// Reads both pipes until they close or the deadline passes; returns false on time-out.
bool DrainUntil(int outFd, int errFd, Clock::time_point deadline, std::string& out, std::string& err) {
  // Both pipes are polled together: reading one to its end first could block the program on the
  // other once that pipe's buffer is full.
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    // Computed anew in each round, so that data or an interrupting signal does not extend the
    // deadline.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    int ready = poll(fds, 2, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // poll skips a negative descriptor, so a closed pipe no longer wakes the loop. An
        // interrupted read leaves the pipe open for another round.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

}  // namespace

fs::path ProgramPath(const std::string& name) { return fs::path(VELCOR_PROGRAM_DIR) / name; }

const std::string& ProgramResult::File(const std::string& name) const {
  // Static, because the function returns a reference and must have something to refer to after a
  // failure.
  static const std::string none;
  auto it = files.find(name);
  if (it == files.end()) {
    ADD_FAILURE() << "the run left no file " << name;
    return none;
  }
  return it->second;
}

ProgramResult RunProgram(const ProgramRequest& request) {
  ProgramResult result;
  result.folder = std::make_shared<TempFolder>("velcor-run");
  const fs::path& folder = result.folder->Path();
  for (const auto& [name, bytes] : request.inputFiles) result.folder->Write(name, bytes);
  // copy_file throws when the target exists, so a copied file must not share its name with an
  // input file.
  for (const auto& source : request.copyFiles) fs::copy_file(source, folder / source.filename());

  fs::path program = request.program.is_absolute() ? request.program : ProgramPath(request.program.string());
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> cargv;
  // The pointers lead into the strings of `argv`, which must not change or go before execve.
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::vector<std::string> env = MergedEnvironment(request.environment);
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  int outPipe[2], errPipe[2];
  // The originals close at execve, while the copies dup2 makes in the child do not inherit the
  // flag and stay open.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot create pipes");

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    // Own process group, so that a time-out also ends what the program started.
    setpgid(0, 0);
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, STDIN_FILENO);
    // The caller sees a failed chdir as exit status 126 and a failed execve as 127.
    if (chdir(folder.c_str()) != 0) _exit(126);
    execve(cargv[0], cargv.data(), cenv.data());
    _exit(127);
  }
  // Set in the parent as well as in the child, so the group exists before a kill whichever of them
  // runs first.
  setpgid(pid, pid);
  // With a write end still open here, the pipes would not report their end and the reading would
  // last until the deadline.
  close(outPipe[1]);
  close(errPipe[1]);

  auto deadline = Clock::now() + request.timeout;
  bool finished = DrainUntil(outPipe[0], errPipe[0], deadline, result.standardOutput, result.standardError);
  int status = 0;
  if (finished) {
    // Output closed; the program may still be ending.
    while (true) {
      // Does not block, so the deadline also holds for a program that closed its output but runs
      // on.
      pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) break;
      if (Clock::now() >= deadline) {
        finished = false;
        break;
      }
      usleep(2000);
    }
  }
  if (!finished) {
    result.timedOut = true;
    kill(-pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(outPipe[0]);
  close(errPipe[0]);

  // After a time-out exitStatus stays -1, even if the program itself had exited and a process it
  // started held the pipes open.
  if (!result.timedOut && WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  CollectFiles(folder, result.files);
  return result;
}

// "a\r\nb" gives "a" and "b<no CR LF>"; "a\r\n" gives just "a", and an empty text gives no lines.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::vector<std::string> CommaFields(const std::string& record) {
  // Starts with one field, so an empty record gives one empty field and "1, 2," gives "1", "2" and
  // "". Blanks inside a field go too.
  std::vector<std::string> fields(1);
  for (char c : record) {
    if (c == ',')
      fields.emplace_back();
    else if (c != ' ')
      fields.back().push_back(c);
  }
  return fields;
}

}  // namespace velcor::testing
