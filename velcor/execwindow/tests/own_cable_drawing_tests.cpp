// The window's own cable drawing on a real window, read from a recorder of
// its canvas: group positions, the marks, new cables placed in free ducts,
// the permute view's texts and free-duct dots.
#include <optional>

#include "platform/ui/drawing_recorder.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/execwindow/cable_library_window.h"
#include "velcor/execwindow/tests/mouse_editing_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;
using platform::ui::DrawKind;
using platform::ui::DrawnOperation;
using testing::DesignOf;
using testing::Duct;

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kGrey(128, 128, 128);

// A cable row for the drawing tests. The marks start cleared and a duct of -1 means no duct. The
// symbol rectangle starts at four times -1, which a cable that is not drawn still has afterwards.
QVariantList Row(int circuit, const char* phase, const char* id, double x, double y, const char* layout = "s",
                 int duct = -1) {
  QVariantList row = CableRow(circuit, phase, id, x, y, 100.0, -1.0, 1.0, layout, duct);
  row[cable::Selected] = 0;
  row[cable::Beacon] = 0;
  row[cable::SymbolRect] = QVariantList{-1, -1, -1, -1};
  return row;
}

// Stands in for the library window, wired while it lives, and keeps the last state asked of its OK
// button.
class LibraryOk : public CableLibraryWindow {
 public:
  LibraryOk() { CableLibraryWindowService().Wire(this); }
  ~LibraryOk() override { CableLibraryWindowService().Wire(nullptr); }
  bool IsShown() override { return true; }
  void SetOkEnabled(bool on) override { enabled = on; }
  // Empty until the drawing first calls SetOkEnabled, so "not called" differs from "disabled".
  std::optional<bool> enabled;
};

// The window holds one cable design, "T1" with a diameter of 0.03, which the rows of the tests
// refer to by id.
class OwnCables : public testing::MouseEditingWindow {
 protected:
  OwnCables() {
    form->CableDesigns = {QVariant(DesignOf("T1", 0.03))};
    // x from -0.5 m to 0.5 m across the drawing.
    form->GeneralData[general::AxisX] = QVariantList{0, -0.5, 1.0, 0.1, 1};
    form->ClearRescaleRequest();
    // The window paints once with the new axis before the recorder is attached, so that first
    // painting is not in the recording.
    form->DrawingArea->Repaint();
    recorder.emplace(form->DrawingArea->GetCanvas());
  }
  // Clears first, so what a test reads comes from this one drawing and not from earlier ones.
  void Draw() {
    recorder->Clear();
    form->DrawCables();
  }
  std::vector<DrawnOperation> Ellipses() const { return recorder->OfKind(DrawKind::Ellipse); }
  // Frames drawn 2 px wide in a colour.
  int Frames(const QColor& colour) const {
    int n = 0;
    for (const auto& r : recorder->OfKind(DrawKind::Rectangle)) n += r.pen.color == colour && r.pen.width == 2;
    return n;
  }
  // The expected rectangle comes from the form's own mapping of metres to pixels, so the tests do
  // not depend on the canvas size. Circle and Box both build the QRect from two corner points,
  // which keeps them comparable.
  QRect Circle(double d, double x, double y) {
    const drawing::PixelRect r = form->GetCircleRect(d, x, y);
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
  }
  static QRect Box(const DrawnOperation& op) {
    return QRect(QPoint(op.Left(), op.Top()), QPoint(op.Right(), op.Bottom()));
  }
  // The speed button, the flags in GeneralData and the duct list with its count describe the same
  // bank and are set together. The ducts are 0.1 m wide inside and 0.12 m outside.
  void StandardDuctbank(QVariantList ducts) {
    form->DuctbankSpeedButton->setChecked(true);
    QVariantList& g = form->GeneralData;
    g[general::InDuctbank] = kFlagYes;
    g[general::NonStandardDuctbank] = kFlagNo;
    g[general::DuctbankId] = QStringLiteral("DB1");
    Write(g, general::DuctInsideDiameter, 0.1);
    Write(g, general::DuctOutsideDiameter, 0.12);
    form->DuctPositions = ducts;
    form->SetDuctCount(static_cast<int>(ducts.size()));
  }

