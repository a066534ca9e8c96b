/*
 * Checks the installation painter's lookups in its cable, layer and design tables, a few small
 * drawing helpers, and the grid of cells used to place labels. Most tests fill the painter's
 * public data directly and call one method without painting an installation. The label grid tests
 * set the pixel window by hand, fill the grid from it and then find cells or move between them.
 * Tables are kept inside the general record as copies, so they are read out, changed and written
 * back.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/drawing_recorder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/drawing/tests/installation_records.h"

namespace velcor::drawing {
namespace {

using platform::ui::Canvas;
using platform::ui::DrawingRecorder;
using platform::ui::DrawKind;
using testing::AddCable;
using testing::GeneralRecord;
using testing::Layer;

// Install values 0 and 1 are used here, and lead to different installation codes for the same
// surroundings.
QVariantList Design(const QString& id, int install) {
  QVariantList design = testing::Design(id, 0.05);
  Write(design, design::Install, install);
  return design;
}

class PainterQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    core::SetMetricUnits(true);
    painter.GeneralData = GeneralRecord();
  }
  void SetCableField(int n, IntegerItem field, int value) {
    QVariantList cables = Read(painter.GeneralData, general::CableTable);
    // The cable table is one flat list, so cable n starts at n * kCableFieldCount.
    Write(cables, cable::At(n * kCableFieldCount, field), value);
    Write(painter.GeneralData, general::CableTable, cables);
  }
  void SetLayers(const QVariantList& layers) {
    Write(painter.GeneralData, general::LayerTable, layers);
    // The count is stored apart from the table and has to be set with it.
    painter.SetLayerCount(static_cast<int>(layers.size()));
  }

  Canvas canvas{800, 600};
  TGraphicInstallation painter{canvas};
};

TEST_F(PainterQueries, CableCountsStopAtTheFirstCircuitZero) {
  AddCable(painter.GeneralData, 0, QStringLiteral("<none>"), 0, 1);
  AddCable(painter.GeneralData, 1, QStringLiteral("C1"), 0, 1);
  AddCable(painter.GeneralData, 2, QStringLiteral("<none>"), 0, 1);
  // Row 3 is left out, so its circuit number is 0 and ends the scan; row 4 is selected but must
  // not be counted.
  AddCable(painter.GeneralData, 4, QStringLiteral("<none>"), 0, 1);  // after circuit 0
  for (const int n : {0, 1, 2, 4}) SetCableField(n, cable::Selected, 1);
  EXPECT_EQ(painter.CountCables(), 3);
  EXPECT_EQ(painter.CountSelectedCablesWithoutId(), 2);
}

TEST_F(PainterQueries, SelectedLayerScansStopAtLayerNumberZeroAndNamedOnesSkipNone) {
  QVariantList layers{Layer(1, QStringLiteral("<none>"), layer::Backfill),
                      Layer(2, QStringLiteral("Bank"), layer::StandardDuctbank),
                      Layer(3, QStringLiteral("Fill"), layer::Backfill), Layer(0, QStringLiteral("End"), 3),
                      Layer(5, QStringLiteral("Late"), layer::Backfill)};
  // The duct bank in row 1 stays unmarked.
  for (const int i : {0, 2, 3, 4}) {
    QVariantList row = layers[i].toList();
    Write(row, layer::Mark, 1);
    layers[i] = row;
  }
  SetLayers(layers);
  EXPECT_EQ(painter.FindSelectedLayer(), 0);
  EXPECT_EQ(painter.FindSelectedNamedLayer(), 2);
  EXPECT_EQ(painter.CountSelectedNamedLayers(), 1);
  SetLayers({});
  EXPECT_EQ(painter.FindSelectedLayer(), -1);
  EXPECT_EQ(painter.FindSelectedNamedLayer(), -1);
}

TEST_F(PainterQueries, InstallationCodeTakesTheLastMatchingTypeInItsOrder) {
  painter.CableDesigns = {Design(QStringLiteral("PLAIN"), 0), Design(QStringLiteral("PIPE"), 1)};
  struct Case {
    const char* id;
    bool inAir, buried, backfill, ductbank;
    int code;
  };
  // Each true flag that applies replaces the code found before: in air gives PLAIN 1, backfill
  // then makes it 3, and a duct bank after backfill makes it 4. If nothing fits, or the design is
  // unknown, the code is 99.
  for (const Case c : {Case{"PLAIN", true, false, true, false, 3}, Case{"PLAIN", false, false, true, true, 4},
                       Case{"PLAIN", true, false, false, false, 1}, Case{"PIPE", true, false, true, false, 7},
                       Case{"PIPE", false, true, false, false, 5}, Case{"PIPE", false, false, false, true, 99},
                       Case{"OTHER", true, false, false, false, 99}}) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.code));
    // All four flags are set for every case, because the painter keeps them from the one before.
    painter.SetCablesInAir(c.inAir);
    painter.SetDirectlyBuried(c.buried);
    painter.SetBackfill(c.backfill);
    painter.SetDuctbank(c.ductbank);
    EXPECT_EQ(painter.GetCableInstallationCode(QString::fromLatin1(c.id)), c.code);
  }
  // A new painter has no designs at all.
  EXPECT_EQ(TGraphicInstallation(canvas).FindCableDesign(QStringLiteral("PLAIN")), -1);
}

TEST_F(PainterQueries, MissingSpecificDataFillsThePlaceholderFirstAndNeverAddsAnIdTwice) {
  painter.CableDesigns = {QVariant(Design(QStringLiteral("A"), 0))};
  painter.SetBackfill(true);
  painter.SpecificData = {QVariant(SpecificDataOfUnstoredDesign(QStringLiteral("?")))};
  // Filled with sevens, so that the values left by the placeholder can be told from freshly set
  // ones.
  painter.SpacingData = {QVariant(QVariantList(kSpacingStateCount, 7))};
  painter.AddMissingSpecificData({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}, true);
  // A takes over the placeholder's slot, B is appended and the second A adds nothing. Both lists
  // must stay equally long, since they share their index.
  ASSERT_EQ(painter.SpecificData.size(), 2);
  ASSERT_EQ(painter.SpacingData.size(), 2);
  const QVariantList a = painter.SpecificData[0].toList();
  EXPECT_EQ(Read(a, specific::IdCab), QStringLiteral("A"));
  // The same code that a plain design in backfill gets from the installation lookup.
  EXPECT_EQ(Read(a, specific::InstSpec), 3);
  EXPECT_DOUBLE_EQ(Read(a, specific::LossFactor), 0.3);
  EXPECT_EQ(Read(a, specific::Spacings).size(), 20);
  EXPECT_EQ(Read(painter.SpecificData[1].toList(), specific::InstSpec), 99);  // B: no design
  const QVariantList spacing = painter.SpacingData[0].toList();
  // The placeholder's spacing state is replaced along with its record.
  EXPECT_EQ(spacing[0].toInt(), 2);
  EXPECT_EQ(spacing[1].toInt(), 0);

  painter.AddMissingSpecificData({QStringLiteral("C")}, false);
  EXPECT_EQ(Read(painter.SpecificData[2].toList(), specific::InstSpec), 99);
}

TEST_F(PainterQueries, PhaseTextPlacesTheCircuitAndLetters) {
  DrawingRecorder recorder(canvas);
  painter.DrawPhaseText(100, 200, 12, QStringLiteral("abc"), QStringLiteral("s"));
  painter.DrawPhaseText(100, 200, 3, QStringLiteral("abc"), QStringLiteral("s"));
  painter.DrawPhaseText(100, 200, 3, QStringLiteral("b"), QStringLiteral("t"));
  painter.DrawPhaseText(100, 200, 14, QStringLiteral("a"), QStringLiteral("s"));
  painter.DrawPhaseText(100, 200, 5, QStringLiteral("a"), QStringLiteral("d"));  // a shared duct: all three
  std::vector<std::pair<QString, QPoint>> texts;
  for (const auto& op : recorder.OfKind(DrawKind::TextOut)) texts.emplace_back(op.text, op.points[0]);
  // Three letters are drawn one by one: a above and b below in one column, c 9 pixels to the right
  // on the circuit number's row. A two-digit number moves them from x 99 to 103. A single letter
  // is joined to the number in one text, except with "d", which draws all three.
  const std::vector<std::pair<QString, QPoint>> expected{
      {"12", {86, 191}}, {"a", {103, 182}}, {"b", {103, 198}}, {"c", {112, 191}},
      {"3", {88, 191}},  {"a", {99, 182}},  {"b", {99, 198}},  {"c", {108, 191}},
      {"t3b", {91, 191}}, {"14a", {86, 191}},
      {"5", {88, 191}},  {"a", {99, 182}},  {"b", {99, 198}},  {"c", {108, 191}}};
  EXPECT_EQ(texts, expected);
}

TEST_F(PainterQueries, DimensionIsRedWithTheUnitOfTheSystem) {
  for (const bool metric : {true, false}) {
    core::SetMetricUnits(metric);
    // A new recorder for each unit system, so the second pass is not judged by the first one's
    // lines and texts.
    DrawingRecorder recorder(canvas);
    painter.DrawDimension(100, 300, 400, 2.0, false);
    ASSERT_FALSE(recorder.OfKind(DrawKind::LineTo).empty());
    EXPECT_EQ(recorder.OfKind(DrawKind::LineTo)[0].pen.color, QColor(255, 0, 0));
    bool unitShown = false;
    for (const QString& text : recorder.Texts())
      unitShown = unitShown || text.contains(metric ? QStringLiteral("m") : QStringLiteral("feet"));
    EXPECT_TRUE(unitShown) << recorder.Describe().toStdString();
  }
  core::SetMetricUnits(true);
}

// An 800 px wide drawing from row 25 to row 400.
class LabelGrid : public PainterQueries {
 protected:
  void SetUp() override {
    PainterQueries::SetUp();
    // No paint runs here, so the pixel window is set directly. It has to be complete before
    // FillLabelGrid, which derives the cells from it; the height is 400 - 25 = 375.
    painter.DrawWidth = 800;
    painter.DrawRight = 800;
    painter.OriginPixelY = 25;
    painter.DrawTop = 25;
    painter.DrawBottom = 400;
    painter.DrawHeight = 375;
    painter.FillLabelGrid(grid);
    // The painter gets a pointer; the grid itself belongs to the fixture.
    painter.LabelGrid = &grid;
  }
  // The world point 10 px inside cell [column, row].
  int Move(int column, int row, int direction, int alternative, int& connection, int& toRow) {
    // Cells are 92 by 23 pixels and start at 32,40. Staying 10 pixels inside keeps rounding
    // between pixels and world units from landing in a neighbouring cell.
    const double x = painter.PixelToWorldX(32 + 92 * column + 10);
    const double y = painter.PixelToWorldY(40 + 23 * row + 10);
    // Starts at a value that is neither a cell nor the -1 for "no cell", so an output left unset
    // would show.
    int toColumn = -2;
    painter.MoveLabelCell(direction, alternative, x, y, toRow, toColumn, connection);
    return toColumn;
  }
  LabelStringGrid grid;
};

TEST_F(LabelGrid, CellsAreCentredInTheDrawing) {
  const auto b = painter.GetLabelGridBounds();
  // 8 columns of 92 are 736 wide, leaving (800 - 736) / 2 = 32 on each side. 15 rows of 23 are 345
  // high, so the top is 25 + (375 - 345) / 2 = 40.
  EXPECT_EQ(b.left, 32);
  EXPECT_EQ(b.right, 768);
  EXPECT_EQ(b.top, 40);
  EXPECT_EQ(b.bottom, 385);
  EXPECT_EQ(grid.ColCount(), 8);
  EXPECT_EQ(grid.RowCount(), 15);
  // A cell is stored as text: left, top, right and bottom, then two more numbers that start at 0.
  // Cell takes the column first.
  EXPECT_EQ(grid.Cell(0, 0), QStringLiteral("32,40,124,63,0,0"));
  EXPECT_EQ(grid.Cell(7, 14), QStringLiteral("676,362,768,385,0,0"));
}

TEST_F(LabelGrid, DrawnInGreenAlongTheCellBorders) {
  DrawingRecorder recorder(canvas);
  InstallationDrawing().DrawLabelGrid(painter);
  const auto lines = recorder.OfKind(DrawKind::LineTo);
  // 15 rows need 16 horizontal lines, drawn first, and 8 columns need 9 vertical ones.
  ASSERT_EQ(lines.size(), 16u + 9u);
  for (const auto& line : lines) EXPECT_EQ(line.pen.color, QColor(0, 128, 0));
  EXPECT_EQ(lines[15].points, (std::vector<QPoint>{{32, 385}, {768, 385}}));
  EXPECT_EQ(lines.back().points, (std::vector<QPoint>{{768, 40}, {768, 385}}));
}

TEST_F(LabelGrid, FindsTheCellOfAPointOrNoneOutsideTheGrid) {
  int row = 0;
  int column = 0;
  // (140 - 32) / 92 and (75 - 40) / 23 both round down to 1. Here the row comes before the column,
  // unlike in Cell.
  EXPECT_TRUE(painter.FindLabelCell(row, column, painter.PixelToWorldX(140), painter.PixelToWorldY(75)));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  // Left of x 32 and above y 40. Both outputs are reset to -1, so the earlier hit does not remain
  // in them.
  EXPECT_FALSE(painter.FindLabelCell(row, column, painter.PixelToWorldX(5), painter.PixelToWorldY(30)));
  EXPECT_EQ(row, -1);
  EXPECT_EQ(column, -1);
}

TEST_F(LabelGrid, MovesTwoCellsInsideOneAtTheEdgeAndTheAlternativeFromTheBorder) {
  struct Case {
    int column, row, direction, alternative;
    int toColumn, toRow, connection;
  };
  // From 2,2 an up-left move covers two cells, but from 1,1 there is room for one, and both end at
  // 0,0. In the border cell 3,0 the alternative 4 takes over and leads two columns to the right.
  for (const Case c : {
           Case{1, 1, 1, 4, 0, 0, 8},    // up-left from an inner cell
           Case{2, 2, 1, 4, 0, 0, 8},
           Case{3, 3, 2, 4, 5, 1, 6},    // up-right
           Case{3, 3, 7, 4, 1, 5, 3},    // down-left
           Case{5, 11, 8, 4, 7, 13, 1},  // right: two cells; down: one, 13 + 2 is not below 14
           Case{5, 12, 6, 4, 5, 13, -5},
           Case{3, 0, 1, 4, 5, 0, -5},   // a border cell follows the alternative
           Case{0, 0, 2, 5, -1, -1, -5}, // up from row 0 leaves the grid
           Case{3, 3, 0, 4, 3, 3, -5},   // no move: the cell itself
       }) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row) + " dir " + std::to_string(c.direction));
    // No connection has this value. It must survive where no diagonal move was made: straight
    // down, by the alternative, out of the grid or with direction 0.
    int connection = -5;
    int toRow = -2;
    const int toColumn = Move(c.column, c.row, c.direction, c.alternative, connection, toRow);
    EXPECT_EQ(toColumn, c.toColumn);
    EXPECT_EQ(toRow, c.toRow);
    EXPECT_EQ(connection, c.connection);
  }
}

}  // namespace
}  // namespace velcor::drawing
