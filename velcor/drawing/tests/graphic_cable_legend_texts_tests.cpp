/*
 * Checks the texts, circles, bullets and leader dots of a cable's legend: the voltage and area
 * line, the material names and the results rows. Paint sets up the painter from a record and
 * scale, with details shown or hidden, and the recorder keeps what was drawn. Row templates come
 * from the fixture's detail texts and calculated values from a stand-alone result source. Design
 * or results mode stays on the painter, so a test chooses it before calling Paint.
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

class Results : public CableResultSource {
 public:
  // Makes the value tell which item was read: 3.0 in a text means item 2, and 10.5 means item 7.
  double GetResultItem(int item) const override { return item * 1.5; }
};

class CableLegend : public ::testing::Test {
 protected:
  // Tests here switch to imperial units, and the setting would otherwise outlive the fixture.
  ~CableLegend() override { core::SetMetricUnits(true); }

  void Paint(const QVariantList& record, double scale = 30, bool details = true) {
    painter.SetDetailSource(&details_);
    painter.SetResultSource(&results);
    painter.SetCableRecord(record);
    painter.SetScale(scale);
    painter.SetCentre(150, 150);
    painter.SetDrawArea(0, 0, 500, 300);
    painter.SetLegendTop(40);
    if (details) {
      painter.ShowDetails(true);
    } else {
      // Hiding is called explicitly because the painter remembers the choice from an earlier
      // paint.
      painter.HideDetails();
    }
    recorder.Clear();
    painter.Paint();
  }

  QStringList Texts() const {
    QStringList texts;
    for (const QString& text : recorder.Texts()) texts << text;
    return texts;
  }

  platform::ui::Canvas canvas{500, 300};
  platform::ui::DrawingRecorder recorder{canvas};
  TGraphicCable painter{&canvas};
  testing::DetailTexts details_;
  Results results;
};

TEST_F(CableLegend, VoltageAndAreaLineInBothUnitSystems) {
  Paint(testing::SingleCoreCable(), 30, false);
  EXPECT_EQ(Texts(), (QStringList{"Voltage", "= 138.0 kV", "Cond. area", "= 800.0 mm2"}));

  core::SetMetricUnits(false);
  Paint(testing::SingleCoreCable(), 30, false);
  // The first three texts are skipped. 800 mm2 / 645.16 = 1.24 square inches, and 800 / 0.50671 =
  // 1579 KCMIL.
  EXPECT_EQ(Texts().mid(3), (QStringList{"= 1.24 inch2", "(1579 KCMIL)"}));
}

TEST_F(CableLegend, MissingVoltageIsCircledAndNoCableShowsNoLine) {
  QVariantList record = testing::SingleCoreCable();
  Set(record, design::Voltage, 0.0);
  Paint(record, 30, false);
  EXPECT_EQ(painter.GetUndefinedMaterialCount(), 1);
  std::vector<platform::ui::DrawnOperation> circles;
  for (const auto& op : recorder.OfKind(DrawKind::Ellipse)) {
    // The circle around a missing value is unfilled, which tells it from the other ellipses of the
    // drawing.
    if (op.brush.style == platform::ui::BrushStyle::Clear) circles.push_back(op);
  }
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].pen.color, QColor(0xFF, 0x00, 0x00));
  EXPECT_EQ(circles[0].pen.width, 2);

  // The voltage is still zero here, yet neither the line nor its mark may appear for this
  // installation value.
  Set(record, design::Install, 99);
  Paint(record, 30, false);
  EXPECT_TRUE(Texts().isEmpty());
}

TEST_F(CableLegend, RowsAndDotsGrowWithTheScale) {
  struct Case {
    double scale;
    bool results;
    int step;
    int dot;  // pixels per side of a leader dot
    bool bold;
  };
  // Row step, dot size and bold type change with the scale. Results mode at scale 30 needs a wider
  // step, 50 instead of 31, because loss rows go under the layers.
  const Case cases[] = {{20, false, 13, 2, false}, {30, false, 31, 3, true}, {35, false, 35, 3, true},
                        {30, true, 50, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    if (c.results) {
      painter.SetResultsMode();
    } else {
      painter.SetDesignMode();
    }
    Paint(testing::SingleCoreCable(), c.scale);
    // The bullets of the conductor and the layer over it, one row apart.
    std::vector<int> rows;
    for (const auto& op : recorder.OfKind(DrawKind::Ellipse)) {
      // Bullets are recognised by their width of 4 pixels, in the order in which they were drawn.
      if (op.Right() - op.Left() == 4) rows.push_back(op.Top());
    }
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1] - rows[0], c.step);
    // One dot per layer line.
    size_t leaders = 0;
    for (const QVariant& line : painter.LegendLines) {
      const QString key = Read(line.toList(), legend_line::Key);
      // These four lines belong to no single layer and have no leader.
      if (!QStringList{"VOLTAGE", "CONDAREA", "EMERGENCIES_TEMP", "OVERALL"}.contains(key)) ++leaders;
    }
    // A dot of side 3 is drawn as 9 single pixels, so the total is leaders * 9; at side 2 it is
    // leaders * 4.
    EXPECT_EQ(recorder.OfKind(DrawKind::SetPixel).size(), leaders * c.dot * c.dot);
    // The test sets no row for this key, and the text expected on the canvas is the key itself.
    const auto* name = recorder.FindText("JACKMAT1");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ((name->font.style & platform::ui::FontBold) != 0, c.bold);
  }
}

TEST_F(CableLegend, MaterialTextsTakeCustomNamesSegmentsAndMarkUnknowns) {
  details_.rows["JACKMAT1"] = "Jacket, custom";
  details_.rows["CONDCON1"] = "% segments";
  details_.rows["INSTYP1"] = "Insulation, unknown";
  QVariantList record = testing::SingleCoreCable();
  Set(record, design::JacketCNam, QStringLiteral("HDPE blend"));
  Set(record, design::NSegments, 6);
  Paint(record);
  const QStringList texts = Texts();
  // The record's own name takes the place of the word "custom", while the comma before it stays
  // with the name.
  EXPECT_TRUE(texts.contains(", HDPE blend")) << texts.join(" | ").toStdString();
  EXPECT_TRUE(texts.contains(" 6 segments")) << texts.join(" | ").toStdString();
  // The word "unknown" in a material text raises the count.
  EXPECT_EQ(painter.GetUndefinedMaterialCount(), 1);  // the unknown insulation
}

TEST_F(CableLegend, ResultsModeShowsLossesUnderTheLayersAndTotalsAfterThem) {
  details_.rows["LOSSES_TEMP"] = "Losses=%1 W/m, T=%2 C";
  details_.rows["LOSSES_TEMP_IMP"] = "Losses=%1 W/kft, T=%2 C";
  details_.rows["PIPELOSS"] = "Pipe=%1";
  details_.rows["TOTALLOSSES"] = "Total=%1";
  details_.rows["EXTDUCT_TEM"] = "Duct=%1";
  painter.SetResultsMode();
  Paint(testing::PipeTypeCable());
  // Results items are 1.5 times their number.
  const QStringList texts = Texts();
  EXPECT_TRUE(texts.contains("Losses=3.0 W/m, T=10.5 C")) << texts.join(" | ").toStdString();
  // The totals are the last three texts, read from items 4, 6 and 10.
  EXPECT_EQ(texts.mid(texts.size() - 3), (QStringList{"Pipe=6.0", "Total=9.0", "Duct=15.0"}));

  core::SetMetricUnits(false);
  Paint(testing::PipeTypeCable());
  // Losses per metre become losses per 1000 feet: 3.0 * 304.8 = 914.4. The temperature stays in
  // Celsius.
  EXPECT_TRUE(Texts().contains("Losses=914.4 W/kft, T=10.5 C")) << Texts().join(" | ").toStdString();
}

TEST_F(CableLegend, LayerLinesNeedTheDetailTexts) {
  // Set up by hand, because Paint would install the detail texts.
  painter.SetDetailSource(nullptr);
  painter.SetCableRecord(testing::SingleCoreCable());
  painter.SetScale(30);
  painter.ShowDetails(true);
  EXPECT_THROW(painter.Paint(), std::logic_error);
}

}  // namespace
}  // namespace velcor::drawing
