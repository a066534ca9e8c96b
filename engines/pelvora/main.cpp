// pelvora: the finite-element temperature solver. No arguments; it works on
// FLAGS and GRID in its current folder and leaves its results in files there.
#include <memory>

#include "engines/pelvora/solver_sequence.h"

int main() {
  auto run = std::make_unique<engines::pelvora::FeSolverRun>();
  return engines::pelvora::FE_SOLVER_MAIN(*run);
}