  // Optional because the canvas is taken only after the first painting in the constructor.
  std::optional<platform::ui::DrawingRecorder> recorder;
};

TEST_F(OwnCables, ATrefoilSurroundsItsPositionAndAnEmptyOrRaisedCableIsNotDrawn) {
  SetCables({Row(1, "A", "T1", 0.0, 1.0, "t"), Row(2, "A", "<none>", 0.2, 1.0), Row(3, "A", "T1", 0.3, 0.0)});
  Draw();
  const auto discs = Ellipses();
  // For a trefoil the three bodies come first and the three conductors after them, so indices 0 to
  // 2 are bodies.
  ASSERT_EQ(discs.size(), 6u) << recorder->Describe().toStdString();  // three bodies, three conductors
  // Three touching cables of 0.03 have their centres 0.03 / sqrt(3) = 0.0173205 from the middle of
  // the group. Depth grows downwards, so the minus puts this one on top; the other two lie half a
  // diameter to each side and half that distance, 0.0086603, below.
  EXPECT_EQ(Box(discs[0]), Circle(0.03, 0.0, 1.0 - 0.0173205));
  EXPECT_EQ(Box(discs[1]), Circle(0.03, -0.015, 1.0 + 0.0086603));
  EXPECT_EQ(Box(discs[2]), Circle(0.03, 0.015, 1.0 + 0.0086603));
  EXPECT_EQ(discs[0].brush.color, kGrey);

  // The "<none>" cable: only the 5 x 5 red cross at its point.
  const auto pixels = recorder->OfKind(DrawKind::SetPixel);
  // Two arms of 5 pixels that share the centre: 5 + 5 - 1 = 9. The centre is drawn first.
  ASSERT_EQ(pixels.size(), 9u);
  const QPoint centre(form->WorldToScreenX(0.2), form->WorldToScreenY(1.0));
  EXPECT_EQ(pixels.front().points[0], centre);
  EXPECT_EQ(pixels.front().color, kRed);

  const drawing::PixelRect bundle = form->GetCircleRect(form->CableBundleDiameter(Cables(), 0), 0.0, 1.0);
  // The stored order is left, right, top, bottom. The rectangle covers the whole bundle, not one
  // of its three cables.
  EXPECT_EQ(Field(0, cable::SymbolRect).toList(), (QVariantList{bundle.left, bundle.right, bundle.top, bundle.bottom}));
  EXPECT_EQ(Field(1, cable::SymbolRect).toList(), (QVariantList{-1, -1, -1, -1}));
  EXPECT_EQ(Field(2, cable::SymbolRect).toList(), (QVariantList{-1, -1, -1, -1}));
}

TEST_F(OwnCables, MarksFrameBeaconAndHottestCablesAndOutlineTheSelected) {
  QVariantList hot = Row(1, "A", "T1", -0.2, 1.0), twin = Row(1, "B", "T1", 0.0, 1.0),
               beacon = Row(1, "C", "T1", 0.2, 1.0);
  // The second result is the temperature. Two cables share 70.0 and the third has 65.0, so with
  // 70.0 as the hottest value two red frames are expected: a tie marks both.
  for (QVariantList* row : {&hot, &twin, &beacon}) (*row)[cable::Results] = QVariantList{500.0, 70.0};
  twin[cable::Selected] = 1;
  beacon[cable::Results] = QVariantList{500.0, 65.0};
  beacon[cable::Beacon] = 1;
  SetCables({hot, twin, beacon});
  form->SetHottestTemperature(70.0f);
  // The hottest mark depends on this button being enabled, not only on the temperature.
  form->SB_Kest->setEnabled(true);
  Draw();
  EXPECT_EQ(Frames(kRed), 2);
  EXPECT_EQ(Frames(kGreen), 1);
  const auto discs = Ellipses();
  ASSERT_EQ(discs.size(), 6u);
  // Single cables are drawn one after another, body then conductor, so index 2 is the body of the
  // second cable.
  EXPECT_EQ(discs[2].pen.color, kYellow);  // the selected body
  EXPECT_EQ(discs[0].pen.color, QColor(Qt::black));

  // Cleared results disable the report button: no hottest mark.
  form->ClearResults();
  Draw();
  EXPECT_EQ(Frames(kRed), 0);
  // The temperature itself survives the clearing, so the missing frames come from the disabled
  // button.
  EXPECT_EQ(form->GetHottestTemperature(), 70.0f);
}

