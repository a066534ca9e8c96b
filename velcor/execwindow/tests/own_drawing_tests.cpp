// The execution window's own drawing (optimiser mode or a placement selector
// shown) on a real window, read from a recorder of its canvas. The view
// window maps x = -5 m .. 5 m onto the drawing width.

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <optional>

#include "platform/ui/drawing_recorder.h"
#include "platform/ui/message_answerer.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/placement_windows_stand_in.h"

namespace velcor::execwindow {
namespace {

using platform::ui::BrushStyle;
using platform::ui::DrawKind;
using platform::ui::DrawnOperation;

// Compared by exact equality with the brush colours the recorder kept, so a changed shade in the
// drawing fails the tests.
const QColor kOlive(128, 128, 0);
const QColor kSilver(192, 192, 192);
const QColor kAqua(0, 255, 255);

// Builds one row of the layer table from a centre and a size in metres, and derives the left and
// top edges from them: x 0 and w 1 give XLeft -0.5, y 1 and h 0.5 give YTop 0.75, as depth grows
// downwards. A nonzero mark means the layer is selected. Fields not set here keep what EmptyLayer
// gives them.
QVariant Layer(int number, const char* name, int type, double x, double y, double w, double h, int mark = 0) {
  QVariantList row = EmptyLayer();
  row[layer::Number] = number;
  row[layer::Name] = QString::fromLatin1(name);
  row[layer::Type] = type;
  row[layer::XCentre] = x;
  row[layer::YCentre] = y;
  row[layer::XLeft] = x - w / 2;
  row[layer::YTop] = y - h / 2;
  row[layer::Width] = w;
  row[layer::Height] = h;
  row[layer::Mark] = mark;
  return row;
}

class OwnDrawing : public ::testing::Test {
 protected:
  OwnDrawing() : tables(1) {
    // The neighbours must point at the fake tables before Show creates the form, so that a library
    // lookup finds the rows a test has put there.
    neighbours.memoryTables = &tables;
    area.resize(1000, 700);
    area.show();
  }

  // A new execution's window in the optimiser view, `width` px wide.
  TExecutionForm& Show(int width = 800) {
    TExecutionFormArguments arguments;
    arguments.StudyId = "S1";
    arguments.ExecutionNumber = 1;
    arguments.IsNew = true;
    form = new TExecutionForm(&area, arguments);
    frame = area.addSubWindow(form);
    // The size is given to the frame, not to the form inside it, because the MDI subwindow lays
    // the form out.
    frame->resize(width, 500);
    form->show();
    // Pending show and resize events are handled here, so the drawing has its final size before a
    // test reads a coordinate from it.
    testing::SettleEvents();
    form->DuctbankOptimizerSpeedButton->setProperty("Tag", 1);
    recorder.emplace(form->DrawingArea->GetCanvas());
    return *form;
  }
  // Repaints with a known horizontal scale and keeps only the operations of that repaint. The x
  // axis is written again on each call and a pending rescale is dropped, so the scale stays the
  // same whatever the test changed before. The y axis is left as the test set it.
  void Paint() {
    form->GeneralData[general::AxisX] = QVariantList{0, -5.0, 10.0, 1.0, 1};
    form->ClearRescaleRequest();
    recorder->Clear();
    form->DrawingArea->Repaint();
  }
  // In drawing order, and with the frame of the drawing among them, so a test either counts the
  // frame in or filters by brush or position.
  std::vector<DrawnOperation> Boxes() const { return recorder->OfKind(DrawKind::Rectangle); }
  // The bore discs: every second ellipse.
  QList<QColor> Bores() const {
    // A duct is drawn as an outer disc followed by its bore, so indexes 1, 3, 5 and so on are
    // bores: four ducts give eight ellipses and four colours. Cables drawn afterwards add ellipses
    // to the same list.
    QList<QColor> colours;
    const auto ellipses = recorder->OfKind(DrawKind::Ellipse);
    for (std::size_t i = 1; i < ellipses.size(); i += 2) colours.append(ellipses[i].brush.color);
    return colours;
  }
  // Describes a bank centred at x 0 and 1 m deep by its grid. With 0.2 m from side to duct and 0.3
  // m between ducts, two columns need 0.2 + 0.3 + 0.2 = 0.7 m, hence a left side at -0.35. The
  // bank's own width and height are not set here.
  void SetDuctbank(int rows, int columns) {
    form->DuctbankSpeedButton->setChecked(true);
    QVariantList& g = form->GeneralData;
    g[general::InDuctbank] = "Y";
    g[general::NonStandardDuctbank] = "N";
    g[general::DuctName] = "STD";
    g[general::DuctbankId] = "";
    g[general::BankX] = 0.0;
    g[general::BankDepth] = 1.0;
    g[general::OffsetX] = 0.2;
    g[general::OffsetX2] = 0.0;
    g[general::OffsetY] = 0.2;
    g[general::OffsetY2] = 0.0;
    g[general::DistX] = 0.3;
    g[general::DistY] = 0.3;
    g[general::TotRow] = rows;
    g[general::TotCol] = columns;
    g[general::DuctOutsideDiameter] = 0.2;
    g[general::DuctInsideDiameter] = 0.16;
  }

