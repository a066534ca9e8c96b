// The historical-load simulation as a utility's engineer runs it: a trefoil
// given the recorded load "Feeder one" through the load chooser, connected,
// and "Solve for all loads" over days of hourly readings with a hot day,
// through the shipped kestw and lornw; the stored days, hourly temperatures
// and the exceedance ranking read back through the program.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QLabel>
#include <QSignalSpy>
#include <QTreeWidget>
#include <cmath>
#include <functional>
#include <iostream>

#include "testing/temp_folder.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/dialogs/frequency_form.h"
#include "velcor/historical/historical_result_tables.h"
#include "velcor/historical/tovo_pexal_data_module.h"
#include "velcor/historical/ui/cables_exceed_ranking_report_form.h"
#include "velcor/loads/load_manager.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/oracle/ui/oracle_logon_dialog.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/load_table.h"
#include "velcor/tests/historical_load_program.h"
#include "velcor/tests/road_steps.h"

namespace velcor {
namespace {

using dialogs::testing::WhenModalShows;

// The trefoil of MV240AL at 1 m rates about 423 A: ordinary days peak well
// below it, the hot day far above it for its afternoon.
constexpr double kOrdinaryPeak = 300.0;
constexpr double kHotPeak = 800.0;

// A day's readings: a night at 40 % of the peak rising to the peak from 12:00 to 17:00.
QString DayReadings(const QString& load, const QDate& day, double peak) {
  QStringList rows;
  for (int h = 0; h < 24; ++h) {
    const double level = h >= 12 && h <= 17 ? 1.0 : 0.4 + 0.6 * std::max(0.0, 1.0 - std::abs(h - 14.5) / 10.0);
    rows << QStringLiteral("('%1', TIMESTAMP '%2' + INTERVAL '%3 hour', %4)")
                .arg(load, day.toString(Qt::ISODate))
                .arg(h)
                .arg(peak * level, 0, 'f', 1);
  }
  return QStringLiteral("INSERT INTO HISTLOAD_DATA VALUES ") + rows.join(QStringLiteral(", "));
}

// The deck of the last transient run kept: the program folder's lornw.bat is
// moved aside and, while it lives, the one in its place copies the folder
// (the day's batch deck) into `capture` before it runs the moved one.
class LastTransientDeckKept {
 public:
  LastTransientDeckKept(const QString& programFolder, const QString& capture)
      : program_(programFolder), capture_(capture) {
    ok_ = QFile::rename(program_.filePath(kBatch), program_.filePath(kMoved));
    QFile wrapper(program_.filePath(kBatch));
    ok_ = ok_ && wrapper.open(QIODevice::WriteOnly);
    wrapper.write(QStringLiteral("#!/bin/sh\nrm -rf '%1'\nmkdir -p '%1'\ncp -p ./* '%1/' 2>/dev/null\nexec \"$(dirname \"$0\")/%2\"\n")
                      .arg(capture_, kMoved)
                      .toUtf8());
    wrapper.close();
    ok_ = ok_ && wrapper.setPermissions(wrapper.permissions() | QFileDevice::ExeOwner);
  }
  ~LastTransientDeckKept() {
    QFile::remove(program_.filePath(kBatch));
    QFile::rename(program_.filePath(kMoved), program_.filePath(kBatch));
  }
  bool Ok() const { return ok_; }

