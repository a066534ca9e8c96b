// Permute mode on a real execution window: cables carried with the mouse
// and dropped on cables, ducts and layers, the optimiser's position lists,
// and ducts in trefoil.
#include <cmath>

#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/execwindow/optimizer_position_window.h"
#include "velcor/execwindow/tests/mouse_editing_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;
using testing::MouseEditingWindow;
using testing::DesignOf;
using testing::Duct;

// A phase A cable at the given place, not selected. Duct indexes count from 0, and -1 means a
// cable without a duct.
QVariantList InDuct(const QString& id, double x, double y, int duct) {
  QVariantList row = CableRow(1, "A", id, x, y, 100.0, -1.0, 1.0, "s", duct);
  row[cable::Selected] = 0;
  return row;
}

class PermuteMode : public MouseEditingWindow {
 protected:
  // A standard duct bank with ducts at x 0, 1, 2 and 3, 1 m deep, the
  // first three held, the first two by cables of 30 and 50 mm.
  void StandardDuctbank() {
    form->DuctbankSpeedButton->setChecked(true);
    form->GeneralData[general::InDuctbank] = kFlagYes;
    form->GeneralData[general::NonStandardDuctbank] = kFlagNo;
    form->GeneralData[general::DuctbankId] = QStringLiteral("DB1");
    // Gives a bore radius of 0.05 m. A cable rests on the bottom of the bore, so its centre lies
    // at 1.0 + 0.05 less its own radius: 1.035 for the 30 mm cable and 1.025 for the 50 mm one, as
    // in the rows below.
    Write(form->GeneralData, general::DuctInsideDiameter, 0.1);
    // The third duct is held although no cable row lies in it, which gives the tests an occupied
    // duct with no cable to exchange with.
    form->DuctPositions = {Duct(0.0, 1.0, 1), Duct(1.0, 1.0, 1), Duct(2.0, 1.0, 1), Duct(3.0, 1.0, 0)};
    form->SetDuctCount(4);
    form->CableDesigns = {QVariant(DesignOf("T1", 0.03)), QVariant(DesignOf("T2", 0.05))};
    SetCables({InDuct("T1", 0.0, 1.035, 0), InDuct("T2", 1.0, 1.025, 1)});
  }
  // Takes a place as the tables store it, in metres, and scales it by the unit factor before the
  // window maps it to a pixel.
  QPoint Pixel(double x, double y) {
    const double f = core::MeterToFootFactor();
    return {form->WorldToScreenX(x * f), form->WorldToScreenY(y * f)};
  }
  double Real(int row, int field) const { return core::ItemAsFloat(Field(row, field)); }
};

TEST_F(PermuteMode, ExchangedCablesInDuctsTakeEachOthersPlaceAndRestingDepth) {
  StandardDuctbank();
  form->PermuteCablesButton->click();
  ASSERT_TRUE(form->IsPermuteMode());
  const QVariantList before = Cables();
  // A drop on the cable's own place must leave the table untouched, item for item.
  Drag(Pixel(0.0, 1.0), Pixel(0.0, 1.0));  // on itself
  EXPECT_EQ(Cables(), before);

  Drag(Pixel(0.0, 1.0), Pixel(1.0, 1.0));
  EXPECT_DOUBLE_EQ(Real(0, cable::XL), 1.0);
  EXPECT_DOUBLE_EQ(Real(1, cable::XL), 0.0);
  // Both coordinates go over with the place: row 0 ends at x 1 and depth 1.025, which row 1 held
  // before, and row 1 at x 0 and depth 1.035.
  EXPECT_NEAR(Real(0, cable::YL), 1.0 + 0.05 - 0.025, 1e-9);
  EXPECT_NEAR(Real(1, cable::YL), 1.0 + 0.05 - 0.015, 1e-9);
  EXPECT_EQ(Field(0, cable::DuctNo).toInt(), 1);
  EXPECT_EQ(Field(1, cable::DuctNo).toInt(), 0);
}

