/*
 * Checks the picture the cable painter makes, through the recorded canvas operations and through
 * the legend, layer list and drawing diameters it leaves behind. The fixture paints a record
 * around (150, 150), and its helpers pick circles, dimension lines and arrows out of the
 * recording. Pixel sizes come from drawing diameters, not from metres: the radius is half the
 * diameter times the scale, so a conductor of 1.0 at scale 30 has radius 15. Modes and selections
 * are set before the paint they are meant to affect.
 */
#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <optional>

#include "platform/ui/canvas.h"
#include "platform/ui/drawing_recorder.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/drawing/tests/cable_fixtures.h"

namespace velcor::drawing {
namespace {

using platform::ui::DrawKind;
using testing::Set;

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kOlive(0x80, 0x80, 0x00);
constexpr int kBottom = 300;

// Answers 0 for any item. Results mode needs a source to be set, whatever its values, or painting
// throws.
class NoResults : public CableResultSource {
 public:
  double GetResultItem(int) const override { return 0; }
};

class CablePicture : public ::testing::Test {
 protected:
  void Paint(const QVariantList& record, double scale = 30) {
    painter.SetDetailSource(&details);
    painter.SetCableRecord(record);
    painter.SetScale(scale);
    painter.SetCentre(150, 150);
    painter.SetDrawArea(0, 0, 400, kBottom);
    painter.ShowDetails(true);
    // Cleared right before the paint, so the recording holds one picture even when a test paints
    // in a loop.
    recorder.Clear();
    painter.Paint();
  }

  // Keeps the order of the lines and any empty key, so a comparison also catches a line that is
  // missing, added or moved.
  QStringList LegendKeys() const {
    QStringList keys;
    for (const QVariant& line : painter.LegendLines) keys << Read(line.toList(), legend_line::Key);
    return keys;
  }

  // The key must have a legend line, because the index is used unchecked.
  int LegendRadius(const QString& key) const {
    return Read(painter.LegendLines[painter.FindLegendLine(key)].toList(), legend_line::Radius);
  }

  std::vector<platform::ui::DrawnOperation> FilledCircles(const QColor& colour) const {
    std::vector<platform::ui::DrawnOperation> found;
    for (const auto& op : recorder.OfKind(DrawKind::Ellipse)) {
      // Compared through rgb(), since QColor's own equality also looks at the colour model.
      if (op.brush.color.rgb() == colour.rgb() && op.brush.style == platform::ui::BrushStyle::Solid) found.push_back(op);
    }
    return found;
  }

  // Gives the first match in drawing order; the bottom edge is not compared.
  std::optional<platform::ui::DrawnOperation> CircleAt(int x, int y, int radius) const {
    for (const auto& op : recorder.OfKind(DrawKind::Ellipse)) {
      if (op.Left() == x - radius && op.Top() == y - radius && op.Right() == x + radius) return op;
    }
    return std::nullopt;
  }

  // Vertical lines down to the foot of the draw area, as (x, top) points.
  std::vector<QPoint> ExtensionLines() const {
    std::vector<QPoint> found;
    for (const auto& op : recorder.OfKind(DrawKind::LineTo)) {
      // A line counts when it stays in one column and ends 19 px above the foot, in row 281 here.
      // Its start shows which edge it belongs to.
      if (op.points[0].x() == op.points[1].x() && op.points[1].y() == kBottom - 19) found.push_back(op.points[0]);
    }
    return found;
  }

  bool HasArrowAt(int y) const {
    for (const auto& op : recorder.OfKind(DrawKind::LineTo)) {
      // Any horizontal line of some length in this row is taken for the arrow; the arrowhead
      // itself is not checked.
      if (op.points[0].y() == y && op.points[1].y() == y && op.points[0].x() != op.points[1].x()) return true;
    }
    return false;
  }

