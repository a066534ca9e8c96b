/*
 * Fills, numbers, deselects and clears rows in a flat cable table, where row r starts at value r *
 * kCableFieldCount. The used part runs up to the first row whose circuit is 0, and the functions
 * here find its end through FirstFreeRow. Both adding functions start there, continue the circuit
 * numbering and then put a new end mark behind their last row.
 */
#include "velcor/dialogs/new_cable_rows.h"

#include <QtCore/QStringList>

#include "velcor/core/record_layout.h"

namespace velcor::dialogs {
namespace {

// Integer division drops an incomplete last row, and the cap keeps a longer table from being used
// past kMaxCables.
int RowCount(const QVariantList& table) {
  return std::min<int>(kMaxCables, static_cast<int>(table.size()) / kCableFieldCount);
}

int CircuitOfRow(const QVariantList& table, int row) {
  return Read(table, cable::At(row * kCableFieldCount, cable::Circuit));
}

void WriteNewRow(QVariantList& table, int row, int circuit, const QString& phase, const QString& layout,
                 const NewCableValues& values) {
  const int o = row * kCableFieldCount;
  const QString empty;
  Write(table, cable::At(o, cable::Circuit), circuit);
  Write(table, cable::At(o, cable::PhaseId), phase);
  Write(table, cable::At(o, cable::IdCab), QStringLiteral("<none>"));
  Write(table, cable::At(o, cable::XL), 0.0);
  Write(table, cable::At(o, cable::YL), 0.0);
  Write(table, cable::At(o, cable::AmpTemp), values.ampTemp);
  Write(table, cable::At(o, cable::RefFrac), -1.0);
  Write(table, cable::At(o, cable::LoadFactor), values.loadFactor);
  Write(table, cable::At(o, cable::Layout), layout);
  // New rows start out selected, so calling DeselectCables before adding leaves just the new ones
  // selected.
  Write(table, cable::At(o, cable::Selected), 1);
  Write(table, cable::At(o, cable::DuctNo), -1);
  Write(table, cable::At(o, cable::CablesPerPhase), 1);
  Write(table, cable::At(o, cable::PhasePositions), empty);
  Write(table, cable::At(o, cable::Beacon), 0);
  Write(table, cable::At(o, cable::LoadAssignment), EmptyLoadAssignment());
  Write(table, cable::At(o, cable::SymbolRect), QVariantList{0, 0, 0, 0});
  Write(table, cable::At(o, cable::Results), QVariantList{0.0});
  Write(table, cable::At(o, cable::FeederId), empty);
  Write(table, cable::At(o, cable::Positions), QStringLiteral("All"));
  Write(table, cable::At(o, cable::LayerIndex), -1);
  Write(table, cable::At(o, cable::XTrefoilCentre), 0.0);
  Write(table, cable::At(o, cable::YTrefoilCentre), 0.0);
  Write(table, cable::At(o, cable::Label), DefaultCableLabel());
}

// Rows behind the old end may still hold circuits from earlier use. Without this 0 they would
// count as cables again once the row before them is filled. Nothing is written when the last row
// of the table is in use, as there is no row to mark.
void EndTableAfter(QVariantList& table, int lastRow) {
  if (lastRow + 1 < RowCount(table)) Write(table, cable::At((lastRow + 1) * kCableFieldCount, cable::Circuit), 0);
}

}  // namespace

int FirstFreeRow(const QVariantList& table) {
  const int rows = RowCount(table);
  for (int row = 0; row < rows; ++row)
    if (CircuitOfRow(table, row) == 0) return row;
  return -1;
}

// Counts on from the last used row, not from the highest number: circuits 1, 1, 1, 2 give 3, while
// 1, 5, 2 also give 3. In a full table the last row is the one read.
int NextCircuitNumber(const QVariantList& table) {
  const int free = FirstFreeRow(table);
  const int last = free < 0 ? RowCount(table) - 1 : free - 1;
  return last < 0 ? 1 : CircuitOfRow(table, last) + 1;
}

int AddThreeCableCircuits(QVariantList& table, int n, bool oneCircuit, const QString& layout,
                          const NewCableValues& values) {
  int row = FirstFreeRow(table);
  if (row < 0 || n <= 0) return 0;
  int circuit = NextCircuitNumber(table);
  const QStringList phases{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
  int written = 0;
  // The limit is tested row by row, so a set can be cut short: with one free row left and n = 1,
  // just phase A is written and the result is 1.
  for (int i = 0; i < 3 * n && row < RowCount(table); ++i, ++row, ++written) {
    WriteNewRow(table, row, circuit, phases.at(i % 3), layout, values);
    // The number moves on after phase C. On an empty table n = 2 gives A1 B1 C1 A2 B2 C2, or
    // circuit 1 throughout with `oneCircuit`.
    if (i % 3 == 2 && !oneCircuit) ++circuit;
  }
  EndTableAfter(table, row - 1);
  return written;
}

int AddCableRows(QVariantList& table, int n, bool oneCircuit, const QString& layout, const NewCableValues& values) {
  int row = FirstFreeRow(table);
  if (row < 0 || n <= 0) return 0;
  int circuit = NextCircuitNumber(table);
  // The layout code alone decides the phase text: "t" and "s" rows carry one phase, and any other
  // code gets all three in a single row.
  const bool onePhase = layout == QStringLiteral("t") || layout == QStringLiteral("s");
  const QString phase = onePhase ? QStringLiteral("A") : QStringLiteral("ABC");
  int written = 0;
  for (; written < n && row < RowCount(table); ++row, ++written) {
    WriteNewRow(table, row, circuit, phase, layout, values);
    if (!oneCircuit) ++circuit;
  }
  EndTableAfter(table, row - 1);
  return written;
}

void DeselectCables(QVariantList& table) {
  const int free = FirstFreeRow(table);
  const int used = free < 0 ? RowCount(table) : free;
  for (int row = 0; row < used; ++row) Write(table, cable::At(row * kCableFieldCount, cable::Selected), 0);
}

void ClearCableTable(QVariantList& table) {
  // A 0 in the first row already means an empty table, so whatever lies behind it is left as it
  // is.
  if (RowCount(table) == 0 || CircuitOfRow(table, 0) == 0) return;
  // Clearing every row, not just the first, keeps old circuits from reappearing when new rows are
  // written at the top.
  for (int row = 0; row < RowCount(table); ++row) Write(table, cable::At(row * kCableFieldCount, cable::Circuit), 0);
}

}  // namespace velcor::dialogs
