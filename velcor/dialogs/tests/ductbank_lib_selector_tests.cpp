// The duct-bank library selector beside an execution window: the library
// geometry it shows, its depth reference and checks, Apply and the layers
// it stores, and the library match before it opens.
#include "velcor/dialogs/ductbank_lib_selector_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include "velcor/core/records/cable_record.h"
#include "velcor/dialogs/neighbour_ductbank_search.h"
#include "velcor/dialogs/program_placement_selectors.h"
#include "velcor/dialogs/tests/installation_data_fixture.h"

namespace velcor::dialogs::testing {
namespace {

// Tests the selector against a library held in memory and a new execution window. The fixture
// wires a fake for the selector's surroundings and the selector itself into their services; a test
// then picks a library entry or loads a layer, edits the boxes, and applies or stores. Results are
// read back from the window's GeneralData. Refusals arrive in two ways: as text on the fake's
// panel or as numbered messages caught by the answerer. The neighbour searches at the end work on
// bare rectangles and need no window.
struct LibraryRow {
  tables::DuctbankTitleRow title;
  // The defaults serve entries whose clearances do not matter to a test; the first library entry
  // overrides the two offsets.
  double offsetX = 0.1, offsetX2 = 0.1, distX = 0.2, distY = 0.2;
};

class FakeSelectorNeighbours : public DuctbankSelectorNeighbours {
 public:
  // Rows come back as they stand in the list, without sorting, so a test must fill the library in
  // title order itself.
  QList<tables::DuctbankTitleRow> LibraryInTitleOrder() override {
    QList<tables::DuctbankTitleRow> rows;
    for (const LibraryRow& row : library) rows.append(row.title);
    return rows;
  }
  // On a miss the record is left as the caller passed it and the answer is false.
  bool LocateLibraryDuctbank(const QString& paddedId, QVariantList& record) override {
    for (const LibraryRow& row : library) {
      // The id looked for may carry padding while the rows hold bare ids, hence the trim on one
      // side.
      if (row.title.id != paddedId.trimmed()) continue;
      // A fresh record of full size, so nothing of the caller's old content survives and the
      // fields not written below are invalid QVariants.
      record = QVariantList(kDuctbankRecordSize);
      Write(record, ductbank::DuctbankId, row.title.id);
      Write(record, ductbank::Ductbank, row.title.name);
      Write(record, ductbank::Height, row.title.height);
      Write(record, ductbank::Width, row.title.width);
      Write(record, ductbank::Axb, 0.0);
      Write(record, ductbank::Alb, 1.0);
      Write(record, ductbank::OffsetX, row.offsetX);
      Write(record, ductbank::OffsetY, 0.1);
      Write(record, ductbank::OffsetX2, row.offsetX2);
      Write(record, ductbank::OffsetY2, 0.1);
      Write(record, ductbank::DistX, row.distX);
      Write(record, ductbank::DistY, row.distY);
      Write(record, ductbank::TotRow, row.title.rows);
      Write(record, ductbank::TotCol, row.title.columns);
      Write(record, ductbank::DuctInsideDiameter, 0.09);
      Write(record, ductbank::DuctOutsideDiameter, 0.1);
      return true;
    }
    return false;
  }
  // Keeps the latest text only. An accepted entry has to send an empty text to clear an earlier
  // refusal, and that is what the checks for an empty panel rely on.
  void ShowPanelMessage(const QString& text) override { panel = text; }
  void PlaceBesideDrawing(QWidget&, execwindow::TExecutionForm&) override {}
  void RestoreWindowPlacement(execwindow::TExecutionForm&) override {}

