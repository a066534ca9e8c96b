/*
 * Checks three operations on the flat cable table: sorting by circuit and phase, closing gaps in
 * the circuit numbers, and listing rows by position. TableOf lays short cable descriptions out as
 * full rows, the operation gets that table with its row count, and the outcome is compared as
 * field offsets, field by field or as circuit-and-phase text. Sorting and renumbering change the
 * table in place; the position order leaves it alone and returns offsets into it.
 */
#include <gtest/gtest.h>

#include "velcor/core/record_layout.h"
#include "velcor/execwindow/cable_ordering.h"

namespace velcor::execwindow {
namespace {

struct OrderedCable {
  int circuit;
  QString phase;
  double x = 0.0;
  double y = 1.0;
};

// A table of the given cables; field 16 carries the row number so a test sees
// whether the results stayed on their row.
QVariantList TableOf(const QList<OrderedCable>& rows) {
  QVariantList cables;
  for (int i = 0; i < rows.size(); ++i) {
    QVariantList fields(kCableFieldCount);
    fields[cable::Circuit] = rows[i].circuit;
    fields[cable::PhaseId] = rows[i].phase;
    fields[cable::IdCab] = QStringLiteral("C%1").arg(i);
    fields[cable::XL] = rows[i].x;
    fields[cable::YL] = rows[i].y;
    fields[cable::Results] = QVariantList{i};
    // Adding one list to another appends its elements, so the table stays flat and row i starts at
    // i * kCableFieldCount.
    cables += fields;
  }
  return cables;
}

QString CircuitsAndPhases(const QVariantList& cables, int n) {
  QStringList out;
  for (int row = 0; row < n; ++row) {
    const int o = row * kCableFieldCount;
    out << QString::number(Read(cables, cable::At(o, cable::Circuit))) + Read(cables, cable::At(o, cable::PhaseId));
  }
  return out.join(' ');
}

// Circuits come out ascending, and the phases of one circuit are dealt in turn, not grouped: two
// each of A, B and C give A B C A B C.
TEST(CableOrdering, SortByCircuitDealsThePhasesOfEachCircuit) {
  const struct {
    QList<OrderedCable> rows;
    QString expected;
  } cases[] = {
      {{{3, "A"}, {1, "A"}, {2, "A"}, {1, "B"}}, "1A 1B 2A 3A"},
      {{{1, "A"}, {1, "A"}, {1, "B"}, {1, "B"}, {1, "C"}, {1, "C"}}, "1A 1B 1C 1A 1B 1C"},
      // A phase the circuit lacks leaves the row where it is.
      {{{2, "B"}, {2, "B"}, {1, "C"}}, "1C 2B 2B"},
      {{{4, "A"}}, "4A"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    QVariantList cables = TableOf(c.rows);
    SortCableTableByCircuit(cables, static_cast<int>(c.rows.size()));
    EXPECT_EQ(CircuitsAndPhases(cables, static_cast<int>(c.rows.size())), c.expected);
  }
}

TEST(CableOrdering, ResultsStayOnTheirRowWhileTheCableMoves) {
  QVariantList cables = TableOf({{3, "A"}, {1, "A"}, {2, "A"}, {1, "B"}});
  SortCableTableByCircuit(cables, 4);
  // C1 and C3 are phases A and B of circuit 1, C2 is circuit 2, and C0, circuit 3, moves from
  // first to last.
  const QStringList ids = {"C1", "C3", "C2", "C0"};
  for (int row = 0; row < 4; ++row) {
    const int o = row * kCableFieldCount;
    EXPECT_EQ(Read(cables, cable::At(o, cable::IdCab)), ids[row]);
    EXPECT_EQ(Read(cables, cable::At(o, cable::Results)), QVariantList{row});
  }
}

// Gaps close without moving rows, and numbering starts at 1 even if the first circuit is 2: 2, 4,
// 4 becomes 1, 2, 2.
TEST(CableOrdering, RenumberGivesConsecutiveCircuits) {
  const struct {
    QList<int> before;
    QString expected;
  } cases[] = {
      {{1, 1, 3, 3, 7}, "1A 1A 2A 2A 3A"},
      {{5}, "1A"},
      {{2, 4, 4}, "1A 2A 2A"},
  };
  for (const auto& c : cases) {
    QList<OrderedCable> rows;
    for (const int circuit : c.before) rows.append({circuit, "A"});
    QVariantList cables = TableOf(rows);
    RenumberCableCircuits(cables, static_cast<int>(rows.size()));
    EXPECT_EQ(CircuitsAndPhases(cables, static_cast<int>(rows.size())), c.expected);
  }
  QVariantList empty;
  RenumberCableCircuits(empty, 0);
  EXPECT_TRUE(empty.isEmpty());
}

TEST(CableOrdering, PositionOrderRunsByDepthThenXAndCountsDepths) {
  // Rows 2 and 1 share depth 1.0 and go by x, -0.3 before 0.3; row 0 at 1.2 follows as the second
  // depth.
  const QVariantList cables = TableOf({{1, "A", 0.0, 1.2}, {1, "B", 0.3, 1.0}, {1, "C", -0.3, 1.0}});
  const CablePositionOrder order = CablePositionOrderOf(cables, 3);
  EXPECT_EQ(order.Offsets, (QVariantList{2 * kCableFieldCount, kCableFieldCount, 0}));
  EXPECT_EQ(order.DepthCount, 2);
  // The table itself is not reordered.
  EXPECT_EQ(CircuitsAndPhases(cables, 3), "1A 1B 1C");
}

TEST(CableOrdering, DepthsEqualInSinglePrecisionCountOnce) {
  // The 1e-12 is lost when the depth is rounded to float, so both cables share one depth and x
  // puts row 1 first.
  const QVariantList cables = TableOf({{1, "A", 0.5, 1.0 + 1e-12}, {1, "B", 0.1, 1.0}});
  const CablePositionOrder order = CablePositionOrderOf(cables, 2);
  EXPECT_EQ(order.DepthCount, 1);
  EXPECT_EQ(order.Offsets, (QVariantList{kCableFieldCount, 0}));
}

TEST(CableOrdering, EmptyTableGivesNoOrder) {
  const CablePositionOrder order = CablePositionOrderOf({}, 0);
  EXPECT_TRUE(order.Offsets.isEmpty());
  EXPECT_EQ(order.DepthCount, 0);
}

}  // namespace
}  // namespace velcor::execwindow