 private:
  static constexpr const char* kBatch = "lornw.bat";
  static constexpr const char* kMoved = "lornw-of-the-program.bat";
  QDir program_;
  QString capture_;
  bool ok_ = false;
};

// lornw run by hand on a kept deck: the rows of its hourly report, each
// "<load>,<day>,<study>,..." as the historical solve reads them.
QStringList HourlyRowsOfLornwByHand(const QString& deck) {
  QFile::remove(deck + "/TrnsReport2.csv");
  QProcess run;
  run.setWorkingDirectory(deck);
  run.start(deck + "/lornw-of-the-program.bat", {});
  if (!run.waitForFinished(120000) || run.exitCode() != 0) return {};
  QFile report(deck + "/TrnsReport2.csv");
  if (!report.open(QIODevice::ReadOnly)) return {};
  QStringList rows;
  for (const QByteArray& line : report.readAll().split('\n'))
    if (!line.trimmed().isEmpty()) rows << QString::fromLatin1(line.trimmed());
  return rows;
}

// What one load change on the connected trefoil led to: the red note after
// the save, and after the next "Solve for all loads" of all executions the
// loads of the stored hourly rows, their peaks and whether the note shows.
struct LoadChangeSolved {
  QString noteAfterTheSave;
  QStringList storedLoads, peaks;
  bool noteAfterTheSolve = true;
  bool modifiedAfterTheSave = false;
  bool saveAllOffered = false;
};

class HistoricalSimulation : public velcor::testing::HistoricalLoadProgramTest {
 protected:
  // Readings of `days` days from 01/03/2000 to record; `hot` are the hot ones.
  void Record(int days, const QList<int>& hot) {
    recordedDays = days;
    hotDays = hot;
  }
  // The site records its load under the key the library load was given (the
  // README's own example, "Feeder one", initiation run).
  void FillRecordedLoad(const QString& key, const QString& name = QStringLiteral("Feeder one"), double scale = 1.0) {
    for (int d = 0; d < recordedDays; ++d)
      owner.Execute(DayReadings(key, first.addDays(d), scale * (hotDays.contains(d) ? kHotPeak : kOrdinaryPeak)), {});
    owner.Execute(QStringLiteral("INSERT INTO HISTLOAD_INFO VALUES ('%1', '%2', 'I')").arg(key, name), {});
    owner.Commit();
  }
  QString Day(int d) const { return first.addDays(d).toString(QStringLiteral("MM/dd/yyyy")); }

  // The whole road; what it saw is kept in the members below.
  void SimulateFromThePage(int runMs);
  // The stored hourly peaks, by day, cable and phase.
  QStringList StoredPeaks() {
    return Column(QStringLiteral("SELECT TO_CHAR(READ_DATE, 'MM/DD') || ' ' || PEAK_TEMP FROM PEXAL_24HR_RESULTS "
                                 "ORDER BY READ_DATE, CABINDEX, PHASEID"));
  }

  void AssignInTheTrefoilsWindowSaveAllAndSolve(navigator::TNavigatorForm& navigator, const QString& key,
                                                const QString& name, bool viewed, LoadChangeSolved& seen);
  // Taken at the end of the road, after the first solve.
  std::function<void(navigator::TNavigatorForm&)> afterTheSolve;
  // The trefoil first carries a second recorded load, "Feeder two", of half
  // the readings, made in the Load Manager after the first.
  bool firstCarriesFeederTwo = false;

