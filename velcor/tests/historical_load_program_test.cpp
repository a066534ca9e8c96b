// The historical-load system in the running program, on a historical-load
// database of the private cluster: a silent logon with the password from the
// client's password file, the frequency change that deletes every result, the
// simulation's solve dialog from the historical-load page, a day whose engine
// fails on the solve meter, and the main window's two mode buttons switching
// the navigator's pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <sys/stat.h>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/os/ini_file.h"
#include "platform/ui/string_table.h"
#include "platform/sql/oracle_session.h"
#include "testing/server_databases.h"
#include "testing/temp_folder.h"
#include "velcor/dialogs/frequency_form.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/program_folder.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/execution/historical_run_folder.h"
#include "velcor/historical/tests/run_folder_files.h"
#include "velcor/historical/historical_columns.h"
#include "velcor/historical/tovo_pexal_data_module.h"
#include "velcor/historical/ui/pexal_launch_panel.h"
#include "velcor/historical/ui/pexal_system_page.h"
#include "velcor/historical/ui/pexal_system_solve_form.h"
#include <QComboBox>
#include <QTreeWidget>
#include "velcor/historical/ui/cables_exceed_ranking_report_form.h"
#include "velcor/execwindow/historical_period_texts.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/oracle/ui/oracle_logon_dialog.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tests/historical_load_program.h"
#include "velcor/tests/program_session.h"