// A cable moved with the mouse leaves its label's place behind: the label is
// placed anew beside it at the next drawing with results (its leader line
// would otherwise cross the installation); a cable that stays keeps its label.
TEST_F(PermuteMode, MovedCablesLeaveTheirLabelsPlacesBehind) {
  StandardDuctbank();
  QVariantList cables = Cables();
  for (const int row : {0, 1}) {
    QVariantList label(kCableLabelSize);
    // The labels start at x -2 for row 0 and -1 for row 1, both with alignment 1.
    Write(label, label::X, -2.0 + row);
    Write(label, label::Y, 0.5);
    Write(label, label::AlignHor, 1);
    cables[row * kCableFieldCount + cable::Label] = label;
  }
  form->GeneralData[general::CableTable] = cables;
  const auto labelX = [this](int row) { return Read(Field(row, cable::Label).toList(), label::X); };
  form->PermuteCablesButton->click();
  Drag(Pixel(1.0, 1.0), Pixel(3.0, 1.0));  // the second cable into the free duct
  // A label given up also reads x -1, the value row 1 began with, so it is the alignment going
  // from 1 to 0 that shows the reset here.
  EXPECT_EQ(labelX(1), -1.0);
  EXPECT_EQ(Read(Field(1, cable::Label).toList(), label::AlignHor), 0);
  EXPECT_EQ(labelX(0), -2.0);
  // The second cable is now in duct 3, so this drop lands on a cable and both labels are given up.
  Drag(Pixel(0.0, 1.0), Pixel(3.0, 1.0));  // the two exchanged
  EXPECT_EQ(labelX(0), -1.0);
  EXPECT_EQ(labelX(1), -1.0);
}

TEST_F(PermuteMode, ADuctTakesACableOnlyWhenFreeAndACableWithoutADuctIsRefused) {
  StandardDuctbank();
  form->PermuteCablesButton->click();
  const QPoint occupied = Pixel(2.0, 1.0);
  const QPoint free = Pixel(3.0, 1.0);
  // A free duct is reported as minus its index less one, so duct 3 gives -4 and duct 0 gives -1.
  // The offset keeps duct 0 apart from 0, the answer for an occupied duct without a cable.
  EXPECT_EQ(form->FindDropTarget(occupied.x(), occupied.y()), 0);
  EXPECT_EQ(form->FindDropTarget(free.x(), free.y()), -4);

  Drag(Pixel(0.0, 1.0), free);
  EXPECT_DOUBLE_EQ(Real(0, cable::XL), 3.0);
  // The 30 mm cable rests at 1.0 + 0.05 - 0.015.
  EXPECT_NEAR(Real(0, cable::YL), 1.035, 1e-9);
  EXPECT_EQ(Field(0, cable::DuctNo).toInt(), 3);
  // Both ends have to be updated: the duct left behind becomes free and the new one holding, or
  // later drops would judge them wrongly.
  EXPECT_EQ(Read(form->DuctPositions.at(0).toList(), duct::State), 0);
  EXPECT_EQ(Read(form->DuctPositions.at(3).toList(), duct::State), duct::Holding);

  // A cable of a duct bank without a duct.
  QVariantList cables = Cables();
  // The table is flat, so a bare field index addresses the first cable.
  cables[cable::DuctNo] = -1;
  form->GeneralData[general::CableTable] = cables;
  form->MoveCableToDuct(0, 0);
  // Exactly one message also means that the successful drop before raised none.
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1128});
  EXPECT_EQ(Cables(), cables);
}

