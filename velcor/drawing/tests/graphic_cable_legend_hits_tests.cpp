/*
 * Checks which legend part answers to a pixel position, and how a changed layer diameter spreads
 * to the layers outside it. The hit tests paint first and then write rectangles of their own onto
 * the painter's legend lines, so the expected hits do not depend on text sizes. The diameter tests
 * alter an entry of the painter's layer list, call the propagation and read back both that list
 * and the cable record. Both lists hold copies inside variants, so the helpers take an entry out,
 * change it and store it again.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/drawing/tests/cable_fixtures.h"

namespace velcor::drawing {
namespace {

using testing::kTolerance;
using testing::Set;

class LegendHits : public ::testing::Test {
 protected:
  // With editDimensions true the dimension texts become clickable; with false the layer and
  // material names do.
  void Paint(bool editDimensions, const QVariantList& record = testing::SingleCoreCable()) {
    painter.SetDetailSource(&details);
    painter.SetCableRecord(record);
    painter.SetScale(30);
    painter.SetCentre(150, 150);
    painter.SetDrawArea(0, 0, 400, 300);
    painter.ShowDetails(editDimensions);
    painter.Paint();
  }

  // Puts a rectangle on a legend line, as a drawn legend leaves it.
  void SetRect(int line, IntegerItem firstItem, int left, int top, int right, int bottom) {
    // The rectangle is four items counted from firstItem. The list taken out is a copy, so without
    // the assignment at the end the painter would keep the old values.
    QVariantList record = painter.LegendLines[line].toList();
    Write(record, firstItem, left);
    Write(record, IntegerItem{firstItem + legend_line::RectTop}, top);
    Write(record, IntegerItem{firstItem + legend_line::RectRight}, right);
    Write(record, IntegerItem{firstItem + legend_line::RectBottom}, bottom);
    painter.LegendLines[line] = record;
  }

  // Reads the layer list, not the cable record; the two can differ until a propagation has run.
  // The key must exist, as the index is not checked.
  double Diameter(const char* key) const {
    return Read(painter.LayerList[painter.FindLayer(key)].toList(), cable_layer::OuterDiameter);
  }

  // Changes the layer list alone and leaves the cable record as it was.
  void SetEntry(const char* key, RealItem item, double value) {
    QVariantList entry = painter.LayerList[painter.FindLayer(key)].toList();
    Write(entry, item, value);
    painter.LayerList[painter.FindLayer(key)] = entry;
  }

  platform::ui::Canvas canvas{400, 300};
  TGraphicCable painter{&canvas};
  testing::DetailTexts details;
};

TEST_F(LegendHits, LabelsHoldTheirBordersAndTheLowerIndexWins) {
  Paint(true);
  SetRect(1, legend_line::ThicknessRect, 10, 20, 30, 40);
  SetRect(2, legend_line::ThicknessRect, 25, 35, 60, 70);
  SetRect(2, legend_line::DiameterRect, 100, 20, 120, 40);
  struct Case {
    int x, y, thickness, diameter;
  };
  const Case cases[] = {
      {30, 40, 1, -1},   // right and bottom edges
      {10, 20, 1, -1},   // left and top edges
      {31, 40, 2, -1},   // only the second
      {28, 38, 1, -1},   // both: the first
      {61, 50, -1, -1},  // beyond both
      {120, 40, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(painter.HitTestThicknessText(c.x, c.y), c.thickness);
    EXPECT_EQ(painter.HitTestDiameterText(c.x, c.y), c.diameter);
  }
}

TEST_F(LegendHits, MaterialModeDecidesWhichPartsAreClickable) {
  for (bool editDimensions : {false, true}) {
    SCOPED_TRACE(editDimensions ? "dimensions" : "materials");
    Paint(editDimensions);
    for (IntegerItem rect : {legend_line::LayerNameRect, legend_line::MaterialNameRect, legend_line::ThicknessRect,
                             legend_line::WireCountRect, legend_line::WireGaugeRect}) {
      // All five parts get the same rectangle after the paint, so the mode alone decides which of
      // them answers at 15,15.
      SetRect(0, rect, 10, 10, 20, 20);
    }
    const int material = editDimensions ? -1 : 0;
    const int dimension = editDimensions ? 0 : -1;
    EXPECT_EQ(painter.HitTestLegendLine(15, 15), material);
    EXPECT_EQ(painter.HitTestLegendMaterial(15, 15), material);
    EXPECT_EQ(painter.HitTestThicknessText(15, 15), dimension);
    EXPECT_EQ(painter.HitTestWireCountText(15, 15), dimension);
    EXPECT_EQ(painter.HitTestWireGaugeText(15, 15), dimension);
  }
}

TEST_F(LegendHits, NothingAnswersAfterAPaintWithoutDetailsButVoltageAndProperties) {
  Paint(true);
  const int voltage = painter.FindLegendLine("VOLTAGE");
  SetRect(0, legend_line::ThicknessRect, 10, 10, 20, 20);
  SetRect(voltage, legend_line::LayerNameRect, 30, 30, 40, 40);
  // An entry is the layer key, the property name and then left, top, right and bottom.
  painter.PropertyTextRects = {QVariant(QVariantList{"COND", "RHC", 50, 50, 60, 60})};
  // A paint without details leaves the lists as they are but not "painted".
  const QVariantList lines = painter.LegendLines;
  const QVariantList properties = painter.PropertyTextRects;
  painter.HideDetails();
  painter.Paint();
  // With the rectangles put back, the -1 for the thickness text can only come from the state the
  // last paint left, not from an empty list.
  painter.LegendLines = lines;
  painter.PropertyTextRects = properties;

  EXPECT_EQ(painter.HitTestThicknessText(15, 15), -1);
  EXPECT_EQ(painter.HitTestVoltageOrAreaLine(35, 35), voltage);
  EXPECT_EQ(painter.HitTestPropertyText(60, 60), 0);
  EXPECT_EQ(painter.HitTestVoltageOrAreaLine(15, 15), -1);
}

TEST_F(LegendHits, ChangedDiameterMovesTheLayersOutsideItIntoTheRecord) {
  Paint(true);
  // The insulation grows from 52 to 60 mm, so each layer outside it moves by the same 8 mm: sheath
  // 58 to 66, jacket 66 to 74. Thicknesses stay as they are.
  SetEntry("1\\INSU", cable_layer::OuterDiameter, 0.060);
  painter.PropagateOuterDiameters("1\\INSU");

  EXPECT_NEAR(Diameter("INSUSHI"), 0.062, kTolerance);
  EXPECT_NEAR(Diameter("SHEAMAT"), 0.066, kTolerance);
  EXPECT_NEAR(Diameter("JACKMAT"), 0.074, kTolerance);
  EXPECT_NEAR(Read(painter.CableRecord, design::InsHiDi), 0.062, kTolerance);
  EXPECT_NEAR(Read(painter.CableRecord, design::SheathDi), 0.066, kTolerance);
  EXPECT_NEAR(Read(painter.CableRecord, design::JackDia), 0.074, kTolerance);
  EXPECT_NEAR(Read(painter.CableRecord, design::InsuDia), 0.052, kTolerance);  // the caller's own layer
}

TEST_F(LegendHits, PropagationLeavesTheOutermostAndUnknownLayersAlone) {
  Paint(true);
  const QVariantList layers = painter.LayerList;
  const QVariantList record = painter.CableRecord;
  // Nothing lies outside the jacket, and this cable has no ARMSERV layer, so neither call may
  // touch the list or the record.
  painter.PropagateOuterDiameters("JACKMAT");
  painter.PropagateOuterDiameters("ARMSERV");
  EXPECT_EQ(painter.LayerList, layers);
  EXPECT_EQ(painter.CableRecord, record);
}

TEST_F(LegendHits, NegativeGapCountsAsItsSizeWhenTheDiameterIsAlreadyThere) {
  Paint(true);
  // Jacket 4 mm thick over a gap of -1 mm on a 58 mm sheath.
  SetEntry("JACKMAT", cable_layer::Gap, -0.001);
  struct Case {
    double stored;
    double after;
  };
  // With the gap taken by size the jacket measures 58 + 2 * (4 + 1) = 68 mm, and a stored 68 is
  // kept. The stored 66 does not match, so the signed gap applies: 58 + 2 * (4 - 1) = 64 mm.
  for (const Case c : {Case{0.068, 0.068}, Case{0.066, 0.064}}) {
    SCOPED_TRACE(c.stored);
    // Set again for each case, because the propagation may have rewritten the jacket's diameter.
    SetEntry("JACKMAT", cable_layer::OuterDiameter, c.stored);
    painter.PropagateOuterDiameters("SHEAMAT");
    EXPECT_NEAR(Diameter("JACKMAT"), c.after, kTolerance);
  }
}

}  // namespace
}  // namespace velcor::drawing
