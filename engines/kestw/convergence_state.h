#pragma once
// The convergence state of the iteration: a case ends when two consecutive
// iterations meet both tolerances (and, in modes 2 and 3, the reference test).

namespace engines::kestw {

struct ConvergenceTests {
  bool ampacity = false;        // A: ampacity converged (always in mode 3)
  bool temperature = false;     // T: dTc within TEMTOL
  bool reference = false;       // R: mode 3, or mode 2 with the reference error within TEMTOL
  bool settled = true;          // second difference of the reference error settled (modes 1 and 3 always)
};

struct ConvergenceStep {
  int state = 0;      // S for the next iteration
  bool ends = false;  // the iteration ends here
  bool endedAtSettledPoint = false;  // ended by the settled test (point 2), not by S2 reaching 2
};

ConvergenceStep NextConvergenceState(int state, int mode, const ConvergenceTests& tests);

}  // namespace engines::kestw
