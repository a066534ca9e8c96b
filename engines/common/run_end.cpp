#include "engines/common/run_end.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engines/common/channel.h"

namespace engines::common {

namespace {

std::function<void()>& Cleanup() {
  static std::function<void()> cleanup;
  return cleanup;
}

bool& ThrowsOnEnd() {
  static bool on = false;
  return on;
}

}  // namespace

void EndProcess(int status) {
  // Taken before it runs: a cleanup that itself fails ends here once more.
  if (status != 0 && Cleanup()) std::exchange(Cleanup(), nullptr)();
  std::fflush(stdout);
  if (ThrowsOnEnd()) throw RunEnded{status};
  CloseAllChannels();
  std::exit(status);
}

FailedEndCleanup::FailedEndCleanup(std::function<void()> cleanup) { Cleanup() = std::move(cleanup); }

FailedEndCleanup::~FailedEndCleanup() { Cleanup() = nullptr; }

void EndRunsByException(bool on) { ThrowsOnEnd() = on; }

}  // namespace engines::common
