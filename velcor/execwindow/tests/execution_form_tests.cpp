// The execution window as the navigator creates it: the batch text, the
// first showing that opens a stored execution (xBase and Access), the view
// mode and lock in the caption, the defaults and the main window's list.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/os/held_files.h"
#include "platform/ui/message_answerer.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/record_locks.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/units.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execwindow/historical_period_texts.h"
#include "velcor/execwindow/tests/ranked_day_controls.h"
#include "velcor/execution/tests/engine_study_tables.h"
#include "velcor/execwindow/execution_window_commands.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/printed_texts.h"
#include "velcor/execwindow/tests/shared_folder_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::EngineStudyTables;
using testing::SharedFolder;
using testing::StoredExecution;
using testing::TestNeighbours;

TEST(ExecutionFormCreation, BatchTextSetsTheBatchKindOnlyInBatchMode) {
  TestNeighbours neighbours;
  struct {
    const char* comments;
    bool batch;
    int item;
    bool report;
    bool qa;
  } cases[] = {
      {"2,QA", true, 2, false, true},
      {"2,QA", false, 2, false, false},
      {"1,preparing report", true, 1, true, false},
      // Ordinary comments that name the words are no batch text.
      {"QA of the feeders, checked", true, 0, false, false},
      {"Pending QA", true, 0, false, false},
  };
  for (const auto& c : cases) {
    TExecutionFormArguments arguments = StoredExecution();
    arguments.Comments = c.comments;
    arguments.BatchMode = c.batch;
    TExecutionForm form(nullptr, arguments);
    EXPECT_EQ(form.BatchItem, c.item) << c.comments;
    EXPECT_EQ(form.ReportBatch, c.report) << c.comments;
    EXPECT_EQ(form.QaBatch, c.qa) << c.comments;
    EXPECT_EQ(form.Comments, c.comments);
    EXPECT_EQ(form.ResultSpeedButton->isEnabled(), !c.batch) << c.comments;
    EXPECT_TRUE(form.NotYetOpened);
  }
}

TEST(ExecutionFormCreation, DefaultAxesFollowTheUnits) {
  TestNeighbours neighbours;
  TExecutionForm form(nullptr, StoredExecution());
  form.GeneralData = QVariantList(kGeneralDataSize);
  core::SetMetricUnits(true);
  form.SetDefaultAxes();
  EXPECT_EQ(form.GeneralData[general::AxisX], (QVariantList{1, -2.0, 4.0, 0.5, true}));
  EXPECT_EQ(form.GeneralData[general::AxisY], (QVariantList{1, 0.0, 3.0, 0.5, true}));
  core::SetMetricUnits(false);
  form.SetDefaultAxes();
  EXPECT_EQ(form.GeneralData[general::AxisX], (QVariantList{1, -6.0, 12.0, 1.0, false}));
  EXPECT_EQ(form.GeneralData[general::AxisY], (QVariantList{1, 0.0, 10.0, 1.0, false}));
  core::SetMetricUnits(true);
}

TEST(ExecutionFormCreation, NewNetworkRecordTakesTheServerDefaults) {
  TestNeighbours neighbours;
  neighbours.steadyStateChoice = 2;
  core::SetCurrentEngineKind(core::EngineKind::Oracle);
  core::SetMetricUnits(false);
  TExecutionFormArguments arguments = StoredExecution(1);
  arguments.IsNew = true;
  TExecutionForm form(nullptr, arguments);
  form.OpenExecution();
  core::SetCurrentEngineKind(core::EngineKind::XBase);
  core::SetMetricUnits(true);
  const QVariantList& g = form.GeneralData;
  ASSERT_EQ(g.size(), kGeneralDataSize);
  EXPECT_EQ(g[general::AxisX], (QVariantList{1, -6.0, 12.0, 1.0, false}));
  EXPECT_EQ(g[general::AxisY], (QVariantList{1, 0.0, 10.0, 1.0, false}));
  const QVariantList tolerances{0.1, 1.0, 100, 6, 2, 0.5, 5.0, 50};
  for (int i = 0; i < tolerances.size(); ++i) EXPECT_EQ(g[general::TemTol + i], tolerances[i]) << i;
  EXPECT_EQ(g[general::ModeCalc].toInt(), kTemperatureMode);
  EXPECT_EQ(g[general::Ambient].toDouble(), 25.0);
  EXPECT_EQ(g[general::OptiCalc].toInt(), 10);
  EXPECT_EQ(g[general::InDuctbank].toString(), "N");
  EXPECT_EQ(g[general::SunIntensity].toDouble(), 1000.0);
  EXPECT_EQ(g[general::TransientOptionData(6)], TransientOptionDefaults(6));
  EXPECT_EQ(form.CableCount(), 0);
  EXPECT_EQ(form.SpecificData[0].toList()[specific::IdCab], "?");
  EXPECT_EQ(form.CableDesigns, QVariantList{QString()});
  EXPECT_TRUE(form.Temperature->isChecked());
}