  const QDate first{2000, 1, 3};
  int recordedDays = 0;
  QList<int> hotDays;
  QString recordedLoad;  // the library key the Load Manager gave
  QString feederTwo;     // the second one's, with firstCarriesFeederTwo
  QString assignedLoad;
  QStringList logLines, boxTexts, storedDays, ranking;
};

// The library load of the recorded load, made as the README says: the Load
// page's New (no template), a title and the first library shape, Save. Its
// key, which the program gives, is the one the site records the load under.
QString MakeTheLibraryLoadThroughTheLoadManager(navigator::TNavigatorForm& navigator,
                                               const QString& title = QStringLiteral("Feeder of the library")) {
  navigator.PageControl1->setCurrentIndex(navigator::kLoadPage);
  bool saved = false;
  QString key;
  WhenModalShows<loads::TLoadManager>(
      [&saved, &key, &title](loads::TLoadManager& manager) {
        EXPECT_TRUE(road::TypeInto(*manager.Edit_TitleOfLoad, title));
        road::ClickListRow(*manager.LB_ListOfAllShapeInLoad, 0);
        road::Click(*manager.RightLoadButton);
        road::Click(*manager.SaveButton);
        saved = !manager.SaveButton->isEnabled() && !manager.NewMode;
        key = manager.LoadsIdCB->itemText(manager.CB_ListOfAllLoads->currentIndex());
        manager.close();
      },
      road::kDialogPatienceMs);
  velcor::dialogs::testing::WhenMessageBoxShows(platform::ui::StringTable::Text(1225), platform::ui::IdNo);
  road::Click(*navigator.Libraries[navigator::kLoadPage].newButton);
  EXPECT_TRUE(saved);
  return key;
}

// The trefoil's line chosen in the installation data window, its load page's
// assign button, and "(<key>) <name>" applied in the chooser.
void AssignTheRecordedLoadThroughTheChooser(execwindow::TExecutionForm& window, const QString& key,
                                            const QString& name = QStringLiteral("Feeder one")) {
  road::ChooseMenuItem(*window.EditInstallationdata);
  auto* data = velcor::testing::TopLevel<dialogs::TInstallationDataForm>();
  ASSERT_NE(data, nullptr);
  road::ClickListRow(*data->ListBox, 0);
  QTest::mouseClick(data->InstallationToggleButton, Qt::LeftButton);
  bool applied = false;
  WhenModalShows<navigator::TNavigatorForm>(
      [&applied, &key, &name](navigator::TNavigatorForm& chooser) {
        QTreeWidget& loads = *chooser.Libraries[navigator::kLoadPage].tree;
        const QList<QTreeWidgetItem*> found = loads.findItems(QStringLiteral("(%1) ").arg(key) + name, Qt::MatchExactly);
        if (found.isEmpty()) {
          QStringList listed;
          for (int i = 0; i < loads.topLevelItemCount(); ++i) listed << loads.topLevelItem(i)->text(0);
          ADD_FAILURE() << "the chooser does not list the recorded load: " << listed.join(" | ").toStdString();
          QTest::mouseClick(chooser.CloseButton, Qt::LeftButton);
          return;
        }
        loads.setCurrentItem(found.first());
        QTest::mouseClick(chooser.ApplyButton, Qt::LeftButton);
        applied = true;
      },
      road::kDialogPatienceMs);
  ASSERT_TRUE(data->AssignLoadToCableButton->isEnabled());
  QTest::mouseClick(data->AssignLoadToCableButton, Qt::LeftButton);
  ASSERT_TRUE(applied);
  QTest::mouseClick(data->InstallationToggleButton, Qt::LeftButton);
}

void HistoricalSimulation::SimulateFromThePage(int runMs) {
  const int status = velcor::testing::RunRoad([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    const QString key = MakeTheLibraryLoadThroughTheLoadManager(navigator);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(key.isEmpty());
    recordedLoad = key;
    FillRecordedLoad(key);
    if (firstCarriesFeederTwo) {
      feederTwo = MakeTheLibraryLoadThroughTheLoadManager(navigator, QStringLiteral("Second feeder of the library"));
      if (HasFatalFailure()) return;
      ASSERT_FALSE(feederTwo.isEmpty());
      ASSERT_NE(feederTwo, key);
      FillRecordedLoad(feederTwo, QStringLiteral("Feeder two"), 0.5);
    }
    // Historical-load mode (chosen while no execution is open): the logon
    // extracts the last recorded day's loads. The main window's timer gives
    // the mode buttons back once the Load Manager has gone.
    ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->ConnectToVelcorPexalSystemRB->isEnabled(); },
                                road::kDialogPatienceMs));
    QTest::mouseClick(core::VelcorForm->ConnectToVelcorPexalSystemRB, Qt::LeftButton);
    ASSERT_TRUE(core::VelcorForm->ConnectToVelcorPexalSystemRB->isChecked());
    bool asked = false;
    WhenModalShows<oracle::TOracleLogonDialog>(
        [&](oracle::TOracleLogonDialog& logon) {
          asked = true;
          logon.UserNameEdit->clear();
          QTest::keyClicks(logon.UserNameEdit, velcor::testing::ClusterValue("VELCOR_PG_USER_LOGIN"));
          QTest::keyClicks(logon.PasswordEdit, velcor::testing::ClusterValue("VELCOR_PG_USER_PASSWORD"));
          logon.DatabaseComboBox->setCurrentText(databases->Main());
          QTest::mouseClick(logon.OkButton, Qt::LeftButton);
        },
        road::kDialogPatienceMs);
    QTest::mouseClick(navigator.PexalSystemPage->PexalLoginForHistoricalLoadDataButton, Qt::LeftButton);
    ASSERT_TRUE(asked);
    ASSERT_TRUE(navigator.PexalSystemPage->PexalOracleConnectedCheckBox->isChecked());
    navigator.PageControl1->setCurrentIndex(navigator::kStudyPage);
    execwindow::TExecutionForm* window = nullptr;
    road::PlaceANewTrefoil(navigator, window);
    ASSERT_NE(window, nullptr);
    road::SaveTheTrefoil(*window);
    if (HasFatalFailure()) return;
    if (firstCarriesFeederTwo)
      AssignTheRecordedLoadThroughTheChooser(*window, feederTwo, QStringLiteral("Feeder two"));
    else
      AssignTheRecordedLoadThroughTheChooser(*window, key);
    if (HasFatalFailure()) return;
    const QVariantList cables = execution::CableTableOf(window->GeneralData);
    for (const int offset : execution::CableOffsets(cables))
      assignedLoad += cables.value(offset + cable::LoadAssignment).toList().value(load::LoadId.index).toString();
    road::SaveConnectedForTheHistoricalLoadSystem(*window);
    if (HasFatalFailure()) return;
    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*window);