TEST_F(OwnCables, ACableOutsideTheBackfillIsCrossedAndTheLibraryOkFollows) {
  LibraryOk library;
  form->BackfillSpeedButton->setChecked(true);
  QVariantList& g = form->GeneralData;
  // The backfill is 0.2 m wide at x = 0, so the cable at x = 0.3 lies outside it and the second
  // one, at x = 0, inside.
  Write(g, general::BankX, 0.0);
  Write(g, general::BankDepth, 1.0);
  Write(g, general::BankWidth, 0.2);
  Write(g, general::BankHeight, 0.2);
  SetCables({Row(1, "A", "T1", 0.3, 1.0)});
  Draw();
  const auto lines = recorder->OfKind(DrawKind::LineTo);
  // The two strokes of the red cross. The same drawing disables the library's OK button, and
  // drawing the cable inside the backfill enables it again.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].pen.color, kRed);
  EXPECT_EQ(library.enabled, false);

  SetCables({Row(1, "A", "T1", 0.0, 1.0)});
  Draw();
  EXPECT_TRUE(recorder->OfKind(DrawKind::LineTo).empty());
  EXPECT_EQ(library.enabled, true);
}

TEST_F(OwnCables, NewCablesTakeTheFirstFreeDuctAndRestOnItsFloorOrKeepTheirPlace) {
  StandardDuctbank({Duct(0.0, 1.0, 1), Duct(0.3, 1.0, 0)});
  SetCables({Row(1, "A", "T1", 0.0, 1.035, "s", 0), Row(2, "A", "T1", -0.4, 0.5)});
  // The index counts from 0, so this asks for a duct for the second cable. The move itself happens
  // in the next drawing.
  form->SelectLayerForPlacement(1, false);
  Draw();
  EXPECT_EQ(Field(1, cable::DuctNo).toInt(), 1);
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(Field(1, cable::XL)), 0.3);
  // The duct's floor is at 1.0 + 0.1 / 2 = 1.05, and the cable's centre lies half its bundle
  // diameter above that: 1.035 for a diameter of 0.03.
  const double resting = 1.0 + 0.1 / 2 - form->CableBundleDiameter(Cables(), kCableFieldCount) / 2;
  EXPECT_NEAR(core::ItemAsFloat(Field(1, cable::YL)), resting, 1e-12);
  // The duct records the depth of the cable it now holds and changes its state, so the cable table
  // and the duct list agree.
  EXPECT_NEAR(Read(form->DuctPositions.at(1).toList(), duct::Value), resting, 1e-12);
  EXPECT_EQ(Read(form->DuctPositions.at(1).toList(), duct::State), duct::Holding);
  // The request is used up by one drawing; otherwise each repaint would place the cable again.
  EXPECT_FALSE(form->NewCablePlacement);
  EXPECT_FALSE(form->DuctReassignmentRequested);

  // No free duct left: a third cable keeps its place and its duct.
  SetCables(
      {Row(1, "A", "T1", 0.0, 1.035, "s", 0), Row(2, "A", "T1", 0.3, 1.035, "s", 1), Row(3, "A", "T1", -0.4, 0.5)});
  form->SelectLayerForPlacement(2, false);
  Draw();
  EXPECT_EQ(Field(2, cable::DuctNo).toInt(), -1);
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(Field(2, cable::XL)), -0.4);
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(Field(2, cable::YL)), 0.5);
  // The request is also dropped when no duct was free, so the cable is not moved by a later
  // drawing.
  EXPECT_FALSE(form->NewCablePlacement);
}