TEST(ExecutionFormCreation, PrintHeaderShowsStudyAndExecutionTitles) {
  TestNeighbours neighbours;
  TExecutionForm form(nullptr, StoredExecution());
  form.setWindowTitle("Exec. 2 - Base case");
  form.ShowPrintHeader();
  EXPECT_EQ(form.Notebook1->currentWidget()->objectName(), "HeaderForPrinting");
  EXPECT_EQ(form.StudyNameLabel->text(), "Study one");
  EXPECT_EQ(form.ExecutionNameLabel->text(), "Exec. 2 - Base case");
  form.HidePrintHeader();
  EXPECT_EQ(form.Notebook1->currentWidget()->objectName(), "Default");
  EXPECT_EQ(form.GetExecutionTitle(), "Base case");
}

// A stored execution of study "S1" in the tables of one engine.
class StoredExecutionWindow : public ::testing::TestWithParam<int>, public EngineStudyTables {
 protected:
  StoredExecutionWindow() : EngineStudyTables(GetParam()) { neighbours.UseEngine(*engine, location); }

  // Study header, cable rows and the study copy of design "T1".
  void Store(const QString& duct, const std::vector<StoredCable>& cables) {
    tables::TDBBaseTableStudy& study = *engine->Study;
    study.Append();
    study.SetIdStudy(QStringLiteral("S1"));
    study.SetExecuNo(2);
    study.SetModeCalc(1);
    study.SetDuct(duct);
    study.SetInstType(duct.toUpper() == "Y" ? 1 : 3);
    if (duct.toUpper() == "Y") study.SetDuctbankId(QStringLiteral("DB2"));
    ASSERT_TRUE(study.Post());
    StoreCableRows(cables);
  }
  void StoreSingleCircuit() { Store("N", {{1, "s", "", "A"}, {1, "s", "", "B"}, {1, "s", "", "C"}}); }

  TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
};

// The painter's drawing parts as the program wires them.
struct WiredInstallationDrawing {
  WiredInstallationDrawing() { drawing::InstallationFeaturesService().Wire(&features); }
  ~WiredInstallationDrawing() { drawing::InstallationFeaturesService().Wire(nullptr); }
  drawing::InstallationDrawing features;
};

TEST_P(StoredExecutionWindow, FirstShowingOpensTheExecutionAndShowsACorrectionOnce) {
  WiredInstallationDrawing drawing;
  // Trefoil cables whose study copy says single cables: the load corrects it.
  Store("N", {{1, "t", "", "A"}, {1, "t", "", "A"}, {1, "t", "", "A"}});
  QMdiArea area;
  auto* form = new TExecutionForm(&area, StoredExecution());
  area.addSubWindow(form);
  area.show();
  form->show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_FALSE(form->NotYetOpened);
  EXPECT_EQ(form->CableCount(), 3);
  EXPECT_TRUE(form->DirectlyBuriedSpeedButton->isChecked());
  EXPECT_TRUE(form->DirectlyBuried->isChecked());
  // A trefoil circuit has several cables per phase: after the load's
  // correction the loading mode is corrected too (1391), a change to save.
  EXPECT_TRUE(form->Unequallyloaded->isChecked());
  EXPECT_TRUE(form->Modified);
  ASSERT_EQ(messages.Count(), 2u);
  EXPECT_TRUE(messages.Messages()[0].text.contains("T1")) << messages.Messages()[0].text.toStdString();
  EXPECT_EQ(messages.Last().number, 1391);
  // The main window lists it; the deck writer finds it.
  ASSERT_EQ(OpenExecutionForms(), QList<TExecutionForm*>{form});
  ActiveExecutionForm active;
  EXPECT_EQ(active.ActiveExecutionWindow(), form);

  form->DrawingArea->Repaint();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(messages.Count(), 2u);
  messages.Answer(platform::ui::IdNo);  // closing without saving the correction
  form->parentWidget()->close();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(messages.Last().number, 1157);
  EXPECT_TRUE(core::OpenExecutionWindows.isEmpty());
}