  QList<LibraryRow> library;
  QString panel;
};

// Leaves position and size unset; tests that need a placed layer write them afterwards.
QVariantList Layer(int number, const QString& name, int type) {
  QVariantList entry(kLayerItemCount);
  Write(entry, layer::Number, number);
  Write(entry, layer::Name, name);
  Write(entry, layer::Type, type);
  entry[layer::DuctbankRecord] = 0;  // no duct-bank record yet
  return entry;
}

class DuctbankSelectorTest : public ::testing::Test {
 protected:
  // The window is the last member declared, so the neighbours, features, answerer and selector
  // already exist when it is opened, and it is destroyed before them.
  DuctbankSelectorTest() : window(execwindow::testing::OpenNewExecution()) {
    DuctbankSelectorNeighboursService().Wire(&outside);
    DuctbankSelectorService().Wire(&selector);
    selector.SetExecutionForm(window.get());
    // The drawing itself is not under test: it would load the study first.
    window->DisablePaint();
    QVariantList design = core::NewCableRecord();
    Write(design, design::IdCab, QStringLiteral("CAB1"));
    Write(design, design::OverDiam, 0.1);
    window->CableDesigns = {QVariant(design)};
    // A title holds id, name, rows, columns, width and height. The entries have room for 3, 6 and
    // 4 ducts, share the height 0.5 and differ in width; the first has a left clearance of 0.08
    // and a right one of 0.0.
    outside.library = {{{"1", "A one column", 3, 1, 0.4, 0.5}, 0.08, 0.0},
                       {{"2", "B 2x3", 2, 3, 0.8, 0.5}},
                       {{"3", "C 2x2", 2, 2, 0.6, 0.5}}};
  }
  // The services are unwired before the members go, so they do not keep pointers to a destroyed
  // selector or fake.
  ~DuctbankSelectorTest() override {
    DuctbankSelectorService().Wire(nullptr);
    DuctbankSelectorNeighboursService().Wire(nullptr);
  }

  // The selector shown on a library entry at depth 1 to the centre.
  void ShowOn(int entry) {
    // Written before the entry is chosen, since the tests expect the depth box to show 1.000 once
    // it is.
    Write(window->GeneralData, general::BankDepth, 1.0);
    Write(window->GeneralData, general::DuctYPos, 0);
    selector.FillLibraryList();
    {
      // A combo box signals only a change of index. Going to -1 first makes choosing entry 0 a
      // change as well, and the blocker keeps the -1 itself from being handled. The inner scope
      // ends the blocking before the real choice.
      const QSignalBlocker blocker(selector.DuctNameCB);
      selector.DuctNameCB->setCurrentIndex(-1);
    }
    selector.DuctNameCB->setCurrentIndex(entry);
  }

  // Three standard layers and one free-size layer; cables in layer 0.
  void MultipleLayers(int cablesInLayer0) {
    // Qt ignores setChecked() on a button that is not checkable, so this comes first.
    window->MultipleDuctbanksSpeedButton->setCheckable(true);
    window->MultipleDuctbanksSpeedButton->setChecked(true);
    // By index, layer 0 is the standard one and 1 to 3 are of free size; of these, 3 already has a
    // name of its own.
    window->GeneralData[general::LayerTable] = QVariantList{
        Layer(1, "<none>", layer::StandardDuctbank), Layer(2, "<none>", layer::NonStandardDuctbank),
        Layer(3, "<none>", layer::NonStandardDuctbank), Layer(4, "Mine", layer::NonStandardDuctbank)};
    window->SetLayerCount(4);
    std::vector<CableRow> rows;
    for (int i = 0; i < cablesInLayer0; ++i) rows.push_back({.circuit = i + 1, .x = 0.2 * i});
    QVariantList table = CableTable(rows);
    // The cable table is one flat list: the fields of cable i start at i * kCableFieldCount. Each
    // cable is put in layer 0, so the duct count of that layer's bank is checked against all of
    // them.
    for (int i = 0; i < cablesInLayer0; ++i) Write(table, cable::At(i * kCableFieldCount, cable::LayerIndex), 0);
    window->GeneralData[general::CableTable] = table;
  }
  // Sets the selected row before handing over the list window, so that the stub and the selector
  // agree on the layer being edited.
  void Load(int layerIndex) {
    layers.selected = layerIndex;
    selector.SetMultipleInstallationForm(&layers);
    selector.FillLibraryList();
    selector.LoadLayer(layerIndex);
    selector.FillLayerList();
  }
  // Reads GeneralData anew at each call and returns a copy, so a check after a store sees the
  // stored state, and an earlier copy does not follow later stores.
  QVariantList LayerAt(int index) const {
    return execution::LayerTableOf(window->GeneralData).at(index).toList();
  }

