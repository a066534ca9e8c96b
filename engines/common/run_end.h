#pragma once
// How an engine's process ends before its run returns. Every early end goes
// through EndProcess: the run's cleanup of a failed end goes first (a partial
// XML report must not look like a report), then the process exits.

#include <functional>

namespace engines::common {

[[noreturn]] void EndProcess(int status);

// What a failed end (status other than 0) undoes for the run in progress;
// held for the scope of the run.
class FailedEndCleanup {
 public:
  explicit FailedEndCleanup(std::function<void()> cleanup);
  ~FailedEndCleanup();
  FailedEndCleanup(const FailedEndCleanup&) = delete;
  FailedEndCleanup& operator=(const FailedEndCleanup&) = delete;
};

// A harness that runs input after input in one process (the fuzz targets)
// takes an early end as this exception instead of the exit.
struct RunEnded {
  int status;
};
void EndRunsByException(bool on);

}  // namespace engines::common