// What Print puts on the page: the study title and the execution caption,
// each whole, over the drawing, whether the ribbon is shown or hidden; the
// ribbon is as it was afterwards.
TEST_P(StoredExecutionWindow, PrintedPageCarriesBothTitlesOverTheDrawing) {
  WiredInstallationDrawing drawing;
  StoreSingleCircuit();
  QMdiArea area;
  auto* window = new TExecutionForm(&area, StoredExecution());
  area.addSubWindow(window)->resize(800, 600);
  area.resize(900, 700);
  area.show();
  window->show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_FALSE(window->NotYetOpened);
  TExecutionForm& form = *window;
  form.setWindowTitle("Exec. 2 - Base case");
  ProgramExecutionWindowCommands commands;
  for (const bool ribbonShown : {true, false}) {
    form.Notebook1->setVisible(ribbonShown);
    const int ribbonHeight = form.Notebook1->height();
    commands.PreparePrintPage(&form);
    commands.SetBottomPanelVisible(&form, false);
    const std::vector<testing::PrintedText> texts = testing::PrintedTexts(*commands.PrintArea(&form));
    for (QLabel* title : {form.StudyNameLabel, form.ExecutionNameLabel}) {
      const auto printed = std::find_if(texts.begin(), texts.end(),
                                        [title](const testing::PrintedText& t) { return t.text == title->text(); });
      ASSERT_NE(printed, texts.end()) << title->text().toStdString() << ", ribbon shown " << ribbonShown;
      EXPECT_LT(printed->at.y(), form.Notebook1->height()) << "over the drawing";
      const QRect area(title->mapTo(form.Notebook1, QPoint()), title->size());
      EXPECT_TRUE(form.Notebook1->rect().contains(area)) << title->text().toStdString();
      EXPECT_GE(title->height(), title->sizeHint().height()) << title->text().toStdString() << " cut";
    }
    commands.EndPrintPage(&form);
    commands.SetBottomPanelVisible(&form, true);
    EXPECT_EQ(form.Notebook1->isHidden(), !ribbonShown);
    EXPECT_EQ(form.Notebook1->height(), ribbonHeight);
    EXPECT_EQ(form.Notebook1->currentWidget(), form.DefaultPage);
  }
}

TEST_P(StoredExecutionWindow, CopyIsModifiedTakesTheNewNumberAndLocksNothing) {
  StoreSingleCircuit();
  neighbours.shared = true;
  TExecutionFormArguments arguments = StoredExecution();
  arguments.IsCopy = true;
  arguments.NewExecutionNumber = 7;
  TExecutionForm form(nullptr, arguments);
  EXPECT_EQ(form.Tag, 7);
  form.OpenExecution();
  EXPECT_TRUE(form.Modified);
  EXPECT_EQ(form.CableCount(), 3);
  EXPECT_FALSE(form.LockFile.HoldsLock());
  EXPECT_EQ(form.windowTitle(), "");
  EXPECT_FALSE(form.ViewMode);
}