namespace velcor {
namespace {

using velcor::testing::ClusterValue;
using velcor::testing::SolveForAllLoadsOfAllExecutions;

using dialogs::testing::WhenMessageBoxShows;
using dialogs::testing::WhenModalShows;

// The screen as the person sees it, when VELCOR_SCREENSHOTS names a folder.
void Shot(const QString& name) {
  // With the variable unset this returns before the wait, so an ordinary run loses no time here.
  // The 400 ms wait runs the event loop so that pending painting reaches the screen before the
  // grab. The folder has to exist already: saving a pixmap creates no directory, and its result is
  // not checked.
  const QString folder = qEnvironmentVariable("VELCOR_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QTest::qWait(400);
  QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
}

// The tab widget's count includes hidden tabs, so visibility is asked tab by tab. The texts come
// back in tab order, and the tests compare that order as well as the names.
QStringList VisibleTabs(const QTabWidget& pages) {
  QStringList visible;
  for (int page = 0; page < pages.count(); ++page)
    if (pages.isTabVisible(page)) visible << pages.tabText(page);
  return visible;
}

// A batch file of the program folder in place of the shipped one.
bool WriteBatchFile(const char* name, const QByteArray& script) {
  // The name is appended without a separator, so the program folder's path has to end in one.
  const QString path = core::ProgramFolder() + QLatin1String(name);
  // Removing first makes the script a new file. Opening an existing link for writing would follow
  // it and overwrite the file it points to; removing takes away only the link.
  QFile::remove(path);
  QFile batch(path);
  if (!batch.open(QIODevice::WriteOnly)) return false;
  batch.write("#!/bin/sh\n" + script);
  // Closing flushes the script and releases the write handle. A system that still sees a file open
  // for writing can refuse to execute it.
  batch.close();
  // A newly created file carries no execute permission; 0755 adds it, with write access for the
  // owner alone. A failed chmod makes the helper return false, so the caller's assertion stops the
  // test before an engine is launched.
  return chmod(path.toLocal8Bit().constData(), 0755) == 0;
}

// Execution ST1/1 connected on load L1 with its run folder, as a connection
// leaves them.
bool AddConnectedExecution(tables::TDBBaseTableStudy& study) {
  study.Append();
  // The key is padded to ten characters, "ST1" and seven blanks. A later Locate has to pad it the
  // same way, while the run folder below is named from the bare "ST1".
  study.SetIdStudy(QStringLiteral("ST1").leftJustified(10));
  study.SetExecuNo(1);
  study.SetStudyTitle(QStringLiteral("Plant"));
  study.SetExecuTitle(QStringLiteral("Plant one"));
  study.SetPexalCompatible(QStringLiteral("Y"));
  if (!study.Post()) return false;
  const QString runFolder = execution::HistoricalRunFolder(core::ProgramFolder(), QStringLiteral("ST1"), 1);
  historical::testing::WriteConnectedRunFolder(runFolder, QStringLiteral("ST1"), {QStringLiteral("L1")});
  // QFile::copy does not overwrite, so this returns false if the target is already there or the
  // source was not written. The helper can therefore succeed only once on a given run folder.
  return QFile::copy(runFolder + "d1pcIEC228.txt", runFolder + "d1pcCALCULATED.txt");
}

// ... and a line engine "lornw" that fails.
bool AddConnectedExecutionWithFailingEngine(tables::TDBBaseTableStudy& study) {
  // The && leaves the batch file alone when the execution could not be added. The script leaves
  // its message in LornWrt.err in the working directory and exits with 1, so both the file and the
  // exit status tell of the failure.
  return AddConnectedExecution(study) && WriteBatchFile("lornw.bat", "echo 'ERROR IN DATA' > LornWrt.err\nexit 1\n");
}

// ... and engines that end well, with the results of ST1/1 on L1 for
// 01/03/2000: the transient day, then the intermediate ampacity.
bool AddConnectedExecutionWithDayEngines(tables::TDBBaseTableStudy& study) {
  // Builds a shell command that writes nine filler lines and then the progress line as the tenth.
  // The doubled backslash leaves a literal \n in the script, which the shell's printf turns into a
  // line break.
  QByteArray console = "printf '";
  for (int line = 1; line < 10; ++line) console += "line\\n";
  console += "CALCULATION IN PROGRESS - PLEASE WAIT...\\n' > KestWrt.err\n";
  // Gives ",40,41,...,63", one value for each hour from 0 to 23. The leading comma lets it follow
  // the 70.5 of the report row directly.
  QByteArray hours;
  for (int h = 0; h < 24; ++h) hours += "," + QByteArray::number(40 + h);
  // Both scripts begin with the same console text, which goes to KestWrt.err; lornw copies it to
  // LornWrt.err as well. Each ends on an echo, so its exit status is 0. The report rows name L1,
  // ST1 and execution 1, the keys of the execution added here, and 01/03/2000 is January 3, the
  // day of the readings the test records.
  return AddConnectedExecution(study) &&
         WriteBatchFile("lornw.bat", console + "cp KestWrt.err LornWrt.err\n"
                                               "echo 'L1,01/03/2000,ST1,1,1,A,61.5,410.0,2,0' > TrnsPexalExposureReport.csv\n"
                                               "echo 'L1,01/03/2000,ST1,1,1,A,70.5" + hours + "' > TrnsReport2.csv\n") &&
         WriteBatchFile("kestw.bat", console + "echo 'a,b,c,ST1,1,f,g,h,i,j,k,l,400' > sra_amp.dat\n");
}

// Load L1 "Feeder one" in service with a day result and a last simulation
// date, and L2 without a name, disconnected.
class HistoricalLoadProgram : public velcor::testing::HistoricalLoadProgramTest {
 protected:
  void SetUp() override {
    HistoricalLoadProgramTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, not from this
    // one. Without the check the inserts below would run although the database had not been
    // prepared.
    if (IsSkipped() || HasFatalFailure()) return;
    owner.Execute(QStringLiteral("INSERT INTO HISTLOAD_INFO VALUES ('L1', 'Feeder one', 'S'), ('L2', '', 'D')"), {});
    owner.Execute(QStringLiteral("INSERT INTO PEXAL_RESULTS_PER_DAY (LOAD_ID, READ_DATE) VALUES ('L1', '2000-01-02')"), {});
    owner.Execute(QStringLiteral("INSERT INTO SIMULATION VALUES ('2000-01-02')"), {});
    // The program reads through a session of its own, which does not see uncommitted rows. The
    // tests that add rows commit them before the road starts for the same reason.
    owner.Commit();
  }
};

TEST_F(HistoricalLoadProgram, AFrequencyChangeInHistoricalLoadModeStartsTheSimulationAgain) {
  // The rankings read the year and final results: they go too.
  owner.Execute(QStringLiteral("INSERT INTO PEXAL_RESULTS_PER_YEAR (LOAD_ID) VALUES ('L1')"), {});
  owner.Execute(QStringLiteral("INSERT INTO PEXAL_FINAL_RESULTS VALUES ('L1', 'ST1', 1, 1, 'A', 90, 105, 95, 500, 30, 0)"),
                {});
  owner.Commit();
  // The flags start at the value that fails the checks, so a dialog that does not appear shows up
  // as a failed expectation rather than passing unnoticed.
  bool connected = false;
  bool asked = false;
  QStringList storedAtMessage;
  const int status = velcor::testing::RunRoad([&] {
    core::VelcorForm->ConnectToVelcorPexalSystemRB->setChecked(true);
    connected = historical::TovoPexalDataModule->Logon(true);
    // The handler is armed before the click on the frequency panel, because the modal dialog holds
    // that click until it closes. The message box handler is nested inside it for the same reason:
    // the box comes up while the click on OK is still being handled.
    WhenModalShows<dialogs::TFrequencyForm>(
        [&](dialogs::TFrequencyForm& dialog) {
          asked = true;
          dialog.FrequencyEdit->setText(QStringLiteral("60"));
          // A program ended while the message is up keeps what is stored by then.
          WhenMessageBoxShows({}, platform::ui::IdOk, nullptr, {}, 5000, [&] {
            // The list gets three counts and then the distinct statuses joined into one text. The
            // loads start as S and D, which would read "DS"; a single "I" therefore shows that
            // both were reset by the time the message is up.
            for (const char* table : {"PEXAL_RESULTS_PER_DAY", "PEXAL_FINAL_RESULTS", "SIMULATION"})
              storedAtMessage += Column(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
            storedAtMessage += Column(QStringLiteral("SELECT STRING_AGG(DISTINCT STATUS, '') FROM HISTLOAD_INFO"));
          });
          QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        },
        5000);
    QTest::mouseClick(core::VelcorForm->FreqPanel, Qt::LeftButton);
  });
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(connected);
  EXPECT_TRUE(asked);
  EXPECT_EQ(storedAtMessage, (QStringList{"0", "0", "0", "I"})) << "the results of the old frequency are gone first";
  EXPECT_EQ(Column(QStringLiteral("SELECT DISTINCT STATUS FROM HISTLOAD_INFO")), QStringList{"I"});
  for (const char* table : {"PEXAL_RESULTS_PER_DAY", "PEXAL_RESULTS_PER_YEAR", "PEXAL_FINAL_RESULTS", "SIMULATION"})
    EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), QStringList{"0"}) << table;
  // The login is looked for first: finding it proves that this is the file the logon wrote to.
  // Only then does the absence of the password, and of the word "Password", mean anything.
  const std::string registry = velcor::testing::ReadFileBytes(folders.user / "registry");
  EXPECT_NE(registry.find(ClusterValue("VELCOR_PG_USER_LOGIN").toStdString()), std::string::npos);
  EXPECT_EQ(registry.find(ClusterValue("VELCOR_PG_USER_PASSWORD").toStdString()), std::string::npos) << "no password is stored";
  EXPECT_EQ(registry.find("Password"), std::string::npos);
}

TEST_F(HistoricalLoadProgram, TheSolveDialogOpensFromTheHistoricalLoadPage) {
  bool shown = false;
  bool refused = false;
  const int status = velcor::testing::RunRoad([&] {
    core::VelcorForm->ConnectToVelcorPexalSystemRB->setChecked(true);
    // A fatal assertion in the lambda leaves only the lambda. The flags declared outside keep
    // their starting values, so the expectations after the road still run and fail as well.
    ASSERT_TRUE(historical::TovoPexalDataModule->Logon(true));
    ASSERT_TRUE(navigator::NavigatorForm);
    QTabWidget& pages = *navigator::NavigatorForm->PageControl1;
    ASSERT_TRUE(pages.isTabVisible(navigator::kPexalSystemPage));
    pages.setCurrentIndex(navigator::kPexalSystemPage);
    auto* panel = pages.widget(navigator::kPexalSystemPage)->findChild<historical::TPexalLaunchPanel*>();
    ASSERT_TRUE(panel);
    panel->PexalLaunchSolveForAllLoadsRB->setChecked(true);
    // The handlers are nested in the order the windows appear. Solve with the modified executions
    // chosen and nothing selected brings up the message, and its handler presses the dialog's
    // Cancel. Without that, the modal dialog would stay open and the click on the page's Solve
    // button would not return.
    WhenModalShows<historical::TPexalSystemSolveForm>(
        [&](historical::TPexalSystemSolveForm& dialog) {
          shown = dialog.windowTitle() == QStringLiteral("Solve");
          QTest::mouseClick(dialog.ModifiedExecutionsRB, Qt::LeftButton);
          WhenMessageBoxShows(QStringLiteral("No item selected! Please select an item..."), platform::ui::IdOk, nullptr,
                              [&] {
                                refused = true;
                                QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
                              });
          QTest::mouseClick(dialog.SolveButton, Qt::LeftButton);
        },
        5000);
    QTest::mouseClick(panel->PexalSystemSolveButton, Qt::LeftButton);
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(refused);
}

// The transient engine of the day ends with an error: the solve meter's run
// is judged failed, nothing of the day is stored, and the navigator's summary
// counts the error and shows the log.
TEST_F(HistoricalLoadProgram, ADayWhoseEngineFailsOnTheSolveMeterIsLoggedAndNotStored) {
  // Records 24 readings for 2000-01-03, from 100 at 00:00 to 123 at 23:00. It is the day after the
  // date SetUp put in SIMULATION.
  owner.Execute(QStringLiteral("INSERT INTO HISTLOAD_DATA SELECT 'L1', TIMESTAMP '2000-01-03' + h * INTERVAL '1 hour', "
                               "100 + h FROM generate_series(0, 23) AS h"),
                {});
  owner.Commit();
  QStringList logLines;
  QString timeline = QStringLiteral("<none>");
  QStringList boxTexts;
  const int status = velcor::testing::RunRoad([&] {
    // The session's own boxes, once the start's are answered.
    velcor::dialogs::testing::MessageBoxesAnswered boxes({{QStringLiteral("Do you want to launch"), platform::ui::IdYes}});
    core::VelcorForm->ConnectToVelcorPexalSystemRB->setChecked(true);
    ASSERT_TRUE(historical::TovoPexalDataModule->Logon(true));
    // A connected execution and its run folder, as a connection leaves them.
    tables::TDBBaseTableStudy& study = *core::VelcorData->CurrentEngine->Study;
    ASSERT_TRUE(AddConnectedExecutionWithFailingEngine(study));

    navigator::NavigatorForm->PageControl1->setCurrentIndex(navigator::kPexalSystemPage);
    ASSERT_TRUE(SolveForAllLoadsOfAllExecutions(*navigator::NavigatorForm->PexalSystemPage, logLines));
    if (study.Locate(QStringLiteral("ST1").leftJustified(10), 1)) timeline = study.GetPexalTimelineDate().trimmed();
    // The recorder lives only as long as the lambda, so its texts are copied out here. Comparing
    // the whole list later also shows that no other box came up.
    boxTexts = boxes.Texts();
  });
  EXPECT_EQ(status, 0);
  // The batch file ran (nothing said it could not start) and its error is the day's.
  EXPECT_EQ(boxTexts, (QStringList{QStringLiteral("Do you want to launch the simulation?"),
                                   platform::ui::StringTable::Format(1372, 1)}))
      << boxTexts.join(" | ").toStdString();
  const QString log = logLines.join('\n');
  EXPECT_TRUE(log.contains("Calculation of day 01/03/2000 from Historical Load Data not processed. Error detected..."))
      << log.toStdString();
  EXPECT_TRUE(log.contains("The calculation engine ended with an error.")) << log.toStdString();
  EXPECT_TRUE(log.contains("Total of day(s) calculated through Historical Load Data: 0")) << log.toStdString();
  EXPECT_TRUE(timeline.isEmpty() || timeline == "-") << timeline.toStdString();
  // SetUp left one row in SIMULATION, so a count of 0 means more than that the failed day was not
  // added: the earlier date has gone by the end of the run too.
  EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM PEXAL_24HR_RESULTS")), QStringList{"0"});
  EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM SIMULATION")), QStringList{"0"});
}

// A run over a load in its initiation run: the log ends with the last day of
// data the page's period check found, the year results show their progress
// on the navigator's panel, and the load list shows the load in service.
TEST_F(HistoricalLoadProgram, ARunLogsTheLastDayOfDataAndThePageShowsTheLoadInService) {
  owner.Execute(QStringLiteral("INSERT INTO HISTLOAD_DATA SELECT 'L1', TIMESTAMP '2000-01-03' + h * INTERVAL '1 hour', "
                               "100 + h FROM generate_series(0, 23) AS h"),
                {});
  owner.Execute(QStringLiteral("UPDATE HISTLOAD_INFO SET STATUS = 'I' WHERE LOAD_ID = 'L1'"), {});
  owner.Commit();
  QStringList logLines, boxTexts;
  QString before, after, progressText;
  bool panelHiddenAfter = false, noteShownAfter = false;
  const int status = velcor::testing::RunRoad([&] {
    velcor::dialogs::testing::MessageBoxesAnswered boxes({{QStringLiteral("Do you want to launch"), platform::ui::IdYes}});
    core::VelcorForm->ConnectToVelcorPexalSystemRB->setChecked(true);
    ASSERT_TRUE(historical::TovoPexalDataModule->Logon(true));
    ASSERT_TRUE(AddConnectedExecutionWithDayEngines(*core::VelcorData->CurrentEngine->Study));
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    historical::TPexalSystemPage& page = *navigator.PexalSystemPage;
    navigator.PageControl1->setCurrentIndex(navigator::kPexalSystemPage);
    // The page as the logon leaves it, its date labels as designed.
    page.PexalInputDataGroupBox->show();
    page.FillHistoricalLoadList();
    // The entry is found by its "(L1)" prefix because the end of the text changes with the status.
    // If it is not listed, findText gives -1 and the text read is empty, so the comparison with
    // the expected label fails.
    page.PexalHistoricalLoadCB->setCurrentIndex(page.PexalHistoricalLoadCB->findText("(L1)", Qt::MatchStartsWith));
    before = page.PexalHistoricalLoadCB->currentText();
    ASSERT_TRUE(SolveForAllLoadsOfAllExecutions(page, logLines));
    // The labels the test left stale were filled again with the list.
    after = page.PexalHistoricalLoadCB->itemText(page.PexalHistoricalLoadCB->findText("(L1)", Qt::MatchStartsWith));
    progressText = navigator.ProgressLabel->text();
    // isHidden() reports whether the widget itself was hidden and does not depend on its parents.
    // The state can thus be checked even if the page around it is not showing.
    panelHiddenAfter = navigator.ProgressBarPanel->isHidden();
    noteShownAfter = !navigator.ProgressLabel3->isHidden() && !navigator.ProgressMemo->isHidden();
    boxTexts = boxes.Texts();
    page.PexalHistoricalLoadCB->setCurrentIndex(page.PexalHistoricalLoadCB->findText("(L1)", Qt::MatchStartsWith));
    page.PexalHistoricalLoadCBChange();
    Shot(QStringLiteral("pexal-after-run"));
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(boxTexts, (QStringList{QStringLiteral("Do you want to launch the simulation?"),
                                   platform::ui::StringTable::Text(1373)}))
      << boxTexts.join(" | ").toStdString();
  const QString log = logLines.join('\n');
  EXPECT_TRUE(log.contains("Load \"Feeder one\" start to be \"In service\" on 01/03/2000")) << log.toStdString();
  // The log lines were joined with line breaks, so the breaks at both ends and in the middle
  // require two complete, adjacent lines, with other lines before and after them.
  EXPECT_TRUE(log.contains("\nCalculation starting date: 01/03/2000\nCalculation ending date: 01/03/2000\n"))
      << log.toStdString();
  EXPECT_TRUE(log.contains("Total of day(s) calculated through Historical Load Data: 1")) << log.toStdString();
  EXPECT_EQ(before, QStringLiteral("(L1) Feeder one  [INITIATION RUN]"));
  EXPECT_EQ(after, QStringLiteral("(L1) Feeder one  [IN SERVICE]"));
  EXPECT_EQ(progressText, QStringLiteral("Generate and import PEXAL results per loads per cables on year basis..."));
  EXPECT_TRUE(panelHiddenAfter);
  EXPECT_TRUE(noteShownAfter);
  EXPECT_EQ(Column(QStringLiteral("SELECT STATUS FROM HISTLOAD_INFO WHERE LOAD_ID = 'L1'")), QStringList{"S"});
}

// --- The unattended run of "/pexal /minimized": the main window's start
// logs on silently and runs the simulation without a question.
TEST_F(HistoricalLoadProgram, TheUnattendedStartLogsOnSilentlyRunsEveryLoadAndKeepsItsReport) {
  owner.Execute(QStringLiteral("INSERT INTO HISTLOAD_DATA SELECT 'L1', TIMESTAMP '2000-01-03' + h * INTERVAL '1 hour', "
                               "100 + h FROM generate_series(0, 23) AS h"),
                {});
  // There is no WHERE here, so L1 and L2 both go to the initiation run. With no load in service,
  // the page is expected to choose the solve for all loads.
  owner.Execute(QStringLiteral("UPDATE HISTLOAD_INFO SET STATUS = 'I'"), {});
  owner.Commit();
  QStringList boxTexts;
  bool connected = false, allLoads = false, stillUnattended = true;
  QString programFolder;
  const int status = velcor::testing::RunRoad([&] {
    // No answers are given, so the recorder serves only to collect whatever box appears. An empty
    // list at the end is the proof that the run asked nothing.
    velcor::dialogs::testing::MessageBoxesAnswered boxes;
    // A connected execution whose engine fails: the run still reaches its days.
    ASSERT_TRUE(AddConnectedExecutionWithFailingEngine(*core::VelcorData->CurrentEngine->Study));
    // What the command line "/pexal" sets before the main window shows.
    core::VelcorForm->StartedInPexalMode = true;
    core::VelcorForm->ConnectToVelcorPexalSystemRB->setChecked(true);
    // The next lines read the outcome without waiting, so the logon and the whole run have to be
    // finished when this call returns.
    core::VelcorForm->FormShow();
    historical::TPexalSystemPage& page = *navigator::NavigatorForm->PexalSystemPage;
    connected = page.PexalOracleConnectedCheckBox->isChecked();
    auto* panel = page.findChild<historical::TPexalLaunchPanel*>();
    allLoads = panel && panel->PexalLaunchSolveForAllLoadsRB->isChecked();
    stillUnattended = core::VelcorForm->StartedInPexalMode;
    programFolder = core::ProgramFolder();
    boxTexts = boxes.Texts();
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(connected);
  EXPECT_TRUE(allLoads) << "no load is in service";
  EXPECT_FALSE(stillUnattended) << "a later solve asks again";
  EXPECT_TRUE(boxTexts.isEmpty()) << boxTexts.join(" | ").toStdString();
  const QStringList reports = QDir(programFolder)
                                  .entryList({QStringLiteral("PexalCalcReport_*.log")}, QDir::Files);
  // Fatal, because the next check takes the first entry, which an empty list does not have.
  // Exactly one report also shows that the start did not run the simulation twice.
  ASSERT_EQ(reports.size(), 1) << reports.join(' ').toStdString();
  // Day and month may have one digit or two, while the time has two in each part:
  // "PexalCalcReport_1-3-2000 14-05-09.log" matches. Text between the time and the extension is
  // allowed.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^PexalCalcReport_\\d{1,2}-\\d{1,2}-\\d{4} \\d\\d-\\d\\d-\\d\\d.*\\.log$"))
                  .match(reports.first())
                  .hasMatch())
      << reports.first().toStdString();
}

// A historical-load database made before the schema version was kept (as
// by the previous release's server-setup) is refused at the page's logon,
// before it is read, naming what to run; the logon is offered again.
TEST_F(HistoricalLoadProgram, ADatabaseOfAnEarlierSchemaIsRefusedAtTheLogonNamingServerSetup) {
  // With the table gone there is no stored version to read, and the refusal expected below reports
  // it as version 0.
  owner.Execute(
      QStringLiteral("DROP TABLE IF EXISTS %1").arg(QString::fromLatin1(historical::kHistoricalVersionTable)), {});
  owner.Commit();
  dialogs::testing::SeenMessageBox refusal;
  // Starts as true so that a road that stops early fails the final check rather than looking like
  // a refused logon.
  bool offeredAgain = false, connected = true;
  const int status = velcor::testing::RunRoad([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    QTest::mouseClick(core::VelcorForm->ConnectToVelcorPexalSystemRB, Qt::LeftButton);
    // Each handler is armed only inside the one before it. The first and the third wait for the
    // same dialog class, so arming them together could let the "offered again" handler take the
    // first logon and cancel it.
    dialogs::testing::WhenModalShows<oracle::TOracleLogonDialog>(
        [&](oracle::TOracleLogonDialog& logon) {
          dialogs::testing::WhenMessageBoxShows({}, platform::ui::IdOk, &refusal, [&] {
            dialogs::testing::WhenModalShows<oracle::TOracleLogonDialog>([&](oracle::TOracleLogonDialog& again) {
              offeredAgain = true;
              QTest::mouseClick(again.CancelButton, Qt::LeftButton);
            });
          });
          QTest::keyClicks(logon.PasswordEdit, velcor::testing::ClusterValue("VELCOR_PG_USER_PASSWORD"));
          QTest::mouseClick(logon.OkButton, Qt::LeftButton);
        },
        10000);
    QTest::mouseClick(navigator.PexalSystemPage->PexalLoginForHistoricalLoadDataButton, Qt::LeftButton);
    // Both signs of a connection are asked, the page's check box and the session itself. A session
    // left open behind an unticked box would fail the test too.
    connected = navigator.PexalSystemPage->PexalOracleConnectedCheckBox->isChecked() ||
                historical::TovoPexalDataModule->MainSession.Connected();
  });
  EXPECT_EQ(status, 0);
  // The text holds %1 twice, and a single arg() call fills both places with the database name. The
  // next call then fills %2 with the version the program needs.
  EXPECT_EQ(refusal.text, QStringLiteral("The database %1 holds an older historical-load schema (version 0, this program "
                                         "needs %2): run scripts/server-setup historical %1 to bring it up to date.")
                              .arg(databases->Main())
                              .arg(historical::kHistoricalSchemaVersion));
  EXPECT_TRUE(offeredAgain);
  EXPECT_FALSE(connected);
}

TEST_F(HistoricalLoadProgram, TheModeButtonsSwitchTheNavigatorsPages) {
  owner.Execute(QStringLiteral("INSERT INTO HISTLOAD_DATA VALUES ('L1', '2000-02-01 00:00', 100)"), {});
  owner.Commit();
  // Two of these share their name with a namespace, as does the navigator reference below. The
  // qualified names in the lambda still work, because C++ considers only namespaces, types and
  // templates when it looks up a name before "::".
  QStringList beforeLogon, historical, velcor;
  const int status = velcor::testing::RunRoad([&] {
    core::TVelcorForm& main = *core::VelcorForm;
    ASSERT_TRUE(navigator::NavigatorForm);
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    QTest::mouseClick(main.ConnectToVelcorPexalSystemRB, Qt::LeftButton);
    beforeLogon = VisibleTabs(*navigator.PageControl1);
    Shot(QStringLiteral("pexal-before-logon"));
    // What the historical-load logon leaves on the page.
    ASSERT_TRUE(historical::TovoPexalDataModule->Logon(true));
    historical::TPexalSystemPage& page = *navigator.PexalSystemPage;
    page.FillHistoricalLoadList();
    page.PexalHistoricalLoadCBChange();
    page.PexalInputDataGroupBox->show();
    // A click on a radio button that is already chosen toggles nothing. Going to the other mode
    // and back makes a real switch, now with the logon done, so the tabs can be compared with
    // those seen before it.
    QTest::mouseClick(main.ConnectToVelcorRB, Qt::LeftButton);
    QTest::mouseClick(main.ConnectToVelcorPexalSystemRB, Qt::LeftButton);
    historical = VisibleTabs(*navigator.PageControl1);
    EXPECT_EQ(navigator.PageControl1->currentIndex(), navigator::kPexalSystemPage);
    Shot(QStringLiteral("pexal-mode"));
    page.PexalHistoricalLoadCB->setCurrentIndex(page.PexalHistoricalLoadCB->findText(QStringLiteral("(L1)"), Qt::MatchStartsWith));
    page.PexalHistoricalLoadCBChange();
    // The single recorded reading has to give one top-level item. The check is fatal because the
    // next line takes a child of that item and would go through a null pointer if the tree were
    // empty.
    ASSERT_EQ(page.PexalHistoricalLoadDataTreeView->topLevelItemCount(), 1);
    page.PexalHistoricalLoadDataTreeView->setCurrentItem(page.PexalHistoricalLoadDataTreeView->topLevelItem(0)->child(1));
    page.PexalHistoricalLoadDataTreeViewDblClick();
    Shot(QStringLiteral("pexal-load"));
    QTest::mouseClick(main.ConnectToVelcorRB, Qt::LeftButton);
    velcor = VisibleTabs(*navigator.PageControl1);
    Shot(QStringLiteral("velcor-mode"));
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(beforeLogon, QStringList{"Pexal System"});
  EXPECT_EQ(historical,
            (QStringList{"Pexal System", "Study", "Cable", "Ductbank", "Historical Load", "Shape", "Utilities"}));
  // Both modes show seven tabs, so a count would not tell them apart. The historical-load mode has
  // "Pexal System" and "Historical Load" where this one has "Heat source" and "Load".
  EXPECT_EQ(velcor, (QStringList{"Study", "Cable", "Ductbank", "Heat source", "Load", "Shape", "Utilities"}));
}

TEST_F(HistoricalLoadProgram, TheRankingReportRanksFromTheProgramsHistoricalLoadTables) {
  owner.Execute(QStringLiteral("INSERT INTO PEXAL_FINAL_RESULTS VALUES ('L1', 'ST1', 1, 1, 'A', 90, 105, 95, 500, 30, 0)"),
                {});
  // These values come back in the report's day line: 95 as "Max. Temp. = 95.0", 500 as "500.0
  // amps" and 30 as the hours. The 90 degrees of the line above it come from the final results
  // row.
  owner.Execute(QStringLiteral("INSERT INTO PEXAL_RESULTS_PER_DAY VALUES ('L1', '2000-01-03', 'ST1', 1, 1, 'A', 95, 500, "
                               "30, 0)"),
                {});
  owner.Commit();
  QStringList tree;
  int tag = -1;
  QString dayText;
  const int status = velcor::testing::RunRoad([&] {
    core::VelcorForm->ConnectToVelcorPexalSystemRB->setChecked(true);
    ASSERT_TRUE(historical::TovoPexalDataModule->Logon(true));
    historical::TCablesExceedRankingReportForm* report = historical::CablesExceedRankingReportForm;
    ASSERT_TRUE(report);
    // The page's button, normal temperatures chosen.
    navigator::NavigatorForm->PexalSystemPage->PexalSystemShowRankingReport->click();
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(report->IsNormalMode());
    report->TemperatureTypeCB->setCurrentText(QStringLiteral("normal"));
    report->TemperatureConditionCB->setCurrentText(QStringLiteral("more"));
    // Typed key by key so that the edit's own filtering meets the characters. "2.-0" leaves 20,
    // and the stored 30 hours are more than that, so the cable is ranked.
    QTest::keyClicks(report->TotalHrsExceedingEdit, QStringLiteral("2.-0"));
    QTest::mouseClick(report->ApplyButton, Qt::LeftButton);
    // The iterator visits a parent before its children, so the cable's line comes first and its
    // day follows, in the order the expected list has.
    for (QTreeWidgetItemIterator it(report->RankingReportTreeView); *it; ++it) tree << (*it)->text(0);
    tag = execwindow::HistoricalLoadControlsService()->RankingReportTag();
    navigator::NavigatorForm->PexalSystemPage->ChooseDay(QStringLiteral("01/03/2000"));
    dayText = execwindow::HistoricalLoadControlsService()->DayText();
    report->close();
  });
  EXPECT_EQ(status, 0);
  // The hours edit kept the digits only; the xBase study folder has no cable rows.
  EXPECT_EQ(tree, QStringList({"Load(L1) on feeder  for Cable Id \"<cable not found>\" on phase \"A\" of circuit 0 "
                               "exceeded 90 degrees during 30 hrs",
                               "Exceed 30 hrs on 01/03/2000 (Max. Temp. = 95.0, Max. Amps. = 500.0 amps)"}));
  EXPECT_EQ(tag, 0);
  EXPECT_EQ(dayText, QStringLiteral("01/03/2000")) << "the report reads the page's day";
}

TEST_F(HistoricalLoadProgram, ViewOpensTheRankedDaysExecutionOnlyToBeViewed) {
  owner.Execute(QStringLiteral("INSERT INTO PEXAL_FINAL_RESULTS VALUES ('L1', 'ST1', 1, 1, 'A', 90, 105, 95, 500, 30, 0)"),
                {});
  owner.Execute(QStringLiteral("INSERT INTO PEXAL_RESULTS_PER_DAY VALUES ('L1', '2000-01-03', 'ST1', 1, 1, 'A', 95, 500, "
                               "30, 0)"),
                {});
  // The same load, day, execution, circuit and phase as the two rows above. Its 480 is the value
  // looked for among those handed to the window, as "480.0".
  owner.Execute(QStringLiteral("INSERT INTO PEXAL_INITIALRUN_DATA VALUES ('L1', '2000-01-03', 'ST1', 1, 1, 'A', 480, 1.1)"),
                {});
  owner.Commit();
  QString caption;
  QStringList handed;
  bool hidden = false;
  bool shownAgain = false;
  // Starts at a value the report is not expected to hold, so the 0 checked at the end must have
  // been read from the report after the execution window closed.
  int tagAfterClose = -9;
  const int status = velcor::testing::RunRoad([&] {
    core::VelcorForm->ConnectToVelcorPexalSystemRB->setChecked(true);
    ASSERT_TRUE(historical::TovoPexalDataModule->Logon(true));
    tables::TDBBaseTableStudy& study = *core::VelcorData->CurrentEngine->Study;
    study.Append();
    study.SetIdStudy(QStringLiteral("ST1"));
    study.SetExecuNo(1);
    study.SetStudyTitle(QStringLiteral("Plant"));
    study.SetExecuTitle(QStringLiteral("Plant one"));
    study.SetPexalCompatible(QStringLiteral("Y"));
    ASSERT_TRUE(study.Post());
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    navigator.PageControl1->setCurrentIndex(navigator::kStudyPage);
    // The record was posted behind the tree's back. Clearing the flag makes the refresh build the
    // study tree again, and the next assertion confirms that the new execution has its node before
    // View needs it.
    navigator.TreeBuilt[navigator::kStudyTree] = false;
    navigator.GeneralRefreshTreeView();
    ASSERT_TRUE(navigator.FindExecutionNode(QStringLiteral("ST1"), 1));

    historical::TCablesExceedRankingReportForm& report = *historical::CablesExceedRankingReportForm;
    report.ShowInMode(true);
    report.TemperatureTypeCB->setCurrentText(QStringLiteral("normal"));
    report.TemperatureConditionCB->setCurrentText(QStringLiteral("more"));
    report.TotalHrsExceedingEdit->setText(QStringLiteral("20"));
    QTest::mouseClick(report.ApplyButton, Qt::LeftButton);
    ASSERT_EQ(report.RankingReportTreeView->topLevelItemCount(), 1);
    // The top-level item is the ranked cable and its first child is the day. View is pressed with
    // the day selected, since the day's values are what the execution window is to receive.
    report.RankingReportTreeView->setCurrentItem(report.RankingReportTreeView->topLevelItem(0)->child(0));
    QTest::mouseClick(report.ViewButton, Qt::LeftButton);
    hidden = !report.isVisible();
    QApplication::processEvents();
    const QList<execwindow::TExecutionForm*> windows = execwindow::OpenExecutionForms();
    ASSERT_EQ(windows.size(), 1);
    caption = windows.first()->windowTitle();
    // The values are copied while the window is open; closing it below may destroy the form.
    handed = windows.first()->RankingValues;
    windows.first()->parentWidget()->close();
    // Lets the events queued by the close run before the report is looked at, so that its return
    // to the screen can be seen.
    QApplication::processEvents();
    shownAgain = report.isVisible();
    tagAfterClose = report.Tag;
    report.close();
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(caption.endsWith(QStringLiteral(" (view mode)"))) << caption.toStdString();
  // Fatal, because at() requires a valid index and the lines below read positions 14 and 19.
  ASSERT_EQ(handed.size(), 22);
  EXPECT_EQ(handed.at(14), QStringLiteral("01/03/2000"));
  EXPECT_EQ(handed.at(19), QStringLiteral("480.0"));
  EXPECT_TRUE(shownAgain);
  EXPECT_EQ(tagAfterClose, 0);
}

}  // namespace
}  // namespace velcor
