// The arithmetic of placing library cables: grid, trefoil ducts, cables in
// air, duct fill and change detection.
#include <gtest/gtest.h>

#include "velcor/dialogs/cable_placement_rules.h"
#include "velcor/dialogs/tests/installation_data_fixture.h"

namespace velcor::dialogs {
namespace {



// A position in metres, the unit in which the cable table stores XL and YL.
struct Point {
  double x, y;
};

// The table is one flat list with kCableFieldCount entries for each cable, so field f of row r
// sits at r * kCableFieldCount + f. `count` must not exceed the rows in the table, because
// QList::at() does not accept an index past the end.
std::vector<Point> Positions(const QVariantList& table, int count) {
  std::vector<Point> points;
  for (int row = 0; row < count; ++row)
    points.push_back({table.at(row * kCableFieldCount + cable::XL).toDouble(),
                      table.at(row * kCableFieldCount + cable::YL).toDouble()});
  return points;
}

// Placement functions take the index of a row's first field, not the row number. The offsets cover
// the first `count` rows only, so a test can place fewer cables than the table holds.
QList<int> Offsets(int count) {
  QList<int> offsets;
  for (int row = 0; row < count; ++row) offsets.append(row * kCableFieldCount);
  return offsets;
}

// Checks only as many rows as `expected` has; later rows of the table are not looked at.
void ExpectPositions(const QVariantList& table, const std::vector<Point>& expected) {
  const std::vector<Point> actual = Positions(table, static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "row " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "row " << i;
  }
}

// Six cables of six circuits, so no phase exchange takes place.
std::vector<testing::CableRow> SixCircuits(double y = 5.0) {
  std::vector<testing::CableRow> rows;
  // Every cable starts at x = 9, away from all the grid positions below, so a cable that was not
  // moved can be told apart from one that was.
  for (int c = 1; c <= 6; ++c) rows.push_back({.circuit = c, .x = 9.0, .y = y});
  return rows;
}

TEST(PlacementGrid, FillsAlongTheRowsThenDownTheColumnsWhenRowsOutnumberColumns) {
  QVariantList table = testing::CableTable(SixCircuits());
  // Two rows of three: the first three cables share y = 1, and the fourth starts the second row at
  // x = 0, y = 1 + 0.2 = 1.2.
  PlaceOnGrid(table, Offsets(6), {.left = 0, .top = 1, .horizontal = 0.3, .vertical = 0.2, .rows = 2, .columns = 3});
  ExpectPositions(table, {{0, 1}, {0.3, 1}, {0.6, 1}, {0, 1.2}, {0.3, 1.2}, {0.6, 1.2}});

  table = testing::CableTable(SixCircuits());
  // With three rows and two columns the order turns: the first three cables go down at x = 0 to y
  // = 1.4, and the fourth starts the second column at x = 0.3, back at y = 1.
  PlaceOnGrid(table, Offsets(4), {.left = 0, .top = 1, .horizontal = 0.3, .vertical = 0.2, .rows = 3, .columns = 2});
  ExpectPositions(table, {{0, 1}, {0, 1.2}, {0, 1.4}, {0.3, 1}});
}

// The three slots are at x = 0, 0.3 and 0.6. Phase A goes to the middle slot and B to the left
// one, so the row reads B, A, C from left to right although the table order stays A, B, C.
TEST(PlacementGrid, AFlatThreePhaseCircuitEndsBAC) {
  QVariantList table = testing::CableTable({{.phase = "A"}, {.phase = "B"}, {.phase = "C"}});
  PlaceOnGrid(table, Offsets(3), {.left = 0, .top = 1, .horizontal = 0.3, .vertical = 0, .rows = 1, .columns = 3});
  ExpectPositions(table, {{0.3, 1}, {0, 1}, {0.6, 1}});
}

// The first grid row works out at y = 0, and its cables keep both coordinates, x as well as y. The
// second row at y = 0.2 is written as usual, so a skipped row does not shift the cables after it.
TEST(PlacementGrid, AGridRowAtDepthZeroKeepsItsCables) {
  QVariantList table = testing::CableTable(SixCircuits());
  PlaceOnGrid(table, Offsets(6), {.left = 0, .top = 0, .horizontal = 0.3, .vertical = 0.2, .rows = 2, .columns = 3});
  ExpectPositions(table, {{9, 5}, {9, 5}, {9, 5}, {0, 0.2}, {0.3, 0.2}, {0.6, 0.2}});
}

// With writeY off the stored y = 5 survives, and the zero top does not make the row be skipped.
// Both cables get x = 2, because the horizontal step is 0.
TEST(PlacementGrid, SelectionByXWritesOnlyXFromTheTopLeftX) {
  QVariantList table = testing::CableTable(SixCircuits());
  PlaceOnGrid(table, Offsets(2), {.left = 2, .top = 0, .horizontal = 0, .vertical = 0, .rows = 1, .columns = 1,
                                  .writeX = true, .writeY = false});
  ExpectPositions(table, {{2, 5}, {2, 5}});
}

TEST(PlacementGrid, ImperialEntriesAreStoredInMetres) {
  QVariantList table = testing::CableTable(SixCircuits());
  // Left and top are both multiplied by toMetres: 1 x 0.3048 = 0.3048.
  PlaceOnGrid(table, Offsets(1), {.left = 1, .top = 1, .toMetres = 0.3048});
  ExpectPositions(table, {{0.3048, 0.3048}});
}

// Nine cables over four give 2.25, which becomes 3, so that no cable is left without a slot; an
// exact division such as 9 / 3 is not raised.
TEST(PlacementGrid, TheOtherCountIsTheCountDividedRoundedUp) {
  EXPECT_EQ(GridCountFor(9, 4), 3);
  EXPECT_EQ(GridCountFor(9, 3), 3);
  EXPECT_EQ(GridCountFor(6, 4), 2);
  EXPECT_EQ(GridCountFor(6, 6), 1);
}

TEST(PlacementTrefoil, TouchingDuctsLieAroundTheCentre) {
  // Starts as true so that the expected false must have been written by the call. The distance of
  // 0.0 makes the duct diameter, 0.2, the size.
  bool cleared = true;
  const double size = TrefoilDuctSize(0.2, 0.0, cleared);
  EXPECT_FALSE(cleared);
  const struct {
    const char* phase;
    double x, y;
  } cases[] = {{"A", -0.1, 1.0577}, {"B", 0.1, 1.0577}, {"C", 0.0, 0.8834}};
  for (const auto& c : cases) {
    double x = 0, y = 0;
    TrefoilDuctPosition(c.phase, 0, 1, size, x, y);
    EXPECT_NEAR(x, c.x, 5e-5) << c.phase;
    EXPECT_NEAR(y, c.y, 5e-5) << c.phase;
  }
}

// A distance of 0.20005 differs from the diameter by 0.00005: the size returned is the diameter
// itself, and `cleared` reports that the entered distance was dropped. At 0.3 the distance is used
// as it is and `cleared` goes back to false.
TEST(PlacementTrefoil, ADistanceWithinATenThousandthOfTheDiameterMeansTouching) {
  bool cleared = false;
  EXPECT_DOUBLE_EQ(TrefoilDuctSize(0.2, 0.20005, cleared), 0.2);
  EXPECT_TRUE(cleared);
  EXPECT_DOUBLE_EQ(TrefoilDuctSize(0.2, 0.3, cleared), 0.3);
  EXPECT_FALSE(cleared);
}

// The spacing is the 0.1 diameter times a factor chosen from the code, the touching flag and the
// layout. Code 1 gives 0.2 apart and 0.1 touching; code 48 gives 0.25 with layout "3" but 0.2 with
// "s".
TEST(PlacementInAir, SpacingByArrangement) {
  const struct {
    int code;
    bool touching;
    const char* layout;
    double factor;
  } cases[] = {{1, false, "s", 2.0}, {1, true, "s", 1.0}, {2, false, "s", 1.0}, {6, false, "s", 2.0},
               {48, false, "3", 2.5}, {52, false, "3", 2.5}, {48, false, "s", 2.0}, {81, false, "t", 2.0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(InAirSpacing(c.code, 0.1, c.touching, c.layout), 0.1 * c.factor) << c.code << c.layout;
}

TEST(PlacementInAir, TopLeftXCentresAnOddRowAndLeavesAnEvenOne) {
  double x = 0;
  ASSERT_TRUE(InAirTopLeftX(1, 0.0, 0.2, 3, x));
  EXPECT_DOUBLE_EQ(x, -0.2);
  EXPECT_FALSE(InAirTopLeftX(1, 0.0, 0.2, 2, x));
  ASSERT_TRUE(InAirTopLeftX(4, 1.0, 0.2, 2, x));
  EXPECT_DOUBLE_EQ(x, 0.8);
}

TEST(PlacementDuctFill, AFullDuctTakesABundleOfItsOwnSizeAndNoOtherFillDoes) {
  EXPECT_TRUE(BundleFitsDuct(1.0, 0.1, 0.1));
  EXPECT_FALSE(BundleFitsDuct(1.0, 0.1, 0.1001));
  // Below a full duct, a bundle exactly at fill times diameter is refused; at a fill of 1.0 the
  // equal size is accepted.
  EXPECT_FALSE(BundleFitsDuct(0.9, 0.1, 0.9 * 0.1));
  EXPECT_FALSE(BundleFitsDuct(0.9, 0.1, 0.09)) << "0.9 x 0.1 is not exactly 0.09 in binary";
  EXPECT_TRUE(BundleFitsDuct(0.9, 0.1, 0.08));
  // The bundle grows with the circle around the cables, not with their number: two cables of 0.05
  // need 0.1, four need about 0.1414 and six need 0.15.
  EXPECT_DOUBLE_EQ(DuctBundleDiameter(0.05, 2), 0.1);
  EXPECT_NEAR(DuctBundleDiameter(0.05, 4), 0.05 * 2 * std::sqrt(2.0), 1e-12);
  EXPECT_DOUBLE_EQ(DuctBundleDiameter(0.05, 6), 0.15);
}

TEST(PlacementChanges, ByBackendAndField) {
  const QVariantList before = testing::CableTable({{.x = 1.0}});
  // Copies the table and replaces one field of the first cable. That row starts at offset 0, so
  // the field number serves as the index, and `before` stays untouched for all cases.
  const auto changed = [&](int field, const QVariant& value) {
    QVariantList after = before;
    after[field] = value;
    return after;
  };
  const struct {
    const char* what;
    QVariantList after;
    bool server;
    PlacementChange expected;
  } cases[] = {
      {"nothing", before, false, PlacementChange::None},
      {"x +1 to -1", changed(cable::XL, -1.0), false, PlacementChange::Full},
      {"x +1 to -1 on the server", changed(cable::XL, -1.0), true, PlacementChange::Full},
      {"below a millimetre", changed(cable::XL, 1.0009), false, PlacementChange::None},
      {"new type", changed(cable::IdCab, "OTHER"), false, PlacementChange::Full},
      {"new type on the server", changed(cable::IdCab, "OTHER"), true, PlacementChange::Light},
      {"load factor on the server", changed(cable::LoadFactor, 0.5), true, PlacementChange::Full},
      {"temperature on the server", changed(cable::AmpTemp, 70.0), true, PlacementChange::Light},
  };
  // The result depends on the backend as well as the field: a new cable type is Full locally but
  // Light on the server. Positions compare with their sign, so +1 to -1 is a move, while a shift
  // of 0.0009 m counts as none.
  for (const auto& c : cases) EXPECT_EQ(ComparePlacement(before, c.after, {0}, c.server), c.expected) << c.what;
}

}  // namespace
}  // namespace velcor::dialogs
