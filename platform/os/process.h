#pragma once
// Programs started by this system: an argument vector and a working folder, never a
// command string through a shell. A batch file (a name ending in ".bat") is a POSIX
// shell script run by /bin/sh. The end of a program is seen from its process exit.
//
// Only 8 bits of an exit status survive on this system: a program that ends with
// status 300 is seen to end with 44 (300 modulo 256). Callers that need more learn
// the outcome from files, as the main program does from the warning files.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform::os {

int CurrentProcessId();

struct ProcessStart {
  // Path text; a bare name is looked up in the working folder, then PATH. A name ending in
  // ".exe" that names no file stands for the name without it ("rovalin.exe" runs "rovalin").
  std::string program;
  std::vector<std::string> arguments;  // argv[1..], passed as they are
  std::string workingFolder;           // empty: this process's current folder
  // A hidden program gets no console: its input, output and errors go to /dev/null.
  // A shown (or maximised) one shares this process's console.
  bool hidden = true;
};

class Process {
 public:
  Process() = default;
  // A program still running keeps running, as the system's starts keep no handle;
  // it is reaped once it ends.
  ~Process();
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // False, with LastError (2 no such program, 3 no such working folder, ...), when the
  // program cannot be started. The program leads a process group of its own, so that
  // Stop ends whatever it started too.
  bool Start(const ProcessStart& start);
  // The standard output of the next start goes to this file, created or emptied (a
  // relative name lies in the working folder); empty gives the default.
  // With errorsToo, its standard errors go there as well, as a shell's "> file 2>&1".
  void SetOutputFile(const std::string& file, bool errorsToo = false) {
    outputFile_ = file;
    errorsToOutput_ = errorsToo;
  }

  // With pipes, the next start's standard input and output are pipes to this
  // process (InputHandle, written here; OutputHandle, read here), whatever
  // SetOutputFile and `hidden` say of them. They stay open until the next
  // Start or until the Process goes.
  void SetPipes(bool pipes) { pipes_ = pipes; }
  int InputHandle() const { return input_; }
  // Ends the program's input (its end of file).
  void CloseInput();
  int OutputHandle() const { return output_; }

  int Id() const { return pid_; }
  bool IsStarted() const { return pid_ > 0; }
  bool IsRunning();

  // True when the program ended within the time-out (at once when it had ended).
  bool Wait(std::chrono::milliseconds timeout);

  // Ends the program and its process group: a request to end (SIGTERM), then after
  // the grace time a kill; waits for its end. True when it has ended.
  bool Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

  // A descriptor that becomes readable when the program ends, for an event loop to
  // watch (a process descriptor); -1 when none could be had, and the caller polls.
  // It stays open until the next Start or until the Process goes.
  int EndHandle() const { return endHandle_; }

  // Exit status 0..255 once it has exited by itself; nothing while running or after a signal.
  std::optional<int> ExitCode() const;
  // The signal that ended it; 0 while running or after an exit.
  int EndSignal() const { return endSignal_; }

 private:
  bool Poll(bool block);
  void Abandon();  // leaves a running program to be reaped later
  void CloseEndHandle();
  void ClosePipes();

  std::string outputFile_;
  bool errorsToOutput_ = false;
  bool pipes_ = false;
  int input_ = -1;
  int output_ = -1;
  int pid_ = -1;
  int endHandle_ = -1;
  bool ended_ = false;
  int exitCode_ = -1;
  int endSignal_ = 0;
};

}  // namespace platform::os
