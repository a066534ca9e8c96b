#include "engines/lornw/step_losses.h"

#include <algorithm>

namespace engines::lornw {

namespace {

void TakeRow(const ResistanceRow& row, EntryLoss& loss) {
  loss.resistance = row.resistance;
  loss.lambda1 = row.lambda1;
  loss.lambda2 = row.lambda2;
}

void TakeBase(const CableBaseRecord& base, EntryLoss& loss) {
  loss.resistance = base.resistance;
  loss.lambda1 = base.lambda1;
  loss.lambda2 = base.lambda2;
}

}  // namespace

void CONDUCTOR_PROPERTIES(const TransientRun& run, int j, double theta, EntryLoss& loss) {
  const CableBaseRecord& base = run.BaseCable(j);
  const size_t at = static_cast<size_t>(j - 1);
  if (run.RESISTANCE_ROWS < 1 || at >= run.RESISTANCE_TABLE.size()) return TakeBase(base, loss);
  const std::vector<ResistanceRow>& rows = run.RESISTANCE_TABLE[at];
  if (run.RESISTANCE_ROWS == 1 || theta <= rows.front().temperature) return TakeRow(rows.front(), loss);
  if (theta >= rows.back().temperature) {
    if (run.CASE.FIXED_CABLES_PRESENT && run.CASE.REPORTING_PASS) return TakeBase(base, loss);
    return TakeRow(rows.front(), loss);
  }
  size_t r = rows.size() - 1;
  while (r > 0 && rows[r - 1].temperature > theta) --r;
  const ResistanceRow& lo = rows[r - 1];
  const ResistanceRow& hi = rows[r];
  const double f = (theta - lo.temperature) / (hi.temperature - lo.temperature);
  loss.resistance = lo.resistance + f * (hi.resistance - lo.resistance);
  loss.lambda1 = lo.lambda1 + f * (hi.lambda1 - lo.lambda1);
  loss.lambda2 = lo.lambda2 + f * (hi.lambda2 - lo.lambda2);
}

EntryLoss ENTRY_LOSS(const TransientRun& run, int j, double scaled, double baseCurrent, double theta) {
  EntryLoss loss;
  if (j == run.CASE.HeatSourceEntry()) {
    const HeatSourceRecord& source = run.CASE.HEAT_SOURCE;
    if (source.kind == 1)
      loss.conductor = source.resistance > 0.0
                           ? std::max(0.0, (source.value * scaled - run.THETA_AMB_BASE) / source.resistance)
                           : 0.0;
    else
      loss.conductor = source.value * scaled;
    loss.total = loss.conductor;
    return loss;
  }
  CONDUCTOR_PROPERTIES(run, j, theta, loss);
  const double current = scaled * baseCurrent;
  loss.conductor = run.BaseCable(j).conductors * loss.resistance * current * current;
  loss.total = loss.conductor * (1.0 + loss.lambda1 + loss.lambda2);
  return loss;
}

}  // namespace engines::lornw
