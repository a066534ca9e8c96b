/*
 * Checks what painting stores in the cable table and what DrawCables then puts on the canvas. A
 * test fills the painter's record through the fixture's setters, paints, and then either reads the
 * cable fields back or counts the operations a DrawingRecorder caught, told apart by kind and
 * colour. Duct requests are made before the paint that carries them out, and the cables' final
 * places are compared with the duct centres stored in the position records. CablePainting supplies
 * plain cables, and LayerDuctPainting builds a selected layer bank on top of it.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/tests/installation_drawing_fixture.h"

namespace velcor::drawing {
namespace {

using platform::ui::DrawingRecorder;
using platform::ui::DrawKind;
using testing::AddCable;
using testing::InstallationDrawingTest;

using testing::Design;

QVariantList Results(double ampacity, double temperature) {
  QVariantList results = UnassignedItems(kCableResultsSize);
  Write(results, results::Ampacity, ampacity);
  Write(results, results::ConductorTemperature, temperature);
  return results;
}

class CablePainting : public InstallationDrawingTest {
 protected:
  // Places the cables 0.2 m apart from x = 0, each in a circuit of its own (n + 1, from AddCable)
  // and in no duct. The cable table must already have room for them.
  void AddCables(int count, double depth = 1.0) {
    for (int n = 0; n < count; ++n) {
      AddCable(painter.GeneralData, n, QStringLiteral("C"), 0.2 * n, depth);
      SetCableField(n, cable::Layout, QStringLiteral("s"));
      SetCableField(n, cable::CablesPerPhase, 1);
      SetCableField(n, cable::DuctNo, -1);
    }
  }
  // Counts filled mid-grey ellipses only, so circles with another fill do not add to the number.
  int DrawnCableDiscs(const DrawingRecorder& recorder) const {
    int n = 0;
    for (const auto& op : recorder.OfKind(DrawKind::Ellipse)) n += op.brush.color == QColor(128, 128, 128);
    return n;
  }
};

TEST_F(CablePainting, EmptyTableDrawsAndWritesNothing) {
  SetFlag(general::DirectlyBuried);
  painter.Paint(true);
  // Taken after the paint, so that what the paint itself writes to the record is not mistaken for
  // a change made by DrawCables.
  const QVariantList before = painter.GeneralData;
  DrawingRecorder recorder(canvas);
  drawing.DrawCables(painter, true);
  EXPECT_TRUE(recorder.Operations().empty());
  EXPECT_EQ(painter.GeneralData, before);
}

TEST_F(CablePainting, TableEndsAtCircuitZeroAndAfterFortyFiveCables) {
  SetFlag(general::DirectlyBuried);
  // One slot more than the drawing handles, so the count stops at 45 because of the limit and not
  // because the table ran out. It must replace the default table before AddCables writes to it.
  QVariantList cables = UnassignedItems(46 * kCableFieldCount);
  Write(painter.GeneralData, general::CableTable, cables);
  AddCables(46);
  painter.Paint(true);
  DrawingRecorder recorder(canvas);
  drawing.DrawCables(painter, true);
  EXPECT_EQ(DrawnCableDiscs(recorder), 45);
  EXPECT_TRUE(Read(Cables(), cable::At(45 * kCableFieldCount, cable::SymbolRect)).isEmpty());

  // Circuit 0 at index 2 ends the table there: cables 0 and 1 are drawn, while the later ones are
  // skipped although their data is still present.
  SetCableField(2, cable::Circuit, 0);
  DrawingRecorder again(canvas);
  drawing.DrawCables(painter, true);
  EXPECT_EQ(DrawnCableDiscs(again), 2);
}

TEST_F(CablePainting, DuctFillingGivesFreeDuctsLowestFirstAndRestsCablesOnTheFloor) {
  SetDuctbank(2, 3);
  SetDuctState(0, duct::Holding);
  SetDuctState(2, duct::Holding);
  AddCables(5);
  painter.Paint(true);
  painter.StartDuctFilling(2, false);
  painter.Paint(true);
  // Of ducts 0 to 5, numbers 0 and 2 are taken. Filling starts at cable 2, so cables 2, 3 and 4
  // get ducts 1, 3 and 4, duct 5 stays free and cable 0 keeps -1.
  const int expected[] = {1, 3, 4};
  for (int n = 2; n < 5; ++n) {
    SCOPED_TRACE(n);
    const int duct = CableField(n, cable::DuctNo);
    EXPECT_EQ(duct, expected[n - 2]);
    const QVariantList position = painter.DuctPositions[duct].toList();
    EXPECT_EQ(Read(position, duct::State), duct::Holding);
    // Depth grows downwards, so a cable on the floor lies below the duct centre by the inside
    // radius less its own radius: 0.075 - 0.025 = 0.05 m.
    EXPECT_NEAR(CableField(n, cable::YL), Read(position, duct::Y) + 0.15 / 2 - 0.05 / 2, 1e-12);
    EXPECT_DOUBLE_EQ(CableField(n, cable::XL), Read(position, duct::X));
  }
  EXPECT_EQ(CableField(0, cable::DuctNo), -1);
  EXPECT_FALSE(painter.DuctFillingActive);
  SetCableField(4, cable::DuctNo, -1);
  painter.Paint(true);
  EXPECT_EQ(CableField(4, cable::DuctNo), -1);  // the next paint does not fill
}

// A multiple duct-bank installation whose one layer, selected, is a 1 x 3
// bank with the grid of SetDuctbank; three cables of the given id, selected,
// with no layer, no duct and no place yet.
class LayerDuctPainting : public CablePainting {
 protected:
  void SetUpBankAndCables(const QString& id) {
    SetDuctbank(1, 3);
    // Cleared before SetFlag, which reloads the installation type and does not clear other flags;
    // otherwise both duct-bank flags would be "Y" at the reload.
    Write(painter.GeneralData, general::InDuctbank, kFlagNo);
    SetFlag(general::MultipleDuctbanks);
    QVariantList bank = UnassignedItems(kDuctbankRecordSize);
    Write(bank, ductbank::DuctbankId, QString());
    Write(bank, ductbank::DuctInsideDiameter, 0.15);
    QVariantList row = testing::Layer(1, QStringLiteral("Bank"), layer::StandardDuctbank);
    Write(row, layer::Mark, 1);
    Write(row, layer::XCentre, 0.0);
    Write(row, layer::YCentre, 1.5);
    Write(row, layer::Width, 1.1);
    Write(row, layer::Height, 0.5);
    Write(row, layer::DuctbankRecord, bank);
    Write(row, layer::DuctPositions, QVariantList(3, QVariant(DuctPositionEntry(0))));
    // The lists are stored by value, so the bank has to be complete before it goes into the row,
    // and the row before it goes into the table.
    Write(painter.GeneralData, general::LayerTable, QVariantList{QVariant(row)});
    painter.SetLayerCount(1);
    for (int n = 0; n < 3; ++n) {
      AddCable(painter.GeneralData, n, id, 0.0, 0.0);
      // Replaces the n + 1 that AddCable wrote, making the three lines one circuit.
      SetCableField(n, cable::Circuit, 1);
      SetCableField(n, cable::Layout, QStringLiteral("s"));
      SetCableField(n, cable::CablesPerPhase, 1);
      SetCableField(n, cable::DuctNo, -1);
      SetCableField(n, cable::LayerIndex, -1);
      SetCableField(n, cable::Selected, 1);
    }
  }
  // Every cable in a duct of its own of the layer, resting on its floor.
  void ExpectEachCableOnTheFloorOfItsOwnDuct() {
    const QVariantList bank = Read(painter.GeneralData, general::LayerTable).at(0).toList();
    const QVariantList positions = Read(bank, layer::DuctPositions);
    QSet<int> ducts;
    for (int n = 0; n < 3; ++n) {
      SCOPED_TRACE(n);
      const int duct = CableField(n, cable::DuctNo);
      // Fatal checks, because the duct number indexes positions below and -1 or 3 would be out of
      // range.
      ASSERT_GE(duct, 0);
      ASSERT_LT(duct, 3);
      ducts.insert(duct);
      const QVariantList position = positions.at(duct).toList();
      EXPECT_EQ(Read(position, duct::State), duct::Holding);
      EXPECT_EQ(CableField(n, cable::LayerIndex), 0);
      EXPECT_NEAR(CableField(n, cable::YL), Read(position, duct::Y) + 0.15 / 2 - 0.05 / 2, 1e-12);
      EXPECT_DOUBLE_EQ(CableField(n, cable::XL), Read(position, duct::X));
    }
    // The set drops duplicates, so a size of 3 means that no two cables share a duct.
    EXPECT_EQ(ducts.size(), 3);
  }
};

TEST_F(LayerDuctPainting, ANewCircuitKeepsItsDuctsWhenOneOfItsLinesIsPickedBeforeItGetsItsCable) {
  SetUpBankAndCables(kNoneEntry);
  painter.Paint(true);
  painter.Paint(true);
  // Only cable 2 stays selected while the circuit still has no cable id. All three lines must
  // nevertheless end up in separate ducts once the id is set and reassignment is requested.
  SetCableField(0, cable::Selected, 0);
  SetCableField(1, cable::Selected, 0);
  painter.Paint(true);
  painter.Paint(true);
  for (int n = 0; n < 3; ++n) SetCableField(n, cable::IdCab, QStringLiteral("C"));
  painter.RequestDuctReassignment();
  painter.Paint(true);
  ExpectEachCableOnTheFloorOfItsOwnDuct();
}

TEST_F(LayerDuctPainting, ACircuitGivenItsCableBeforeAnyPaintGoesIntoTheSelectedBank) {
  SetUpBankAndCables(QStringLiteral("C"));
  // No paint has run yet, so the single paint below has to both store the duct centres and seat
  // the cables.
  painter.RequestDuctReassignment();
  painter.Paint(true);
  ExpectEachCableOnTheFloorOfItsOwnDuct();
}

TEST_F(CablePainting, DuctNumberBeyondTheLastPositionIsCleared) {
  SetDuctbank(1, 2);
  AddCables(1);
  // A 1 x 2 bank has ducts 0 and 1 only. Reassignment must reset the 5 to -1 and leave the cable
  // at the 1.0 m depth from AddCables, not at the bank's 1.5 m.
  SetCableField(0, cable::DuctNo, 5);
  painter.Paint(true);
  painter.RequestDuctReassignment();
  painter.Paint(true);
  EXPECT_EQ(CableField(0, cable::DuctNo), -1);
  EXPECT_DOUBLE_EQ(CableField(0, cable::YL), 1.0);
}

TEST_F(CablePainting, TwoCablesInANarrowDuctSitAQuarterOfItsInsideBelowTheCentre) {
  SetDuctbank(1, 1);
  Write(painter.GeneralData, general::DuctInsideDiameter, 0.16);
  painter.CableDesigns = {QVariant(Design(QStringLiteral("C"), 0.1))};
  AddCables(1);
  SetCableField(0, cable::CablesPerPhase, 2);
  SetCableField(0, cable::DuctNo, 0);
  painter.Paint(true);  // the duct centre is stored: 1.5 m deep
  painter.Paint(true);
  // The positions are one string, with "|" between cables and "," between x and depth, in metres.
  const QStringList pairs = CableField(0, cable::PhasePositions).split(QLatin1Char('|'));
  ASSERT_EQ(pairs.size(), 2);
  // 0.16 m inside, less than twice the 0.1 m bundle: 0.04 m below the centre.
  EXPECT_EQ(pairs[0], QStringLiteral("-0.05,1.54"));
  // The cables touch, so their centres are half of 0.1 m either side of x = 0; the depth is 1.5 +
  // 0.16 / 4 = 1.54 m.
  EXPECT_EQ(pairs[1], QStringLiteral("0.05,1.54"));
}

TEST_F(CablePainting, SixCablesInOnePipeAreStoredAsSingleCablesWithSixPositions) {
  SetFlag(general::InBuriedPipes);
  painter.CableDesigns = {QVariant(Design(QStringLiteral("C"), 0.05))};
  AddCables(1);
  SetCableField(0, cable::Layout, QStringLiteral("p"));
  SetCableField(0, cable::CablesPerPhase, 6);
  painter.SpecificData = {QVariant(SpecificDataOfUnstoredDesign(QStringLiteral("C")))};
  QVariantList specific = painter.SpecificData[0].toList();
  Write(specific, specific::DuctInsideDiameter, 0.12);  // narrower than twice the cable
  Write(specific, specific::DuctOutsideDiameter, 0.13);
  // toList gave a copy, so the edited list has to be put back before the paint can see the new
  // diameters.
  painter.SpecificData[0] = specific;
  painter.SpacingData = {QVariant(SpacingStatesOfUnstoredDesign())};
  painter.Paint(true);
  EXPECT_EQ(CableField(0, cable::Layout), QStringLiteral("s"));
  const QStringList pairs = CableField(0, cable::PhasePositions).split(QLatin1Char('|'));
  ASSERT_EQ(pairs.size(), 6);
  for (const QString& pair : pairs) {
    const QStringList xy = pair.split(QLatin1Char(','));
    ASSERT_EQ(xy.size(), 2);
    // A calculation that fails would still give a well-formed pair, with "nan" as its depth text.
    EXPECT_FALSE(xy[1].contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << pair.toStdString();
  }
  // 3.5 x 0.05 >= 0.12: the upper three stand right above the lower three.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pairs[i].split(',')[0], pairs[i + 3].split(',')[0]);
}

TEST_F(CablePainting, CradledCablesInAPipeTooNarrowToClimbStayInTheFlatRow) {
  SetFlag(general::InBuriedPipes);
  QVariantList design = Design(QStringLiteral("C"), 0.05);
  Write(design, design::Install, 1);  // pipe-type, not triangular: cradled
  Write(design, design::InsuDia, 0.05);
  painter.CableDesigns = {QVariant(design)};
  AddCables(1);
  SetCableField(0, cable::Layout, QStringLiteral("p"));
  painter.SpecificData = {QVariant(SpecificDataOfUnstoredDesign(QStringLiteral("C")))};
  QVariantList specific = painter.SpecificData[0].toList();
  Write(specific, specific::DuctInsideDiameter, 0.15);  // under twice the 0.108 m bundle
  Write(specific, specific::DuctOutsideDiameter, 0.16);
  painter.SpecificData[0] = specific;
  painter.SpacingData = {QVariant(SpacingStatesOfUnstoredDesign())};
  painter.Paint(true);
  DrawingRecorder recorder(canvas);
  drawing.DrawCables(painter, true);
  const auto discs = recorder.OfKind(DrawKind::Ellipse);
  ASSERT_FALSE(discs.empty());
  // AddCables left the cable at its default depth of 1.0 m, so discs of a flat row are centred on
  // this pixel row.
  const int row = painter.WorldToPixelY(1.0);
  int onRow = 0;
  for (const auto& disc : discs) {
    EXPECT_TRUE(canvas.Image().rect().contains(disc.points[0])) << disc.Describe().toStdString();
    onRow += (disc.Top() + disc.Bottom()) / 2 == row;
  }
  // A lower bound, since any ellipse centred at that depth is counted, not just the three cables.
  EXPECT_GE(onRow, 3);
  const QVariantList rect = CableField(0, cable::SymbolRect);
  EXPECT_LT(rect[0].toInt(), rect[1].toInt());
}

TEST_F(CablePainting, HottestFrameGoesOnEveryCableAtExactlyTheHottestTemperature) {
  SetFlag(general::DirectlyBuried);
  AddCables(3);
  SetCableField(0, cable::Results, Results(500, 89.5));
  SetCableField(1, cable::Results, Results(480, 90.25));
  SetCableField(2, cable::Results, Results(470, 90.25));
  painter.SetShowResults(true);
  painter.SetNoLabels(true);
  // 90.25 has an exact binary form, so the float equals the double stored in the results. A value
  // such as 90.3 would differ between the two types and an exact comparison would fail.
  painter.SetHottestTemperature(90.25f);
  painter.Paint(true);
  DrawingRecorder recorder(canvas);
  drawing.DrawCables(painter, true);
  int frames = 0;
  // Only red outlines 2 pixels wide count as hottest frames; cable 0 at 89.5 must not get one.
  for (const auto& op : recorder.OfKind(DrawKind::Rectangle)) frames += op.pen.color == QColor(255, 0, 0) && op.pen.width == 2;
  EXPECT_EQ(frames, 2);
}

TEST_F(CablePainting, CableRectanglesAreWrittenBackAndEmptySlotsGetACross) {
  SetFlag(general::DirectlyBuried);
  AddCables(2);
  SetCableField(1, cable::IdCab, QStringLiteral("<none>"));
  painter.Paint(true);
  // Paint alone must have stored this, as the test never calls DrawCables itself. The list starts
  // with left and right, which must lie either side of the cable's centre at x = 0.
  const QVariantList rect = CableField(0, cable::SymbolRect);
  ASSERT_EQ(rect.size(), 4);
  const int x = painter.WorldToPixelX(0.0);
  EXPECT_LT(rect[0].toInt(), x);
  EXPECT_GT(rect[1].toInt(), x);
  EXPECT_TRUE(CableField(1, cable::SymbolRect).isEmpty());
}

}  // namespace
}  // namespace velcor::drawing
