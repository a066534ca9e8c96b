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
// table (interpolated; below the first row the first row, above the last row
// the last two rows' line continued), else its base values.
void CONDUCTOR_PROPERTIES(const TransientRun& run, int j, double theta, EntryLoss& loss);

// Entry j carrying the scaled load `scaled` (times its base current) with its
// conductor at theta.
EntryLoss ENTRY_LOSS(const TransientRun& run, int j, double scaled, double baseCurrent, double theta);

// Cable j's resistance table when its temperatures rise row by row; null for
// none, or one out of order.
const std::vector<ResistanceRow>* RisingTable(const TransientRun& run, int j);

// Entry j's losses under one scaled load, read again and again at nearby
// temperatures (the loss passes): the figures of ENTRY_LOSS, the row of a
// rising table looked for from the one read last.
class EntryLossAtTemperature {
 public:
  EntryLossAtTemperature(const TransientRun& run, int j, double scaled, double baseCurrent,
                         const std::vector<ResistanceRow>* risingTable);
  EntryLoss operator()(double theta);

 private:
  const TransientRun& run_;
  int j_;
  double scaled_;
  double baseCurrent_;
  const std::vector<ResistanceRow>* rows_;  // null: as ENTRY_LOSS
  int conductors_ = 0;
  size_t row_ = 1;
};

}  // namespace engines::lornw