  // Stands in for the window that lists the layers. It keeps just the selected row, which the
  // selector can move through SelectLayerLine(); -1 means that none is selected.
  struct Layers : LayerListWindow {
    int SelectedLayerRow() override { return selected; }
    void ClearLayerSelection() override {}
    void SelectLayerLine(int index) override { selected = index; }
    void FillLayerList(bool) override {}
    void UpdateButtons() override {}
    int selected = -1;
  } layers;
  execwindow::testing::TestNeighbours neighbours;
  execwindow::testing::RecordingFeatures features;
  platform::ui::MessageAnswerer messages;
  FakeSelectorNeighbours outside;
  TDuctbankLibSelectorForm selector;
  std::unique_ptr<execwindow::TExecutionForm> window;
};

TEST_F(DuctbankSelectorTest, LibraryGeometryShowsOneColumnAndMissingRightClearance) {
  ShowOn(0);
  // The record has a DistX of 0.2, but one column has no neighbour to be distant from, so 0.0 is
  // shown.
  EXPECT_EQ(selector.HorDistanceEdit->text(), "0.0");
  EXPECT_EQ(selector.VerDistanceEdit->text(), "200.000");
  // Clearances and distances are shown times 1000, 0.08 as 80.000, while height and width keep the
  // record's unit. The right clearance is 0.0 in the record and takes the value of the left one.
  EXPECT_EQ(selector.DistLeftEdgeEdit->text(), "80.000");
  EXPECT_EQ(selector.DistRightEdgeEdit->text(), "80.000");
  EXPECT_EQ(selector.RowCB->currentText(), "3");
  EXPECT_EQ(selector.ColumnCB->currentText(), "1");
  EXPECT_EQ(selector.HeightData->text(), "0.500");
  EXPECT_EQ(selector.WidthData->text(), "0.400");
  // A label with no buddy shows its text as it stands: "&&" would show doubled.
  for (const QLabel* label : selector.findChildren<QLabel*>())
    if (!label->buddy()) { EXPECT_FALSE(label->text().contains(QLatin1String("&&"))) << label->text().toStdString(); }
}

TEST_F(DuctbankSelectorTest, DepthReferenceMovesTheDepthByHalfTheHeightWithoutChecks) {
  ShowOn(1);
  ASSERT_EQ(selector.YCentreEdit->text(), "1.000");
  // The bank is 0.5 high: its centre at 1.000 puts its top at 1.000 - 0.25 = 0.750, and the click
  // back adds the same half again.
  selector.TopRadio->click();
  EXPECT_EQ(selector.YCentreEdit->text(), "0.750");
  // The selector is not on screen in this test, so isVisible() would be false for each label;
  // isVisibleTo() tells whether it would show with its window.
  EXPECT_TRUE(selector.TopDuctbankLabel->isVisibleTo(&selector));
  selector.CentreRadio->click();
  EXPECT_EQ(selector.YCentreEdit->text(), "1.000");
  EXPECT_TRUE(outside.panel.isEmpty());
}

TEST_F(DuctbankSelectorTest, TopEdgeAboveTheSurfaceIsRefusedOnThePanelAndDisablesApply) {
  ShowOn(1);
  // A centre at 0.2 with half a height of 0.25 puts the top edge at -0.05, above the surface.
  selector.YCentreEdit->setText(QStringLiteral("0.2"));
  EXPECT_EQ(outside.panel, platform::ui::StringTable::Text(1093));
  EXPECT_FALSE(selector.OkButton->isEnabled());
  // The library list is locked along with Apply while the depth is refused.
  EXPECT_FALSE(selector.DuctNameCB->isEnabled());
  // With the top reference 0.2 is the top edge itself, within range.
  selector.TopRadio->click();
  selector.YCentreEdit->setText(QStringLiteral("0.2"));
  EXPECT_TRUE(outside.panel.isEmpty());
  EXPECT_TRUE(selector.OkButton->isEnabled());
  selector.XCentreEdit->setText(QStringLiteral("100"));
  EXPECT_EQ(outside.panel, "100.0000 is out of range. Range allowed is -99.0000 to 99.0000 m");
}

TEST_F(DuctbankSelectorTest, ApplyWithAnEmptyDepthIsRefusedWithItsRangeMessage) {
  ShowOn(1);
  selector.YCentreEdit->setText(QString());
  // Calls the handler directly, so the check is reached whatever state the button is in. The empty
  // box counts as 0.0000, below the least depth of 0.2000.
  selector.OkButtonClick();
  EXPECT_EQ(outside.panel, "0.0000 is out of range. Range allowed is 0.2000 to 50.0000 m");
  EXPECT_EQ(selector.result(), QDialog::Rejected);
  // A QDialog that has not finished also reports Rejected, so it is the empty id that shows
  // nothing was stored.
  EXPECT_TRUE(Read(window->GeneralData, general::DuctbankId).isEmpty());
}

TEST_F(DuctbankSelectorTest, ApplyStoresTheChosenLibraryDuctbank) {
  window->IsNew = true;
  ShowOn(1);
  selector.XCentreEdit->setText(QStringLiteral("0.5"));
  selector.OkButtonClick();
  EXPECT_EQ(selector.result(), QDialog::Accepted);
  const QVariantList& g = window->GeneralData;
  EXPECT_EQ(Read(g, general::DuctbankId), "2");
  EXPECT_DOUBLE_EQ(Read(g, general::BankX), 0.5);
  EXPECT_DOUBLE_EQ(Read(g, general::BankDepth), 1.0);
  EXPECT_DOUBLE_EQ(Read(g, general::BankWidth), 0.8);
  EXPECT_EQ(Read(g, general::TotRow), 2);
  EXPECT_EQ(Read(g, general::TotCol), 3);
  // This value is not in the title row: it comes from the full record that the fake returns for id
  // 2.
  EXPECT_DOUBLE_EQ(Read(g, general::DuctOutsideDiameter), 0.1);
}

// Five cables do not fit 2 x 2 = 4 ducts. Apply and the button for the next bank both run the
// check, so message 1005 comes twice, and the layer keeps the name it had before.
TEST_F(DuctbankSelectorTest, TooFewDuctsForTheLayersCablesStopsEveryStore) {
  MultipleLayers(5);
  Load(0);
  ShowOn(2);  // 2 x 2 ducts for 5 cables
  selector.OkButtonClick();
  selector.NextDuctbankButtonClick();
  EXPECT_EQ(messages.Numbers(), std::vector<int>({1005, 1005}));
  EXPECT_EQ(Read(LayerAt(0), layer::Name), "<none>");
  EXPECT_EQ(selector.result(), QDialog::Rejected);
}

// An unnamed layer gets its name when stored. A library bank takes rows and columns, as in "DB
// 2X3"; a free-size bank takes its place among the free-size entries, so layer 2 becomes "NSTD
// DB2". A layer with its own name keeps it.
TEST_F(DuctbankSelectorTest, StoredLayersAreNamedByTheirGridOrTheirListPosition) {
  MultipleLayers(0);
  Load(0);
  ShowOn(1);
  selector.StoreGeneralData();
  selector.StoreLayer();
  EXPECT_EQ(Read(LayerAt(0), layer::Name), "DB 2X3");
  EXPECT_EQ(Read(LayerAt(0), layer::ReassignRequest), 2);
  // A library bank kept as shown (no paint) has its box where its centre is.
  EXPECT_DOUBLE_EQ(Read(LayerAt(0), layer::XLeft), Read(LayerAt(0), layer::XCentre) - 0.4);
  // Depth to the centre less half the height of 0.5, which is 0.75.
  EXPECT_DOUBLE_EQ(Read(LayerAt(0), layer::YTop), 1.0 - 0.25);
  EXPECT_EQ(Read(window->GeneralData, general::MultipleDuctbanks), "Y");

  Load(2);  // the second free-size entry
  ASSERT_TRUE(selector.IsNonStandardMode());
  // Called by hand because the selector is not shown here. It swaps the fixed size labels for edit
  // boxes; isHidden() sees that swap even without a visible window.
  selector.FormShow();
  ASSERT_TRUE(selector.HeightData->isHidden());
  selector.HeightEdit->setText(QStringLiteral("0.4"));
  selector.WidthEdit->setText(QStringLiteral("1.0"));
  selector.XCentreEdit->setText(QStringLiteral("2.0"));
  selector.YCentreEdit->setText(QStringLiteral("1.0"));
  selector.StoreGeneralData();
  selector.StoreLayer();
  EXPECT_EQ(Read(LayerAt(2), layer::Name), "NSTD DB2");
  // Half the width off the centre: 2.0 - 0.5 = 1.5. For the top, half the height: 1.0 - 0.2 = 0.8.
  EXPECT_DOUBLE_EQ(Read(LayerAt(2), layer::XLeft), 1.5);
  EXPECT_DOUBLE_EQ(Read(LayerAt(2), layer::YTop), 0.8);
  // Layer 2 is at position 1 of the list, the same second place its number comes from, and the
  // store has renewed the text there.
  EXPECT_EQ(selector.MultipleDuctbanksListCB->itemText(1), "NSTD DB2");

  Load(3);
  selector.StoreGeneralData();
  selector.StoreLayer();
  EXPECT_EQ(Read(LayerAt(3), layer::Name), "Mine");
}

TEST_F(DuctbankSelectorTest, CloseTakesBackTheLayerAsLoaded) {
  MultipleLayers(0);
  Load(1);
  selector.show();
  selector.XCentreEdit->setText(QStringLiteral("3.0"));
  selector.StoreGeneralData();
  selector.StoreLayer();
  ASSERT_EQ(Read(LayerAt(1), layer::Name), "NSTD DB1");
  selector.CancelButtonClick();
  EXPECT_EQ(Read(LayerAt(1), layer::Name), "<none>");
}

TEST_F(DuctbankSelectorTest, LibraryMatchProposesAFittingDuctbankOrWarns) {
  // Four cables at two x positions and two depths, so the match needs at least 2 rows by 2
  // columns.
  window->GeneralData[general::CableTable] =
      CableTable({{.x = 0, .y = 1.0}, {.circuit = 2, .x = 0.3, .y = 1.0}, {.circuit = 3, .x = 0, .y = 1.3},
                  {.circuit = 4, .x = 0.3, .y = 1.3}});
  Write(window->GeneralData, general::BankWidth, 0.8);
  Write(window->GeneralData, general::BankHeight, 0.5);
  // With size matching, 0.8 x 0.5 fits entry 1, whose 2 x 3 grid is larger than needed. Without
  // it, the 2 x 2 grid of entry 2 is proposed, although entry 1 comes earlier and has room.
  EXPECT_TRUE(selector.CheckLibraryMatch(true, true));
  EXPECT_EQ(selector.ProposedLibraryIndex, 1);  // the first of the size with room enough
  EXPECT_TRUE(selector.CheckLibraryMatch(true, false));
  EXPECT_EQ(selector.ProposedLibraryIndex, 2);  // 2 x 2 of any size

  // Cables that were buried: no duct bank, no size; the first with room enough.
  window->GeneralData[general::CableTable] = CableTable({{.x = 0, .y = 1.0}});
  for (const bool matchSize : {true, false}) {
    // Written in each pass, so the second does not depend on what the first check left in these
    // fields.
    Write(window->GeneralData, general::BankWidth, 0.0);
    Write(window->GeneralData, general::BankHeight, 0.0);
    EXPECT_TRUE(selector.CheckLibraryMatch(true, matchSize)) << matchSize;
    EXPECT_EQ(selector.ProposedLibraryIndex, 0) << matchSize;
  }
  EXPECT_TRUE(messages.Numbers().empty());
  window->GeneralData[general::CableTable] =
      CableTable({{.x = 0, .y = 1.0}, {.circuit = 2, .x = 0.3, .y = 1.0}, {.circuit = 3, .x = 0, .y = 1.3},
                  {.circuit = 4, .x = 0.3, .y = 1.3}});
  Write(window->GeneralData, general::BankHeight, 0.5);

  // With entry 2 gone, entries of 3 x 1 and 2 x 3 remain. The second has room, but no entry is 2.0
  // wide, so the match fails with message 1154, and the proposal falls back to index 0.
  outside.library.removeLast();
  Write(window->GeneralData, general::BankWidth, 2.0);
  EXPECT_FALSE(selector.CheckLibraryMatch(true, true));
  ASSERT_EQ(messages.Numbers(), std::vector<int>({1154}));
  EXPECT_TRUE(messages.Last().text.contains("(2 rows x 2 columns)"));
  EXPECT_EQ(selector.ProposedLibraryIndex, 0);
}

// With an empty library the match fails before the selector is shown: the command answers false
// after one message and does not wait for a dialog.
TEST_F(DuctbankSelectorTest, InstallationDataCommandLeavesTheSelectorClosedWhenNothingFits) {
  window->GeneralData[general::CableTable] = CableTable({{.x = 0, .y = 1.0}, {.circuit = 2, .x = 0.3, .y = 1.0}});
  outside.library.clear();
  EXPECT_FALSE(ChooseLibraryDuctbankFor(*window, true));
  EXPECT_EQ(messages.Numbers(), std::vector<int>({1154}));
  EXPECT_FALSE(selector.isVisible());
}

TEST_F(DuctbankSelectorTest, InstallationDataCommandOpensTheSelectorOnTheFirstEntryAndApplies) {
  window->IsNew = true;
  Write(window->GeneralData, general::BankDepth, 1.0);
  const QVariantList ducts = {QVariant(DuctPositionEntry(0))};
  window->DuctPositions = ducts;
  // Registered before the command, which does not return until the modal dialog has closed.
  WhenModalShows<TDuctbankLibSelectorForm>([](TDuctbankLibSelectorForm& shown) {
    EXPECT_EQ(shown.windowTitle(), "Ductbank Library");
    EXPECT_EQ(shown.DuctNameCB->currentText(), "(1) A one column");
    EXPECT_FALSE(shown.MultipleDuctbankPanel->isVisible());
    shown.OkButton->click();
  });
  EXPECT_TRUE(ChooseLibraryDuctbankFor(*window, true));
  EXPECT_EQ(Read(window->GeneralData, general::DuctbankId), "1");
  EXPECT_EQ(Read(window->GeneralData, general::TotRow), 3);

  // Closed without Apply: false, and the duct positions come back.
  WhenModalShows<TDuctbankLibSelectorForm>([this](TDuctbankLibSelectorForm& shown) {
    // Changes the positions while the dialog is open, so the comparison after Cancel shows that
    // they were put back and not merely left alone.
    window->DuctPositions.clear();
    shown.CancelButton->click();
  });
  EXPECT_FALSE(ChooseLibraryDuctbankFor(*window, true));
  EXPECT_EQ(window->DuctPositions, ducts);
}

// Rectangles as (top, left, bottom, right); layer 0 is the current one.
TEST(NeighbourSearch, EachSideFindsTheNearestLayerThatFacesIt) {
  const QList<IndexedLayerRect> rects = {
      {0, {1.0, 0.0, 1.5, 1.0}},
      {1, {1.2, -2.0, 1.4, -1.5}},  // left, far
      {2, {0.8, -1.0, 1.1, -0.5}},  // left, near
      {3, {0.2, 0.5, 0.6, 2.0}},    // above
      {4, {1.0, 3.0, 1.5, 4.0}},    // right
      {5, {2.0, 0.9, 2.5, 1.2}},    // below, touching the right edge's column
  };
  // Layers 1 and 2 both lie to the left and share some depth with the range 1.0 to 1.5. Layer 2
  // wins because its right edge, -0.5, is nearer than -1.5.
  EXPECT_EQ(FindDuctbankOnLeft(0, rects), 2);
  EXPECT_EQ(FindDuctbankOnRight(0, rects), 4);
  EXPECT_EQ(FindDuctbankOnTop(0, rects), 3);
  EXPECT_EQ(FindDuctbankOnBottom(0, rects), 5);
  // Layer 3 spans the depths 0.2 to 0.6, and none of the others reaches into that range, so it has
  // nothing beside it: -1.
  EXPECT_EQ(FindDuctbankOnLeft(3, rects), -1);
  EXPECT_EQ(FindDuctbankOnLeft(9, rects), -1);  // a layer without a rectangle
}

// Layer 1 lies wholly inside layer 0. Reporting it for one side only keeps the same bank from
// being a neighbour twice.
TEST(NeighbourSearch, AnOverlappedDuctbankIsFoundOnTheLeftOnly) {
  const QList<IndexedLayerRect> rects = {{0, {1.0, 0.0, 1.5, 1.0}}, {1, {1.1, 0.2, 1.4, 0.6}}};
  EXPECT_EQ(FindDuctbankOnLeft(0, rects), 1);
  EXPECT_EQ(FindDuctbankOnRight(0, rects), -1);
}

TEST_F(DuctbankSelectorTest, NextToMovesBesideTheNeighbourOrSaysNoneIsThere) {
  window->MultipleDuctbanksSpeedButton->setCheckable(true);
  window->MultipleDuctbanksSpeedButton->setChecked(true);
  // Gives a layer a box with its top at 0.75 and a height of 0.5. That is the range of a 0.5 high
  // bank with its centre at depth 1, so the two layers face each other.
  const auto placed = [](int number, const char* name, double left, double width) {
    QVariantList entry = Layer(number, QString::fromLatin1(name), layer::StandardDuctbank);
    Write(entry, layer::XLeft, left);
    Write(entry, layer::YTop, 0.75);
    Write(entry, layer::Width, width);
    Write(entry, layer::Height, 0.5);
    return entry;
  };
  window->GeneralData[general::LayerTable] =
      QVariantList{placed(1, "Left one", -1.0, 0.5), placed(2, "Current", 0.5, 0.6)};
  window->SetLayerCount(2);
  Load(1);
  ShowOn(2);  // 0.6 m wide
  selector.SetCurrentDuctbankNextToCB->setCurrentIndex(0);
  selector.SetCurrentDuctbankNextToCBChange();
  // The neighbour's right edge is at -1.0 + 0.5 = -0.5. Half the current width of 0.6 puts a
  // touching centre at -0.2, and the result leaves a gap of 0.001.
  EXPECT_EQ(selector.XCentreEdit->text(), "-0.199");
  EXPECT_TRUE(messages.Numbers().empty());
  selector.SetCurrentDuctbankNextToCB->setCurrentIndex(2);
  selector.SetCurrentDuctbankNextToCBChange();
  ASSERT_EQ(messages.Numbers(), std::vector<int>({1428}));
  EXPECT_EQ(messages.Last().text, "No ductbank found from the right of the current ductbank you are working on!");
  // A search that finds nothing leaves the position as it was.
  EXPECT_EQ(selector.XCentreEdit->text(), "-0.199");
}

}  // namespace
}  // namespace velcor::dialogs::testing