TEST_F(OwnCables, TheInstallationDataListDecidesTheSelectionAndIsRebuiltUnpainted) {
  QVariantList stored = Row(1, "B", "T1", 0.0, 1.0);
  stored[cable::Selected] = 1;
  SetCables({Row(1, "A", "T1", -0.2, 1.0), stored, Row(1, "C", "T1", 0.2, 0.0)});
  testing::TestCompanions& companions = neighbours.companions;

  // No installation data window: the stored marks decide and no list is rebuilt.
  companions.calls.clear();
  Draw();
  auto discs = Ellipses();
  // Two cables of two discs each, so index 2 is the body of the second cable.
  ASSERT_EQ(discs.size(), 4u);  // the cable at depth 0 is not drawn
  EXPECT_EQ(discs[0].pen.color, QColor(Qt::black));
  EXPECT_EQ(discs[2].pen.color, kYellow);
  EXPECT_TRUE(companions.calls.isEmpty()) << companions.calls.join(", ").toStdString();

  // Its list selects the first and the undrawn cable, and is one line short.
  companions.cableLineSelection = QList<bool>{true, false};
  std::optional<bool> paintingDuringRebuild;
  // Notes whether painting is on at the moment the cable list is rebuilt. The value stays empty if
  // that call never comes, which the check at the end would catch.
  companions.onCall = [&](const QString& call) {
    if (call == QStringLiteral("RefreshInstallationData %1").arg(static_cast<int>(InstallationDataRefresh::CableList)))
      paintingDuringRebuild = form->IsPaintEnabled();
  };
  Draw();
  discs = Ellipses();
  ASSERT_EQ(discs.size(), 4u);
  EXPECT_EQ(discs[0].pen.color, kYellow);
  EXPECT_EQ(discs[2].pen.color, QColor(Qt::black));
  // The list's selection is written back into the cable table and replaces the stored marks: the
  // second cable loses the mark it started with.
  EXPECT_EQ(Field(0, cable::Selected).toInt(), 1);
  EXPECT_EQ(Field(1, cable::Selected).toInt(), 0);
  EXPECT_EQ(Field(2, cable::Selected).toInt(), 0);
  companions.cableLineSelection = QList<bool>{false, false, true};
  Draw();
  // The third cable is not drawn, yet the list's selection still reaches its row.
  EXPECT_EQ(Field(2, cable::Selected).toInt(), 1);
  EXPECT_EQ(paintingDuringRebuild, std::optional<bool>(false));
  EXPECT_TRUE(form->IsPaintEnabled());
}

TEST_F(OwnCables, PermuteTextsSitAroundTheDuctAndFreeDuctsGetDots) {
  StandardDuctbank({Duct(0.0, 1.0, 1), Duct(0.3, 1.0, 0)});
  SetCables({Row(12, "abc", "T1", 0.0, 1.035, "s", 0)});
  form->PermuteMode = true;
  Draw();
  // The texts are placed around the centre of the duct at depth 1.0, not around the cable resting
  // at 1.035.
  const int px = form->WorldToScreenX(0.0), py = form->WorldToScreenY(1.0);
  const struct {
    const char* text;
    QPoint at;
  } expected[] = {
      {"12", {px - 14, py - 9}}, {"a", {px + 3, py - 18}}, {"b", {px + 3, py - 2}}, {"c", {px + 12, py - 9}}};
  for (const auto& e : expected) {
    const DrawnOperation* text = recorder->FindText(QString::fromLatin1(e.text));
    ASSERT_NE(text, nullptr) << e.text;
    EXPECT_EQ(text->points[0], e.at) << e.text;
    EXPECT_EQ(text->font.size, 12);
  }
  const auto dots = Ellipses();
  // The only ellipse is the dot of the free duct: in the permute view the cable itself appears as
  // texts, not as discs. The dot spans 3 pixels to each side of the duct's centre.
  ASSERT_EQ(dots.size(), 1u);
  const QPoint free(form->WorldToScreenX(0.3), form->WorldToScreenY(1.0));
  EXPECT_EQ(Box(dots[0]), QRect(free - QPoint(3, 3), free + QPoint(3, 3)));
  const auto outline = recorder->OfKind(DrawKind::Rectangle);
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_EQ(outline[0].points[0], QPoint(px - 22, py - 22));
  EXPECT_FALSE(form->CableSnapshot.isNull());
  form->PermuteMode = false;
}

