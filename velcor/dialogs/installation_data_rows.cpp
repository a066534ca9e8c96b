#include "velcor/dialogs/installation_data_rows.h"

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"

namespace velcor::dialogs {
namespace {

int CircuitAt(const QVariantList& table, int row) {
  return core::ItemAsInteger(table.at(row * kCableFieldCount + cable::Circuit));
}

}  // namespace

void ApplyCircuitChange(QVariantList& table, int count, const CircuitChange& change) {
  for (int row = 0; row < count; ++row) {
    const int offset = row * kCableFieldCount;
    if (core::ItemAsInteger(table.at(offset + cable::Selected)) != 1) continue;
    if (change.circuit) table[offset + cable::Circuit] = *change.circuit;
    if (change.phase) table[offset + cable::PhaseId] = *change.phase;
    if (change.feederId) table[offset + cable::FeederId] = *change.feederId;
  }
  if (!change.circuit) return;
  QList<int> reference;
  for (int row = 0; row < count; ++row)
    if (core::ItemAsFloat(table.at(row * kCableFieldCount + cable::RefFrac)) == 1.0) reference.append(CircuitAt(table, row));
  if (reference.isEmpty()) return;
  const int kept = reference.first();
  const bool several = reference.count(kept) != reference.size();
  for (int row = 0; row < count; ++row) {
    const int circuit = CircuitAt(table, row);
    if (several && circuit != kept && reference.contains(circuit))
      table[row * kCableFieldCount + cable::RefFrac] = -1.0;
    else if (!several && circuit == kept)
      table[row * kCableFieldCount + cable::RefFrac] = 1.0;
  }
}

bool SwapAdjacentCircuits(QVariantList& table, int count, int lower) {
  QList<int> lowerRows, upperRows;
  for (int row = 0; row < count; ++row) {
    const int circuit = CircuitAt(table, row);
    if (circuit == lower) lowerRows.append(row);
    if (circuit == lower + 1) upperRows.append(row);
  }
  if (lowerRows.isEmpty() || upperRows.isEmpty()) return false;
  const int first = lowerRows.first();
  const QList<int> run = lowerRows + upperRows;
  for (int i = 0; i < run.size(); ++i)
    if (run.at(i) != first + i) return false;
  QList<QVariantList> moved;
  for (const QList<int>* rows : {&upperRows, &lowerRows})
    for (const int row : *rows) moved.append(table.mid(row * kCableFieldCount, kCableFieldCount));
  for (int i = 0; i < moved.size(); ++i) {
    QVariantList cableRow = moved.at(i);
    cableRow[cable::Circuit] = i < upperRows.size() ? lower : lower + 1;
    for (int field = 0; field < kCableFieldCount; ++field) table[(first + i) * kCableFieldCount + field] = cableRow.at(field);
  }
  return true;
}

}  // namespace velcor::dialogs