TEST_P(StoredExecutionWindow, SharedStoredExecutionIsLockedOrShownInViewMode) {
  StoreSingleCircuit();
  SharedFolder shared(GetParam());
  neighbours.shared = true;
  struct {
    const char* holder;  // another user's lock of the execution, empty for none
    int access;          // the user's level for STUDYHED
    bool view;
    const char* caption;
    bool locked;
  } cases[] = {
      {"", 1, false, " (locked by ME)", true},
      {"OTHER", 1, true, " (view mode) (locked by OTHER)", false},
      {"", 0, true, " (view mode)", false},
      // Not named in the rights: no lock is needed and none is taken.
      {"", -1, false, " (locked by ME)", false},
  };
  for (const auto& c : cases) {
    core::RecordLockHandle other;
    if (*c.holder) {
      shared.logon.userId = c.holder;
      QString holder;
      ASSERT_TRUE(core::LockRecord(other, "STUDYHED", "S12", holder, 1));
      shared.logon.userId = "ME";
    }
    shared.logon.level = c.access;
    neighbours.studyAccess = c.access;
    {
      TExecutionForm form(nullptr, StoredExecution());
      form.OpenExecution();
      EXPECT_EQ(form.ViewMode, c.view) << c.holder << c.access;
      EXPECT_EQ(form.windowTitle(), c.caption) << c.holder << c.access;
      EXPECT_EQ(form.LockFile.HoldsLock(), c.locked) << c.holder << c.access;
      EXPECT_EQ(platform::os::IsFileHeld(shared.LockFile().toStdString()), c.locked);
    }
    // Closing the window gives back the lock it took.
    EXPECT_FALSE(QFileInfo::exists(shared.LockFile()));
    core::UnlockRecord(other);
  }
}

// The navigator captions the window before its first paint loads it: the
// lock's suffix goes after that title, also when the execution is loaded again.
TEST_P(StoredExecutionWindow, ACaptionGivenBeforeTheLoadKeepsItsTitleBeforeTheLockSuffix) {
  StoreSingleCircuit();
  SharedFolder shared(GetParam());
  neighbours.shared = true;
  shared.logon.level = 1;
  neighbours.studyAccess = 1;
  TExecutionForm form(nullptr, StoredExecution());
  form.setWindowTitle("Exec. 12 - Base case");
  form.OpenExecution();
  EXPECT_EQ(form.windowTitle(), "Exec. 12 - Base case (locked by ME)");
  EXPECT_EQ(form.GetExecutionTitle(), "Base case");
  form.OpenExecution();
  EXPECT_EQ(form.windowTitle(), "Exec. 12 - Base case (locked by ME)");
}

TEST_P(StoredExecutionWindow, OpeningAgainGivesTheSameArraysFromAFreshRecord) {
  Store("y", {{1, "s", "", "A"}, {1, "s", "", "B"}, {1, "s", "", "C"}});
  tables::TDBBaseTableDuctbank& library = *engine->Ductbank;
  library.Append();
  library.SetDuctbankId(QStringLiteral("DB2"));
  library.SetWidth(1.2);
  library.SetHeight(0.8);
  library.SetTotRow(2);
  library.SetTotCol(3);
  ASSERT_TRUE(library.Post());
  TExecutionForm form(nullptr, StoredExecution());
  form.OpenExecution();
  const QVariantList general = form.GeneralData;
  const QVariantList specific = form.SpecificData;
  const QVariantList positions = form.DuctPositions;
  form.GeneralData[general::Ambient] = 40.0;
  form.OpenExecution();
  ASSERT_TRUE(form.InstallationData);
  EXPECT_EQ(form.GeneralData, general);
  EXPECT_EQ(form.SpecificData, specific);
  EXPECT_EQ(form.DuctPositions, positions);
  EXPECT_EQ(form.GetDuctCount(), 6);
  // A lower-case "y" counts as a duct bank for the optimiser.
  EXPECT_TRUE(form.DuctbankSpeedButton->isChecked());
  EXPECT_FALSE(form.DuctbankOptimizerSpeedButton->isHidden());
}