  // Members are destroyed in reverse order: the recorder goes before the area, and the area takes
  // the frame and form with it while the tables, windows and neighbours declared above still
  // exist. Keep new members that the form uses above the area.
  testing::TestNeighbours neighbours;
  testing::TestPlacementWindows windows;
  execution::testing::FakeExecutionTables tables;
  testing::RecordingFeatures features;
  platform::ui::MessageAnswerer messages;
  QMdiArea area;
  QMdiSubWindow* frame = nullptr;
  TExecutionForm* form = nullptr;
  std::optional<platform::ui::DrawingRecorder> recorder;
};

TEST_F(OwnDrawing, CaptionsShowAmbientAndSoilAndBecomeTheHitRectangles) {
  Show();
  // A type has to be chosen, or the window shows a picture in place of the installation.
  form->BackfillSpeedButton->setChecked(true);
  form->GeneralData[general::Ambient] = 25.0;
  form->GeneralData[general::Rhos] = 0.9;
  Paint();
  // The ambient temperature is written with one decimal and the soil resistivity with three, so
  // 0.9 reads 0.900.
  const DrawnOperation* ambient = recorder->FindText(QStringLiteral(u"Ambient temp.= 25.0\u00B0C"));
  const DrawnOperation* soil = recorder->FindText(QStringLiteral(u"Native soil= 0.900\u00B0C-M/W"));
  ASSERT_NE(ambient, nullptr);
  ASSERT_NE(soil, nullptr);
  // The rectangles start where the texts do: index 0 is the ambient caption near the top, index 1
  // the soil caption measured up from the bottom.
  EXPECT_EQ(QPoint(form->HitRects[0].left, form->HitRects[0].top), QPoint(10, form->DrawTop + 15));
  EXPECT_EQ(QPoint(form->HitRects[1].left, form->HitRects[1].top), QPoint(10, form->GetDrawBottom() - 24));
  // Only a lower bound, since the text's width depends on the fonts of the machine.
  EXPECT_GT(form->HitRects[0].right, 10);
  EXPECT_EQ(ambient->font.size, 8);
  EXPECT_EQ(ambient->font.color, QColor(0, 0, 255));
}

TEST_F(OwnDrawing, AMainWindowUnder700PixelsUsesSmallFonts) {
  // The area, standing for the main window, must be narrowed before the form is shown in it.
  area.resize(650, 700);
  Show(600);
  form->BackfillSpeedButton->setChecked(true);
  Paint();
  const auto texts = recorder->OfKind(DrawKind::TextOut);
  // Matched by its beginning, because this test sets no ambient temperature and so does not rely
  // on the value printed.
  const auto caption = std::find_if(texts.begin(), texts.end(),
                                    [](const DrawnOperation& op) { return op.text.startsWith("Ambient"); });
  ASSERT_NE(caption, texts.end());
  EXPECT_EQ(caption->font.name, "Small Fonts");
  EXPECT_EQ(caption->font.size, 7);
}

TEST_F(OwnDrawing, TheAxesAreDrawnWithTheirValuesAndTheDepthAtTheBottomIsKept) {
  Show();
  form->BackfillSpeedButton->setChecked(true);
  form->AxisItem->setChecked(true);
  // The range starts at 0, so a positive value afterwards can only have been written by the
  // painting.
  form->GeneralData[general::AxisY] = QVariantList{1, 0.0, 0.0, 0.5, 1};
  Paint();
  EXPECT_NE(recorder->FindText(QStringLiteral("0.5")), nullptr) << recorder->Describe().toStdString();
  const double bottom = form->GeneralData[general::AxisY].toList().value(axis::Range).toDouble();
  // The kept depth is that of the bottom pixel row, so it follows the height of the drawing and
  // not a fixed number.
  EXPECT_DOUBLE_EQ(bottom, form->ScreenToWorldY(form->GetDrawBottom()));
  EXPECT_GT(bottom, 0.0);
}

TEST_F(OwnDrawing, ALowDrawingAreaGetsOnlyTheWhiteFillAndTheFrame) {
  Show();
  form->BackfillSpeedButton->setChecked(true);
  // A tall fixed notebook takes the room from the drawing area. The height is computed from the
  // area's present size, so it has to be read before the layout changes, and the events settled
  // before painting.
  form->Notebook1->setFixedHeight(form->DrawingArea->height() - 32 - form->BottomPanel->height() - 26 - 40);
  testing::SettleEvents();
  Paint();
  // The exact count shows that no axis, caption or layer is drawn either.
  ASSERT_EQ(recorder->Operations().size(), 2u) << recorder->Describe().toStdString();
  EXPECT_EQ(recorder->Operations()[0].kind, DrawKind::FillRect);
  EXPECT_EQ(recorder->Operations()[1].kind, DrawKind::Rectangle);
}

TEST_F(OwnDrawing, WithoutATypeThePictureIsShownAndTheTypeFlagsCleared) {
  Show();
  // A flag left over from an earlier type, with no type button down: painting itself has to reset
  // it.
  form->GeneralData[general::InBackfill] = "Y";
  Paint();
  const auto pictures = recorder->OfKind(DrawKind::Draw);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].points[0], QPoint(9, 50));
  // Upper bounds only, so a picture of another shape may fill just one of the two limits.
  EXPECT_LE(pictures[0].image.width(), 250);
  EXPECT_LE(pictures[0].image.height(), 100);
  for (int item : {14, 15, 16, 17, 18, 19, 24, 46}) EXPECT_EQ(form->GeneralData[item].toString(), "N") << item;
}

