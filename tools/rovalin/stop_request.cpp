/*
 * Keeps stop requests in flags that a signal handler may set, for the run to poll through
 * StopRequested.
 */
#include "tools/rovalin/stop_request.h"

#include <csignal>

namespace rovalin {
namespace {

volatile std::sig_atomic_t deckAside = 0;
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int signal) {
  if (!deckAside) {
    // The default action is put back first, so the raised signal ends the process instead of
    // calling this handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  stopRequested = 1;
}

}  // namespace

void InstallStopHandler() {
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGINT, OnStopSignal);
}

void SetDeckAside(bool aside) { deckAside = aside ? 1 : 0; }

bool StopRequested() { return stopRequested != 0; }

void RequestStop() { stopRequested = 1; }

}  // namespace rovalin
