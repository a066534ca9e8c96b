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

// Between rows r - 1 and r of a table, or along their line beyond the last row.
void ReadBetweenRows(const std::vector<ResistanceRow>& rows, size_t r, double theta, EntryLoss& loss) {
  const ResistanceRow& lo = rows[r - 1];
  const ResistanceRow& hi = rows[r];
  if (hi.temperature <= lo.temperature) return TakeRow(hi, loss);
  const double f = (theta - lo.temperature) / (hi.temperature - lo.temperature);
  // Extended far enough, a falling factor would turn negative.
  loss.resistance = std::max(0.0, lo.resistance + f * (hi.resistance - lo.resistance));
  loss.lambda1 = std::max(0.0, lo.lambda1 + f * (hi.lambda1 - lo.lambda1));
  loss.lambda2 = std::max(0.0, lo.lambda2 + f * (hi.lambda2 - lo.lambda2));
}

void AddConductorLoss(int conductors, double current, EntryLoss& loss) {
  loss.conductor = conductors * loss.resistance * current * current;
  loss.total = loss.conductor * (1.0 + loss.lambda1 + loss.lambda2);
}

}  // namespace

void CONDUCTOR_PROPERTIES(const TransientRun& run, int j, double theta, EntryLoss& loss) {
  const CableBaseRecord& base = run.BaseCable(j);
  const size_t at = static_cast<size_t>(j - 1);
  if (run.RESISTANCE_ROWS < 1 || at >= run.RESISTANCE_TABLE.size()) return TakeBase(base, loss);
  const std::vector<ResistanceRow>& rows = run.RESISTANCE_TABLE[at];
  if (run.RESISTANCE_ROWS == 1 || theta <= rows.front().temperature) return TakeRow(rows.front(), loss);
  // Above the last row the last two rows' slope continues, so that a loss
  // rises smoothly with its temperature and the loss passes can settle on it.
  size_t r = rows.size() - 1;
  while (r > 1 && rows[r - 1].temperature > theta) --r;
  ReadBetweenRows(rows, r, theta, loss);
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
  AddConductorLoss(run.BaseCable(j).conductors, scaled * baseCurrent, loss);
  return loss;
}

const std::vector<ResistanceRow>* RisingTable(const TransientRun& run, int j) {
  const size_t at = static_cast<size_t>(j - 1);
  if (j == run.CASE.HeatSourceEntry() || run.RESISTANCE_ROWS < 2 || at >= run.RESISTANCE_TABLE.size()) return nullptr;
  const std::vector<ResistanceRow>& rows = run.RESISTANCE_TABLE[at];
  for (size_t r = 1; r < rows.size(); ++r)
    if (rows[r].temperature < rows[r - 1].temperature) return nullptr;
  return &rows;
}

EntryLossAtTemperature::EntryLossAtTemperature(const TransientRun& run, int j, double scaled, double baseCurrent,
                                               const std::vector<ResistanceRow>* risingTable)
    : run_(run), j_(j), scaled_(scaled), baseCurrent_(baseCurrent), rows_(risingTable) {
  if (rows_) conductors_ = run.BaseCable(j).conductors;
}

EntryLoss EntryLossAtTemperature::operator()(double theta) {
  if (!rows_) return ENTRY_LOSS(run_, j_, scaled_, baseCurrent_, theta);
  const std::vector<ResistanceRow>& rows = *rows_;
  EntryLoss loss;
  if (theta <= rows.front().temperature) {
    TakeRow(rows.front(), loss);
  } else {
    // The row pair that encloses theta, the last pair above the table.
    size_t r = row_;
    while (r + 1 < rows.size() && rows[r].temperature <= theta) ++r;
    while (r > 1 && rows[r - 1].temperature > theta) --r;
    row_ = r;
    ReadBetweenRows(rows, r, theta, loss);
  }
  AddConductorLoss(conductors_, scaled_ * baseCurrent_, loss);
  return loss;
}

}  // namespace engines::lornw