// Layers of a multiple-layer installation: a standard duct bank (layer 0)
// with two ducts and a backfill (layer 1) from x 1 to 3, 1 to 2 m deep.
class PermuteLayers : public PermuteMode {
 protected:
  // Works on the form straight away, so the base fixture must have created it in its own
  // constructor.
  PermuteLayers() {
    form->MultipleDuctbanksSpeedButton->setChecked(true);
    Write(form->GeneralData, general::DuctInsideDiameter, 0.1);
    QVariantList ductbank = EmptyLayer();
    Write(ductbank, layer::Number, 1);
    Write(ductbank, layer::Name, QStringLiteral("DB"));
    Write(ductbank, layer::Type, layer::StandardDuctbank);
    // In a multiple-layer installation the ducts belong to their layer, so these states are kept
    // in the layer table and not in the form's own duct list.
    Write(ductbank, layer::DuctPositions, QVariantList{Duct(-1.0, 1.0, 1), Duct(-0.5, 1.0, 0)});
    QVariantList record = UnassignedItems(kDuctbankRecordSize);
    Write(record, ductbank::DuctInsideDiameter, 0.1);
    Write(ductbank, layer::DuctbankRecord, record);
    QVariantList backfill = EmptyLayer();
    Write(backfill, layer::Number, 2);
    Write(backfill, layer::Name, QStringLiteral("BF"));
    Write(backfill, layer::Type, layer::Backfill);
    Write(backfill, layer::XLeft, 1.0);
    Write(backfill, layer::YTop, 1.0);
    Write(backfill, layer::XCentre, 2.0);
    Write(backfill, layer::YCentre, 1.5);
    Write(backfill, layer::Width, 2.0);
    Write(backfill, layer::Height, 1.0);
    form->GeneralData[general::LayerTable] = QVariantList{QVariant(ductbank), QVariant(backfill)};
    form->SetLayerCount(2);
    form->CableDesigns = {QVariant(DesignOf("T1", 0.03))};
    QVariantList ducted = InDuct("T1", -1.0, 1.035, 0);
    // Layer indexes count from 0, while the numbers written into the layers above start at 1.
    ducted[cable::LayerIndex] = 0;
    // Lies 0.15 m in from the left and top sides of the backfill, which is the first spot a cable
    // would get there.
    QVariantList inBackfill = InDuct("T1", 1.15, 1.15, -1);
    inBackfill[cable::LayerIndex] = 1;
    SetCables({ducted, inBackfill});
  }
  // Reads the table anew on each call, so it sees the state after the latest move.
  int DuctStateOfLayer(int duct) const {
    const QVariantList layers = execution::LayerTableOf(form->GeneralData);
    return Read(Read(layers.at(0).toList(), layer::DuctPositions).at(duct).toList(), duct::State);
  }
};

TEST_F(PermuteLayers, ACableMovedIntoALayerLandsBesideTheOneThereAndItsDuctStaysOpen) {
  form->SetDropLayer(1);
  form->MoveCableIntoLayer(0, 1);
  // The first spot, x 1.15, is taken, so the cable goes 0.15 m to its right in the same row.
  EXPECT_NEAR(Real(0, cable::XL), 1.30, 1e-9);
  EXPECT_NEAR(Real(0, cable::YL), 1.15, 1e-9);
  EXPECT_EQ(Field(0, cable::LayerIndex).toInt(), 1);
  // Leaving the duct bank has to clear the duct number too, or the cable would still claim its old
  // duct.
  EXPECT_EQ(Field(0, cable::DuctNo).toInt(), -1);
  EXPECT_EQ(DuctStateOfLayer(0), duct::FreeInLayer);

  // The vacated duct takes a cable again.
  form->PermuteCablesButton->click();
  const QPoint duct = Pixel(-1.0, 1.0);
  // Finding a target also records the layer it belongs to, which the next line checks.
  EXPECT_EQ(form->FindDropTarget(duct.x(), duct.y()), -1);
  EXPECT_EQ(form->GetDropLayer(), 0);
  // The first argument is the position of the cable's first field in the flat table, so
  // kCableFieldCount means row 1. No layer is passed; the drop layer was set to 0 by the search
  // just before.
  form->MoveCableToDuct(kCableFieldCount, 0);
  EXPECT_DOUBLE_EQ(Real(1, cable::XL), -1.0);
  EXPECT_EQ(Field(1, cable::LayerIndex).toInt(), 0);
  EXPECT_EQ(DuctStateOfLayer(0), duct::Holding);
}

TEST_F(PermuteLayers, ALayerWithoutAFreeSpotRefusesTheCable) {
  QVariantList layers = execution::LayerTableOf(form->GeneralData);
  QVariantList backfill = layers.at(1).toList();
  Write(backfill, layer::Width, 0.2);  // one spot per row, two rows
  Write(backfill, layer::Height, 0.2);
  layers[1] = backfill;
  form->GeneralData[general::LayerTable] = layers;
  QVariantList ducted = InDuct("T1", -1.0, 1.035, 0);
  ducted[cable::LayerIndex] = 0;
  QList<QVariantList> rows = {ducted};
  // The two depths fill both spots, so the move finds nowhere to go.
  for (const double depth : {1.15, 1.05}) {
    QVariantList row = InDuct("T1", 1.15, depth, -1);
    row[cable::LayerIndex] = 1;
    rows.append(row);
  }
  SetCables(rows);
  const QVariantList before = Cables();
  form->MoveCableIntoLayer(0, 1);
  // The whole table is compared, so the refused cable also keeps its duct and layer.
  EXPECT_EQ(Cables(), before);
}

