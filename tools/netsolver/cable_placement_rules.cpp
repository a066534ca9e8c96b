#include "cable_placement_rules.h"

namespace netsolver {

QStringList PlaceCablesInDucts(int rows, int columns, const QList<bool>& secondary, bool upperDuctsForSecondary) {
  QStringList ducts;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) ducts << QStringLiteral("%1,%2").arg(r).arg(c);
  if (ducts.size() < secondary.size()) return {};
  QStringList placed;
  if (!upperDuctsForSecondary) {
    for (qsizetype i = 0; i < secondary.size(); ++i) placed << ducts.at(i);
    return placed;
  }
  // Secondary cables from the first duct on, primary ones from the lowest
  // row up: with no more cables than ducts the two never meet.
  qsizetype upper = 0;
  qsizetype lower = 0;
  for (const bool low : secondary) {
    if (low) {
      placed << ducts.at(upper++);
    } else {
      const qsizetype row = rows - lower / columns;
      placed << QStringLiteral("%1,%2").arg(row).arg(lower % columns + 1);
      ++lower;
    }
  }
  return placed;
}

}  // namespace netsolver
