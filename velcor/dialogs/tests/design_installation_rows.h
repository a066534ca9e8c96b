#pragma once
// Cable tables for the specific data tests: rows of one design laid out flat
// or in a triangle, closed by the end row.

#include <QList>
#include <QVariantList>

#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"

namespace velcor::dialogs::testing {

inline QVariantList Table(const QList<QVariantList>& rows) {
  QVariantList table;
  for (const QVariantList& row : rows) table += row;
  QVariantList end(kCableFieldCount);
  end[0] = 0;
  return table + end;
}

// Three cables of design `id` in circuit `circuit`, in a triangle.
inline QList<QVariantList> Triangle(const QString& id, int circuit = 1, double x = 0.0) {
  using execution::testing::CableRow;
  return {CableRow(circuit, "A", id, x, 1.0, 100), CableRow(circuit, "B", id, x + 0.1, 1.1, 100),
          CableRow(circuit, "C", id, x - 0.1, 1.1, 100)};
}

// Three cables of design `id` in circuit `circuit`, side by side.
inline QList<QVariantList> Flat(const QString& id, const char* layout = "s", int circuit = 1) {
  using execution::testing::CableRow;
  return {CableRow(circuit, "A", id, -0.2, 1.0, 100, -1, 1, layout),
          CableRow(circuit, "B", id, 0.0, 1.0, 100, -1, 1, layout),
          CableRow(circuit, "C", id, 0.2, 1.0, 100, -1, 1, layout)};
}

}  // namespace velcor::dialogs::testing