TEST_F(OwnDrawing, DuctbankLayersAreOliveWhenSelectedSilverOtherwiseAndGraniteInTheOptimiserView) {
  Show();
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  // One selected row, one unselected and one unused row, also unselected. The first paint finds
  // one olive and one silver box, so the unused row is not drawn.
  form->GeneralData[general::LayerTable] =
      QVariantList{Layer(1, "D1", layer::NonStandardDuctbank, 0, 1, 1, 0.5, 1),
                   Layer(2, "D2", layer::NonStandardDuctbank, 2, 1, 1, 0.5),
                   Layer(3, "<none>", layer::NonStandardDuctbank, -2, 1, 1, 0.5)};
  form->SetLayerCount(3);
  neighbours.companions.backfillSelectorVisible = true;
  const auto count = [this](const QColor& colour) {
    // The solid style is required as well, so a clear or patterned brush that happens to carry the
    // same colour is not counted.
    int n = 0;
    for (const auto& box : Boxes()) n += box.brush.style == BrushStyle::Solid && box.brush.color == colour;
    return n;
  };
  Paint();
  EXPECT_EQ(count(kOlive), 1);
  EXPECT_EQ(count(kSilver), 1);

  // The unused row shows while it is selected.
  QVariantList layers = form->GeneralData[general::LayerTable].toList();
  // toList gives a copy, so the changed row has to be put back into the table and the table into
  // the general data.
  QVariantList none = layers[2].toList();
  none[layer::Mark] = 1;
  layers[2] = none;
  form->GeneralData[general::LayerTable] = layers;
  Paint();
  EXPECT_EQ(count(kOlive), 2);

  // With the selector hidden the optimiser view is drawn, where the fill is a bitmap. The third
  // row is still selected from the step above, so three boxes are expected.
  neighbours.companions.backfillSelectorVisible = false;
  Paint();
  int granite = 0;
  for (const auto& box : Boxes()) granite += !box.brush.bitmap.isNull();
  EXPECT_EQ(granite, 3);
}

