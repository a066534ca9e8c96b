/*
 * Checks the thickness, diameter and wire rows of a cable's legend by comparing the recorded
 * canvas texts with row templates set in the fixture. Paint loads a record, mode and scale into
 * the painter, and Joined then returns what that paint wrote. Two tests go on to fetch a legend
 * line from the finished paint and draw a single row directly. The unit system is state outside
 * the painter, so it is set before painting and put back when the fixture is destroyed.
 */
#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include "platform/ui/canvas.h"
#include "platform/ui/drawing_recorder.h"
#include "velcor/core/units.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/drawing/tests/cable_fixtures.h"

namespace velcor::drawing {
namespace {

using platform::ui::DrawKind;
using testing::Set;

class DimensionRows : public ::testing::Test {
 protected:
  DimensionRows() {
    // %1 takes the thickness, %2 the diameter and %3 the wire count. The _IMP row is the one
    // expected in imperial units.
    details.rows["TH"] = "Th=%1 mm";
    details.rows["TH_IMP"] = "Th=%1 in";
    details.rows["TH_DIAM"] = "Th=%1 mm, Dia=%2 mm";
    details.rows["THD_WIR"] = "Th=%1 mm, Dia=%2 mm Wires=%3";
  }
  ~DimensionRows() override { core::SetMetricUnits(true); }

  // Material mode draws each filled row whole.
  void Paint(const QVariantList& record, bool materials, double scale = 30) {
    painter.SetDetailSource(&details);
    painter.SetCableRecord(record);
    painter.SetScale(scale);
    painter.SetCentre(150, 150);
    painter.SetDrawArea(0, 0, 500, 300);
    painter.SetLegendTop(40);
    painter.ShowDetails(!materials);
    // Cleared right before painting, so a second Paint in the same test is not judged by the texts
    // of the first.
    recorder.Clear();
    painter.Paint();
  }

  QString Joined() const {
    QStringList texts;
    for (const QString& text : recorder.Texts()) texts << text;
    return texts.join(QStringLiteral(" | "));
  }

  // The key must be in the last painted legend, because the index found is used unchecked. The
  // result is a copy.
  QVariantList Line(const char* key) const { return painter.LegendLines[painter.FindLegendLine(key)].toList(); }

  platform::ui::Canvas canvas{500, 300};
  platform::ui::DrawingRecorder recorder{canvas};
  TGraphicCable painter{&canvas};
  testing::DetailTexts details;
};

QVariantList WithSkidWires(int kind) {
  QVariantList record = testing::SingleCoreCable();
  Set(record, design::SkidCon, 1);
  Set(record, design::SknRoundWi, kind);
  Set(record, design::SkNeWiNu, 12);
  // Lengths are stored in metres: 0.060 is expected as "Dia=60.0 mm".
  Set(record, design::SkiNeuDi, 0.060);
  Set(record, design::SkNeWiLe, 0.5);
  return record;
}

TEST_F(DimensionRows, WireRowsNameTheirWiresOrStrapsAndAnUnknownGauge) {
  Paint(WithSkidWires(1), true);
  EXPECT_TRUE(Joined().contains("Th=1.0 mm, Dia=60.0 mm Wires=12 Wire Gauge=unknown")) << Joined().toStdString();
  EXPECT_EQ(painter.GetUndefinedMaterialCount(), 0);  // the unknown gauge is not marked

  Paint(WithSkidWires(2), true);
  EXPECT_TRUE(Joined().contains("Th=1.0 mm, Dia=60.0 mm Straps=12")) << Joined().toStdString();
  EXPECT_FALSE(Joined().contains("Gauge"));
}

TEST_F(DimensionRows, ZeroValuesAreCircledAndCounted) {
  Paint(testing::SingleCoreCable(), true);
  ASSERT_EQ(painter.GetUndefinedMaterialCount(), 0);
  struct Case {
    double thickness, diameter;
    int marks;
  };
  for (const Case c : {Case{0.001, 0.05, 0}, Case{0, 0.05, 1}, Case{0, 0, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.thickness << "/" << c.diameter);
    // The count runs on from call to call, reaching 0, 1 and 3, so each case compares the
    // difference.
    const int before = painter.GetUndefinedMaterialCount();
    QVariantList line = Line("JACKMAT");
    painter.DrawDimensionText("TH_DIAM", c.thickness, c.diameter, 0, -1, line);
    EXPECT_EQ(painter.GetUndefinedMaterialCount() - before, c.marks);
  }
}

TEST_F(DimensionRows, ImperialRowsAreInInchesWithFiveDecimals) {
  core::SetMetricUnits(false);
  Paint(testing::SingleCoreCable(), true);
  recorder.Clear();
  QVariantList line = Line("JACKMAT");
  // The caller passes "TH" and the imperial row is used: 0.0012 / 0.0254 = 0.047244, shown as
  // 0.04724.
  painter.DrawDimensionText("TH", 0.0012, 0, 0, -1, line);
  EXPECT_EQ(Joined(), "Th=0.04724 in");
}

TEST_F(DimensionRows, LabelsAreClickableOutsideMaterialModeOnly) {
  Paint(testing::SingleCoreCable(), false);
  const QVariantList jacket = Line("JACKMAT");
  const int left = Read(jacket, legend_line::ThicknessRect);
  const int right = Read(jacket, IntegerItem{legend_line::ThicknessRect + legend_line::RectRight});
  const int top = Read(jacket, IntegerItem{legend_line::ThicknessRect + legend_line::RectTop});
  ASSERT_GT(right, left);
  // The diameter follows the thickness on the same row, so its right edge lies further right.
  EXPECT_GT(Read(jacket, IntegerItem{legend_line::DiameterRect + legend_line::RectRight}), right);
  // The right edge still belongs to the label, and 0 is the index of the jacket's legend line.
  EXPECT_EQ(painter.HitTestThicknessText(right, top), 0);

  Paint(testing::SingleCoreCable(), true);
  EXPECT_EQ(Read(Line("JACKMAT"), IntegerItem{legend_line::ThicknessRect + legend_line::RectRight}), 0);
}

TEST_F(DimensionRows, NoRowsBelowScaleTwenty) {
  // The limit itself is included: 19.9 hides the rows and 20 shows them. The jacket's 66 mm is the
  // 58 mm sheath plus twice 4 mm.
  Paint(testing::SingleCoreCable(), true, 19.9);
  EXPECT_FALSE(Joined().contains("Th=")) << Joined().toStdString();
  Paint(testing::SingleCoreCable(), true, 20);
  EXPECT_TRUE(Joined().contains("Th=4.0 mm, Dia=66.0 mm")) << Joined().toStdString();
}

}  // namespace
}  // namespace velcor::drawing