    velcor::dialogs::testing::MessageBoxesAnswered boxes({{QStringLiteral("Do you want to launch"), platform::ui::IdYes}});
    navigator.PageControl1->setCurrentIndex(navigator::kPexalSystemPage);
    ASSERT_TRUE(velcor::testing::SolveForAllLoadsOfAllExecutions(*navigator.PexalSystemPage, logLines, runMs));
    boxTexts = boxes.Texts();

    // The program's readers: the days with hourly results, and the ranking
    // of the cables that exceeded their normal temperature.
    tables::TDBBaseEngine& results = *historical::TovoPexalDataModule->HistoricalEngine();
    for (QDate day = first; day <= QDate(2000, 12, 31); day = day.addDays(1)) {
      if (!results.Pexal24hrResults->SelectLoadHour(key, day.toString(QStringLiteral("yyyy/MM/dd")))) {
        if (day > first) break;
        continue;
      }
      storedDays << day.toString(QStringLiteral("MM/dd/yyyy"));
    }
    historical::TCablesExceedRankingReportForm& report = *historical::CablesExceedRankingReportForm;
    report.ShowInMode(true);
    report.TemperatureTypeCB->setCurrentText(QStringLiteral("normal"));
    report.TemperatureConditionCB->setCurrentText(QStringLiteral("more"));
    report.TotalHrsExceedingEdit->setText(QStringLiteral("1"));
    QTest::mouseClick(report.ApplyButton, Qt::LeftButton);
    for (QTreeWidgetItemIterator it(report.RankingReportTreeView); *it; ++it) ranking << (*it)->text(0);
    report.close();
    if (afterTheSolve) afterTheSolve(navigator);
  });
  EXPECT_EQ(status, 0);
}

// Four days, the third hot: the first is the load's initiation run (no hourly
// rows), the others are stored; the hot day holds the hottest hour and is the
// day the ranking lists.
TEST_F(HistoricalSimulation, SolveForAllLoadsOverRecordedDaysStoresEachDayAndRanksTheHotOne) {
  Record(4, {2});
  SimulateFromThePage(180000);
  // The trefoil's one cable line carries the recorded load.
  EXPECT_EQ(assignedLoad, recordedLoad);
  EXPECT_EQ(boxTexts, (QStringList{QStringLiteral("Do you want to launch the simulation?"),
                                   platform::ui::StringTable::Text(1373)}))
      << boxTexts.join(" | ").toStdString();
  const QString log = logLines.join('\n');
  EXPECT_TRUE(log.contains("Total of day(s) calculated through Historical Load Data: 4")) << log.toStdString();
  EXPECT_TRUE(log.contains("Load \"Feeder one\" start to be \"In service\" on " + Day(0))) << log.toStdString();
  EXPECT_EQ(storedDays, (QStringList{Day(1), Day(2), Day(3)}));

  // Every hour of the hottest stored row is the engine's, its peak the hottest hour.
  const QStringList hottest = Column(QStringLiteral(
      "SELECT TO_CHAR(READ_DATE, 'MM/DD/YYYY') || ' ' || (PEAK_TEMP - GREATEST(T1, T2, T3, T4, T5, T6, T7, T8, T9, "
      "T10, T11, T12, T13, T14, T15, T16, T17, T18, T19, T20, T21, T22, T23, T24) BETWEEN -0.05 AND 0.05) "
      "FROM PEXAL_24HR_RESULTS ORDER BY PEAK_TEMP DESC LIMIT 1"));
  EXPECT_EQ(hottest, QStringList{Day(2) + " true"});
  // The hot day's exposures are stored for every cable of the trefoil; no other day has any.
  EXPECT_EQ(Column(QStringLiteral("SELECT TO_CHAR(READ_DATE, 'MM/DD/YYYY') || ' ' || COUNT(*) FROM "
                                  "PEXAL_RESULTS_PER_DAY WHERE TIME_EXCEED_NR_TEMP > 0 GROUP BY READ_DATE")),
            QStringList{Day(2) + " 3"});
  // Each cable of the trefoil is ranked, with its own row of the hot day
  // (the three share their cable index) as its only day.
  EXPECT_EQ(ranking.filter(QStringLiteral("Load(%1) on feeder ").arg(recordedLoad)).size(), 3) << ranking.join('\n').toStdString();
  const QStringList days = ranking.filter(QStringLiteral("Exceed "));
  EXPECT_EQ(days.size(), 3) << ranking.join('\n').toStdString();
  EXPECT_EQ(days.filter(QStringLiteral(" on ") + Day(2) + QStringLiteral(" (Max. Temp. = ")).size(), 3)
      << ranking.join('\n').toStdString();
}

