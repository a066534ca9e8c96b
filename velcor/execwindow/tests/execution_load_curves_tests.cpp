// The load curves, heat-source curve and load shapes rebuilt from the load library.

#include <gtest/gtest.h>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/edition_override.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/execution_load_curves.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/memory_load_library.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;

using MemoryLibrary = testing::MemoryLoadLibrary;

// Hour n lasts 1 h at the value (n + 1) / 100, so each point shows which hour it came from.
LibraryShape DayShape() {
  LibraryShape shape;
  for (int n = 0; n < 24; ++n) {
    shape.hours[n] = 1.0f;
    shape.values[n] = static_cast<float>(n + 1) / 100.0f;
  }
  return shape;
}

// The row comes from CableRow with every value fixed except the circuit number. The load ID goes
// in exactly as given, so a test can pass odd case or trailing blanks and leave the matching to
// the rebuild.
QVariantList CableWithLoad(int circuit, const QString& loadId) {
  QVariantList row = CableRow(circuit, "A", "X1", 0.0, 1.0, 100.0, -1.0, 1.0, "s");
  // The assignment is a list held inside one field, so the row keeps its field count and the rows
  // after it in the flat table stay aligned.
  row[cable::LoadAssignment] = QVariantList{loadId, 1, 1.0};
  return row;
}

// Each test fills the in-memory library, puts cables on the form, calls Rebuild and reads the
// form's LoadCurves, HeatSourceCurves and Shapes. The members are destroyed in reverse order, so
// the form goes before the message answerer and the neighbours it was opened with.
class LoadCurves : public ::testing::Test {
 protected:
  void SetUp() override {
    form = testing::OpenNewExecution();
    // S1 at 1.0 comes twice with S2 between, so a repeated pair can be told from a new one: three
    // portions, two distinct pairs.
    library.loads["L1"] = {"Load one", {{"S1", 1.0}, {"S2", 0.8}, {"S1", 1.0}}};
    library.shapes["S1"] = DayShape();
    library.shapes["S2"] = DayShape();
  }

  // Replaces the whole cable table. The table is one flat list, kCableFieldCount fields to a
  // cable, closed by a row whose first field is 0.
  void SetCables(const QList<QVariantList>& rows) {
    QVariantList table;
    // Adding a list to a list appends its fields one by one, which gives the flat layout; a nested
    // row would shift the fields of the rows after it.
    for (const QVariantList& row : rows) table += row;
    QVariantList end(kCableFieldCount);
    end[0] = 0;
    form->GeneralData[general::CableTable] = table + end;
  }

  // Every call builds a new ExecutionLoadCurves on the same form, so changes made to the library
  // between two calls count in the second one.
  void Rebuild(LoadCurveContext context = {}) {
    ExecutionLoadCurves(*form, library, context).LoadExecutionLoadCurves();
  }

  // A key that isn't found gives an empty list, since value() returns an invalid QVariant for an
  // index out of range. Its point count then reads as 0 and the check fails without a crash.
  QVariantList ShapeEntry(const QString& key) { return form->Shapes.value(form->FindShape(key)).toList(); }

  testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<TExecutionForm> form;
  MemoryLibrary library;
};

TEST_F(LoadCurves, DayPortionsFormDistinctPairsAndASequence) {
  // "l1 " and "L1" must meet in one entry, so neither case nor the trailing blank may make a
  // second load.
  SetCables({CableWithLoad(1, "l1 "), CableWithLoad(2, "L1"), CableWithLoad(3, "1")});
  Rebuild();

  ASSERT_EQ(form->LoadCurves.size(), 1);  // one load on several cables; "1" is the built-in curve
  const QVariantList entry = form->LoadCurves.first().toList();
  EXPECT_EQ(entry.value(curve::Id).toString(), "L1");
  EXPECT_EQ(entry.value(curve::Title).toString(), "Load one");
  EXPECT_EQ(entry.value(curve::DayPortionCount).toInt(), 3);
  EXPECT_EQ(entry.value(curve::DistinctPortionCount).toInt(), 2);
  // The numbers are 1-based positions in DistinctPortions, each followed by a blank. S1 at 1.0 is
  // 1, S2 at 0.8 is 2, and the third portion finds pair 1 again.
  EXPECT_EQ(entry.value(curve::PortionSequence).toString(), "1 2 1 ");
  EXPECT_EQ(entry.value(curve::DistinctPortions).toList(), (QVariantList{"S1`1.0", "S2`0.8"}));
  EXPECT_EQ(entry.value(curve::PortionFactors).toList(), (QVariantList{"1.0", "0.8"}));
  // S1 serves two of the three portions but is stored once.
  EXPECT_EQ(form->Shapes.size(), 2);
  EXPECT_EQ(ShapeEntry("S1").value(shape::PointCount).toInt(), 24);
  EXPECT_EQ(ShapeEntry("S2").value(shape::PointCount).toInt(), 24);
  // No heat source: its placeholder stays.
  EXPECT_TRUE(execution::StartsWithPlaceholder(form->HeatSourceCurves));
}

