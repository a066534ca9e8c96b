// The layers of a multiple-layer installation: the set-up dialog's counts
// and limits and the layers it makes, and the layer window's lines,
// selection modes, buttons and commands on an execution window.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/string_table.h"
#include "velcor/dialogs/backfill_selector_form.h"
#include "velcor/dialogs/column_heading_label.h"
#include "velcor/dialogs/multiple_ductbank_setup_form.h"
#include "velcor/dialogs/multiple_installation_data_form.h"
#include "velcor/dialogs/program_layer_windows.h"
#include "velcor/dialogs/tests/installation_data_fixture.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/units.h"
#include "velcor/execwindow/forwarding_companions.h"

namespace velcor::dialogs::testing {
namespace {

QVariantList DefinedLayer(int number, const QString& name, int type, double x = 0, double y = 0, double width = 0,
                   double height = 0) {
  QVariantList entry = EmptyLayer();
  Write(entry, layer::Number, number);
  Write(entry, layer::Name, name);
  Write(entry, layer::Type, type);
  Write(entry, layer::XCentre, x);
  Write(entry, layer::YCentre, y);
  Write(entry, layer::Width, width);
  Write(entry, layer::Height, height);
  Write(entry, layer::Color, 0);
  return entry;
}

class LayerSelectorNeighbours : public DuctbankSelectorNeighbours {
 public:
  QList<tables::DuctbankTitleRow> LibraryInTitleOrder() override { return {}; }
  bool LocateLibraryDuctbank(const QString&, QVariantList&) override { return false; }
  void ShowPanelMessage(const QString&) override {}
  void PlaceBesideDrawing(QWidget&, execwindow::TExecutionForm&) override {}
  void RestoreWindowPlacement(execwindow::TExecutionForm&) override {}
};

struct LayerStudyCommands : BackfillSelectorNeighbours {
  void SetStudyCommandsEnabled(bool) override {}
  void PlaceBesideDrawing(QWidget&, execwindow::TExecutionForm&) override {}
};

class MultipleLayersTest : public ::testing::Test {
 protected:
  MultipleLayersTest() : window(execwindow::testing::OpenNewExecution()) {
    window->DisablePaint();
    window->DrawLeft = 0;
    window->DrawTop = 0;
    window->DrawWidth = 400;
    window->DrawHeight = 300;
    SetLayers({});
  }

  void SetLayers(const QList<QVariantList>& layers) {
    QVariantList table;
    for (const QVariantList& entry : layers) table.append(QVariant(entry));
    if (table.isEmpty()) table.append(QVariant(EmptyLayer()));
    window->GeneralData[general::LayerTable] = table;
    window->SetLayerCount(static_cast<int>(layers.size()));
  }
  QVariantList Layers() const {
    return execution::LayerTableOf(window->GeneralData).mid(0, window->GetLayerCount());
  }
  QList<int> Column(IntegerItem item) const {
    QList<int> values;
    for (const QVariant& entry : Layers()) values.append(Read(entry.toList(), item));
    return values;
  }
  QStringList Names() const {
    QStringList names;
    for (const QVariant& entry : Layers()) names.append(Read(entry.toList(), layer::Name));
    return names;
  }