// 60 typed into the status bar's frequency after a 50 Hz run: the results
// go, and the next "Solve for all loads" calculates at 60 Hz, as it does once
// the execution is connected again at 60 Hz (its decks written anew).
TEST_F(HistoricalSimulation, AFrequencyTypedInTheStatusBarIsTheOneTheNextSolveCalculatesAt) {
  Record(3, {});
  QStringList at50, afterTheChange, regenerated;
  afterTheSolve = [&](navigator::TNavigatorForm& navigator) {
    at50 = StoredPeaks();
    ASSERT_EQ(core::VelcorForm->FreqPanel->text(), "Fq= 50");
    WhenModalShows<dialogs::TFrequencyForm>(
        [](dialogs::TFrequencyForm& frequency) {
          EXPECT_TRUE(road::TypeInto(*frequency.FrequencyEdit, QStringLiteral("60")));
          road::Click(*frequency.OkButton);
        },
        road::kDialogPatienceMs);
    road::Click(*core::VelcorForm->FreqPanel);
    ASSERT_EQ(core::VelcorForm->FreqPanel->text(), "Fq= 60");
    EXPECT_TRUE(StoredPeaks().isEmpty()) << "the results of 50 Hz stay";
    QStringList log;
    ASSERT_TRUE(velcor::testing::SolveForAllLoadsOfAllExecutions(*navigator.PexalSystemPage, log));
    afterTheChange = StoredPeaks();
    std::cerr << "DEBUG log " << log.join("\n").toStdString() << "\n";
    // The execution connected again at 60 Hz: the study popup's regeneration
    // writes its decks anew. (Its node shows it connected since the first
    // solve wrote it again: an edit would now open it on a day, to be viewed.)
    navigator.PageControl1->setCurrentIndex(navigator::kStudyPage);
    navigator.StudyRegenerateAllExecutionsPexalSystemMenuItem->trigger();
    navigator.PageControl1->setCurrentIndex(navigator::kPexalSystemPage);
    ASSERT_TRUE(velcor::testing::SolveForAllLoadsOfAllExecutions(*navigator.PexalSystemPage, log));
    regenerated = StoredPeaks();
  };
  SimulateFromThePage(180000);
  ASSERT_EQ(at50.size(), 6) << at50.join(" | ").toStdString();
  EXPECT_EQ(afterTheChange.join(" | ").toStdString(), regenerated.join(" | ").toStdString());
  EXPECT_NE(afterTheChange.join(" | ").toStdString(), at50.join(" | ").toStdString());
}