TEST_F(LoadCurves, FactorsEqualToThreeDecimalsAreOnePair) {
  // To three decimals 0.8004 is 0.800, the same pair as 0.8, while 0.8006 becomes 0.801 and opens
  // a second pair.
  library.loads["L1"] = {"Load one", {{"S1", 0.8}, {"S1", 0.8004}, {"S1", 0.8006}}};
  SetCables({CableWithLoad(1, "L1")});
  Rebuild();
  const QVariantList entry = form->LoadCurves.first().toList();
  EXPECT_EQ(entry.value(curve::PortionSequence).toString(), "1 1 2 ");
  EXPECT_EQ(entry.value(curve::PortionFactors).toList(), (QVariantList{"0.8", "0.801"}));
}

TEST_F(LoadCurves, UnknownLoadsAndShapesAreSkipped) {
  // Three different gaps: NONE isn't in the library, L2 is there without portions, and L3 names a
  // shape the library doesn't hold.
  library.loads["L2"] = {"No portions", {}};
  library.loads["L3"] = {"Unknown shape", {{"S9", 1.0}}};
  SetCables({CableWithLoad(1, "NONE"), CableWithLoad(2, "L2"), CableWithLoad(3, "L3")});
  Rebuild();
  // Only NONE is left out. L2 and L3 keep their entries, because the library knows the loads
  // themselves.
  ASSERT_EQ(form->LoadCurves.size(), 2);
  const QVariantList empty = form->LoadCurves.first().toList();
  EXPECT_EQ(empty.value(curve::Id).toString(), "L2");
  EXPECT_EQ(empty.value(curve::DayPortionCount).toInt(), 0);
  EXPECT_EQ(empty.value(curve::PortionSequence).toString(), "");
  EXPECT_TRUE(execution::StartsWithPlaceholder(form->Shapes));
}

TEST_F(LoadCurves, ShapePointsStopAtAZeroPointAndStartAtTheEventHour) {
  // Hours 6 to 23 keep their values, yet only points 0 to 4 are expected: the zero point ends the
  // shape, it isn't just passed over.
  library.shapes["S1"].hours[5] = 0.0f;
  library.shapes["S1"].values[5] = 0.0f;
  SetCables({CableWithLoad(1, "L1")});
  Rebuild();
  EXPECT_EQ(ShapeEntry("S1").value(shape::PointCount).toInt(), 5);

  LoadCurveContext event;
  event.eventHour = 18;
  Rebuild(event);
  // S2 still has its 24 hours, so point j is hour (18 + j) mod 24 with the value (hour + 1) / 100.
  // Point 5 is hour 23 and point 6 wraps to hour 0.
  const QVariantList points = ShapeEntry("S2").value(shape::Points).toList();
  ASSERT_EQ(points.size(), 24);
  EXPECT_FLOAT_EQ(points.at(0).toList().value(shape::Value).toFloat(), 0.19f);  // hour 18
  EXPECT_FLOAT_EQ(points.at(5).toList().value(shape::Value).toFloat(), 0.24f);  // hour 23
  EXPECT_FLOAT_EQ(points.at(6).toList().value(shape::Value).toFloat(), 0.01f);  // hour 0
  // The five-hour shape keeps its five points, from hour 18 of its repeated day (its hour 3).
  const QVariantList shorter = ShapeEntry("S1").value(shape::Points).toList();
  // The day repeats every five hours and 18 mod 5 is 3, so the first value is 0.04. Point 2 is
  // hour (3 + 2) mod 5 = 0, hence 0.01.
  ASSERT_EQ(shorter.size(), 5);
  EXPECT_FLOAT_EQ(shorter.at(0).toList().value(shape::Value).toFloat(), 0.04f);
  EXPECT_FLOAT_EQ(shorter.at(2).toList().value(shape::Value).toFloat(), 0.01f);
}

// A day of six four-hour steps read from the event hour: the step the hour
// falls in is cut (its rest first, its start last), the others keep their
// length; at a step's start nothing is cut. Read from the event hour's index
// as an hourly shape would be, it had no point at all.
TEST_F(LoadCurves, ADayOfLongStepsStartsAtTheEventHourWithinItsStep) {
  LibraryShape steps;
  for (int n = 0; n < 6; ++n) {
    steps.hours[n] = 4.0f;
    steps.values[n] = static_cast<float>(n + 1) / 10.0f;
  }
  library.shapes["S1"] = steps;
  SetCables({CableWithLoad(1, "L1")});
  // Rebuilds on the same form for each hour and writes the points as "hours x value", so one
  // comparison covers count, order, lengths and values. Each call must replace the shape left by
  // the call before.
  const auto pointsAt = [&](int hour) {
    LoadCurveContext event;
    event.eventHour = hour;
    Rebuild(event);
    QStringList texts;
    for (const QVariant& point : ShapeEntry("S1").value(shape::Points).toList())
      texts << QStringLiteral("%1x%2").arg(point.toList().value(shape::Hours).toDouble()).arg(
                   point.toList().value(shape::Value).toFloat());
    return texts.join(u' ');
  };
  // Hour 14 lies in the fourth step, from 12 to 16. Its last 2 h come first and its first 2 h come
  // at the end, so the seven points still add up to 24 h: 2 + 5 * 4 + 2.
  EXPECT_EQ(pointsAt(14), "2x0.4 4x0.5 4x0.6 4x0.1 4x0.2 4x0.3 2x0.4");
  // Hour 16 is where the fifth step begins, so there are six whole steps and no piece of zero
  // length.
  EXPECT_EQ(pointsAt(16), "4x0.5 4x0.6 4x0.1 4x0.2 4x0.3 4x0.4");
  EXPECT_EQ(pointsAt(0), "4x0.1 4x0.2 4x0.3 4x0.4 4x0.5 4x0.6");
}