  execwindow::testing::TestNeighbours neighbours;
  execwindow::testing::RecordingFeatures features;
  platform::ui::MessageAnswerer messages;
  WiredLayerWindows layerWindows;
  std::unique_ptr<execwindow::TExecutionForm> window;
};

// ---- The set-up dialog ----

class MultipleDuctbankSetupTest : public MultipleLayersTest {
 protected:
  MultipleDuctbankSetupTest() : setup(*window) {}
  void Show() { setup.show(); }
  void Type(const QString& standard, const QString& nonStandard, const QString& backfills) {
    setup.NbStandardDuctbankEdit->setText(standard);
    setup.NbNonStandardDuctbankEdit->setText(nonStandard);
    setup.NbSoilLayerEdit->setText(backfills);
  }
  TMultipleDuctbankSetupFrm setup;
};

TEST_F(MultipleDuctbankSetupTest, MakesTheCountedLayersInOrderNumberedFromOne) {
  Show();
  Type("2", "1", "4");
  ASSERT_TRUE(setup.OkButton->isEnabled());
  EXPECT_EQ(setup.TotalLabel->text(), "7/11");
  setup.OkButton->click();
  EXPECT_EQ(setup.result(), QDialog::Accepted);
  EXPECT_EQ(Column(layer::Number), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Column(layer::Type), (QList<int>{1, 1, 2, 3, 3, 3, 3}));
  for (const QVariant& entry : Layers()) {
    EXPECT_EQ(Read(entry.toList(), layer::Name), "<none>");
    EXPECT_DOUBLE_EQ(Read(entry.toList(), layer::Resistivity), 1.0);
    EXPECT_EQ(Read(entry.toList(), layer::Mark), 0);
  }
}

TEST_F(MultipleDuctbankSetupTest, AddedLayersAreNumberedOnAfterTheExistingOnes) {
  SetLayers({DefinedLayer(1, "DB1", 1), DefinedLayer(2, "B1", 3), DefinedLayer(3, "B2", 3)});
  setup.SetExistingLayers(3);
  setup.SetExistingDuctbanks(1);
  Show();
  EXPECT_EQ(setup.TotalLabel->text(), "3/11");
  Type("0", "0", "2");
  setup.OkButton->click();
  EXPECT_EQ(Names(), (QStringList{"DB1", "B1", "B2", "<none>", "<none>"}));
  EXPECT_EQ(Column(layer::Number), (QList<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Column(layer::Type), (QList<int>{1, 3, 3, 3, 3}));
}

TEST_F(MultipleDuctbankSetupTest, OkIsEnabledOnlyForSomeNewLayersWithinElevenInAll) {
  struct Case {
    int existing;
    QString standard, nonStandard, backfills;
    QString total;
    bool enabled;
  };
  for (const Case& c : {Case{0, "0", "0", "0", "0/11", false}, Case{9, "1", "0", "2", "12/11", false},
                        Case{9, "0", "0", "2", "11/11", true}, Case{0, "1", "", "0", "1/11", false}}) {
    setup.SetExistingLayers(c.existing);
    setup.SetExistingDuctbanks(0);
    Show();
    Type(c.standard, c.nonStandard, c.backfills);
    EXPECT_EQ(setup.TotalLabel->text(), c.total) << c.existing << " " << c.backfills.toStdString();
    EXPECT_EQ(setup.OkButton->isEnabled(), c.enabled) << c.total.toStdString();
    setup.hide();
  }
}

TEST_F(MultipleDuctbankSetupTest, RefusedCountsKeepTheDialogOpenAndTheLayersAsTheyWere) {
  struct Case {
    int existingDuctbanks;
    QString standard, nonStandard, backfills;
    QString message;
    QLineEdit* TMultipleDuctbankSetupFrm::*focus;
  };
  const QString tooMany =
      QStringLiteral("Error! Total number of maximum ductbanks allowed is 3. Revised your data please...");
  for (const Case& c :
       {Case{3, "1", "0", "0", tooMany, &TMultipleDuctbankSetupFrm::NbStandardDuctbankEdit},
        Case{0, "2", "2", "0", tooMany, &TMultipleDuctbankSetupFrm::NbStandardDuctbankEdit},
        Case{0, "0", "0", "12", "12 is out of range. Range allowed is 0 to 11",
             &TMultipleDuctbankSetupFrm::NbSoilLayerEdit},
        Case{0, "1", "-", "0", platform::ui::StringTable::Text(1030),
             &TMultipleDuctbankSetupFrm::NbNonStandardDuctbankEdit}}) {
    SetLayers({DefinedLayer(1, "DB1", 1)});
    setup.SetExistingDuctbanks(c.existingDuctbanks);
    Show();
    Type(c.standard, c.nonStandard, c.backfills);
    messages.Clear();
    setup.OkButtonClick();
    ASSERT_EQ(messages.Count(), 1u) << c.message.toStdString();
    EXPECT_EQ(messages.Last().text, c.message);
    EXPECT_TRUE(setup.isVisible());
    EXPECT_EQ(Names(), QStringList{"DB1"});
    EXPECT_EQ(setup.focusWidget(), setup.*c.focus) << c.message.toStdString();
    setup.hide();
  }
}

// ---- The layer window ----

class LayerWindowTest : public MultipleLayersTest {
 protected:
  LayerWindowTest() : layers(TMultipleInstallationDataForm::Of(*window)) {
    DuctbankSelectorNeighboursService().Wire(&selectorNeighbours);
    BackfillSelectorNeighboursService().Wire(&studyCommands);
    DuctbankSelectorService().Wire(&ductbankSelector);
    BackfillSelectorService().Wire(&backfillSelector);
  }
  ~LayerWindowTest() override {
    backfillSelector.hide();
    BackfillSelectorService().Wire(nullptr);
    DuctbankSelectorService().Wire(nullptr);
    BackfillSelectorNeighboursService().Wire(nullptr);
    DuctbankSelectorNeighboursService().Wire(nullptr);
  }
  void ShowLayers(const QList<QVariantList>& entries) {
    SetLayers(entries);
    layers.FillLayerList(true);
    layers.show();
    layers.UpdateButtons();
  }
  void ClickLines(const QList<int>& rows) {
    layers.LayerList->clearSelection();
    for (const int row : rows) layers.LayerList->item(row)->setSelected(true);
    layers.LayerList->setCurrentRow(rows.front(), QItemSelectionModel::NoUpdate);
    layers.ApplySelection();
  }
  QList<int> SelectedLines() const {
    QList<int> rows;
    for (int row = 0; row < layers.LayerList->count(); ++row)
      if (layers.LayerList->item(row)->isSelected()) rows.append(row);
    return rows;
  }
  QStringList Calls() const { return neighbours.companions.calls; }

  LayerSelectorNeighbours selectorNeighbours;
  LayerStudyCommands studyCommands;
  TDuctbankLibSelectorForm ductbankSelector;
  TBackfillSelectorForm backfillSelector;
  TMultipleInstallationDataForm& layers;
};

TEST_F(LayerWindowTest, TheEditMenuShowsItAndWithoutLayersOnlyAddAndSetUpAreOffered) {
  SetLayers({});
  window->EditMultipleDuctbankBackfillInstallationdata->trigger();
  ASSERT_TRUE(layers.isVisible());
  EXPECT_FALSE(window->PermuteCablesButton->isEnabled());
  EXPECT_EQ(layers.LayerList->count(), 0);
  EXPECT_FALSE(layers.SelectAllButton->isEnabled());
  EXPECT_FALSE(layers.EditButton->isEnabled());
  EXPECT_FALSE(layers.DeleteButton->isEnabled());
  EXPECT_FALSE(layers.DuctbankButton->isEnabled());
  EXPECT_TRUE(layers.AddButton->isEnabled());
  layers.CloseButton->click();
  EXPECT_FALSE(layers.isVisible());
  EXPECT_TRUE(window->PermuteCablesButton->isEnabled());
}

TEST_F(LayerWindowTest, TheInstallationDataWindowPutsTheLayersBackToTheirLocationsAndThePlacedReportAgain) {
  if (!window->Painter) window->CreatePainter();
  ASSERT_TRUE(window->Painter);
  window->EditMultipleDuctbankBackfillInstallationdata->trigger();
  layers.ResistivityRadio->click();
  ASSERT_TRUE(window->Painter->GetLayerPropertyLabels());
  neighbours.companions.shown.append(execwindow::CompanionWindow::TransientResults);
  window->ReportModes.SteadyStateReportMode = true;

  WiredWindowCompanions data(*execwindow::ExecutionWindowCompanionsService());
  window->EditInstallationdata->trigger();
  EXPECT_TRUE(TInstallationDataForm::Of(*window).isVisible());
  EXPECT_TRUE(layers.LocationRadio->isChecked());
  EXPECT_FALSE(window->Painter->GetLayerPropertyLabels());
  EXPECT_TRUE(window->PermuteCablesButton->isEnabled());
  EXPECT_TRUE(window->ReportModes.TransientWindowShown);
  EXPECT_EQ(window->Edit1->property("Tag").toInt(), 0);
  TInstallationDataForm::Of(*window).hide();
}

TEST_F(LayerWindowTest, EachViewWritesTheLayerLineInFixedColumns) {
  QVariantList db1 = DefinedLayer(1, "DB1", 1, 1.5, 1.2, 0.9, 0.6);
  Write(db1, layer::Resistivity, 0.85);
  Write(db1, layer::Caption, QStringLiteral("Main bank"));
  ShowLayers({db1, DefinedLayer(2, "<none>", 3)});
  struct Case {
    QRadioButton* TMultipleInstallationDataForm::*view;
    QString line;
  };
  for (const Case& c : {Case{&TMultipleInstallationDataForm::LocationRadio, "DB1          STD   1.50  1.20  0.90  0.60  "},
                        Case{&TMultipleInstallationDataForm::ResistivityRadio, "DB1          STD     0.85"},
                        Case{&TMultipleInstallationDataForm::CaptionRadio, "DB1          STD  Main bank"}}) {
    (layers.*c.view)->click();
    EXPECT_EQ(layers.LayerList->item(0)->text().toStdString(), c.line.toStdString());
    EXPECT_TRUE(layers.LayerList->item(1)->text().startsWith("<none>       BFIL"));
  }
  EXPECT_TRUE(layers.CaptionHeading->isVisibleTo(&layers));
  EXPECT_FALSE(layers.UnitLine->isVisibleTo(&layers));

  EXPECT_EQ(ColumnHeadingLabel::Parts(layers.LocationHeading->text()),
            (QStringList{"Layer name", "Type", "X", "Y", "Width", "Height"}));
}

// Where a line's texts end on the screen: the right ends of the runs of ink
// in its row as the window draws it (runs apart by more than a glyph's gap).
QList<int> InkEnds(QWidget& window, const QListWidget& list, int row) {
  const QImage image = window.grab().toImage();
  const QRect line = list.visualItemRect(list.item(row)).translated(list.viewport()->mapTo(&window, QPoint()));
  constexpr int kGlyphGap = 5;
  QList<int> ends;
  int blank = kGlyphGap + 1;
  for (int x = line.left() + 2; x < line.right() - 2; ++x) {
    bool ink = false;
    for (int y = line.top(); y <= line.bottom() && !ink; ++y) ink = qGray(image.pixel(x, y)) < 128;
    if (ink && blank > kGlyphGap) ends.append(x);
    if (ink) ends.back() = x;
    blank = ink ? 0 : blank + 1;
  }
  return ends;
}

// As drawn, in metric and in imperial units: the location heading's four
// words and the four units end where the numbers under them end, each apart
// from the one before it.
TEST_F(LayerWindowTest, TheLocationHeadingsAndUnitsStandOverTheirNumbers) {
  for (const bool metric : {true, false}) {
    core::SetMetricUnits(metric);
    ShowLayers({DefinedLayer(1, "DB1", 1, 1.5, 1.2, 0.9, 0.6)});
    layers.resize(430, 420);
    layers.LayerList->clearSelection();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&layers));
    ASSERT_TRUE(layers.UnitLine->isVisible());
    const QList<int> ends = InkEnds(layers, *layers.LayerList, 0);  // DB1, STD and the four numbers
    ASSERT_EQ(ends.size(), 6) << layers.LayerList->item(0)->text().toStdString();
    const QString unit = metric ? QStringLiteral("(m)") : QStringLiteral("(feet)");
    EXPECT_EQ(ColumnHeadingLabel::Parts(layers.UnitLine->text()), QStringList(4, unit));
    for (const auto* label : {layers.LocationHeading, layers.UnitLine}) {
      const auto& heading = static_cast<const ColumnHeadingLabel&>(*label);
      QList<QRect> areas = heading.PartAreas();
      for (QRect& area : areas) area.translate(heading.mapTo(&layers, QPoint()));
      ASSERT_GE(areas.size(), 4);
      for (qsizetype i = 1; i <= 4; ++i) {
        const QRect& area = areas.at(areas.size() - i);
        EXPECT_NEAR(area.right(), ends.at(ends.size() - i), 2) << heading.text().toStdString() << " part " << -i;
        if (areas.size() - i > 0) {
          EXPECT_GE(area.left() - areas.at(areas.size() - i - 1).right(), 3) << heading.text().toStdString() << " run together";
        }
      }
      EXPECT_TRUE(layers.rect().contains(areas.back())) << "cut";
    }
  }
  core::SetMetricUnits(true);
}

TEST_F(LayerWindowTest, BackfillSelectionLeavesExactlyTheBackfillLinesSelectedAndMarked) {
  ShowLayers({DefinedLayer(1, "DB1", 1), DefinedLayer(2, "B1", 3), DefinedLayer(3, "XBFIL", 2), DefinedLayer(4, "B2", 3)});
  layers.BackfillSelectionItem->trigger();
  ClickLines({0});
  EXPECT_EQ(SelectedLines(), (QList<int>{1, 3}));
  EXPECT_EQ(Column(layer::Mark), (QList<int>{0, 1, 0, 1}));
  layers.NormalSelectionItem->trigger();
  ClickLines({0});
  EXPECT_EQ(Column(layer::Mark), (QList<int>{1, 0, 0, 0}));
}

TEST_F(LayerWindowTest, OneSelectedLineBecomesTheSelectedLayerAndTwoLeaveItAsItWas) {
  ShowLayers({DefinedLayer(1, "DB1", 1), DefinedLayer(2, "B1", 3), DefinedLayer(3, "B2", 3)});
  ClickLines({1});
  EXPECT_EQ(window->GetSelectedLayer(), 1);
  EXPECT_TRUE(layers.EditButton->isEnabled());
  EXPECT_EQ(layers.DuctbankButton->text(), "&Backfill Installation");
  ClickLines({0, 2});
  EXPECT_EQ(window->GetSelectedLayer(), 1);
  EXPECT_FALSE(layers.EditButton->isEnabled());
  EXPECT_FALSE(layers.DuctbankButton->isEnabled());
  EXPECT_TRUE(layers.DeleteButton->isEnabled());
  ClickLines({0});
  EXPECT_EQ(layers.DuctbankButton->text(), "D&uctbank Installation");
}

// "Edit..." edits the one marked layer, also once the list has been filled again
// (after a layer picked in the drawing, or an earlier Edit), as a double click does.
TEST_F(LayerWindowTest, EditEditsTheMarkedLayerAlsoAfterTheListIsFilledAgain) {
  QVariantList marked = DefinedLayer(3, "B2", 3);
  Write(marked, layer::Mark, 1);
  ShowLayers({DefinedLayer(1, "DB1", 1), DefinedLayer(2, "B1", 3), marked});
  ASSERT_TRUE(layers.EditButton->isEnabled());
  window->SetSelectedLayer(-1);
  QTest::mouseClick(layers.EditButton, Qt::LeftButton);
  EXPECT_EQ(window->GetSelectedLayer(), 2) << "after a pick in the drawing";
  window->SetSelectedLayer(-1);
  QTest::mouseClick(layers.EditButton, Qt::LeftButton);
  EXPECT_EQ(window->GetSelectedLayer(), 2) << "a second Edit";
  const QPoint line = layers.LayerList->visualItemRect(layers.LayerList->item(1)).center();
  QTest::mouseClick(layers.LayerList->viewport(), Qt::LeftButton, {}, line);
  window->SetSelectedLayer(-1);
  QTest::mouseDClick(layers.LayerList->viewport(), Qt::LeftButton, {}, line);
  EXPECT_EQ(window->GetSelectedLayer(), 1) << "a double click";
}

// The multiple-layer edit of a layer is that of the Access data folder.
class AccessEngine {
 public:
  AccessEngine() : previous_(core::CurrentEngineKind()) { core::SetCurrentEngineKind(core::EngineKind::Access); }
  ~AccessEngine() { core::SetCurrentEngineKind(previous_); }

