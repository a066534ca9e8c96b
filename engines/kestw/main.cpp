// kestw: the steady-state engine. No arguments, no console input; it works on
// the deck in its current folder and tells its outcome through files.
#include <memory>

#include "engines/kestw/steady_state_driver.h"
#include "engines/kestw/steady_state_run.h"

int main() {
  auto run = std::make_unique<engines::kestw::SteadyStateRun>();
  engines::kestw::RUN_STEADY_STATE_ENGINE(*run);
  return 0;
}
