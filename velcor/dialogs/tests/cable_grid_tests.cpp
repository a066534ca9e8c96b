// The grid of the cable positions, the ducts it gives the cables, and the
// library duct bank that fits it.
#include "velcor/dialogs/cable_grid.h"

#include <gtest/gtest.h>

#include "velcor/core/records/cable_record.h"
#include "velcor/dialogs/tests/installation_data_fixture.h"

namespace velcor::dialogs::testing {
namespace {

// Opens a new execution whose one cable design is 0.1 across; that diameter decides in the tests
// when neighbouring cables overlap.
class CableGridTest : public ::testing::Test {
 protected:
  CableGridTest() : window(execwindow::testing::OpenNewExecution()) {
    QVariantList design = core::NewCableRecord();
    Write(design, design::IdCab, QStringLiteral("CAB1"));
    Write(design, design::OverDiam, 0.1);
    window->CableDesigns = {QVariant(design)};
  }
  void SetCables(std::vector<CableRow> rows) {
    window->GeneralData[general::CableTable] = CableTable(rows);
    QVariantList table = execution::CableTableOf(window->GeneralData);
    // Every cable starts at duct -1, so a number from 0 up can come from the assignment alone. The
    // changes are made in a local table, which has to be stored back.
    for (std::size_t r = 0; r < rows.size(); ++r)
      Write(table, cable::At(static_cast<int>(r) * kCableFieldCount, cable::DuctNo), -1);
    window->GeneralData[general::CableTable] = table;
  }
  int DuctOf(int row) const {
    return Read(execution::CableTableOf(window->GeneralData), cable::At(row * kCableFieldCount, cable::DuctNo));
  }
  int DuctState(int duct) const { return Read(window->DuctPositions.at(duct).toList(), duct::State); }

  execwindow::testing::TestNeighbours neighbours;
  execwindow::testing::RecordingFeatures features;
  std::unique_ptr<execwindow::TExecutionForm> window;
};

TEST_F(CableGridTest, CablesInThreeColumnsAndTwoRowsGetTheDuctsOfTheirCells) {
  // Table order mixed up: the grid follows the positions, not the rows.
  SetCables({{.x = 0.3, .y = 1.3}, {.x = -0.3, .y = 1.0}, {.x = 0.0, .y = 1.3}, {.x = 0.3, .y = 1.0},
             {.x = -0.3, .y = 1.3}, {.x = 0.0, .y = 1.0}});
  const CableGrid grid = ComputeCableGrid(*window);
  EXPECT_EQ(grid.columns, QStringList({"-0.3", "0.0", "0.3"}));
  EXPECT_EQ(grid.rows, QStringList({"1.0", "1.3"}));
  AssignCablesToGrid(*window, grid);
  ASSERT_EQ(window->DuctPositions.size(), 6);
  EXPECT_EQ(window->GetDuctCount(), 6);
  // Ducts count along a row first: duct = row * 3 + column. The first cable at (0.3, 1.3) is in
  // column 2 of row 1, so 1 * 3 + 2 = 5; the second at (-0.3, 1.0) gets 0.
  const int expected[] = {5, 0, 4, 2, 3, 1};
  for (int row = 0; row < 6; ++row) EXPECT_EQ(DuctOf(row), expected[row]) << row;
  for (int duct = 0; duct < 6; ++duct) EXPECT_EQ(DuctState(duct), duct::Holding) << duct;
}

TEST_F(CableGridTest, OverlappingCablesShareAColumnAndOnlyTheOneOnItGetsTheDuct) {
  // The centres are 0.05 apart, less than the 0.1 diameter, so there is one column, at 0.0. The
  // first cable is off that position and keeps -1.
  SetCables({{.x = 0.05, .y = 1.0}, {.x = 0.0, .y = 1.0}});
  const CableGrid grid = ComputeCableGrid(*window);
  EXPECT_EQ(grid.columns, QStringList({"0.0"}));
  EXPECT_EQ(grid.rows, QStringList({"1.0"}));
  AssignCablesToGrid(*window, grid);
  EXPECT_EQ(DuctOf(0), -1);
  EXPECT_EQ(DuctOf(1), 0);
}

TEST_F(CableGridTest, ATrefoilIsAsWideAsThreeTouchingCables) {
  // 0.2 m apart: single cables 0.1 across stand apart, trefoils 0.215 across overlap.
  const struct {
    const char* layout;
    int columns;
  } cases[] = {{"s", 2}, {"t", 1}, {"p", 1}};
  // Layout "s" keeps 0.2 > 0.1 and two columns; "t" has 0.2 < 0.215 and merges into one. "p" is
  // expected to merge as well.
  for (const auto& c : cases) {
    SetCables({{.x = 0.0, .y = 1.0, .layout = c.layout}, {.x = 0.2, .y = 1.0, .layout = c.layout}});
    EXPECT_EQ(ComputeCableGrid(*window).columns.size(), c.columns) << c.layout;
  }
}

// An empty cable table must yield empty lists, not a grid with one blank cell.
TEST_F(CableGridTest, NoCableGivesAnEmptyGrid) {
  SetCables({});
  const CableGrid grid = ComputeCableGrid(*window);
  EXPECT_TRUE(grid.columns.isEmpty());
  EXPECT_TRUE(grid.rows.isEmpty());
}

TEST(LibraryMatch, SizeAndGridDecideTheDuctbankInTitleOrder) {
  // The expected numbers below are positions in this list, counted from 0, not the ids in the
  // first field; -1 means no match.
  const QList<tables::DuctbankTitleRow> library = {
      {"1", "A small", 2, 2, 0.4, 0.3},
      {"2", "B 2x3", 2, 3, 0.8, 0.6},
      {"3", "C 3x3", 3, 3, 0.8, 0.6},
  };
  const struct {
    int columns, rows;
    bool matchSize;
    int expected;
  } cases[] = {
      {2, 2, true, 1},    // no 2 x 2 of the size: the first larger one of it
      {2, 2, false, 0},   // any size
      {3, 3, true, 2},    // exact grid and size
      {4, 3, true, -1},   // nothing wide enough
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindLibraryDuctbank(library, c.columns, c.rows, c.matchSize, 0.8, 0.6), c.expected)
        << c.columns << "x" << c.rows << " " << c.matchSize;
  // Within 5 mm counts as the same size.
  EXPECT_EQ(FindLibraryDuctbank(library, 3, 3, true, 0.804, 0.596), 2);
  // 0.804 and 0.596 are each 4 mm off and still match; 0.806 is 6 mm off, and one side out of
  // range is enough to refuse.
  EXPECT_EQ(FindLibraryDuctbank(library, 3, 3, true, 0.806, 0.6), -1);
}

}  // namespace
}  // namespace velcor::dialogs::testing