 private:
  core::EngineKind previous_;
};

// A library bank as the selector places it: named after its rows and columns, no duct construction yet.
QVariantList PlacedBank(int number, const QString& name, double x, int ductConstruction) {
  QVariantList entry = DefinedLayer(number, name, layer::StandardDuctbank, x, 1.0, 0.5, 0.5);
  Write(entry, layer::DuctbankCode, ductConstruction);
  return entry;
}

// The check that finds a standard bank without its duct construction repairs
// that bank, whichever line the user clicked last.
TEST_F(LayerWindowTest, TheRepairOfAMissingDuctConstructionEditsTheBankItNames) {
  AccessEngine access;
  window->DirectlyBuriedSpeedButton->setChecked(false);
  window->MultipleDuctbanksSpeedButton->setChecked(true);
  window->GeneralData[general::CableTable] = CableTable({CableRow{}});
  ShowLayers({PlacedBank(1, "DB 2X2", 0.0, 0), PlacedBank(2, "DB 2X3", 3.0, 7)});
  ClickLines({1});
  int code = 0;
  EXPECT_FALSE(window->CheckExecutionData(code, true));
  EXPECT_EQ(code, -21);
  EXPECT_TRUE(messages.Last().text.contains("'DB 2X2'")) << messages.Last().text.toStdString();
  EXPECT_EQ(window->GetSelectedLayer(), 0);
  EXPECT_EQ(Column(layer::Mark), (QList<int>{1, 0}));
  EXPECT_EQ(SelectedLines(), QList<int>{0});
  EXPECT_TRUE(neighbours.dialogs.calls.contains("ShowGeneralData 1")) << neighbours.dialogs.calls.join('|').toStdString();
}

// "Edit..." on a layer still named <none> changes nothing and says which button defines it.
TEST_F(LayerWindowTest, EditOnALayerNotYetDefinedSaysWhichButtonDefinesIt) {
  ShowLayers({DefinedLayer(1, "<none>", layer::StandardDuctbank), DefinedLayer(2, "<none>", layer::Backfill)});
  for (const auto& [line, button] : {std::pair{0, "\"Ductbank Installation\""}, std::pair{1, "\"Backfill Installation\""}}) {
    ClickLines({line});
    window->SetSelectedLayer(-1);
    messages.Clear();
    ASSERT_TRUE(layers.EditButton->isEnabled());
    QTest::mouseClick(layers.EditButton, Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 1u) << line;
    EXPECT_TRUE(messages.Last().text.contains(button)) << messages.Last().text.toStdString();
    EXPECT_EQ(window->GetSelectedLayer(), -1) << "nothing edited";
  }
  EXPECT_FALSE(neighbours.dialogs.calls.contains("ShowGeneralData 1"));
}

// A selector that places the library bank into the layer it was opened on.
class PlacingSelector : public execwindow::ForwardingCompanions {
 public:
  PlacingSelector() : ForwardingCompanions(*execwindow::ExecutionWindowCompanionsService()) {
    execwindow::ExecutionWindowCompanionsService().Wire(this);
  }
  ~PlacingSelector() override { execwindow::ExecutionWindowCompanionsService().Wire(&others_); }
  void ShowDuctbankSelector(execwindow::TExecutionForm& form, const QString&) override {
    QVariantList table = execution::LayerTableOf(form.GeneralData);
    table[form.GetSelectedLayer()] = PlacedBank(form.GetSelectedLayer() + 1, "DB 2X2", 0.0, 0);
    form.GeneralData[general::LayerTable] = table;
    DuctbankSelectorService()->setResult(QDialog::Accepted);
  }
};

// Placing a library bank asks for its duct construction at once, which a save
// would otherwise refuse; a cancelled selector asks nothing, and a bank placed
// earlier that still lacks its construction is left to the save's check.
TEST_F(LayerWindowTest, APlacedLibraryBankIsAskedItsDuctConstruction) {
  AccessEngine access;
  window->DirectlyBuriedSpeedButton->setChecked(false);
  window->MultipleDuctbanksSpeedButton->setChecked(true);
  ShowLayers({PlacedBank(1, "DB 2X3", 3.0, 0), DefinedLayer(2, "<none>", layer::StandardDuctbank)});
  ClickLines({1});
  ductbankSelector.setResult(QDialog::Rejected);
  layers.DuctbankButton->click();
  EXPECT_FALSE(neighbours.dialogs.calls.contains("ShowGeneralData 1")) << "the selector was cancelled";
  {
    PlacingSelector selector;
    layers.DuctbankButton->click();
  }
  EXPECT_EQ(Names(), (QStringList{"DB 2X3", "DB 2X2"}));
  EXPECT_TRUE(neighbours.dialogs.calls.contains("ShowGeneralData 1")) << neighbours.dialogs.calls.join('|').toStdString();
  EXPECT_EQ(window->GetSelectedLayer(), 1);
  EXPECT_EQ(Column(layer::Mark), (QList<int>{0, 1}));
}

TEST_F(LayerWindowTest, TheDuctbankButtonOpensTheSelectorOfTheLayersKind) {
  ShowLayers({DefinedLayer(1, "<none>", 2), DefinedLayer(2, "<none>", 1), DefinedLayer(3, "<none>", 3)});
  ClickLines({0});
  layers.DuctbankButton->click();
  ClickLines({1});
  layers.DuctbankButton->click();
  EXPECT_EQ(Calls().filter("ShowDuctbankSelector"),
            (QStringList{"ShowDuctbankSelector " + platform::ui::StringTable::Text(1404),
                         "ShowDuctbankSelector " + platform::ui::StringTable::Text(1403)}));
  ClickLines({2});
  layers.DuctbankButton->click();
  EXPECT_TRUE(backfillSelector.isVisible());
  EXPECT_EQ(Calls().filter("ShowDuctbankSelector").size(), 2);
}

TEST_F(LayerWindowTest, DeleteAsksAndRemovesOnlyTheMarkedLayersDetachingTheirCables) {
  ShowLayers({DefinedLayer(1, "DB1", 1), DefinedLayer(2, "B1", 3), DefinedLayer(3, "DB2", 2)});
  QVariantList cables = CableTable({CableRow{.id = "C1"}, CableRow{.id = "C2"}});
  cables[cable::LayerIndex] = 1;
  cables[kCableFieldCount + cable::LayerIndex] = 2;
  window->GeneralData[general::CableTable] = cables;
  ClickLines({1});
  messages.Answer(platform::ui::IdNo);
  layers.DeleteButton->click();
  EXPECT_EQ(Names(), (QStringList{"DB1", "B1", "DB2"}));
  messages.Answer(platform::ui::IdYes);
  layers.DeleteButton->click();
  EXPECT_EQ(messages.Last().text, "Are you sure you want to delete this(those) layer(s)?");
  EXPECT_EQ(Names(), (QStringList{"DB1", "DB2"}));
  EXPECT_EQ(Column(layer::Number), (QList<int>{1, 2}));
  EXPECT_EQ(layers.LayerList->count(), 2);
  const QVariantList after = execution::CableTableOf(window->GeneralData);
  EXPECT_EQ(Read(after, cable::At(0, cable::IdCab)), "<none>");
  EXPECT_EQ(Read(after, cable::At(0, cable::LayerIndex)), -1);
  EXPECT_EQ(Read(after, cable::At(kCableFieldCount, cable::LayerIndex)), 1);
}

TEST_F(LayerWindowTest, AddCountsTheExistingDuctbanksByTheirTypeNotTheirText) {
  ShowLayers({DefinedLayer(1, "XBFIL", 1), DefinedLayer(2, "DB2", 1), DefinedLayer(3, "B1", 3)});
  WhenModalShows<TMultipleDuctbankSetupFrm>([](TMultipleDuctbankSetupFrm& setup) {
    EXPECT_EQ(setup.TotalLabel->text(), "3/11");
    setup.NbStandardDuctbankEdit->setText("2");
    setup.OkButtonClick();
    setup.reject();
  });
  layers.AddButton->click();
  ASSERT_GE(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text,
            "Error! Total number of maximum ductbanks allowed is 3. Revised your data please...");
  EXPECT_EQ(window->GetLayerCount(), 3);
}

class AutomaticBackfillsTest : public LayerWindowTest {
 protected:
  // A duct bank in the middle of the 400 x 300 drawing, with the named
  // backfills beside it, leaves some free areas around.
  void ShowDuctbankWith(const QList<QVariantList>& more) {
    QList<QVariantList> entries{DefinedLayer(1, "XBFIL", 1, window->ScreenToWorldX(200), window->ScreenToWorldY(150), 0.5, 0.5)};
    entries += more;
    ShowLayers(entries);
  }
  int FreeAreasNow() { return window->FindFreeAreas(); }
};

TEST_F(AutomaticBackfillsTest, NoKeepsTheBackfillsAndAppendsOnePerFreeArea) {
  ShowDuctbankWith({DefinedLayer(2, "B1", 3), DefinedLayer(3, "B2", 3)});
  const int areas = FreeAreasNow();
  ASSERT_GT(areas, 0);
  messages.Answer(platform::ui::IdNo);
  layers.AutomaticBackfillsButton->click();
  QStringList expected{"XBFIL", "B1", "B2"};
  for (int i = 0; i < areas; ++i) expected.append(QStringLiteral("B%1").arg(3 + i));
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(Column(layer::Type).mid(3), QList<int>(areas, layer::Backfill));
  EXPECT_EQ(layers.LayerList->count(), 3 + areas);
}

TEST_F(AutomaticBackfillsTest, YesReplacesTheBackfillsAndKeepsADuctbankNamedLikeOne) {
  ShowDuctbankWith({DefinedLayer(2, "B7", 3)});
  messages.Answer(platform::ui::IdYes);
  layers.AutomaticBackfillsButton->click();
  const QStringList names = Names();
  ASSERT_GE(names.size(), 2);
  EXPECT_EQ(names.front(), "XBFIL");
  EXPECT_EQ(names.at(1), "B1");
  EXPECT_FALSE(names.contains("B7"));
  EXPECT_EQ(Column(layer::Type).front(), layer::StandardDuctbank);
}

TEST_F(AutomaticBackfillsTest, CancelChangesNothingAndNoFreeAreaIsSaid) {
  ShowDuctbankWith({});
  messages.Answer(platform::ui::IdCancel);
  layers.AutomaticBackfillsButton->click();
  EXPECT_EQ(Names(), QStringList{"XBFIL"});
  // A backfill out to the drawing's borders leaves no free area.
  QVariantList everywhere = DefinedLayer(1, "B1", 3, 0, 0, 5000, 5000);
  Write(everywhere, layer::AlignHor, 3);
  Write(everywhere, layer::AlignVer, 1);
  ShowLayers({everywhere});
  ASSERT_EQ(FreeAreasNow(), 0);
  messages.Answer(platform::ui::IdNo);
  layers.AutomaticBackfillsButton->click();
  EXPECT_EQ(messages.Last().text, "No more backfill area available for automatic generation!");
  EXPECT_EQ(Names(), QStringList{"B1"});
}

}  // namespace
}  // namespace velcor::dialogs::testing
