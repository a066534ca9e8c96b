// Each cable's results from the three result tables of a run.
#include <gtest/gtest.h>

#include "testing/temp_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/cable_results.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;

// Each test writes its own report files into a temporary folder, reads them into the table and
// looks at a cable's Results list. In that list item 0 is the ampacity, 1 the temperature, 2 to 6
// the five Report2 columns, 7 to 10 the last four of Report3 and 11 the x position. Further
// records of the same cable sit as nested lists from item 13 on, and item 18 holds the group's
// ampacity sum.
class CableResults : public ::testing::Test {
 protected:
  // Cables of `records` deck records each (their field 11), in one table.
  void SetCables(const QList<int>& recordsPerCable) {
    table.clear();
    int cableIndex = 0;
    for (const int records : recordsPerCable) {
      QVariantList row = CableRow(cableIndex + 1, "A", QString("K%1").arg(cableIndex), 0.0, 1.0, 90.0, 1.0);
      row[cable::CablesPerPhase.index] = records;
      table += row;
      // One offset per deck record, pointing at its cable's row. The x grows by 0.1 over all
      // records, so an x value tells which record it came from. Positions add up over calls, so
      // call this once per test.
      for (int r = 0; r < records; ++r) {
        positions.offsets << QString::number(cableIndex * kCableFieldCount);
        positions.xs << QString::number(0.1 * static_cast<int>(positions.xs.size()));
        positions.ys << "1.0";
      }
      ++cableIndex;
    }
  }
  CableResultsOutcome Read(int mode = 1) {
    return ReadCableResults(QString::fromStdString(folder.Path().string() + "/"), table, positions, mode);
  }
  QVariantList Results(int cableIndex) const {
    return table.at(cableIndex * kCableFieldCount + cable::Results.index).toList();
  }

  velcor::testing::TempFolder folder;
  QVariantList table;
  DeckRecordPositions positions;
};

TEST_F(CableResults, AnOverflowingTemperatureReadsAs999AndSoDoesEveryLossAfterIt) {
  SetCables({1, 1});
  folder.Write("Report1.dat", "1, 500.0, *****\r\n2, 480.0, 85.0\r\n");
  folder.Write("Report2.dat", "1.5, 2.5, 3.5, 4.5, 5.5\r\n6.0, 7.0, 8.0, 9.0, 10.0\r\n");
  folder.Write("Report3.dat", "1, 11.0, 12.0, 13.0, 14.0\r\n2, 15.0, 16.0, 17.0, 18.0\r\n");
  const CableResultsOutcome outcome = Read();
  const QVariantList first = Results(0), second = Results(1);
  ASSERT_EQ(first.size(), kResultItems);
  EXPECT_EQ(first.at(0).toDouble(), 500.0);
  EXPECT_EQ(first.at(1).toDouble(), 999.0);
  EXPECT_EQ(second.at(1).toDouble(), 85.0);  // the ampacity table itself is read on
  // Cable 2 gets 999 here as well, although its lines in Report2 and Report3 hold readable
  // numbers: one overflow in the run voids the losses of both cables.
  for (int item = 2; item <= 10; ++item) {
    EXPECT_EQ(first.at(item).toDouble(), 999.0) << item;
    EXPECT_EQ(second.at(item).toDouble(), 999.0) << item;
  }
  EXPECT_EQ(first.at(11).toDouble(), 0.0);
  EXPECT_EQ(second.at(11).toDouble(), 0.1);
  EXPECT_FALSE(outcome.notConverged);  // an overflowing run is not judged on its temperatures
  EXPECT_EQ(outcome.hottestTemperature, 999.0f);
}