TEST_F(OwnCables, PermuteTextsUseSmallFontsUnderAMainWindowOf700Pixels) {
  SetCables({Row(3, "A", "T1", 0.0, 1.0)});
  form->PermuteMode = true;
  // The two sides of the limit: 699 still takes the small font, 700 no longer does.
  for (const int width : {699, 700}) {
    // The main window's outer width counts.
    area.resize(width - (area.frameGeometry().width() - area.width()), 700);
    Draw();
    // Outside a duct, the circuit number and the lower-case phase form a single text.
    const DrawnOperation* text = recorder->FindText(QStringLiteral("3a"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font.size, width < 700 ? 7 : 12) << width;
    EXPECT_EQ(text->font.name == QStringLiteral("Small Fonts"), width < 700) << width;
  }
  form->PermuteMode = false;
}

TEST_F(OwnCables, SwappedCablesTakeThePositionsTheirRectanglesHold) {
  QVariantList first = Row(1, "A", "T1", 0.0, 1.0), second = Row(1, "B", "T1", 0.3, 1.2);
  // For a swap the symbol rectangle carries a position instead of pixels: the second value is the
  // depth, the third the x. There is no drawing between here and the copy, since drawing writes
  // pixel rectangles into the same field.
  first[cable::SymbolRect] = QVariantList{-1, 1.2, 0.3, 0};
  second[cable::SymbolRect] = QVariantList{-1, 1.0, 0.0, 0};
  SetCables({first, second});
  form->CopySwappedPositions();
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(Field(0, cable::XL)), 0.3);
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(Field(0, cable::YL)), 1.2);
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(Field(1, cable::XL)), 0.0);
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(Field(1, cable::YL)), 1.0);
}

TEST_F(OwnCables, CablesOnARiserPoleGetTheCaptionAndItsLinkBecomesTheHitRectangle) {
  form->CabInAirSpeedButton->setChecked(true);
  form->GeneralData[general::InAirSettings] = QVariantList{83, 0.0, 0.0, 0, 0};
  SetCables({Row(1, "A", "T1", 0.0, 1.0)});
  Draw();
  ASSERT_NE(recorder->FindText(QStringLiteral("Riser poles:")), nullptr) << recorder->Describe().toStdString();
  EXPECT_NE(recorder->FindText(QStringLiteral("Vented at the top")), nullptr);
  const DrawnOperation* link = recorder->FindText(QStringLiteral("(Click here to enter duct dimensions)"));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->font.color, QColor(255, 0, 0));
  // The clickable rectangle must start where the text was drawn, or a click on the prompt would
  // miss it.
  EXPECT_EQ(QPoint(form->HitRects[drawing::kRiserPoleDuctPromptHit].left,
                   form->HitRects[drawing::kRiserPoleDuctPromptHit].top),
            link->points[0]);
}

TEST_F(OwnCables, AnInsulatedHeatSourceIsAGreyDiscAroundARedOneAndTheOuterIsItsHitRectangle) {
  QVariantList& g = form->GeneralData;
  Write(g, general::XHeat, 0.1);
  Write(g, general::YHeat, 1.0);
  Write(g, general::HeatDiameter, 0.1);
  Write(g, general::HeatSourceInsulated, 1);
  Write(g, general::HeatSourceInsulationDiameter, 0.2);
  // The heat source is drawn by its own method and not through Draw, so the recorder is cleared
  // here.
  recorder->Clear();
  form->DrawHeatSource();
  const auto discs = Ellipses();
  ASSERT_EQ(discs.size(), 2u);
  // The outer disc comes first, because the red one drawn after it would otherwise be covered.
  EXPECT_EQ(discs[0].brush.color, kGrey);
  EXPECT_EQ(discs[1].brush.color, kRed);
  EXPECT_EQ(Box(discs[0]), Circle(0.2, 0.1, 1.0));
  // The clickable area follows the insulation's 0.2 m, not the 0.1 m of the source inside it.
  const drawing::PixelRect hit = form->HitRects[drawing::kHeatSourceHit];
  EXPECT_EQ(QRect(QPoint(hit.left, hit.top), QPoint(hit.right, hit.bottom)), Box(discs[0]));
}

}  // namespace
}  // namespace velcor::execwindow