  NoResults results;
  platform::ui::Canvas canvas{400, kBottom};
  platform::ui::DrawingRecorder recorder{canvas};
  TGraphicCable painter{&canvas};
  testing::DetailTexts details;
};

// The steps do not follow the record's lengths: 20 mm of insulation adds 1.25 units, while the 2
// mm by which the shield widens the conductor adds 0.3.
TEST_F(CablePicture, SingleCoreLayersGetFixedDrawingDiameters) {
  Paint(testing::SingleCoreCable());
  const CableDrawDiameters& d = painter.GetDrawDiameters();
  EXPECT_DOUBLE_EQ(d.ConductorDrawDiameter, 1.0);
  EXPECT_DOUBLE_EQ(d.ConductorShieldDrawDiameter, 1.3);
  EXPECT_DOUBLE_EQ(d.InsulationDrawDiameter, 2.55);
  EXPECT_DOUBLE_EQ(d.InsulationScreenDrawDiameter, 2.9);
  EXPECT_DOUBLE_EQ(d.SheathDrawDiameter, 3.65);
  EXPECT_DOUBLE_EQ(d.JacketDrawDiameter, 4.15);
}

TEST_F(CablePicture, EachLayoutDrawsItsLayersFromTheOutermostInwards) {
  QVariantList noCable = testing::SingleCoreCable();
  Set(noCable, design::NumbCon, 2);
  QVariantList noArmour = testing::SingleCoreCable();
  struct Case {
    const char* name;
    QVariantList record;
    QStringList keys;
  };
  // These lines follow the layers in every case. The pipe type ends with them, while the other
  // layouts add an overall line, and the three-core and sector cables one more before it.
  const QStringList tail = {"VOLTAGE", "CONDAREA", "EMERGENCIES_TEMP"};
  const Case cases[] = {
      {"single core", testing::SingleCoreCable(),
       QStringList{"JACKMAT", "SHEAMAT", "INSUSHI", "1\\INSU", "CONDSHLD", "COND"} + tail + QStringList{"OVERALL"}},
      {"three core", testing::ThreeCoreCable(),
       QStringList{"ARMREIN_W", "OVERSHEATH", "SHEAMAT", "BELTINSU", "", "3\\INSU", "CONDSHLD", "COND"} + tail +
           QStringList{"3\\rR", "OVERALL"}},
      {"sector", testing::SectorCable(),
       QStringList{"ARMREIN_W", "OVERSHEATH", "SHEAMAT", "BELTINSU", "3\\INSU", "COND"} + tail +
           QStringList{"SS\\RD", "OVERALL"}},
      {"pipe type", testing::PipeTypeCable(), QStringList{"1\\INSU", "CONDSHLD", "COND"} + tail},
      {"two cores", noCable, tail + QStringList{"OVERALL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paint(c.record);
    EXPECT_EQ(LegendKeys(), c.keys);
  }
  // The recorder still holds the last case, the two cores, for which no layer is drawn, so a
  // circle wider than 4 px would be a cable part. That case has to stay last for this check to
  // hold.
  for (const auto& op : recorder.OfKind(DrawKind::Ellipse)) EXPECT_LE(op.Right() - op.Left(), 4) << "only bullets";
}

TEST_F(CablePicture, UnchosenConductorMaterialIsDrawnInBackgroundAndCounted) {
  struct Case {
    int material;
    int construction;
    QColor colour;
    int undefined;
  };
  // Here 99 means not chosen. Without a material the conductor is white whatever its construction;
  // without a construction it keeps the olive of material 1 but still counts as undefined. Both
  // missing count as two.
  for (const Case c : {Case{99, 1, kWhite, 1}, Case{99, 99, kWhite, 2}, Case{1, 99, kOlive, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.material << "/" << c.construction);
    QVariantList record = testing::SingleCoreCable();
    Set(record, design::CondMat, c.material);
    Set(record, design::CondCon, c.construction);
    Paint(record);
    // The conductor: 1.0 drawing unit at 30 px around (150, 150).
    const auto conductor = CircleAt(150, 150, 15);
    ASSERT_TRUE(conductor);
    EXPECT_EQ(conductor->brush.color.rgb(), c.colour.rgb());
    EXPECT_EQ(painter.GetUndefinedLayerCount(), c.undefined);
    EXPECT_EQ(painter.GetUndefinedMaterialCount(), c.undefined);
  }
}

TEST_F(CablePicture, OverallLineNeedsScaleTwentyInDesignMode) {
  // Needed for the results case below, which would otherwise throw on painting.
  painter.SetResultSource(&results);
  struct Case {
    double scale;
    bool results;
    bool shown;
  };
  // The limit includes 20 itself: both lines appear there in design mode and are absent at 19.9.
  // Results mode leaves them out at the same scale.
  for (const Case c : {Case{19.9, false, false}, Case{20, false, true}, Case{20, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.scale << (c.results ? " results" : " design"));
    if (c.results) {
      painter.SetResultsMode();
    } else {
      painter.SetDesignMode();
    }
    Paint(testing::ThreeCoreCable(), c.scale);
    EXPECT_EQ(painter.FindLegendLine("OVERALL") >= 0, c.shown);
    EXPECT_EQ(painter.FindLegendLine("3\\rR") >= 0, c.shown);
  }
}

TEST_F(CablePicture, ResultsModeWithoutTheResultsRefusesToPaint) {
  // Choosing the mode without a source is accepted; the exception comes only from the paint.
  painter.SetResultsMode();
  EXPECT_THROW(Paint(testing::SingleCoreCable()), std::logic_error);
}

TEST_F(CablePicture, SecondPaintKeepsTheDiametersOfTheFirst) {
  Paint(testing::ThreeCoreCable());
  const QVariantList first = painter.LayerList;
  // Calls the painter directly instead of the fixture, so the record is not loaded again and the
  // second walk starts from the entries left by the first.
  painter.Paint();
  EXPECT_EQ(painter.LayerList, first);
}

TEST_F(CablePicture, InstallSixPutsTheWiresInsideTheSheath) {
  QVariantList record = testing::SingleCoreCable();
  Set(record, design::SkidCon, 1);
  Set(record, design::SknRoundWi, 1);
  Set(record, design::SkNeWiNu, 12);
  Set(record, design::TapInPip, 1);
  struct Case {
    int install;
    double ringInner, ringOuter, sheath, tape;
    QStringList outerKeys;
  };
  // The same widths are stacked in two orders from the screen's 2.9: wires 1.3, sheath 0.75, tape
  // 0.35. Install 6 runs 2.9, 4.2, 4.95, 5.3, and install 0 runs 2.9, 3.65, 4.0, 5.3. The legend
  // goes from outside inwards, so its keys change places too.
  const Case cases[] = {
      {6, 2.9, 4.2, 4.95, 5.3, {"JACKMAT", "TAPINPIP", "SHEAMAT", "SKIDCON"}},
      {0, 4.0, 5.3, 3.65, 4.0, {"JACKMAT", "SKIDCON", "TAPINPIP", "SHEAMAT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.install);
    Set(record, design::Install, c.install);
    Paint(record);
    const CableDrawDiameters& d = painter.GetDrawDiameters();
    EXPECT_DOUBLE_EQ(d.SkidRingInnerDiameter, c.ringInner);
    EXPECT_DOUBLE_EQ(d.SkidRingOuterDiameter, c.ringOuter);
    EXPECT_DOUBLE_EQ(d.SheathDrawDiameter, c.sheath);
    EXPECT_DOUBLE_EQ(d.SheathTapeDrawDiameter, c.tape);
    EXPECT_EQ(LegendKeys().mid(0, 4), c.outerKeys);
  }
}

TEST_F(CablePicture, ArmourTakesThePlaceOfTheJacket) {
  QVariantList record = testing::SingleCoreCable();
  Set(record, design::ArmRein, 2);
  Set(record, design::ArmBed, 1);
  Set(record, design::ArmServ, 1);
  Paint(record);
  EXPECT_EQ(LegendKeys().mid(0, 4), (QStringList{"ARMSERV", "ARMREIN_W", "ARMBED", "SHEAMAT"}));
  // The record still has a jacket material; the armour alone is what keeps the jacket out of the
  // legend.
  EXPECT_EQ(painter.FindLegendLine("JACKMAT"), -1);
}

TEST_F(CablePicture, CoreSheathsMakeTheConcentricWiresCommon) {
  QVariantList record = testing::ThreeCoreCable();
  Set(record, design::InsuShi, 2);
  Set(record, design::SlcShTh, 1);
  Set(record, design::SlcConc, 1);
  Paint(record);
  // Painting changes the painter's record, here from 1 to 2, so the check reads that one; the
  // local record keeps its 1.
  EXPECT_EQ(Read(painter.CableRecord, design::SlcConc), 2);
  EXPECT_GE(painter.FindLegendLine("SLCSHTH"), 0);
  EXPECT_EQ(painter.FindLegendLine("SHEAMAT"), -1);
}

TEST_F(CablePicture, TeckArmourIsATapeRingWithoutWires) {
  QVariantList record = testing::SingleCoreCable();
  Set(record, design::ArmRein, 6);
  // A count is given on purpose: armour 6 must ignore it, and any wire drawn would show up as a
  // filled red circle.
  Set(record, design::ArmWirNu, 20);
  Paint(record);
  EXPECT_GE(painter.FindLegendLine("ARMREIN_T"), 0);
  EXPECT_TRUE(FilledCircles(kRed).empty());
}

TEST_F(CablePicture, PipeTypeSkidCircleIsSmallerThanItsWireRing) {
  QVariantList record = testing::PipeTypeCable();
  Set(record, design::SkidCon, 1);
  Set(record, design::SknRoundWi, 1);
  Set(record, design::SkNeWiNu, 6);
  Paint(record, 40);
  // Ring 2.55 to 3.85 drawing units: 51 to 77 pixels, wires 26 wide.
  EXPECT_DOUBLE_EQ(painter.GetDrawDiameters().SkidRingOuterDiameter, 3.85);
  // Well inside the ring's outer radius, which is 3.85 * 40 / 2 = 77.
  EXPECT_EQ(LegendRadius("SKIDCON"), 63);
  // Wires a whole wire in from the ring: the first one centred 51 px right.
  const auto wires = FilledCircles(kBlue);
  ASSERT_EQ(wires.size(), 6u);
  // Circles come in drawing order, so the front one is the wire at angle zero. It spans 188 to
  // 214, half of its 26 px on each side of column 201.
  EXPECT_EQ(wires.front().Left(), 150 + 51 - 13);
  EXPECT_EQ(wires.front().Right(), 150 + 51 + 13);
}

TEST_F(CablePicture, ThicknessOfTheOutermostLayerSpansToTheNextLayerInside) {
  // Layer and dimension are chosen before the paint, because the paint draws the extension lines.
  painter.SetSelectedLayer("JACKMAT");
  painter.SetSelectedDimension("TH");
  Paint(testing::SingleCoreCable());
  // Jacket 4.15 and sheath 3.65 units at 30 px: left edges at 150 - 62 and 150 - 54.
  const std::vector<QPoint> expected = {QPoint(88, 150), QPoint(96, 150)};
  // Half pixels are cut off, not rounded: 3.65 * 30 / 2 = 54.75 gives 54. The outer edge is drawn
  // first, and the order counts in this comparison.
  EXPECT_EQ(ExtensionLines(), expected);
  EXPECT_TRUE(HasArrowAt(kBottom - 27));
}

TEST_F(CablePicture, DiameterOnThreeCoresBelongsToTheLowerLeftCore) {
  painter.SetSelectedLayer("3\\INSU");
  painter.SetSelectedDimension("DIAM");
  Paint(testing::ThreeCoreCable());
  // Core centres 0.635 units out: the lower-left one at (150 - 16, 150 + 9), radius 16.
  const std::vector<QPoint> expected = {QPoint(118, 159), QPoint(150, 159)};
  // The centre lies 19.05 px out and 30 degrees below the horizontal, so 16.5 across and 9.5 down,
  // cut to 16 and 9. The lines mark the core's two sides, 134 - 16 = 118 and 134 + 16 = 150.
  EXPECT_EQ(ExtensionLines(), expected);
  EXPECT_TRUE(HasArrowAt(kBottom - 27));
}

TEST_F(CablePicture, ArmourWireRings) {
  QVariantList record = testing::SingleCoreCable();
  // The shields and the sheath would push the ring outwards and change how many touching wires
  // fit. Without them it starts at the insulation, (1.0 + 1.25) * 40 / 2 = 45 px.
  for (auto item : {design::InsuShi, design::SheaMat, design::JackMat, design::ConductorShield}) Set(record, item, 0);
  Set(record, design::SknRoundWi, 1);  // round wires: straps would be drawn as lines
  struct Case {
    const char* name;
    int armour;
    int count;
    size_t drawn;
  };
  // Ring 45 to 71 px: wires 26 px wide, 25.3 degrees apart when touching.
  const Case cases[] = {
      // Eleven places 36 degrees apart; the last is the first again and is skipped.
      {"ten wires", 2, 10, 10},
      {"no wires", 2, 0, 0},
      // The count gives way to the ring: fifteen places, the last inside the first wire.
      {"touching", 1, 10, 14},
  };
  // Armour 2 spaces the wires by their count, armour 1 by their width. For the latter the
  // fifteenth place is at 14 * 25.3 = 354.2 degrees, less than one wire before the first, so 14
  // are drawn.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(record, design::ArmRein, c.armour);
    Set(record, design::ArmWirNu, c.count);
    Paint(record, 40);
    EXPECT_EQ(FilledCircles(kRed).size(), c.drawn);
  }
}

}  // namespace
}  // namespace velcor::drawing
