/*
 * Starts programs, follows them to their end and collects their exit state. Start resolves the
 * program file, prepares redirections and signal state and spawns the program in a process group
 * of its own, which Stop later signals as a whole. Poll is where a Process collects its own
 * program with waitpid; IsRunning, Wait, Stop and Abandon go through it, so the end is recorded
 * once in ended_. A program still running when its Process is dropped goes on the Unreaped list,
 * which ReapEnded clears at later starts and drops.
 */
#include "platform/os/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/os/error.h"
#include "platform/os/paths.h"

extern char** environ;

namespace platform::os {

namespace {

// Programs whose Process was dropped while they ran; reaped whenever a process is started or dropped.
std::mutex unreapedMutex;
std::vector<pid_t>& Unreaped() {
  static std::vector<pid_t> pids;
  return pids;
}

void ReapEnded() {
  std::lock_guard<std::mutex> guard(unreapedMutex);
  auto& pids = Unreaped();
  for (auto it = pids.begin(); it != pids.end();) {
    // waitpid gives 0 while the program runs. A collected program and an error both take the id
    // off the list, since there is nothing more to wait for.
    it = ::waitpid(*it, nullptr, WNOHANG) != 0 ? pids.erase(it) : it + 1;
  }
}

bool EndsWithIgnoringCase(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsIgnoringCase(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  // Asks for a regular file, not for execute permission.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string CurrentFolderText() {
  std::vector<char> buffer(4096);
  return ::getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string(".");
}

// The file to run, or a bare name for a PATH search.
std::string ProgramFile(const std::string& program, const std::string& folder) {
  // With the folder "/work", "bin/tool" gives "/work/bin/tool" whether it exists or not. A bare
  // "tool" is taken from there only if the file exists; otherwise it comes back unchanged, and as
  // it has no slash Start searches PATH.
  const bool bare = program.find_first_of("/\\") == std::string::npos;
  const bool absolute = !program.empty() && (program[0] == '/' || program[0] == '\\');
  if (absolute) return NativePath(program);
  const std::string inFolder = NativePath((folder.empty() ? std::string() : AddTrailingSeparator(folder)) + program);
  if (!bare || IsExecutableFile(inFolder)) {
    // A relative path is taken from the working folder; spawning reads it after the change of folder.
    return inFolder.empty() || inFolder[0] == '/' ? inFolder : AddTrailingSeparator(CurrentFolderText()) + inFolder;
  }
  return program;
}

std::string OutputPath(const std::string& name, const std::string& folder) {
  // The name must not be empty, as front() needs a character; Start calls this only with an output
  // file set.
  if (folder.empty() || name.front() == '/' || name.front() == '\\') return name;
  return folder + "/" + name;
}

}  // namespace

int CurrentProcessId() { return static_cast<int>(::getpid()); }

Process::~Process() {
  Abandon();
  ReapEnded();
}

// Lets go of the program without ending it. Poll first collects one that has already ended, so
// only a running one is put on the list.
void Process::Abandon() {
  if (pid_ > 0 && !ended_ && !Poll(false)) {
    std::lock_guard<std::mutex> guard(unreapedMutex);
    Unreaped().push_back(pid_);
  }
  pid_ = -1;
  CloseEndHandle();
  ClosePipes();
}

void Process::CloseEndHandle() {
  if (endHandle_ >= 0) ::close(endHandle_);
  endHandle_ = -1;
}

// Once the last writing end of the pipe is closed, the program reads end of file on its input. The
// -1 keeps ClosePipes from closing the number again, which may belong to another file by then.
void Process::CloseInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

void Process::ClosePipes() {
  for (int* end : {&input_, &output_}) {
    if (*end >= 0) ::close(*end);
    *end = -1;
  }
}

Process::Process(Process&& other) noexcept { *this = std::move(other); }

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    // Hands this object's own program to the list and closes its descriptors before they are
    // overwritten.
    Abandon();
    pid_ = other.pid_;
    endHandle_ = other.endHandle_;
    ended_ = other.ended_;
    exitCode_ = other.exitCode_;
    endSignal_ = other.endSignal_;
    outputFile_ = std::move(other.outputFile_);
    errorsToOutput_ = other.errorsToOutput_;
    pipes_ = other.pipes_;
    input_ = other.input_;
    output_ = other.output_;
    // The source must no longer own anything, or its destructor would put the program on the list
    // and close descriptors that now belong here.
    other.pid_ = -1;
    other.endHandle_ = -1;
    other.input_ = -1;
    other.output_ = -1;
  }
  return *this;
}

