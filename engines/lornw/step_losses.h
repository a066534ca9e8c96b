#pragma once
// The losses of one load entry at a scaled load: the conductor loss with the
// resistance and loss factors at the conductor's temperature, and the total
// with the sheath and armour losses; the heat source delivers its own.

#include "engines/lornw/transient_run.h"

namespace engines::lornw {

struct EntryLoss {
  double conductor = 0.0;  // W/m
  double total = 0.0;      // W/m
  double resistance = 0.0;
  double lambda1 = 0.0;
  double lambda2 = 0.0;
};

// The resistance and loss factors of cable j at theta: from its resistance
// table (interpolated; above the last row the first row, or the base values
// while both search flags are set), else its base values.
void CONDUCTOR_PROPERTIES(const TransientRun& run, int j, double theta, EntryLoss& loss);

// Entry j carrying the scaled load `scaled` (times its base current) with its
// conductor at theta.
EntryLoss ENTRY_LOSS(const TransientRun& run, int j, double scaled, double baseCurrent, double theta);

}  // namespace engines::lornw
