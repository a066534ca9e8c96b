// The installation data window: its lines, buttons, selection modes and views.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "velcor/core/current_engine.h"
#include "velcor/core/record_layout.h"
#include "velcor/dialogs/column_heading_label.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/installation_data_lines.h"
#include "velcor/dialogs/tests/installation_data_fixture.h"

namespace velcor::dialogs {
namespace {

using testing::CableRow;
using testing::CableTable;
using testing::InstallationWindow;

QString LineOf(const std::vector<CableRow>& rows, const CableLineContext& context = {}, int row = 0) {
  return CableLine(CableTable(rows), row * kCableFieldCount, context);
}

TEST(InstallationDataLines, InstallationViewColumnsStayAlignedAndLongerTextsPushRight) {
  struct Case {
    CableRow row;
    QString line;
  };
  const Case cases[] = {
      {{}, "CAB1       1   A     0.000   1.000   90.00"},
      {{.id = "ABCDEFGHIJKL"}, "ABCDEFGHIJKL 1   A     0.000   1.000   90.00"},
      {{.circuit = 9}, "CAB1       9   A     0.000   1.000   90.00"},
      {{.circuit = 10}, "CAB1       10  A     0.000   1.000   90.00"},
      {{.x = -0.0004, .y = -0.0004}, "CAB1       1   A     0.000  -0.000   90.00"},
      {{.x = 12.5, .y = -3.25, .layout = "t"}, "CAB1       1   A    12.500  -3.250   90.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(LineOf({c.row}), c.line) << c.row.id.toStdString();
}

TEST(InstallationDataLines, ReferenceMarksOnlyWhenUnequallyLoadedAndSetByHand) {
  std::vector<CableRow> rows = {{.reference = 1.0}, {.reference = 1.0}, {.circuit = 2, .reference = -1.0}};
  QVariantList table = CableTable(rows);
  table[kCableFieldCount + cable::Beacon] = 1;
  CableLineContext context;
  context.unequallyLoaded = true;
  EXPECT_EQ(CableLine(table, 0, context).mid(10, 5), " 1r  ");
  EXPECT_EQ(CableLine(table, kCableFieldCount, context).mid(10, 5), " 1rb ");
  EXPECT_EQ(CableLine(table, 2 * kCableFieldCount, context).mid(10, 5), " 2   ");
  context.autoReferenceFlag = 1;
  EXPECT_EQ(CableLine(table, 0, context).mid(10, 5), " 1   ");
  EXPECT_EQ(CableLine(table, kCableFieldCount, context).mid(10, 5), " 1b  ");
  context.autoReferenceFlag = 0;
  context.unequallyLoaded = false;
  EXPECT_EQ(CableLine(table, 0, context).mid(10, 5), " 1   ");
}

TEST(InstallationDataLines, FixedAmpacityFlagFollowsTheConductorColumn) {
  const QVariantList table = CableTable({{.reference = 9.0}});
  CableLineContext context;
  EXPECT_FALSE(CableLine(table, 0, context).endsWith('A'));
  context.unequallyLoaded = true;
  EXPECT_TRUE(CableLine(table, 0, context).endsWith("90.00A"));
  context.loadFactorColumn = true;
  EXPECT_TRUE(CableLine(table, 0, context).endsWith("   1.00"));
}

QVariantList Results(double ampacity, double temperature, double sum = 0.0) {
  QVariantList r;
  for (int i = 0; i < kCableResultsSize; ++i) r.append(0.0);
  r[results::Ampacity] = ampacity;
  r[results::ConductorTemperature] = temperature;
  r[results::PhaseB] = QVariantList();
  r[results::PhaseC] = QVariantList();
  r[results::AmpacitySum] = sum;
  return r;
}

TEST(InstallationDataLines, ResultsModeMarksTheHottestLineAndReadsTheDuctTotal) {
  QVariantList table = CableTable({{}, {.phase = "B"}, {.phase = "C"}});
  table[cable::Results] = Results(500.0, 85.5);
  table[kCableFieldCount + cable::Results] = Results(510.0, 80.0);
  QVariantList shared = Results(480.0, 70.0, 960.0);
  shared[results::PhaseB] = QVariantList{470.0, 72.5};
  table[2 * kCableFieldCount + cable::Results] = shared;
  table[2 * kCableFieldCount + cable::CablesPerPhase] = 2;
  CableLineContext context;
  context.view = InstallationView::Results;
  context.hottestTemperature = 85.5f;
  EXPECT_EQ(CableLine(table, 0, context), "CAB1       1   A      85.5h  500.0");
  EXPECT_EQ(CableLine(table, kCableFieldCount, context), "CAB1       1   B      80.0   510.0");
  EXPECT_EQ(CableLine(table, 2 * kCableFieldCount, context), "CAB1       1   C      72.5   960.0");
}

TEST(InstallationDataLines, LoadViewShowsLoadStatusAndScaleFactorOnlyWhenCurrentIsGiven) {
  QVariantList table = CableTable({{}, {.circuit = 2}});
  table[kCableFieldCount + cable::LoadAssignment] = QVariantList{"L7", 1, 1.25, 2.0};
  CableLineContext context;
  context.view = InstallationView::AssignLoads;
  context.isOffLine = [](const QString& id) { return id == "L7"; };
  EXPECT_EQ(CableLine(table, 0, context), "CAB1       1    <none>       Active     ");
  EXPECT_EQ(CableLine(table, kCableFieldCount, context), "CAB1       2    L7         Off-line     ");
  context.currentGivenTransient = true;
  EXPECT_EQ(CableLine(table, kCableFieldCount, context), "CAB1       2    L7         Off-line     1.25");
  context.useSecondScaleFactor = true;
  EXPECT_TRUE(CableLine(table, kCableFieldCount, context).endsWith("Off-line     2.0"));
}

TEST(InstallationDataLines, HeatSourceLineInBothViews) {
  QVariantList general;
  for (int i = 0; i < kGeneralDataSize; ++i) general.append(QVariant());
  general[general::HeatTemp] = 40.0;
  general[general::XHeat] = 1.5;
  general[general::YHeat] = 2.0;
  general[general::HeatDiameter] = 0.3;
  EXPECT_EQ(HeatSourceLine(general, {}), "Temp.     40.00   1.500  2.000    0.300");
  general[50] = kFlagYes;
  EXPECT_EQ(HeatSourceLine(general, {.assignLoads = true}), "W/M       <none>           Active       0.0");
}

TEST_F(InstallationWindow, EmptyTableDisablesSelectAllEditDeleteAndTheSelectionModes) {
  TInstallationDataForm& form = Show({});
  EXPECT_EQ(form.ListBox->count(), 0);
  EXPECT_FALSE(form.SelectAllButton->isEnabled());
  EXPECT_FALSE(form.EditButton->isEnabled());
  EXPECT_FALSE(form.DeleteButton->isEnabled());
  form.PopupMenuOpening();
  for (QAction* mode : form.SelectionModeItems) EXPECT_FALSE(mode->isEnabled()) << mode->text().toStdString();
  EXPECT_FALSE(form.Changecircuitnumerotation->isEnabled());
  EXPECT_FALSE(form.SortInstallationByCircuitAndPhase->isEnabled());
  EXPECT_TRUE(form.GetSteadyStateTemperature->isEnabled());
}

TEST_F(InstallationWindow, CablesInAirEnableDeleteByArrangementCode) {
  TInstallationDataForm& form = Show({{.selected = 1}, {.phase = "B"}});
  window->CabInAirSpeedButton->setChecked(true);
  QVariantList inAir = Read(window->GeneralData, general::InAirSettings);
  while (inAir.size() < 5) inAir.append(0);
  const auto withCode = [&](int code) {
    inAir[inair::Configuration] = code;
    window->GeneralData[general::InAirSettings] = inAir;
    form.UpdateButtons();
  };
  withCode(2);
  EXPECT_FALSE(form.AddButton->isEnabled());
  EXPECT_FALSE(form.DeleteButton->isEnabled());
  window->GeneralData[general::CableTable] = CableTable({{}, {.phase = "B"}});
  withCode(81);
  EXPECT_FALSE(form.AddButton->isEnabled());
  EXPECT_TRUE(form.DeleteButton->isEnabled());
}

TEST_F(InstallationWindow, ReferenceButtonNeedsOneSelectedLineUnequalLoadingAndManual) {
  TInstallationDataForm& form = Show({{.selected = 1}, {.circuit = 2}});
  form.UpdateButtons();
  EXPECT_FALSE(form.ReferenceButton->isEnabled());
  EXPECT_FALSE(form.ManualReferenceCctRB->isEnabled());
  window->Unequallyloaded->setChecked(true);
  form.UpdateButtons();
  EXPECT_TRUE(form.ReferenceButton->isEnabled());
  form.ListBox->item(1)->setSelected(true);
  form.UpdateButtons();
  EXPECT_FALSE(form.ReferenceButton->isEnabled());
  form.ListBox->item(1)->setSelected(false);
  Write(window->GeneralData, general::AutoRefCircuitFlag, 1);
  form.UpdateButtons();
  EXPECT_TRUE(form.AutomaticReferenceCctRB->isChecked());
  EXPECT_FALSE(form.ReferenceButton->isEnabled());
}

TEST_F(InstallationWindow, CircuitSelectionSelectsTheFocusedLinesCircuitAndTheRecordFollows) {
  TInstallationDataForm& form = Show({{}, {.phase = "B"}, {.circuit = 2}, {.circuit = 2, .phase = "B"}});
  form.ListBox->setCurrentRow(3);
  form.SetSelectionMode(SelectionMode::Circuit);
  EXPECT_EQ(form.windowTitle(), "Installation data (Circuit Selection)");
  std::vector<bool> selected;
  for (int i = 0; i < 4; ++i) selected.push_back(form.ListBox->item(i)->isSelected());
  EXPECT_EQ(selected, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(At(2, cable::Selected).toInt(), 1);
  EXPECT_EQ(At(0, cable::Selected).toInt(), 0);
  EXPECT_TRUE(form.EditButton->isEnabled());
  form.SetSelectionMode(SelectionMode::Normal);
  EXPECT_EQ(form.windowTitle(), "Installation data");
}

TEST_F(InstallationWindow, XSelectionComparesPositionsAsSinglePrecision) {
  TInstallationDataForm& form = Show({{.x = 0.1}, {.x = 0.1 + 1e-12}, {.x = 0.2}});
  form.ListBox->setCurrentRow(0);
  form.SetSelectionMode(SelectionMode::X);
  EXPECT_TRUE(form.ListBox->item(1)->isSelected());
  EXPECT_FALSE(form.ListBox->item(2)->isSelected());
}

TEST_F(InstallationWindow, ShowingSelectsTheFirstLineAndTheMenuItemReachesIt) {
  window->GeneralData[general::CableTable] = CableTable({{}, {.phase = "B"}});
  testing::WiredWindowCompanions companions(neighbours.companions);
  window->EditInstallationdata->trigger();
  TInstallationDataForm* form = TInstallationDataForm::Existing(*window);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form->ListBox->count(), 2);
  EXPECT_TRUE(form->ListBox->item(0)->isSelected());
  EXPECT_EQ(At(0, cable::Selected).toInt(), 1);
  window->SelectCable(1);
  EXPECT_TRUE(form->ListBox->item(1)->isSelected());
}

TEST_F(InstallationWindow, TheOwnCableDrawingTakesTheListSelectionAndRebuildsTheList) {
  // Cables not yet placed: only their marks and the list are at stake here.
  TInstallationDataForm& form = Show(
      {{.x = 0.1, .y = 0.0}, {.phase = "B", .x = 0.2, .y = 0.0, .selected = 1}, {.phase = "C", .y = 0.0}});
  testing::WiredWindowCompanions companions(neighbours.companions);
  form.SetLineSelected(0, true);
  form.SetLineSelected(1, false);
  form.SetLineSelected(2, true);
  QVariantList table = Table();
  Write(table, cable::At(0, cable::XL), 0.5);  // moved behind the list's back
  window->GeneralData[general::CableTable] = table;
  const QString before = Lines(form).front();
  window->DrawCables();
  EXPECT_EQ(At(0, cable::Selected).toInt(), 1);
  EXPECT_EQ(At(1, cable::Selected).toInt(), 0);
  EXPECT_EQ(At(2, cable::Selected).toInt(), 1);
  ASSERT_EQ(form.ListBox->count(), 3);
  EXPECT_NE(Lines(form).front(), before);
  EXPECT_TRUE(form.ListBox->item(0)->isSelected());
  EXPECT_FALSE(form.ListBox->item(1)->isSelected());
  EXPECT_TRUE(window->IsPaintEnabled());
}

TEST_F(InstallationWindow, LoadViewSavesAndRestoresTheSelectionModeAndNamesTheOption) {
  TInstallationDataForm& form = Show({{}, {.circuit = 2}});
  Write(window->GeneralData, general::TransientOption, 2);
  form.SetSelectionMode(SelectionMode::Layout);
  form.ShowAssignLoadsPage();
  EXPECT_EQ(form.GetSelectionMode(), SelectionMode::Circuit);
  EXPECT_EQ(form.windowTitle(), "Solve for Temperature given Time & Ampacity ");
  EXPECT_EQ(form.HeadingLabel3->text(),
            "Cable              Circ.      Load id.             Cable status        Scale factor");
  EXPECT_TRUE(form.ListBox->item(0)->text().endsWith("  Active     0.0"));
  form.ShowInstallationPage();
  EXPECT_EQ(form.GetSelectionMode(), SelectionMode::Layout);
  EXPECT_EQ(form.windowTitle(), "Installation data");
}

TEST_F(InstallationWindow, AClickOnTheUnderlinedLabelSwitchesViewsAsTheButtonDoes) {
  TInstallationDataForm& form = Show({{}, {.circuit = 2}});
  Write(window->GeneralData, general::TransientOption, 2);
  QTest::mouseClick(form.InstallationToggleLabel, Qt::LeftButton);
  EXPECT_FALSE(form.InstallationView);
  EXPECT_EQ(form.windowTitle(), "Solve for Temperature given Time & Ampacity ");
  QTest::mouseClick(form.InstallationToggleLabel, Qt::LeftButton);
  EXPECT_TRUE(form.InstallationView);
  EXPECT_EQ(form.windowTitle(), "Installation data");
}

// Each heading part stands over the value it names in the list's first line,
// whole inside the window and clear of the other headings of its row.
struct HeadingOver {
  QLabel* label;
  int part;
  int value;  // index of the value among the line's blank-separated texts
};

void ExpectHeadingsOverTheirValues(TInstallationDataForm& form, const std::vector<HeadingOver>& headings,
                                   const char* view, QListWidget* list = nullptr) {
  if (!list) list = form.ListBox;
  const QString line = list->item(0)->text();
  const int pitch = QFontMetrics(list->font()).horizontalAdvance(QLatin1Char('0'));
  const int origin = list->viewport()->mapTo(&form, QPoint()).x();
  std::vector<std::pair<int, int>> values;  // pixel spans of the line's texts
  static const QRegularExpression kText(QStringLiteral("\\S+"));
  for (auto match = kText.globalMatch(line); match.hasNext();) {
    const auto text = match.next();
    values.emplace_back(origin + text.capturedStart() * pitch, origin + text.capturedEnd() * pitch);
  }
  std::vector<std::pair<QRect, QString>> drawn;
  for (const HeadingOver& h : headings) {
    SCOPED_TRACE(std::string(view) + ": \"" + h.label->text().toStdString() + "\" part " + std::to_string(h.part) +
                 " over \"" + line.toStdString() + "\"");
    ASSERT_TRUE(h.label->isVisibleTo(&form));
    const auto* heading = dynamic_cast<ColumnHeadingLabel*>(h.label);
    ASSERT_NE(heading, nullptr);
    const QList<QRect> areas = heading->PartAreas();
    ASSERT_LT(h.part, areas.size());
    const QRect area = areas[h.part].translated(h.label->mapTo(&form, QPoint()));
    EXPECT_TRUE(form.rect().contains(area)) << "cut";
    // The value nearest to the heading's middle is the one it names.
    const int middle = area.center().x();
    int nearest = -1, distance = INT_MAX;
    for (int v = 0; v < static_cast<int>(values.size()); ++v) {
      const int d = middle < values[v].first ? values[v].first - middle : std::max(0, middle - values[v].second);
      if (d < distance) nearest = v, distance = d;
    }
    EXPECT_EQ(nearest, h.value);
    for (const auto& [other, name] : drawn)
      if (other.top() == area.top()) {
        EXPECT_FALSE(area.intersects(other)) << "over \"" << name.toStdString() << "\"";
      }
    drawn.emplace_back(area, ColumnHeadingLabel::Parts(h.label->text()).value(h.part));
  }
}

TEST_F(InstallationWindow, HeadingsStandOverTheirValuesInEveryView) {
  TInstallationDataForm& form = Show({{.circuit = 2}});
  form.show();
  form.UpdateColumnHeadings();
  // CAB1  2  A  0.000  1.000  90.00
  std::vector<HeadingOver> installation = {
      {form.HeadingLabel1, 0, 0}, {form.HeadingLabel1, 1, 1}, {form.HeadingLabel1, 2, 2}, {form.HeadingLabel1, 3, 3},
      {form.HeadingLabel1, 4, 4}, {form.CTLabel1, 0, 5},      {form.HeadingLabel2, 0, 0}, {form.HeadingLabel2, 1, 1},
      {form.HeadingLabel2, 2, 2}, {form.XMeterLabel, 0, 3},   {form.YMeterLabel, 0, 4},   {form.CTLabel2, 0, 5}};
  ExpectHeadingsOverTheirValues(form, installation, "installation");

  form.CondTempLoadFactorToggleButton->click();
  ExpectHeadingsOverTheirValues(form, {{form.HeadingLabel2, 2, 2}, {form.CTLabel2, 0, 5}}, "load factor");
  form.CondTempLoadFactorToggleButton->click();

  window->ShowResults = true;
  form.UpdateColumnHeadings();
  // CAB1  2  A  0.0  0.0
  ExpectHeadingsOverTheirValues(form,
                                {{form.HeadingKest, 0, 0},
                                 {form.HeadingKest, 3, 3},
                                 {form.HeadingKest, 4, 4},
                                 {form.ResultsTempLabel, 0, 3},
                                 {form.ResultsAmpacityLabel, 0, 4}},
                                "results");
  for (QLabel* third : {form.CTLabel1, form.CTLabel2, form.CTLabel3})
    EXPECT_FALSE(third->isVisibleTo(&form)) << third->objectName().toStdString() << " over no values";
  window->ShowResults = false;
  form.UpdateColumnHeadings();
  ExpectHeadingsOverTheirValues(form, {{form.CTLabel1, 0, 5}, {form.CTLabel2, 0, 5}}, "installation again");

  // The heat-source line: Temp.  25.00  0.000  1.000  0.100
  window->HeatSourceSpeedButton->setChecked(true);
  Write(window->GeneralData, general::HeatTemp, 25.0);
  Write(window->GeneralData, general::YHeat, 1.0);
  Write(window->GeneralData, general::HeatDiameter, 0.1);
  form.FillHeatSourceList();
  QListWidget* heat = form.HeatSourceListBox;
  std::vector<HeadingOver> heatHeadings;
  for (int part = 0; part < 5; ++part) heatHeadings.push_back({form.HeatSourceHeadingLabel1, part, part});
  for (int part = 0; part < 4; ++part) heatHeadings.push_back({form.HeatSubTitleMeterLabel, part, part == 0 ? 0 : part + 1});
  ExpectHeadingsOverTheirValues(form, heatHeadings, "heat source", heat);

  Write(window->GeneralData, general::TransientOption, 2);
  form.ShowAssignLoadsPage();
  // CAB1  2  <none>  Active  0.0
  std::vector<HeadingOver> loads;
  for (int part = 0; part < 5; ++part) loads.push_back({form.HeadingLabel3, part, part});
  ExpectHeadingsOverTheirValues(form, loads, "load assignment");
  // Temp.  <none>  Active  0.0
  std::vector<HeadingOver> heatLoads;
  for (int part = 0; part < 4; ++part) heatLoads.push_back({form.HeatSourceAssignHeadingLabel1, part, part});
  ExpectHeadingsOverTheirValues(form, heatLoads, "heat-source load", heat);
}

TEST_F(InstallationWindow, IdToggleShowsFeederIdsAndSwapsTheHeading) {
  TInstallationDataForm& form = Show({{.circuit = 3}});
  form.FeederIdCableIdToggleButton->click();
  EXPECT_TRUE(form.ListBox->item(0)->text().startsWith("F3         3"));
  EXPECT_TRUE(form.HeadingLabel1->text().startsWith("Feeder"));
  EXPECT_EQ(form.VisibleColumnLabel1->text(), "Feeder Id");
  EXPECT_EQ(form.HideColumnLabel1->text(), "-> Cable Id");
}

TEST_F(InstallationWindow, ClosingArrangesTheExecutionWindowsUnlessAnotherSideWindowStays) {
  using execwindow::CompanionWindow;
  struct {
    QList<CompanionWindow> shown;
    bool arranged;
    bool reportComesBack;
  } cases[] = {{{}, true, false},
               {{CompanionWindow::TransientResults}, false, true},
               {{CompanionWindow::MultipleInstallation}, false, false}};
  TInstallationDataForm& form = Show({{}});
  for (const auto& c : cases) {
    neighbours.companions.shown = c.shown;
    window->HiddenByResize = {CompanionWindow::InstallationData};
    outside.calls.clear();
    form.show();
    form.CloseButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(outside.calls, c.arranged ? QStringList{"arrange"} : QStringList{});
    EXPECT_FALSE(window->HiddenByResize.contains(CompanionWindow::InstallationData));
    EXPECT_EQ(window->HiddenByResize.contains(CompanionWindow::TransientResults), c.reportComesBack);
  }
}

// A fill of the list (Permute Cables, a new solve) writes its lines with their own headings:
// results never stand under "X (m)" and "Y (m)", nor positions under the results' headings.
TEST_F(InstallationWindow, EveryFillOfTheListPutsTheHeadingsOfItsLines) {
  TInstallationDataForm& form = Show({{}});
  form.show();
  form.UpdateColumnHeadings();
  for (const bool results : {true, false, true}) {
    window->ShowResults = results;
    form.FillCableList(true);
    for (QLabel* position : {form.XMeterLabel, form.YMeterLabel, form.HeadingLabel1, form.CTLabel1, form.CTLabel2})
      EXPECT_EQ(position->isVisibleTo(&form), !results) << position->objectName().toStdString() << results;
    for (QLabel* result : {form.HeadingKest, form.ResultsTempLabel, form.ResultsAmpacityLabel})
      EXPECT_EQ(result->isVisibleTo(&form), results) << result->objectName().toStdString() << results;
  }
}

// A change that clears the results brings back the edit layout at once, its
// headings and buttons; every button keeps its place through results, load
// and edit layouts, so a click where Close stood still lands on Close.
TEST_F(InstallationWindow, AChangeThatClearsTheResultsBringsBackTheEditLayoutAndNoButtonMoves) {
  window->GeneralData[general::CableTable] = CableTable({{.selected = 1}, {.phase = "B", .selected = 1}});
  window->DuctbankSpeedButton->setChecked(true);
  testing::WiredWindowCompanions companions(neighbours.companions);
  window->EditInstallationdata->trigger();
  TInstallationDataForm* form = TInstallationDataForm::Existing(*window);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  QPushButton* buttons[] = {form->EditButton, form->AddButton, form->DeleteButton, form->CloseButton};
  const auto places = [&] {
    std::vector<QRect> rects;
    for (QPushButton* button : buttons) rects.push_back(button->geometry());
    return rects;
  };
  const std::vector<QRect> editPlaces = places();

  window->SetShowResults(true);  // a solve's report shown
  form->UpdateColumnHeadings();
  EXPECT_TRUE(form->HeadingKest->isVisibleTo(form));
  EXPECT_FALSE(form->DeleteButton->isVisibleTo(form));
  const QPoint whereCloseStands = form->CloseButton->geometry().center();
  EXPECT_EQ(form->CloseButton->geometry(), editPlaces.back());

  window->SetModified();  // a change of data forgets the results
  EXPECT_FALSE(form->HeadingKest->isVisibleTo(form));
  EXPECT_TRUE(form->HeadingLabel1->isVisibleTo(form));
  EXPECT_TRUE(form->XMeterLabel->isVisibleTo(form));
  for (QPushButton* button : {form->SetUpButton, form->EditButton, form->AddButton, form->DeleteButton})
    EXPECT_TRUE(button->isVisibleTo(form)) << button->objectName().toStdString();
  EXPECT_TRUE(form->DeleteButton->isEnabled());
  EXPECT_EQ(places(), editPlaces);
  EXPECT_EQ(form->childAt(whereCloseStands), form->CloseButton);
  bool closed = false;
  QObject::connect(form->CloseButton, &QPushButton::clicked, [&closed] { closed = true; });
  QTest::mouseClick(form->CloseButton, Qt::LeftButton, {}, form->CloseButton->mapFrom(form, whereCloseStands));
  EXPECT_TRUE(closed);
  EXPECT_EQ(window->CableCount(), 2);
}

TEST_F(InstallationWindow, APainterThatPlacedCablesItselfHandsBackItsCopiesBeforeTheFill) {
  TInstallationDataForm& form = Show({{}});
  if (!window->Painter) window->CreatePainter();
  ASSERT_TRUE(window->Painter);
  drawing::TGraphicInstallation& painter = *window->Painter;
  painter.GeneralData = window->GeneralData;
  painter.GeneralData[general::CableTable] = CableTable({{}, {.circuit = 2}});
  painter.DuctPositions = {QVariant(QVariantList{1.0, 1})};
  form.FillCableList(true);
  EXPECT_EQ(form.ListBox->count(), 1);
  painter.RefreshingList = true;
  form.FillCableList(true);
  EXPECT_EQ(form.ListBox->count(), 2);
  EXPECT_EQ(window->CableCount(), 2);
  EXPECT_EQ(window->DuctPositions, painter.DuctPositions);
  EXPECT_EQ(window->GetDuctCount(), 2);
}

TEST_F(InstallationWindow, TheServersEventMethodShowsTheLoadsSecondScaleFactor) {
  struct {
    core::EngineKind engine;
    int method;
    const char* factor;
  } cases[] = {{core::EngineKind::Oracle, 1003, "0.75"},
               {core::EngineKind::Oracle, 999, "0.5"},
               {core::EngineKind::XBase, 1003, "0.5"}};
  TInstallationDataForm& form = Show({{}});
  QVariantList cables = Table();
  cables[cable::LoadAssignment] = QVariantList{"L1", 1, 0.5, 0.75};
  window->GeneralData[general::CableTable] = cables;
  Write(window->GeneralData, general::TransientOption, 2);
  for (const auto& c : cases) {
    core::SetCurrentEngineKind(c.engine);
    outside.simulationMethod = c.method;
    form.ShowAssignLoadsPage();
    form.FillCableList(false);
    EXPECT_TRUE(form.ListBox->item(0)->text().endsWith(QStringLiteral("  Active     ") + c.factor))
        << form.ListBox->item(0)->text().toStdString();
  }
  core::SetCurrentEngineKind(core::EngineKind::XBase);
}

}  // namespace
}  // namespace velcor::dialogs
