// lornw: the transient engine. No arguments; it works on the deck that kestw
// has run in its current folder and tells its outcome through files: codes in
// "TRANS.WRN", which the exit status repeats as far as its 8 bits go.
#include <memory>

#include "engines/lornw/transient_driver.h"
#include "engines/lornw/transient_run.h"

int main() {
  auto run = std::make_unique<engines::lornw::TransientRun>();
  engines::lornw::RUN_TRANSIENT_ENGINE(*run, engines::lornw::kStartCode, engines::lornw::kStartText);
  return 0;
}
