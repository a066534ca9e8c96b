/*
 * Orders the rows of a cable table, a flat list with kCableFieldCount values for each row. Sorting
 * brings the rows of a circuit together with their phases in turn; renumbering treats neighbouring
 * equal circuits as one and so relies on that grouping. Both change the table in place, while the
 * position order leaves it alone and returns row offsets.
 */
#include "velcor/execwindow/cable_ordering.h"

#include <algorithm>

#include "velcor/core/record_layout.h"

namespace velcor::execwindow {

namespace {

int CircuitOfRow(const QVariantList& cables, int row) {
  return Read(cables, cable::At(row * kCableFieldCount, cable::Circuit));
}

QString PhaseOfRow(const QVariantList& cables, int row) {
  return Read(cables, cable::At(row * kCableFieldCount, cable::PhaseId));
}

// Two cables change rows; the results stay with the row positions.
void ExchangeRows(QVariantList& cables, int a, int b) {
  for (int field = 0; field < kCableFieldCount; ++field) {
    if (field == cable::Results) continue;
    cables.swapItemsAt(a * kCableFieldCount + field, b * kCableFieldCount + field);
  }
}

// A table shorter than its count holds only its whole rows.
int RowsHeld(const QVariantList& cables, int count) {
  return std::clamp(count, 0, static_cast<int>(cables.size()) / kCableFieldCount);
}

QString ExpectedPhase(int place) {
  // The place has to be 1, 2 or 3; the caller starts again after 3.
  static const char* const kPhases[] = {"A", "B", "C"};
  return QString::fromLatin1(kPhases[place - 1]);
}

}  // namespace

void SortCableTableByCircuit(QVariantList& cables, int count) {
  const int n = RowsHeld(cables, count);
  // Selection sort: a row moves only for a strictly smaller circuit.
  for (int c = 0; c + 1 < n; ++c) {
    int minimum = CircuitOfRow(cables, c);
    int minimumRow = -1;
    for (int h = c + 1; h < n; ++h) {
      const int circuit = CircuitOfRow(cables, h);
      if (circuit < minimum) {
        minimum = circuit;
        minimumRow = h;
      }
    }
    if (minimumRow >= 0) ExchangeRows(cables, c, minimumRow);
  }
  // Phases of each circuit in turn A, B, C, A, B, C ...
  int place = 0;
  for (int i = 0; i < n; ++i) {
    const int circuit = CircuitOfRow(cables, i);
    place = (i == 0 || circuit != CircuitOfRow(cables, i - 1)) ? 1 : place + 1;
    const QString expected = ExpectedPhase(place);
    if (PhaseOfRow(cables, i) != expected) {
      // Phases C, A, B of one circuit become A, C, B at the first row and A, B, C at the second.
      // Without a matching later row the cable stays where it is.
      for (int j = i + 1; j < n; ++j) {
        if (CircuitOfRow(cables, j) == circuit && PhaseOfRow(cables, j) == expected) {
          ExchangeRows(cables, i, j);
          break;
        }
      }
    }
    if (place == 3) place = 0;
  }
}

void RenumberCableCircuits(QVariantList& cables, int count) {
  const int n = RowsHeld(cables, count);
  if (n == 0) return;
  // Holds the old number, since the rows passed are already overwritten: circuits 2, 2, 5 become
  // 1, 1, 2.
  int previous = CircuitOfRow(cables, 0);
  int number = 1;
  for (int row = 0; row < n; ++row) {
    const auto field = cable::At(row * kCableFieldCount, cable::Circuit);
    const int circuit = Read(cables, field);
    if (circuit != previous) {
      previous = circuit;
      ++number;
      Write(cables, field, number);
    } else if (number < circuit) {
      Write(cables, field, number);
    }
  }
}

CablePositionOrder CablePositionOrderOf(const QVariantList& cables, int count) {
  const int n = RowsHeld(cables, count);
  QList<int> offsets;
  for (int row = 0; row < n; ++row) offsets << row * kCableFieldCount;
  const auto depth = [&](int offset) { return static_cast<float>(Read(cables, cable::At(offset, cable::YL))); };
  const auto across = [&](int offset) { return static_cast<float>(Read(cables, cable::At(offset, cable::XL))); };
  // Selection sort from the end: the deepest, then rightmost, cable goes last.
  int selected = 0;
  for (int q = n - 1; q >= 0; --q) {
    float maxDepth = -999.0f;
    float maxAcross = -999.0f;
    for (int p = 0; p <= q; ++p) {
      const float y = depth(offsets[p]);
      const float x = across(offsets[p]);
      // Rows with depth and across 20/30, 20/10 and 10/5 end up in reverse order: the first goes
      // last because it lies further right than the second at the same depth.
      if (y > maxDepth || (y == maxDepth && x > maxAcross)) {
        maxDepth = y;
        maxAcross = x;
        selected = p;
      }
    }
    if (selected < q) offsets.swapItemsAt(selected, q);
  }
  CablePositionOrder order;
  float lastDepth = -999.0f;
  for (const int offset : offsets) {
    order.Offsets << offset;
    // Depths now rise, so each increase is a new level: 10, 20, 20 count as two.
    if (depth(offset) > lastDepth) {
      ++order.DepthCount;
      lastDepth = depth(offset);
    }
  }
  return order;
}

}  // namespace velcor::execwindow
