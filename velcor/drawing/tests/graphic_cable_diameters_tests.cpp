/*
 * Checks how the cable painter turns the diameters of a record into a thickness, an outer diameter
 * and a gap per layer, and back again. The fixture paints a record, which fills the layer list; a
 * test then reads the entries, or types a thickness into one and runs the walk once more. The
 * walk's flag decides whether the layer diameters are saved, but a few derived items reach the
 * record either way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/canvas.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/drawing/tests/cable_fixtures.h"

namespace velcor::drawing {
namespace {

using testing::kTolerance;
using testing::Set;

struct Dimensions {
  double thickness;
  double diameter;
  // Radial room between the layer's inner side and the layer beneath. With a 0.068 jacket, 0.004
  // thick, over a 0.058 sheath it is (0.068 - 0.058) / 2 - 0.004 = 0.001.
  double gap;
};

class LayerDiameters : public ::testing::Test {
 protected:
  // Paints with details shown, which runs the walk without write-back.
  void Paint(const QVariantList& record) {
    painter.SetDetailSource(&details);
    painter.SetCableRecord(record);
    painter.SetScale(30);
    painter.SetCentre(150, 150);
    painter.SetDrawArea(0, 0, 400, 300);
    painter.ShowDetails(true);
    painter.Paint();
  }

  Dimensions Layer(const QString& key) const {
    const int index = painter.FindLayer(key);
    if (index < 0) ADD_FAILURE() << "no layer entry " << key.toStdString();
    // ADD_FAILURE does not leave the function, so this return keeps the list from being indexed
    // with a negative number.
    if (index < 0) return {};
    const QVariantList entry = painter.LayerList[index].toList();
    return {Read(entry, cable_layer::Thickness), Read(entry, cable_layer::OuterDiameter), Read(entry, cable_layer::Gap)};
  }

  // The entry read is a copy and must be stored back before the next walk can see the change. The
  // key has to exist, since the index is used unchecked.
  void SetThickness(const QString& key, double thickness) {
    QVariantList entry = painter.LayerList[painter.FindLayer(key)].toList();
    Write(entry, cable_layer::Thickness, thickness);
    painter.LayerList[painter.FindLayer(key)] = entry;
  }

  double Item(RealItem item) const { return Read(painter.CableRecord, item); }

  // Declared before the painter, which is given its address: members are built in this order and
  // destroyed in reverse.
  platform::ui::Canvas canvas{400, 300};
  TGraphicCable painter{&canvas};
  testing::DetailTexts details;
};

// Each thickness is half the step from the diameter beneath, for the insulation (0.052 - 0.032) /
// 2 = 0.010. The conductor has nothing beneath it and gets 0.
TEST_F(LayerDiameters, WalkWithoutWriteBackLeavesRecordAndGivesEachLayerItsRecordDiameter) {
  const QVariantList record = testing::SingleCoreCable();
  Paint(record);

  EXPECT_EQ(painter.CableRecord, record);
  struct Case {
    const char* key;
    Dimensions expected;
  };
  const Case cases[] = {
      {"COND", {0.0, 0.030, 0}},      {"CONDSHLD", {0.001, 0.032, 0}}, {"1\\INSU", {0.010, 0.052, 0}},
      {"INSUSHI", {0.001, 0.054, 0}}, {"SHEAMAT", {0.002, 0.058, 0}},  {"JACKMAT", {0.004, 0.066, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Dimensions found = Layer(QString::fromLatin1(c.key));
    EXPECT_NEAR(found.thickness, c.expected.thickness, kTolerance);
    EXPECT_NEAR(found.diameter, c.expected.diameter, kTolerance);
    EXPECT_NEAR(found.gap, c.expected.gap, kTolerance);
  }
}

TEST_F(LayerDiameters, TypedThicknessMovesOuterLayersAndWriteBackSavesThem) {
  QVariantList record = testing::SingleCoreCable();
  Set(record, design::JackDia, 0.068);  // a 1 mm gap under the jacket
  Set(record, design::OverDiam, 0.070);
  Paint(record);
  ASSERT_NEAR(Layer("JACKMAT").gap, 0.001, kTolerance);

  // The insulation becomes 0.032 + 2 * 0.002 = 0.036 and the layers outside follow with their own
  // thicknesses. The jacket adds its gap as well: 0.042 + 2 * (0.004 + 0.001) = 0.052.
  SetThickness("1\\INSU", 0.002);
  painter.ComputeLayerDiameters(true);

  EXPECT_NEAR(Item(design::ConShDi), 0.032, kTolerance);
  EXPECT_NEAR(Item(design::InsuDia), 0.036, kTolerance);
  EXPECT_NEAR(Item(design::InsHiDi), 0.038, kTolerance);
  EXPECT_NEAR(Item(design::SheathDi), 0.042, kTolerance);
  EXPECT_NEAR(Item(design::JackDia), 0.052, kTolerance);  // 4 mm jacket over its 1 mm gap
  EXPECT_NEAR(Layer("JACKMAT").gap, 0.001, kTolerance);
  // The overall diameter keeps its 2 mm over the jacket.
  EXPECT_NEAR(Item(design::OverDiam), 0.054, kTolerance);

  // A second walk takes the same thicknesses from the entries.
  painter.ComputeLayerDiameters(true);
  EXPECT_NEAR(Item(design::JackDia), 0.052, kTolerance);
}

// The screen takes over the 0.052 beneath it, so a diameter that shrinks outwards cannot produce a
// negative thickness.
TEST_F(LayerDiameters, LayerSmallerThanTheOneUnderItGetsNoThickness) {
  QVariantList record = testing::SingleCoreCable();
  Set(record, design::InsHiDi, 0.050);  // below the insulation's 52 mm
  Paint(record);

  const Dimensions screen = Layer("INSUSHI");
  EXPECT_EQ(screen.thickness, 0);
  EXPECT_EQ(screen.gap, 0);
  EXPECT_NEAR(screen.diameter, 0.052, kTolerance);
}

TEST_F(LayerDiameters, JacketThicknessIsDerivedIntoTheRecordEvenWithoutWriteBack) {
  QVariantList record = testing::SingleCoreCable();
  // Zero makes the walk derive the thickness from the diameters: (0.066 - 0.058) / 2 = 0.004.
  Set(record, design::JackThi, 0.0);
  Paint(record);

  EXPECT_NEAR(Item(design::JackThi), 0.004, kTolerance);
  EXPECT_NEAR(Item(design::JackDia), 0.066, kTolerance);
}

TEST_F(LayerDiameters, LongitudinallyCorrugatedSheathResistanceFollowsTheDiameterUnderIt) {
  QVariantList record = testing::SingleCoreCable();
  Set(record, design::SheaMat, 4);
  Set(record, design::Corrug, 3);
  Set(record, design::CorrugHgt, 0.001);
  Set(record, design::TapOverlap, 0.005);
  Set(record, design::TapTh, 0.0002);
  Set(record, design::AccFactor, 1.2);
  Set(record, design::DOvlcShld, 0.5);
  Paint(record);

  // 1.72e-8 * 1.2 / (0.0002 * (3.1416 * (0.054 + 0.001) + 0.005)), to 6 decimals.
  EXPECT_DOUBLE_EQ(Item(design::DcResis), 0.00058);
  EXPECT_NEAR(Layer("SHEAMAT").diameter, 0.056, kTolerance);
  EXPECT_EQ(Item(design::DOvlcShld), 0.5);  // only a save writes it

  // A thicker insulation makes a larger sheath, so a smaller resistance.
  SetThickness("1\\INSU", 0.030);
  // The screen now measures 0.032 + 0.060 + 0.002 = 0.094, so 2.064e-8 / (0.0002 * (3.1416 * 0.095
  // + 0.005)) rounds to 0.00034.
  painter.ComputeLayerDiameters(false);
  EXPECT_DOUBLE_EQ(Item(design::DcResis), 0.00034);

  // Without an overlap the record ends with a resistance of exactly 0, not with the formula's
  // value for a zero overlap.
  Set(record, design::TapOverlap, 0.0);
  Paint(record);
  EXPECT_EQ(Item(design::DcResis), 0.0);
}

TEST_F(LayerDiameters, SectorCoresRewriteSpacingAndCircumscribingRadius) {
  QVariantList record = testing::SectorCable();
  // Both 0.5 values are far from the results, about 0.0205 and 0.0196, so an item left unwritten
  // fails the test.
  Set(record, design::ConSpac, 0.5);
  Set(record, design::RadCirc, 0.5);
  Paint(record);

  const double spacing = std::sqrt(3.0) * (3 * 0.020 / 2 / 3.1416) + 0.004;
  const double radius = std::sqrt(3.0) * 0.010 + 2 / std::sqrt(3.0) * 0.002;
  EXPECT_NEAR(Item(design::ConSpac), spacing, kTolerance);
  EXPECT_NEAR(Item(design::RadCirc), radius, kTolerance);
  EXPECT_NEAR(Layer("3\\INSU").diameter, 2 * radius, kTolerance);
}

TEST_F(LayerDiameters, ScreenedRoundCoresTakeTheirInsulationFromTheSpacing) {
  QVariantList record = testing::ThreeCoreCable();
  Set(record, design::InsuShi, 2);
  Set(record, design::InsShTh, 0.003);
  Set(record, design::MeShiTh, 0.001);
  struct Case {
    double spacing;
    double thickness;  // (E - C) - Q / 2 with Q = S - 0.032 - 2E, never below 0
  };
  // With E = 0.003 and C = 0.001, a spacing of 0.036 gives Q = -0.002 and 0.002 + 0.001 = 0.003. A
  // spacing of 0.052 gives Q = 0.014 and 0.002 - 0.007, which is held at 0.
  for (const Case c : {Case{0.036, 0.003}, Case{0.052, 0.0}}) {
    SCOPED_TRACE(c.spacing);
    Set(record, design::ConSpac, c.spacing);
    Paint(record);
    EXPECT_NEAR(Layer("3\\INSU").thickness, c.thickness, kTolerance);
    EXPECT_NEAR(Layer("3\\INSU").diameter, 0.032 + 2 * c.thickness, kTolerance);
  }
}

}  // namespace
}  // namespace velcor::drawing