TEST_P(StoredExecutionWindow, ARankedDayOpensInTemperatureModeWithTheReportsValues) {
  StoreSingleCircuit();
  testing::RankedDayControls controls;
  HistoricalLoadControlsService().Wire(&controls);
  neighbours.pexalSystem = true;
  TExecutionForm form(nullptr, StoredExecution());
  EXPECT_EQ(form.RankingValues.size(), 22);
  form.OpenExecution();
  EXPECT_TRUE(form.Temperature->isChecked());
  EXPECT_FALSE(form.Equallyloaded->isChecked());
  EXPECT_EQ(form.GeneralData[general::ModeCalc].toInt(), kTemperatureMode);
  const QVariantList cables = execution::CableTableOf(form.GeneralData);
  QList<double> values;
  for (int offset : execution::CableOffsets(cables)) values << cables.at(offset + cable::AmpTemp).toDouble();
  EXPECT_EQ(values, QList<double>({500.0, 510.0, 520.0}));
  EXPECT_TRUE(controls.pages.isEmpty());

  // The first paint selects the ranked cable; its tip names the day and the period.
  form.ShowHistoricalSelectionAtFirstPaint();
  const QVariantList shown = execution::CableTableOf(form.GeneralData);
  QList<int> selected;
  for (int offset : execution::CableOffsets(shown)) selected << shown.at(offset + cable::Selected).toInt();
  EXPECT_EQ(selected, QList<int>({1, 0, 0}));
  EXPECT_TRUE(neighbours.companions.calls.contains(
      QStringLiteral("InstallationDataCommand %1").arg(static_cast<int>(InstallationDataCommand::ToggleFeederAndCableIds))));
  EXPECT_EQ(form.RankedCableTipLines(1, "T1", "A"),
            QStringList({"Exceed 60 hrs on 01/05/2000 (Max. Temp. = 95.5, Max. Amps. = 520.0 amps)",
                         "Exceed normal temperature 90 deg. during 110 hrs from 01/01/1995 to 12/31/2004"}));
  EXPECT_TRUE(form.RankedCableTipLines(1, "T1", "B").isEmpty());
  // Save As stays off while the ranked day is only viewed.
  form.File1Click();
  EXPECT_TRUE(form.SaveAsExecution->isEnabled());
  form.ViewMode = true;
  form.File1Click();
  EXPECT_FALSE(form.SaveAsExecution->isEnabled());

  // A window that read the report's values hands the report back as it closes.
  { TExecutionForm closing(nullptr, StoredExecution()); }
  EXPECT_EQ(controls.closedWindows, 1);

  // Outside historical-load mode the same Tag hands nothing over.
  neighbours.pexalSystem = false;
  TExecutionForm plain(nullptr, StoredExecution());
  EXPECT_TRUE(plain.RankingValues.isEmpty());
  plain.OpenExecution();
  EXPECT_FALSE(plain.Temperature->isChecked());
  HistoricalLoadControlsService().Wire(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoredExecutionWindow, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == tables::XBaseKind ? std::string("XBase") : std::string("Access");
                         });

TEST(ExecutionFormViewMode, WriteRightWithoutUserKeepsTheCaption) {
  TestNeighbours neighbours;
  neighbours.studyAccess = 1;
  TExecutionForm form(nullptr, StoredExecution());
  form.setWindowTitle("Exec. 2 - Base case");
  form.SetViewMode(false, "");
  EXPECT_EQ(form.windowTitle(), "Exec. 2 - Base case");
  EXPECT_FALSE(form.ViewMode);
  form.SetViewMode(true, "");
  EXPECT_EQ(form.windowTitle(), " (view mode)");
}

TEST(ExecutionFormViewMode, NewExecutionTakesTheSolutionOptionsAndLocksNothing) {
  TestNeighbours neighbours;
  neighbours.shared = true;
  neighbours.steadyStateChoice = 1;
  neighbours.transientChoice = true;
  TExecutionFormArguments arguments = StoredExecution(1);
  arguments.IsNew = true;
  TExecutionForm form(nullptr, arguments);
  form.OpenExecution();
  EXPECT_TRUE(form.Unequallyloaded->isChecked());
  EXPECT_EQ(form.GeneralData[general::ModeCalc].toInt(), 2);
  EXPECT_EQ(form.GeneralData[general::Transient].toString(), "Y");
  EXPECT_TRUE(form.TransientAnalysis->isChecked());
  EXPECT_EQ(form.windowTitle(), "");
  EXPECT_EQ(form.CableCount(), 0);
}

}  // namespace
}  // namespace velcor::execwindow