TEST_F(OwnDrawing, DuctsShowOccupiedBoresWhiteAndStoreTheirCentresRowByRowInMetres) {
  Show();
  SetDuctbank(2, 2);
  // One entry per duct of the 2 by 2 grid, with only the first occupied.
  form->DuctPositions = {DuctPositionEntry(1), DuctPositionEntry(0), DuctPositionEntry(0), DuctPositionEntry(0)};
  Paint();
  EXPECT_EQ(Bores(), (QList<QColor>{Qt::white, Qt::black, Qt::black, Qt::black}));
  // The box runs from x -0.35 and depth 0.65; ducts 0.2 m in from its sides, 0.3 m apart.
  const QVariantList second = form->DuctPositions[1].toList();
  const QVariantList third = form->DuctPositions[2].toList();
  // Index 1 is the second column of the first row: -0.35 + 0.2 + 0.3 = 0.15, at depth 0.65 + 0.2 =
  // 0.85. Index 2 starts the next row at x -0.15 and depth 0.85 + 0.3 = 1.15.
  EXPECT_NEAR(second[duct::X].toDouble(), 0.15, 1e-9);
  EXPECT_NEAR(second[duct::Y].toDouble(), 0.85, 1e-9);
  EXPECT_NEAR(third[duct::X].toDouble(), -0.15, 1e-9);
  EXPECT_NEAR(third[duct::Y].toDouble(), 1.15, 1e-9);
  // Painting fills in the centre but leaves the state as it was.
  EXPECT_EQ(third[duct::State].toInt(), 0);
}

TEST_F(OwnDrawing, NewCablePlacementWhitensAFreeDuctForEachUnplacedCable) {
  Show();
  SetDuctbank(2, 2);
  QVariantList cables;
  // Adding a list to a list appends its items, so the table is one flat list with the fields of
  // the three cables one after another.
  for (int i = 0; i < 3; ++i) cables += execution::testing::CableRow(1, "ABC", "X1", 0.0, 1.0, 100, -1, 1, "s");
  form->GeneralData[general::CableTable] = cables;
  form->CableDesigns = {QVariant(execution::testing::Design("X1"))};
  form->DuctPositions = {DuctPositionEntry(0), DuctPositionEntry(0), DuctPositionEntry(0), DuctPositionEntry(0)};
  // With this flag, three unplaced cables turn the first three of four free ducts white, though
  // the entries above say that all are free.
  form->NewCablePlacement = true;
  Paint();
  // The ducts come first; the cables drawn into them follow.
  EXPECT_EQ(Bores().mid(0, 4), (QList<QColor>{Qt::white, Qt::white, Qt::white, Qt::black}));
}

TEST_F(OwnDrawing, ALibraryDuctbankGoneFromTheLibraryIsABoxWithoutDucts) {
  Show();
  SetDuctbank(2, 2);
  // The fake library has no such row. The grid of 2 by 2 is still in the general data, yet it must
  // not be drawn.
  form->GeneralData[general::DuctbankId] = "GONE";
  form->GeneralData[general::BankWidth] = 1.0;
  form->GeneralData[general::BankHeight] = 0.5;
  Paint();
  EXPECT_TRUE(recorder->OfKind(DrawKind::Ellipse).empty());
  // The box comes from the stored width of 1 m around x 0. The edges go through the window's own
  // mapping, so they can be compared to the pixel.
  const int left = form->WorldToScreenX(-0.5), right = form->WorldToScreenX(0.5);
  const auto boxes = Boxes();
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                          [&](const DrawnOperation& box) { return box.Left() == left && box.Right() == right; }))
      << recorder->Describe().toStdString();
}

// While the selector places a second bank, the first, a standard layer of a
// library bank, keeps the grid of that bank: the general data hold the bank
// being placed, and their grid drew a lone duct at the first bank's centre.
TEST_F(OwnDrawing, AnotherStandardLayerKeepsItsLibraryGridWhileABankIsPlaced) {
  Show();
  // Leaves a grid of one duct in the general data as the wrong source; the type is then switched
  // to multiple layers.
  SetDuctbank(1, 1);
  form->DuctbankSpeedButton->setChecked(false);
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  // The key is padded with blanks to ten characters, while the layer's record holds the bare id,
  // so the lookup has to bridge the two.
  tables.ductbanks["DB22      "] =
      execution::testing::FakeRow{{"DUCTBANKID", "DB22"}, {"WIDTH", 0.6}, {"HEIGHT", 0.6}, {"OFFSETX", 0.15},
                                  {"OFFSETY", 0.15},      {"DISTX", 0.3},  {"DISTY", 0.3},   {"TOTROW", 2},
                                  {"TOTCOL", 2},          {"DUPIINDI", 0.15}, {"DUPIOTDI", 0.16}};
  QVariantList placed = Layer(1, "DB 2X2", layer::StandardDuctbank, -1, 1, 0.6, 0.6).toList();
  // Only the id is filled in, so the grid cannot come from the record and has to be read from the
  // library.
  QVariantList record(core::kDuctbankRecordItems);
  record[ductbank::DuctbankId.index] = QStringLiteral("DB22");
  placed[layer::DuctbankRecord.index] = record;
  form->GeneralData[general::LayerTable] =
      QVariantList{placed, Layer(2, "<none>", layer::StandardDuctbank, 1, 1, 0.8, 0.6, 1)};
  form->SetLayerCount(2);
  neighbours.companions.ductbankSelectorVisible = true;
  Paint();
  // Four ducts of the first bank, each an outer and a bore disc.
  const auto ellipses = recorder->OfKind(DrawKind::Ellipse);
  ASSERT_EQ(ellipses.size(), 8u) << recorder->Describe().toStdString();
  // The bank is 0.6 m wide around x -1, so it starts at -1.3; the columns lie at -1.3 + 0.15 =
  // -1.15 and 0.3 m further at -0.85. A lone duct at x -1 would match neither.
  const int left = form->WorldToScreenX(-1.15), right = form->WorldToScreenX(-0.85);
  EXPECT_TRUE(std::all_of(ellipses.begin(), ellipses.end(), [&](const DrawnOperation& e) {
    const int centre = (e.Left() + e.Right()) / 2;
    // One pixel is allowed, because halving the sum of two integer edges rounds.
    return std::abs(centre - left) <= 1 || std::abs(centre - right) <= 1;
  })) << recorder->Describe().toStdString();
}

