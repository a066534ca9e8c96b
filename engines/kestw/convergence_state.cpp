#include "engines/kestw/convergence_state.h"

namespace engines::kestw {

ConvergenceStep NextConvergenceState(int state, int mode, const ConvergenceTests& tests) {
  const bool bothMet = tests.ampacity && tests.temperature;
  const int s1 = (state == 1 && bothMet) ? 2 : state;
  if (s1 == 2 && tests.settled) return {2, true, true};
  int s2 = (s1 == 0 && bothMet) ? 1 : s1;
  if (s2 == 2 && mode != 1 && !tests.reference) s2 = 1;
  return {s2, s2 >= 2, false};
}

}  // namespace engines::kestw