bool Process::Start(const ProcessStart& start) {
  ReapEnded();
  // Looks at ended_ without polling: an earlier program counts as running until IsRunning, Wait or
  // Stop has noticed its end.
  if (pid_ > 0 && !ended_) return Fail(kAlreadyExists);
  pid_ = -1;
  CloseEndHandle();
  ClosePipes();
  ended_ = false;
  exitCode_ = -1;
  endSignal_ = 0;

  const std::string folder = start.workingFolder.empty() ? std::string() : NativePath(start.workingFolder);
  struct stat folderInfo;
  if (!folder.empty() && (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode))) {
    return Fail(kPathNotFound);
  }
  std::string file = ProgramFile(start.program, folder);
  if (EndsWithIgnoringCase(start.program, ".exe") && !IsExecutableFile(file)) {
    // Windows names its programs with ".exe"; here they go without.
    file = ProgramFile(start.program.substr(0, start.program.size() - 4), folder);
  }
  std::vector<std::string> argv;
  if (EndsWithIgnoringCase(start.program, ".bat")) {
    // The shell would start even without the script, so a missing file is reported here. Run
    // through sh, the script needs no execute permission.
    if (!IsExecutableFile(file)) return Fail(kFileNotFound);
    argv = {"/bin/sh", file};
    file = "/bin/sh";
  } else {
    argv = {file};
  }
  argv.insert(argv.end(), start.arguments.begin(), start.arguments.end());
  // The pointers lead into the strings of argv, which must stay unchanged until the spawn; the
  // closing null ends the list.
  std::vector<char*> args;
  for (auto& argument : argv) args.push_back(argument.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawnattr_init(&attributes);
  if (!folder.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // The actions run in the program in the order they are added, so an output file or pipes set
  // below replace /dev/null.
  if (start.hidden) {
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  // Opened after the change of folder, so a relative name lies in the working folder.
  const std::string output = outputFile_.empty() ? std::string() : NativePath(OutputPath(outputFile_, folder));
  if (!output.empty()) {
    ::posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Copies descriptor 1 as it is at this point, hence after the output file was opened on it.
    if (errorsToOutput_) ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  // The program's ends of the pipes become its input and output; this
  // process's ends are closed in it (close-on-exec).
  int toProgram[2] = {-1, -1}, fromProgram[2] = {-1, -1};
  const auto closePipes = [&] {
    for (int end : {toProgram[0], toProgram[1], fromProgram[0], fromProgram[1]})
      if (end >= 0) ::close(end);
  };
  if (pipes_) {
    if (::pipe2(toProgram, O_CLOEXEC) != 0 || ::pipe2(fromProgram, O_CLOEXEC) != 0) {
      // Saved first, because the closing calls may change errno.
      const int error = errno;
      closePipes();
      ::posix_spawn_file_actions_destroy(&actions);
      ::posix_spawnattr_destroy(&attributes);
      return FailWithErrno(error);
    }
    ::posix_spawn_file_actions_adddup2(&actions, toProgram[0], 0);
    ::posix_spawn_file_actions_adddup2(&actions, fromProgram[1], 1);
  }
  // Own process group, no blocked signals, and default actions for what this process ignores.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // The actions of these two signals cannot be changed, so they are left out of the set.
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  ::posix_spawnattr_setpgroup(&attributes, 0);
  ::posix_spawnattr_setsigmask(&attributes, &none);
  ::posix_spawnattr_setsigdefault(&attributes, &all);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  const bool pathSearch = file.find('/') == std::string::npos;
  int result = pathSearch ? ::posix_spawnp(&pid, file.c_str(), &actions, &attributes, args.data(), environ)
                          : ::posix_spawn(&pid, file.c_str(), &actions, &attributes, args.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attributes);
  // posix_spawn returns the error number itself instead of setting errno.
  if (result != 0) {
    closePipes();
    return FailWithErrno(result);
  }
  // This process must give up the program's ends: while it held a writing end of the output pipe,
  // reading output_ would never come to end of file.
  if (pipes_) {
    ::close(toProgram[0]);
    ::close(fromProgram[1]);
    input_ = toProgram[1];
    output_ = fromProgram[0];
  }
  pid_ = pid;
  // Not yet reaped, so the id cannot name another program here.
  // Through the system call: this C library's declaration lacks C linkage.
  endHandle_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, O_NONBLOCK));
  return true;
}

// True once the program has ended, or when there is none; false only without block, while it runs.
// If waitpid fails, the program counts as ended with no exit code.
bool Process::Poll(bool block) {
  if (pid_ <= 0) return true;
  if (ended_) return true;
  int status = 0;
  pid_t done;
  do {
    done = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return false;
  ended_ = true;
  // After a signal exitCode_ keeps the -1 from Start, and endSignal_ names the signal.
  if (done > 0 && WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
  if (done > 0 && WIFSIGNALED(status)) endSignal_ = WTERMSIG(status);
  return true;
}

bool Process::IsRunning() { return pid_ > 0 && !Poll(false); }

// Polls before it looks at the clock, so a timeout of 0 still notices a program that has ended.
bool Process::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto pause = std::chrono::milliseconds(1);
  while (!Poll(false)) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return Fail(kWaitTimeout);
    if (endHandle_ >= 0) {
      // The process descriptor becomes readable at the end: no pause overshoots it.
      pollfd end{endHandle_, POLLIN, 0};
      // Rounded up, since a rest of 0.4 ms cut to 0 would make poll return at once and the loop
      // spin. The cap of 60000 keeps the value within int; the loop goes round again for longer
      // waits.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
      ::poll(&end, 1, static_cast<int>(std::min<long long>(left, 60000)));
      continue;
    }
    // Without a process descriptor the pauses grow 1, 2, 4, 8, 16 and then stay at 20 ms, each cut
    // to the time left.
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  return true;
}

bool Process::Stop(std::chrono::milliseconds grace) {
  // A program that ended before may have left its group id to another program by now.
  if (pid_ <= 0 || ended_) return true;
  ::kill(-pid_, SIGTERM);
  // The negative id addresses the process group, whose id equals pid_ because Start made the
  // program its leader.
  if (!Wait(grace)) ::kill(-pid_, SIGKILL);
  ::kill(-pid_, SIGKILL);  // whatever the program started and left behind
  // SIGKILL cannot be caught or ignored, so this blocking wait comes to an end; it collects the
  // program if Wait has not.
  return Poll(true);
}

std::optional<int> Process::ExitCode() const {
  // No value while the end has not been noticed, and none after an end by signal; real exit codes
  // run from 0 to 255.
  if (!ended_ || exitCode_ < 0) return std::nullopt;
  return exitCode_;
}

}  // namespace platform::os