// The position-configuration window: rows by cable, the first current.
class ConfigurationRows : public OptimizerPositionWindow {
 public:
  // The window registers itself for as long as it lives. The destructor has to clear the
  // registration, or the form could call a destroyed object in a later test.
  ConfigurationRows() { OptimizerPositionWindowService().Wire(this); }
  ~ConfigurationRows() override { OptimizerPositionWindowService().Wire(nullptr); }
  bool IsShown() override { return true; }
  void Close() override {}
  int CurrentRow() override { return current; }
  QString RowText(int row) override { return texts.value(row); }
  // With no row selected, the change falls to the current row, here the first cable.
  bool IsRowSelected(int) override { return false; }
  int RowCount() override { return texts.size(); }
  int ListTag() override { return tag; }
  void SetListTag(int value) override { tag = value; }
  void ClearSelection() override {}
  void SelectRow(int row) override { current = row; }
  void ListBoxClick() override {}
  void AllPositionsRBClick() override {}
  QStringList texts;
  int current = 0;
  int tag = 0;
};

TEST_F(PermuteMode, InConfigurationADropAddsTheDuctToTheCablesAllowedList) {
  StandardDuctbank();
  ConfigurationRows rows;
  rows.texts = {QStringLiteral("Allow: 10,"), QStringLiteral("All")};
  QVariantList cables = Cables();
  cables[cable::Positions] = QStringLiteral("10,");
  cables[kCableFieldCount + cable::Positions] = QStringLiteral("All");
  form->GeneralData[general::CableTable] = cables;
  // While configuring, a drop edits the list of allowed positions instead of moving the cable.
  form->OptimizerConfiguring = true;
  form->MoveCableToDuct(0, 1);
  // Entries have to be compared whole, up to the comma: the 1 inside "10," must not pass for duct
  // 1, which is therefore added.
  EXPECT_EQ(Field(0, cable::Positions).toString(), "10,1,");
  form->MoveCableToDuct(0, 1);  // already allowed
  EXPECT_EQ(Field(0, cable::Positions).toString(), "10,1,");
  EXPECT_DOUBLE_EQ(Real(0, cable::XL), 0.0);  // the cable itself stays
}

TEST_F(PermuteMode, TrefoilRowsSpacedAtTheDiameterArePlacedTouching) {
  form->CableDesigns = {QVariant(DesignOf("T1", 0.05))};
  QVariantList specific = execution::testing::Specific("T1");
  Write(specific, specific::DuctConstruction, 0);
  form->SpecificData = {QVariant(specific)};
  QList<QVariantList> rows;
  const QStringList phases = {"A", "B", "C"};
  // The outer cables are 0.05004 m apart, a hair more than the 0.05 m diameter, which still has to
  // count as touching; they end at exactly 0.025 m on either side.
  const double xs[] = {-0.02502, 0.02502, 0.0};
  for (int i = 0; i < 3; ++i) {
    QVariantList row = CableRow(1, phases[i], "T1", xs[i], 1.0, 100.0, -1.0, 1.0, "d");
    row[cable::XTrefoilCentre] = 0.0;
    row[cable::YTrefoilCentre] = 1.0;
    rows.append(row);
  }
  QVariantList table = testing::CableTableOfRows(rows);
  // Changes the table in place, starting from the trefoil whose first row is at position 0.
  form->PlaceTrefoilPhases(0, table);
  // The lower two lie a third of the triangle's height below its centre, 0.025 times the root of
  // 1/3, about 0.0144 m. The rounded 0.3333333 matters: an exact third differs by about 7e-10,
  // more than the tolerance of 1e-12.
  const double base = 1.0 + 0.025 * std::sqrt(0.3333333);
  const auto at = [&table](int row, RealItem field) { return core::ItemAsFloat(table.at(row * kCableFieldCount + field)); };
  EXPECT_NEAR(at(0, cable::XL), -0.025, 1e-12);
  EXPECT_NEAR(at(1, cable::XL), 0.025, 1e-12);
  EXPECT_NEAR(at(0, cable::YL), base, 1e-12);
  EXPECT_NEAR(at(1, cable::YL), base, 1e-12);
  EXPECT_NEAR(at(2, cable::XL), 0.0, 1e-12);
  // The third cable sits a full triangle height above the base, 0.05 times the root of 0.75 or
  // about 0.0433 m, so its depth is near 0.971.
  EXPECT_NEAR(at(2, cable::YL), base - 0.05 * std::sqrt(0.75), 1e-12);
}

}  // namespace
}  // namespace velcor::execwindow
