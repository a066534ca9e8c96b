#pragma once
// kestw's runs of this solver, made by one engine process kept running
// (netsolver-kestw of the program folder) rather than a process each: a
// process start costs more than a section's run on some machines, and starts
// do not scale across processors, so solvers sharing one slowed each other.
// Each run starts from a fresh run state in its own folder and leaves the
// files, console (KestWrt.err) included, that kestw leaves there. A run that
// crashes the engine process ends that process; the next run starts another.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <chrono>
#include <string>

#include "platform/os/process.h"

namespace netsolver {

class SteadyStateServer {
 public:
  SteadyStateServer() = default;
  SteadyStateServer(const SteadyStateServer&) = delete;
  SteadyStateServer& operator=(const SteadyStateServer&) = delete;

  // Runs the engine of the program folder on the deck in `folder` and waits
  // for the run's end: false, with a line saying why, when it could not be run
  // or did not end within `longest` (the engine process is then stopped).
  bool Run(const QString& programFolder, const QString& folder, std::chrono::milliseconds longest,
           QStringList& lines);

 private:
  bool Start(const QString& programFolder, QStringList& lines);
  // The engine process's answer to the run asked: false at its end or when the time ran out.
  enum class Answer { Given, Ended, TimedOut };
  Answer AwaitAnswer(std::chrono::milliseconds longest);
  void Stop();

  platform::os::Process process_;
  QString programFolder_;
  std::string unread_;
};

// The solver's one engine process (the solver runs one section at a time).
SteadyStateServer& SolversSteadyStateServer();

}  // namespace netsolver