// The trefoil opened from the study tree (editable, or to be viewed on a day
// with results), "(<key>) <name>" assigned through the chooser, "Save All"
// (offered only for the editable window), the window freed, then "Solve for
// all loads" of all executions.
void HistoricalSimulation::AssignInTheTrefoilsWindowSaveAllAndSolve(navigator::TNavigatorForm& navigator,
                                                                     const QString& key, const QString& name,
                                                                     bool viewed, LoadChangeSolved& seen) {
  historical::TPexalSystemPage& page = *navigator.PexalSystemPage;
  auto* panel = page.findChild<historical::TPexalLaunchPanel*>();
  ASSERT_NE(panel, nullptr);
  QLabel& note = *panel->PexalLaunchSolveForAllLoadsInfoLabel;
  navigator.PageControl1->setCurrentIndex(navigator::kStudyPage);
  ASSERT_EQ(navigator.StudyTreeView->topLevelItemCount(), 1);
  QTreeWidgetItem* node = navigator.StudyTreeView->topLevelItem(0)->child(0);
  ASSERT_NE(node, nullptr);
  navigator.StudyTreeView->setCurrentItem(node);
  road::Click(*navigator.EditStudyButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return road::ActiveExecutionWindow() != nullptr; }, road::kDialogPatienceMs));
  execwindow::TExecutionForm& window = *road::ActiveExecutionWindow();
  // The stored execution comes with the next events.
  ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.GeneralData.isEmpty(); }, road::kDialogPatienceMs));
  ASSERT_EQ(window.ViewMode, viewed);
  AssignTheRecordedLoadThroughTheChooser(window, key, name);
  if (HasFatalFailure()) return;
  if (viewed) {
    // As the main window's timer sets it after the change.
    QSignalSpy ticks(core::VelcorForm->Timer, &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&ticks] { return ticks.count() >= 2; }, 5000));
    seen.saveAllOffered = core::VelcorForm->SaveAllSpeedButton->isEnabled();
  } else {
    ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->SaveAllSpeedButton->isEnabled(); }, 5000));
    seen.saveAllOffered = true;
    road::Click(*core::VelcorForm->SaveAllSpeedButton);
  }
  seen.modifiedAfterTheSave = window.Modified;
  navigator::StudyCommandNeighboursService()->FreeExecutionWindow(window);
  navigator.PageControl1->setCurrentIndex(navigator::kPexalSystemPage);
  seen.noteAfterTheSave = note.isVisibleTo(panel) ? note.text() : QString();
  QStringList log;
  ASSERT_TRUE(velcor::testing::SolveForAllLoadsOfAllExecutions(page, log));
  seen.peaks = StoredPeaks();
  seen.storedLoads = Column(QStringLiteral("SELECT DISTINCT LOAD_ID FROM PEXAL_24HR_RESULTS"));
  seen.noteAfterTheSolve = note.isVisibleTo(panel);
}

// The connected trefoil carries "Feeder two" and is solved. Its window, opened
// from the study tree while the page works on the first day (the loads'
// initiation run, without results of its own, so the window opens editable),
// is given "Feeder one" through the chooser and stored by "Save All", which
// marks it modified without writing its run folder. The next solve stores
// only "Feeder one"'s rows, other peaks than the first solve's, and only then
// does the red note go; changed back the same way (the reverse change,
// which stored the other load's rows), the solve stores only "Feeder two"'s
// rows with exactly the first solve's peaks.
TEST_F(HistoricalSimulation, ALoadAssignedToAConnectedExecutionIsTheOneTheNextSolveCalculates) {
  Record(3, {});
  firstCarriesFeederTwo = true;
  QStringList first, byHand;
  LoadChangeSolved toFeederOne, backToFeederTwo;
  velcor::testing::TempFolder hand("lornw-by-hand");
  const QString lastDeck = QString::fromStdString((hand / "deck").string());
  afterTheSolve = [&](navigator::TNavigatorForm& navigator) {
    first = StoredPeaks();
    historical::TPexalSystemPage& page = *navigator.PexalSystemPage;
    QTest::mouseClick(page.PexalWorkingByDayAccessingHistoricalDataRB, Qt::LeftButton);
    page.PexalWorkingByDayAccessingHistoricalDataEdit->setText(Day(0));
    const auto changeTheLoadAndSolve = [&](const QString& key, const QString& name, LoadChangeSolved& seen) {
      AssignInTheTrefoilsWindowSaveAllAndSolve(navigator, key, name, false, seen);
    };
    {
      LastTransientDeckKept kept(core::ProgramFolder(), lastDeck);
      ASSERT_TRUE(kept.Ok());
      changeTheLoadAndSolve(recordedLoad, QStringLiteral("Feeder one"), toFeederOne);
    }
    if (HasFatalFailure()) return;
    byHand = HourlyRowsOfLornwByHand(lastDeck);
    changeTheLoadAndSolve(feederTwo, QStringLiteral("Feeder two"), backToFeederTwo);
  };
  SimulateFromThePage(180000);
  EXPECT_EQ(assignedLoad, feederTwo);
  ASSERT_EQ(first.size(), 6) << first.join(" | ").toStdString();
  for (const LoadChangeSolved* seen : {&toFeederOne, &backToFeederTwo}) {
    EXPECT_FALSE(seen->modifiedAfterTheSave);
    EXPECT_TRUE(seen->noteAfterTheSave.startsWith("( 1 modified execution(s)")) << seen->noteAfterTheSave.toStdString();
    EXPECT_FALSE(seen->noteAfterTheSolve);
  }
  EXPECT_EQ(toFeederOne.storedLoads, QStringList{recordedLoad});
  // lornw by hand on the deck of the solve's last day: the new load's rows,
  // whose peaks are the ones stored for that day.
  ASSERT_EQ(byHand.size(), 3) << byHand.join('\n').toStdString();
  QStringList handPeaks;
  for (const QString& row : byHand) {
    const QStringList fields = row.split(',');
    EXPECT_EQ(fields.value(0), recordedLoad) << row.toStdString();
    handPeaks << Day(2).left(5) + " " + QString::number(fields.value(6).toDouble());
  }
  EXPECT_EQ(toFeederOne.peaks.filter(Day(2).left(5)), handPeaks);
  EXPECT_NE(toFeederOne.peaks.join(" | ").toStdString(), first.join(" | ").toStdString());
  EXPECT_EQ(backToFeederTwo.storedLoads, QStringList{feederTwo});
  EXPECT_EQ(backToFeederTwo.peaks.join(" | ").toStdString(), first.join(" | ").toStdString());
}

