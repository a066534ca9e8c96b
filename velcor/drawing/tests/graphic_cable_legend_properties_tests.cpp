/*
 * Checks the electrical and mechanical property rows written under the layers of a cable's legend,
 * and the clickable property names in them. Paint runs the painter with property editing on or
 * off, and RowsUnder rebuilds the rows from the recorded text positions, starting below the
 * layer's name. A row may be drawn in several pieces, so it is compared only after joining. Two
 * tests look at the hit rectangles and at the count of missing values instead.
 */
#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include "platform/ui/canvas.h"
#include "platform/ui/drawing_recorder.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/drawing/tests/cable_fixtures.h"

namespace velcor::drawing {
namespace {

using testing::Set;

class PropertyLines : public ::testing::Test {
 protected:
  void Paint(const QVariantList& record, bool editing = true) {
    painter.SetDetailSource(&details);
    painter.SetCableRecord(record);
    painter.SetScale(30);
    painter.SetCentre(150, 150);
    painter.SetDrawArea(0, 0, 600, 300);
    painter.SetLegendTop(40);
    // The painter keeps this mode between paints, so both branches set it explicitly.
    if (editing) {
      painter.SetPropertyEditing();
    } else {
      painter.ClearPropertyEditing();
    }
    painter.ShowDetails(true);
    recorder.Clear();
    painter.Paint();
  }

  // The texts drawn on one row, joined, by the row's top.
  QString Row(int top) const {
    QString row;
    for (const auto& op : recorder.OfKind(platform::ui::DrawKind::TextOut)) {
      // Pieces are joined in drawing order whatever their x, so any text with exactly this top
      // becomes part of the row.
      if (op.points[0].y() == top) row += op.text;
    }
    return row;
  }

  // The rows under a layer's name, top first.
  QStringList RowsUnder(const char* key) const {
    const QVariantList line = painter.LegendLines[painter.FindLegendLine(key)].toList();
    // The first row starts 2 pixels below the name's rectangle, which the paint has stored on the
    // legend line.
    int top = Read(line, IntegerItem{legend_line::LayerNameRect + legend_line::RectBottom}) + 2;
    QStringList rows;
    for (QString row = Row(top); !row.isEmpty(); row = Row(top)) {
      rows << row;
      // This must equal the painter's own row step. With another step the next lookup finds no
      // text and the list ends early.
      top += canvas.TextHeight("X") + 2;
    }
    return rows;
  }

  platform::ui::Canvas canvas{600, 300};
  platform::ui::DrawingRecorder recorder{canvas};
  TGraphicCable painter{&canvas};
  testing::DetailTexts details;
};

TEST_F(PropertyLines, ConductorAndInsulationForms) {
  QVariantList record = testing::SingleCoreCable();
  // -1 brings out the typed AKS and AKP values; with 1 they disappear and the program's own choice
  // is named.
  Set(record, design::ConLos, -1);
  Set(record, design::Aks, 0.8);
  Set(record, design::Akp, 0.37);
  Set(record, design::CosPhi, 0.0005);
  Set(record, design::Epsiln, 2.5);
  Paint(record);
  EXPECT_EQ(RowsUnder("COND"), QStringList{"Cable not dried, AKS=0.8, AKP=0.37"});

  Set(record, design::ConLos, 1);
  Paint(record);
  EXPECT_EQ(RowsUnder("COND"), QStringList{"Cable not dried, Skin=Program selects"});

  struct Case {
    int dielectric;
    const char* row;
  };
  // -1 shows the loss factor, -2 the permittivity and -3 both. Comparing whole lists also proves
  // that no further row appears.
  for (const Case c : {Case{0, "Dielectric loss=Program selects"}, Case{-1, "TANDELTA=0.0005"},
                       Case{-2, "EPSILN=2.5"}, Case{-3, "TANDELTA=0.0005, EPSILN=2.5"}}) {
    SCOPED_TRACE(c.dielectric);
    Set(record, design::Dielec, c.dielectric);
    Paint(record);
    EXPECT_EQ(RowsUnder("1\\INSU"), QStringList{c.row});
  }
}

TEST_F(PropertyLines, ArmourAndCorrugatedSheathRows) {
  QVariantList record = testing::SingleCoreCable();
  Set(record, design::Corrug, 3);
  Set(record, design::SheaMat, 4);
  Set(record, design::ArmRein, 3);  // tapes
  Set(record, design::ArmWirNu, 1);
  // Stored in square metres: 0.00002 * 1e6 = 20.0 mm2.
  Set(record, design::TapArmAr, 0.00002);
  Paint(record);
  EXPECT_EQ(RowsUnder("SHEAMAT").size(), 2);
  EXPECT_EQ(RowsUnder("ARMREIN_T"), (QStringList{"Cross sect. area=20.0 mm2", "Tapes wound at approx. 54 deg.",
                                                 "Permeability=Program selects"}));

  // The legend key changes with the armour kind, from ARMREIN_T for tapes to ARMREIN_W for wires.
  // The tape area is still in the record but must no longer show.
  Set(record, design::ArmRein, 2);  // wires
  Set(record, design::ArmWirLe, 1.2);
  Paint(record);
  EXPECT_EQ(RowsUnder("ARMREIN_W"), (QStringList{"Length of lay=1200.0 mm", "Permeability=Program selects"}));
}

TEST_F(PropertyLines, PropertyNamesAreClickable) {
  // The selection has to be set before the paint, since it decides the colour in which the name is
  // drawn.
  painter.SetSelectedLayer("COND");
  painter.SetSelectedProperty("SKIN");
  Paint(testing::SingleCoreCable());
  const auto* name = recorder.FindText("Skin");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->font.color, QColor(0xFF, 0x00, 0x00));
  const int hit = painter.HitTestPropertyText(name->points[0].x() + 1, name->points[0].y() + 1);
  // A miss gives -1, which must not reach the index below.
  ASSERT_GE(hit, 0);
  EXPECT_EQ(painter.PropertyTextRects[hit].toList().mid(0, 2), (QVariantList{"COND", "SKIN"}));
}

TEST_F(PropertyLines, MissingLayLengthIsCountedWithoutPropertyEditing) {
  QVariantList record = testing::SingleCoreCable();
  Set(record, design::ArmRein, 2);
  // Number and diameter of the wires are filled in, so the lay length is the one value left to
  // count.
  Set(record, design::ArmWirNu, 30);
  Set(record, design::WiArmDia, 0.064);
  Paint(record, false);
  EXPECT_EQ(painter.GetUndefinedMaterialCount(), 1);
  EXPECT_EQ(recorder.FindText("Length of lay"), nullptr);

  Set(record, design::ArmWirLe, 1.2);
  // The count starts anew with each paint: once the length is known it is back to 0.
  Paint(record, false);
  EXPECT_EQ(painter.GetUndefinedMaterialCount(), 0);
}

}  // namespace
}  // namespace velcor::drawing