TEST_F(CableResults, APipeTypeCableKeepsPhasesBAndCApartWithoutAGroupSum) {
  SetCables({1, 1});
  // The first row still says one cable per phase, yet three records point at it, so records 2 and
  // 3 go to items 13 and 14 and record 4 reaches the second cable.
  positions.offsets = {"0", "0", "0", QString::number(kCableFieldCount)};  // three records, then cable 2
  positions.xs = {"0.0", "0.1", "0.2", "0.5"};
  positions.ys = {"1.0", "1.0", "1.0", "1.0"};
  folder.Write("Report1.dat", "1, 400.0, 80.0\r\n2, 401.0, 88.0\r\n3, 402.0, 82.0\r\n4, 300.0, 70.0\r\n");
  folder.Write("Report2.dat", "1,1,1,1,1\r\n2,2,2,2,2\r\n3,3,3,3,3\r\n4,4,4,4,4\r\n");
  Read();
  const QVariantList pipe = Results(0);
  EXPECT_EQ(pipe.at(13).toList().mid(0, 3), QVariantList({401.0, 88.0, 2.0}));
  EXPECT_EQ(pipe.at(14).toList().mid(0, 3), QVariantList({402.0, 82.0, 3.0}));
  EXPECT_EQ(pipe.at(14).toList().at(11).toDouble(), 0.2);
  EXPECT_FALSE(pipe.at(15).isValid());
  // Phase B is hotter at 88, but its loss of 2.0 does not replace phase A's here, unlike in a
  // group of four cables per phase.
  EXPECT_EQ(pipe.at(2).toDouble(), 1.0);  // phase A's own losses
  EXPECT_EQ(pipe.at(18).toDouble(), 0.0);
  EXPECT_EQ(Results(1).at(0).toDouble(), 300.0);
}

TEST_F(CableResults, FourCablesPerPhaseShowTheHottestOnesLossesAndTheSumOfAmpacities) {
  SetCables({4});
  folder.Write("Report1.dat", "1, 100.0, 70.0\r\n2, 110.0, 75.0\r\n3, 120.0, 89.0\r\n4, 130.0, 80.0\r\n");
  folder.Write("Report2.dat", "1,1,1,1,1\r\n2,2,2,2,2\r\n3,3,3,3,3\r\n4,4,4,4,4\r\n");
  folder.Write("Report3.dat", "1,10,10,10,10\r\n2,20,20,20,20\r\n3,30,30,30,30\r\n4,40,40,40,40\r\n");
  const CableResultsOutcome outcome = Read();
  const QVariantList results = Results(0);
  for (int item = 13; item <= 15; ++item) EXPECT_EQ(results.at(item).toList().size(), kFurtherResultItems) << item;
  EXPECT_FALSE(results.at(16).isValid());
  EXPECT_EQ(results.at(14).toList().at(1).toDouble(), 89.0);
  // The main record shows its own ampacity, but the losses of the hottest (third) record.
  EXPECT_EQ(results.at(0).toDouble(), 100.0);
  for (int item = 2; item <= 6; ++item) EXPECT_EQ(results.at(item).toDouble(), 3.0) << item;
  for (int item = 7; item <= 10; ++item) EXPECT_EQ(results.at(item).toDouble(), 30.0) << item;
  EXPECT_EQ(results.at(15).toList().at(7).toDouble(), 40.0);
  // 100 + 110 + 120 + 130, the ampacities of the four records.
  EXPECT_EQ(results.at(18).toDouble(), 460.0);
  EXPECT_EQ(outcome.hottestTemperature, 89.0f);
}

TEST_F(CableResults, AMissingTableLeavesTheEarlierResultsAndAnEmptyRecordEndsTheWalk) {
  SetCables({1, 1});
  // The second line has a blank record number, so reading stops there and cable 2 gets no Results
  // at all. With Report2 and Report3 absent, the first cable keeps its ampacity and its first loss
  // reads 0.
  folder.Write("Report1.dat", "1, 500.0, 80.0\r\n , 1.0, 1.0\r\n");
  Read();
  EXPECT_EQ(Results(0).at(0).toDouble(), 500.0);
  EXPECT_EQ(Results(0).at(2).toDouble(), 0.0);
  EXPECT_FALSE(table.at(kCableFieldCount + cable::Results.index).isValid());
}

}  // namespace
}  // namespace velcor::execwindow
