// kestw: the steady-state engine. No arguments, no console input; it works on
// the deck in its current folder and tells its outcome through files.
#include "engines/kestw/steady_state_driver.h"

int main() {
  engines::kestw::RUN_STEADY_STATE_ENGINE();
  return 0;
}