TEST_F(OwnDrawing, BackfillsStretchWithTheirAlignmentAndAMissingTextureDrawsNoFill) {
  Show();
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  QVariantList backfill = Layer(1, "B1", layer::Backfill, 0, 1.5, 2, 1).toList();
  // Horizontal alignment 3 stretches the layer across the whole drawing, while vertical alignment
  // 2 leaves it at its own 1 to 2 m.
  backfill[layer::AlignHor] = 3;
  backfill[layer::AlignVer] = 2;
  backfill[layer::Color] = -20;
  form->GeneralData[general::LayerTable] = QVariantList{QVariant(backfill)};
  form->SetLayerCount(1);
  Paint();
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);  // the frame, then the backfill
  const DrawnOperation& box = boxes.back();
  // The edge goes to world units and back as in the drawing, since the round trip may not return
  // the same pixel.
  EXPECT_EQ(box.Left(), form->WorldToScreenX(form->ScreenToWorldX(form->DrawLeft)));
  EXPECT_EQ(box.Right(), form->WorldToScreenX(form->ScreenToWorldX(form->DrawWidth)));
  EXPECT_EQ(box.Top(), form->WorldToScreenY(1.0));
  EXPECT_EQ(box.Bottom(), form->WorldToScreenY(2.0));
  EXPECT_EQ(box.brush.style, BrushStyle::Clear);
  // Painting also stores the centre depth of the layer as the bank depth.
  EXPECT_DOUBLE_EQ(form->GeneralData[general::BankDepth].toDouble(), 1.5);

  // Colour 2 is a plain colour where -20 named a texture that could not be found; the geometry
  // stays the same.
  backfill[layer::Color] = 2;
  form->GeneralData[general::LayerTable] = QVariantList{QVariant(backfill)};
  Paint();
  const auto repainted = Boxes();
  ASSERT_EQ(repainted.size(), 2u);
  EXPECT_EQ(repainted.back().brush.color, kAqua);
}

TEST_F(OwnDrawing, FreeAreasShowAquaAndTheSelectedOneRedCrossHatched) {
  Show();
  windows.backfill.newBackfill = true;
  // The first four items are the edges in pixels and the fifth marks the selected area, here the
  // second.
  form->FreeAreas = {QVariantList{10, 10, 60, 60, 0, -1, 0, 0}, QVariantList{70, 10, 120, 60, 1, -1, 0, 0},
                     QVariantList{130, 10, 180, 60, 0, -1, 0, 0}};
  recorder->Clear();
  // Called directly, without Paint, so the areas are drawn exactly as listed above.
  form->DrawFreeBackfillAreas();
  for (const char* label : {"B1", "B3"}) {
    const DrawnOperation* text = recorder->FindText(label);
    ASSERT_NE(text, nullptr) << label;
    // The brush recorded with a text is the one in force when it was written, so the label tells
    // how its area was filled.
    EXPECT_EQ(text->brush.color, kAqua) << label;
  }
  const DrawnOperation* selected = recorder->FindText("B2");
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->brush.style, BrushStyle::DiagonalCross);
  EXPECT_EQ(selected->brush.color, QColor(255, 0, 0));
  EXPECT_GE(selected->points[0].x(), 70);
}

}  // namespace
}  // namespace velcor::execwindow