TEST_F(LoadCurves, NetworkLoadShapesStartAtTheirPeakHour) {
  LibraryShape peak = DayShape();
  // Half-hour lengths show which path a shape took: a rotated one comes out with 1 h points, an
  // untouched one keeps 0.5.
  for (int n = 0; n < 24; ++n) peak.hours[n] = 0.5f;
  peak.values[14] = 1.0f;
  library.shapes["S1"] = peak;
  library.shapes["S2"] = peak;
  library.shapes["S2"].values[14] = 0.5f;  // no peak: kept as it is
  SetCables({CableWithLoad(1, "L1")});
  LoadCurveContext network;
  network.rotateLoadShapes = true;
  Rebuild(network);

  const QVariantList points = ShapeEntry("S1").value(shape::Points).toList();
  ASSERT_EQ(points.size(), 24);
  for (int j = 0; j < 24; ++j) EXPECT_DOUBLE_EQ(points.at(j).toList().value(shape::Hours).toDouble(), 1.0) << j;
  // Point j is hour (14 + j) mod 24, so the peak comes first and hour 13 last.
  EXPECT_FLOAT_EQ(points.at(0).toList().value(shape::Value).toFloat(), 1.0f);   // hour 14
  EXPECT_FLOAT_EQ(points.at(9).toList().value(shape::Value).toFloat(), 0.24f);  // hour 23
  EXPECT_FLOAT_EQ(points.at(10).toList().value(shape::Value).toFloat(), 0.01f); // hour 0
  EXPECT_FLOAT_EQ(points.at(23).toList().value(shape::Value).toFloat(), 0.14f); // hour 13
  EXPECT_DOUBLE_EQ(ShapeEntry("S2").value(shape::Points).toList().at(0).toList().value(shape::Hours).toDouble(), 0.5);
}

TEST_F(LoadCurves, TheTransientHeatSourceGetsItsCurveWithoutRotation) {
  library.heatSources["H1"] = {"Steam pipe", {{"S1", 2.0}}};
  // Without loads the cable's L1 gives no curve, so S1 can reach the form only through the heat
  // source.
  library.loads.clear();
  for (int n = 0; n < 24; ++n) library.shapes["S1"].hours[n] = 0.5f;
  // A value of 1.0 at hour 3 would make S1 turn if a network load used it. The 0.5 h first point
  // checked at the end shows that the heat source leaves it alone.
  library.shapes["S1"].values[3] = 1.0f;
  form->GeneralData[general::ExternalHeat] = "Y";
  form->GeneralData[general::TransientHeatSource] = "Y";
  form->GeneralData[general::HeatSourceId] = "H1";
  SetCables({CableWithLoad(1, "L1")});
  LoadCurveContext network;
  network.rotateLoadShapes = true;
  Rebuild(network);
  ASSERT_EQ(form->HeatSourceCurves.size(), 1);
  const QVariantList entry = form->HeatSourceCurves.first().toList();
  EXPECT_EQ(entry.value(curve::Id).toString(), "H1");
  EXPECT_EQ(entry.value(curve::DistinctPortions).toList(), (QVariantList{"S1`2.0"}));
  EXPECT_TRUE(execution::StartsWithPlaceholder(form->LoadCurves));
  EXPECT_DOUBLE_EQ(ShapeEntry("S1").value(shape::Points).toList().at(0).toList().value(shape::Hours).toDouble(), 0.5);
}

TEST(NetworkLoadData, TheExportMarkerOrTheServerBackend) {
  velcor::testing::TempFolder data;
  const QString folder = QString::fromStdString(data.Path().string());
  EXPECT_FALSE(IsNetworkLoadData(folder, false));
  EXPECT_TRUE(IsNetworkLoadData(folder, true));
  // From here the marker file decides by itself, as the server argument stays false in the next
  // two checks.
  data.Write("LumeraToVelcor.ok", "");
  EXPECT_TRUE(IsNetworkLoadData(folder, false));
  EXPECT_TRUE(RotatesNetworkLoadShapes(folder, false));
  // The dynamic-rating editions keep the shapes as they are, marker or not.
  const core::DynamicRatingEditionScope dynamicRating;
  EXPECT_FALSE(RotatesNetworkLoadShapes(folder, false));
  // Even with both the marker and the server backend the edition wins.
  EXPECT_FALSE(RotatesNetworkLoadShapes(folder, true));
}

}  // namespace
}  // namespace velcor::execwindow