// Opened on a day with results, the trefoil's window is in view mode with
// that day's values: a load assigned there is never stored, so "Save All" is
// not offered for it (nor its Save button, nor its close question), nothing is
// marked and the next solve calculates the stored "Feeder two" as before.
TEST_F(HistoricalSimulation, AWindowViewedOnADayOffersNoSaveAllAndStaysUnstored) {
  Record(3, {});
  firstCarriesFeederTwo = true;
  QStringList first;
  LoadChangeSolved viewed;
  afterTheSolve = [&](navigator::TNavigatorForm& navigator) {
    first = StoredPeaks();
    AssignInTheTrefoilsWindowSaveAllAndSolve(navigator, recordedLoad, QStringLiteral("Feeder one"), true, viewed);
  };
  SimulateFromThePage(180000);
  ASSERT_EQ(first.size(), 6) << first.join(" | ").toStdString();
  EXPECT_FALSE(viewed.saveAllOffered);
  EXPECT_TRUE(viewed.modifiedAfterTheSave);
  EXPECT_EQ(viewed.noteAfterTheSave, QString());
  EXPECT_EQ(viewed.storedLoads, QStringList{feederTwo});
  EXPECT_EQ(viewed.peaks.join(" | ").toStdString(), first.join(" | ").toStdString());
}

// Three weeks with a hot spell on days 10 to 13, run by hand:
//   scripts/pg-test-cluster start, then this test with --gtest_also_run_disabled_tests.
TEST_F(HistoricalSimulation, DISABLED_ThreeWeeksWithAHotSpell) {
  Record(21, {9, 10, 11, 12});
  SimulateFromThePage(590000);
  const QString log = logLines.join('\n');
  EXPECT_TRUE(log.contains("Total of day(s) calculated through Historical Load Data: 21")) << log.toStdString();
  EXPECT_EQ(storedDays.size(), 20) << storedDays.join(' ').toStdString();
  const QStringList hottest = Column(QStringLiteral(
      "SELECT TO_CHAR(READ_DATE, 'MM/DD/YYYY') FROM PEXAL_24HR_RESULTS ORDER BY PEAK_TEMP DESC LIMIT 1"));
  EXPECT_TRUE((QStringList{Day(9), Day(10), Day(11), Day(12)}).contains(hottest.value(0))) << hottest.value(0).toStdString();
  const QStringList perDay = Column(QStringLiteral(
      "SELECT TO_CHAR(READ_DATE, 'MM/DD/YYYY') || ' peak ' || PEAK_TEMP || ' T1 ' || T1 || ' T24 ' || T24 FROM "
      "PEXAL_24HR_RESULTS WHERE PHASEID = 'A' ORDER BY READ_DATE"));
  std::cout << "Phase A per day:\n" << perDay.join('\n').toStdString() << '\n';
  std::cout << "Days stored: " << storedDays.join(' ').toStdString() << "\nHottest hour on " << hottest.value(0).toStdString()
            << "\nRanking:\n" << ranking.join('\n').toStdString() << '\n';
}

}  // namespace
}  // namespace velcor
