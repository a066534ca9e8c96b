#pragma once
// Appending new cables to a working cable table (45 rows of 27 fields, a
// circuit of 0 ends it): rows start at the first free row with the next
// circuit number and never go past row 45 or over a used row.

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace velcor::dialogs {

// The values a new row starts with besides its circuit, phase and layout.
struct NewCableValues {
  double ampTemp = 90.0;  // conductor temperature, or current in temperature mode
  double loadFactor = 1.0;
};

// The first row (0-based) whose circuit is 0; -1 when all 45 are used.
int FirstFreeRow(const QVariantList& table);
// The circuit of the last used row + 1; 1 for an empty table.
int NextCircuitNumber(const QVariantList& table);

// n sets of three rows, phases A, B, C; each set its own circuit unless
// `oneCircuit` (several cables per phase): then all sets share one.
// Gives the number of rows written.
int AddThreeCableCircuits(QVariantList& table, int n, bool oneCircuit, const QString& layout,
                          const NewCableValues& values);
// n rows of one circuit each, or of one shared circuit when `oneCircuit`;
// phase "A" for trefoil and one-core rows, "ABC" for pipe-type and three-core.
int AddCableRows(QVariantList& table, int n, bool oneCircuit, const QString& layout, const NewCableValues& values);

// Field 9 (selected) cleared in every used row.
void DeselectCables(QVariantList& table);
// Every row's circuit set to 0, when the table holds any cable.
void ClearCableTable(QVariantList& table);

}  // namespace velcor::dialogs
