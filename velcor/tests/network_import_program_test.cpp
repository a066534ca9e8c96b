// The server jobs of the network edition carried out by netsolver, in the
// running program on the private cluster: the example network imported into
// an empty database and one of its sections solved; an import whose files
// hold problems; the defaults' Apply with a maintenance the solver refused;
// the export into a second database.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "testing/program_run.h"
#include "testing/server_databases.h"
#include "testing/temp_folder.h"
#include "tools/netsolver/tests/solver_process.h"
#include "velcor/core/record_layout.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/network/import_jobs.h"
#include "velcor/network/network_defaults_apply.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_solve.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/network/ui/export_oracle_form.h"
#include "velcor/network/ui/network_defaults_page.h"
#include "velcor/network/ui/network_import_page.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/solve_sections_form.h"
#include "velcor/tests/network_solver_program.h"
#include "velcor/tests/program_session.h"

namespace velcor {
namespace {

using dialogs::testing::MessageBoxesAnswered;
using dialogs::testing::WhenModalShows;
using velcor::testing::ImportTagged;
using velcor::testing::Lines;
using velcor::testing::LibraryCableRow;
using velcor::testing::ShowImportPage;
using velcor::testing::ShowNetworkLoaded;

// Drives the running program and a real solver process together, and checks both what the windows
// show and what the database holds. The tests share one shape: rows are written as the owner, a
// SolverProcess is started and must be serving, and Run then executes a lambda inside the program
// that works the pages as a user would. The lambda copies what it sees into locals declared
// outside it, because the windows belong to the run. Comparisons after Run use those locals and
// fresh queries through Owner. Answers to modal dialogs must be registered before the click or
// trigger that opens them.
class NetworkImportProgram : public velcor::testing::NetworkSolverProgram {};

TEST_F(NetworkImportProgram, TheExampleNetworkImportedIntoAnEmptyDatabaseHasSectionsThatOpenAndSolve) {
  RunAsOwner({LibraryCableRow()});
  RegisterNetworks();
  network::SolverProcess solver("", {}, ImportRoot());
  // The solver has to be up before the program posts its first job, as nothing else here carries
  // jobs out. Its output is printed on failure because the reason lies in the other process.
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  // These outlive the lambda passed to Run. An ASSERT inside that lambda returns from the lambda
  // only, so the checks after Run can still execute; the empty starting values then make them fail
  // visibly.
  QStringList tree, messages, sectionLines, solveTexts;
  QString solvedLine;
  int windowCables = 0;
  QList<int> ducts;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkImportPage* page = ShowImportPage(navigator);
    ASSERT_TRUE(page);
    // The iterator visits a parent before its children, so the list shows the nesting order as
    // well as the names: the borough first, then its network.
    for (QTreeWidgetItemIterator it(page->ImportTreeView); *it; ++it) tree << (*it)->text(0);
    messages = ImportTagged(*page, QStringLiteral("Example"), true, true);

    network::TNetworkPage* network = ShowNetworkLoaded(navigator, QStringLiteral("Example"));
    ASSERT_TRUE(network);
    sectionLines = Lines(*network->NetworkListBox);
    // The design and temperature runs of the first section, solved by netsolver.
    QListWidget& list = *network->NetworkListBox;
    // The dialog is told to solve what is selected in the window, so any selection left over would
    // add sections to the solve. Only the lines matching MH1 to MH2 are selected again.
    list.clearSelection();
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("MH1 to MH2"))) list.item(line)->setSelected(true);
    // Registered before the button is clicked: a modal dialog keeps the click from returning until
    // it closes, so code placed after the click would come too late to fill it in.
    WhenModalShows<network::TSolveSectionsForm>([](network::TSolveSectionsForm& dialog) {
      dialog.SolveSectionsRG.SetItemIndex(network::kSelectedInWindow);
      dialog.SStateCurrentCheckBox->setChecked(true);
      dialog.SStateTempCheckBox->setChecked(true);
      // With the transient analysis off, only the two steady-state runs checked above are asked
      // for; the queries at the end read one result table for each of them.
      dialog.NetworkTransientAnalysisCheckBox->setChecked(false);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    {
      // The solve's boxes: one answerer only, so no watch is left waiting for a box another took.
      MessageBoxesAnswered others;
      QTest::mouseClick(network->SolveAllButton, Qt::LeftButton);
      // The texts must be taken inside the block, since the answerer is destroyed at its closing
      // brace. A second answerer is made later for the boxes shown on opening the section.
      solveTexts << others.Texts();
    }
    // The list is searched afresh because a section's line carries its status, which the solve
    // changes. The matching row also becomes the current one, which the double click below passes
    // on.
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("MH1 to MH2"))) {
        solvedLine = list.item(line)->text();
        list.setCurrentRow(line);
      }
    // The section opens in its design view, its two cables in the duct bank.
    network->State().AnalysisReportViewOption = 1;
    MessageBoxesAnswered opening;
    // Emitting the signal runs the page's connected handler directly, without working out where
    // the item lies on the screen.
    emit list.itemDoubleClicked(list.currentItem());
    solveTexts << opening.Texts();
    const QList<execwindow::TExecutionForm*> windows = core::VelcorForm->findChildren<execwindow::TExecutionForm*>();
    // Exactly one window must have opened. This also protects the calls to first() below, which
    // need a list that is not empty.
    ASSERT_EQ(windows.size(), 1);
    // A window reads its section at its first paint.
    EXPECT_TRUE(QTest::qWaitFor([&windows] { return windows.first()->CableCount() > 0; }, 10000));
    const QVariantList table = execution::CableTableOf(windows.first()->GeneralData);
    // The cable table is one flat list. CableOffsets gives the index where each cable begins, and
    // adding the field's own index reaches its duct number. QList::value gives an empty value past
    // the end, so a short table would show up as duct 0 instead of stopping the program.
    for (const int o : execution::CableOffsets(table)) ducts << table.value(o + cable::DuctNo).toInt();
    windowCables = windows.first()->CableCount();
    // The window is freed through the navigator's own service while the program still runs. The
    // ducts and the cable count were copied out just before, as the window cannot be read
    // afterwards.
    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*windows.first());
  }));
  EXPECT_EQ(tree, (QStringList{"Example borough", "Example"}));
  // Comparing the whole list asks for one box with this text and nothing else: an additional
  // message would fail the test too.
  EXPECT_EQ(messages, QStringList{platform::ui::StringTable::Text(1371)}) << solver.Output();
  EXPECT_EQ(sectionLines.size(), 3) << sectionLines.join('\n').toStdString();
  EXPECT_TRUE(solvedLine.contains(QLatin1String("SOLVED")))
      << solvedLine.toStdString() << "\n" << sectionLines.join('\n').toStdString() << "\n"
      << solveTexts.join('\n').toStdString() << "\n" << solver.Output();
  EXPECT_EQ(windowCables, 2);
  // The comparison covers order as well as content: the first cable of the table lies in duct 2
  // and the second in duct 3.
  EXPECT_EQ(ducts, (QList<int>{2, 3})) << "the primary cables below the upper ducts";
  // Solved by the engine: the design run at the library's 90 degrees, the
  // base case's cables of 220 A and 180 A above the soil's 20 degrees.
  EXPECT_GT(Owner("SELECT MIN(AMPACITY) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE IDSTUDY = 'E01' AND EXECUNO = 1 AND PCTTEMP = "
                  "100").toDouble(),
            220.0);
  const double hottest = Owner("SELECT MAX(CONDTEMP) FROM SS_RPT_AMPTEMP_FOR_TEMP WHERE IDSTUDY = 'E01' AND EXECUNO = 1 "
                               "AND CONTINGID = '[BASE-CASE]'")
                             .toDouble();
  // With the soil at 20 degrees, a result of 30 or less would mean that the cable currents added
  // at most 10 degrees.
  EXPECT_GT(hottest, 30.0);
  // This follows from the ampacity check. The cables reach 90 degrees only at more than 220 A, and
  // the loads are 220 A and 180 A, so both must stay cooler than that.
  EXPECT_LT(hottest, 90.0);
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM COMMAND_IMPORT"), "0") << "each job's row removed";
}

// The import's passes through the program, then the same import from files
// with problems: the network stays as it was, and the log lists every problem.
TEST_F(NetworkImportProgram, AnImportWhoseFilesHoldProblemsLeavesTheNetworkWholeAndListsEachOne) {
  RunAsOwner({LibraryCableRow()});
  RegisterNetworks();
  network::SolverProcess solver("", {}, ImportRoot());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList first, second, sectionLines;
  QString errorLog, resultsStamp;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkImportPage* page = ShowImportPage(navigator);
    ASSERT_TRUE(page);
    // The first import reads the good files and makes the state that the second import must leave
    // untouched.
    first = ImportTagged(*page, QStringLiteral("Example"), true, false);
    root.Write("E01/SECTION.csv", "SECTIONID,FROMID,TOID\n5101,MH1,MH2\n5102,MH2,MH3\n5102,MH2,MH9\n");
    root.Write("E01/SECTION_INT.csv", "SECTIONID,IDSTUDY,EXECUNO\n5101,E01,1\n5102,E01,two\n5103,E01,3\n");
    WhenModalShows<network::TErrorLogForm>(
        [&](network::TErrorLogForm& log) {
          // A network is chosen in the list before the memo is read, so that the log text taken is
          // that of the first entry.
          log.ImportNetworkListBox->setCurrentRow(0);
          errorLog = log.ImportErrorLogMemo->toPlainText();
          log.close();
        },
        90000);
    // The stamp is taken between the two imports. Read any later, it could not show whether the
    // refused import had changed it.
    resultsStamp = Owner("SELECT LASTIMPORT_RESULTS FROM NETWORKCASE WHERE NETWORKID = 'E01'");
    // The load-flow pass is not posted after the refused input pass: its errors would only follow from those.
    second = ImportTagged(*page, QStringLiteral("Example"), true, false);
    network::TNetworkPage* network = ShowNetworkLoaded(navigator, QStringLiteral("Example"));
    ASSERT_TRUE(network);
    sectionLines = Lines(*network->NetworkListBox);
  }));
  EXPECT_EQ(first, QStringList{platform::ui::StringTable::Text(1371)}) << solver.Output();
  // The next checks call first(), which needs at least one entry. Exactly one is required, so the
  // refusal is told in a single message.
  ASSERT_EQ(second.size(), 1);
  // The pattern asks for some count of errors at the start of the message without fixing the
  // number; the individual problems are looked for in the log instead.
  EXPECT_TRUE(second.first().contains(QRegularExpression("^\\d+ error\\(s\\) detected during import")))
      << second.first().toStdString();
  EXPECT_FALSE(second.first().contains("successful!"));
  // Each expected entry gives the file, line, column and reason. The lines are searched for
  // separately, so their order in the log and any text around them do not matter.
  for (const char* line : {"SECTION.csv, line 4, column SECTIONID: SECTIONID 5102 is given twice (first at line 3)",
                           "SECTION_INT.csv, line 3, column EXECUNO: \"two\" is not a whole number"})
    EXPECT_TRUE(errorLog.contains(QLatin1String(line))) << line << "\n" << errorLog.toStdString();
  // PRIMARYLF is the load-flow table. Its name would appear here if the second pass had run
  // against the refused input and reported errors of its own.
  EXPECT_FALSE(errorLog.contains("PRIMARYLF")) << errorLog.toStdString();
  EXPECT_EQ(Owner("SELECT LASTIMPORT_RESULTS FROM NETWORKCASE WHERE NETWORKID = 'E01'"), resultsStamp);
  EXPECT_EQ(sectionLines.size(), 3) << sectionLines.join('\n').toStdString();
  // The 12 load-flow rows from the first import are still there; this is the count the other tests
  // also expect for sections 5101 to 5103.
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM PRIMARYLF WHERE SECTIONID BETWEEN 5101 AND 5103"), "12");
}

// The same network imported twice in one program run: the meter and the page
// serve the second import as the first, which it replaces.
TEST_F(NetworkImportProgram, ASecondImportInTheSameRunSucceedsAndReplacesTheFirst) {
  RunAsOwner({LibraryCableRow()});
  RegisterNetworks();
  network::SolverProcess solver("", {}, ImportRoot());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList first, second, sectionLines;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkImportPage* page = ShowImportPage(navigator);
    ASSERT_TRUE(page);
    first = ImportTagged(*page, QStringLiteral("Example"), true, false);
    // The same page object and unchanged files are used again, so anything the first import left
    // behind in the page or the tables would show here.
    second = ImportTagged(*page, QStringLiteral("Example"), true, false);
    network::TNetworkPage* network = ShowNetworkLoaded(navigator, QStringLiteral("Example"));
    ASSERT_TRUE(network);
    sectionLines = Lines(*network->NetworkListBox);
  }));
  EXPECT_EQ(first, QStringList{platform::ui::StringTable::Text(1371)}) << solver.Output();
  EXPECT_EQ(second, QStringList{platform::ui::StringTable::Text(1371)}) << solver.Output();
  EXPECT_EQ(sectionLines.size(), 3) << sectionLines.join('\n').toStdString();
  // Twelve rows after two imports, where adding to the first import's rows would have given 24.
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM PRIMARYLF WHERE SECTIONID BETWEEN 5101 AND 5103"), "12");
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM COMMAND_IMPORT"), "0") << "each job's row removed";
}

// An input pass that rejects one section (its cable is missing from the
// library) is written: the load-flow pass follows it, so the page says the
// network's results were imported (without them its sections show "Missing
// Amps"). The message counts the rejection.
TEST_F(NetworkImportProgram, AnImportWithARejectedSectionFillsTheLoadFlowsOfTheOthers) {
  RunAsOwner({LibraryCableRow()});
  RegisterNetworks();
  // The last row gives section 3 the cable 3C999AL, while the library was seeded with a single
  // cable row. Sections 1 and 2 use 3C150CU throughout, so one rejection is expected.
  root.Write("E01/CABLES_INST.csv",
             "IDSTUDY,EXECUNO,CABINDEX,CIRCUIT,IDCAB,LAYOUT,FEEDERID,LEGFROM,LEGTO,AMPTEMP,DUCTNO\n"
             "E01,1,1,1,3C150CU,3,E01F1,L1,L2,-1,0\nE01,1,2,2,3C150CU,3,E01F2,L1,L2,-1,1\n"
             "E01,2,1,1,3C150CU,3,E01F1,L2,L3,-1,0\nE01,3,1,1,3C999AL,3,E01F2,L2,L4,-1,0\n");
  network::SolverProcess solver("", {}, ImportRoot());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList messages;
  QString resultsImported;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkImportPage* page = ShowImportPage(navigator);
    ASSERT_TRUE(page);
    // The rejection brings up the error log during the import. It is only closed here, because
    // this test looks at the message and at the results that follow.
    WhenModalShows<network::TErrorLogForm>([](network::TErrorLogForm& log) { log.close(); }, 90000);
    messages = ImportTagged(*page, QStringLiteral("Example"), true, false);
    // The search must be recursive, since the network lies below its borough, and exact, since the
    // borough's name also begins with Example.
    const QList<QTreeWidgetItem*> node = page->ImportTreeView->findItems(QStringLiteral("Example"),
                                                                         Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(node.size(), 1);
    // Making the node current lets the page fill its labels for this network; the date label is
    // read only afterwards.
    page->ImportTreeView->setCurrentItem(node.first());
    resultsImported = page->ImportResultsDateLabel->text();
  }));
  EXPECT_EQ(messages, QStringList{network::ImportErrorsText(1)}) << solver.Output();
  EXPECT_NE(resultsImported, QStringLiteral("-"));
  EXPECT_NE(Owner("SELECT LASTIMPORT_RESULTS FROM NETWORKCASE WHERE NETWORKID = 'E01'"), "0");
  // The count equals that of an import without rejections, so the rejected section does not keep
  // any load-flow rows from being written.
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM PRIMARYLF WHERE SECTIONID BETWEEN 5101 AND 5103"), "12");
}

// A maintenance the solver refuses: Apply says so, and every result, the
// stored defaults and the sections' flags stay as they were.
TEST_F(NetworkImportProgram, ApplyWithARefusedMaintenanceKeepsEveryResult) {
  // The rows added to the common seed are what must survive: stored defaults with ambient 20 and
  // OPTICALC 10, two sections marked SOLVED, and one conductor temperature of 61.5.
  RunAsOwner(network::kSeedRows +
             QStringList{"INSERT INTO STUDYHED_DEFAULT (CASEID, INSTTYPE, AMBIENT, RHOS, ALB, AXB, RHOB, DUCTBANK, "
                         "USE_PRIMLOAD, PRIMLOAD, SECLOAD, OPTICALC, UPDUCTFLAG) VALUES (0, 1, 20, 1.0, 1.0, 0, 1.0, 7, 0, "
                         "1.0, 0.74, 10, 'T')",
                         "INSERT INTO SPECDATA_DEFAULT (CASEID, INSTTYPE, PRIM_BONDING, SEC_BONDING, USE_PRIM_LOSFACT, "
                         "PRIM_LOSFACT, PRIM_ALOS, SEC_LOSFACT, SEC_ALOS) VALUES (0, 1, 1, 1, 0, 1, 0.3, -1, 0.605)",
                         "INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, STATUSFLAG) "
                         "VALUES (0, 2, '[BASE-CASE]', 'N01', 1, 'SOLVED'), (0, 2, '[BASE-CASE]', 'N02', 1, 'SOLVED')",
                         "INSERT INTO SS_RPT_AMPTEMP_FOR_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, "
                         "CONDTEMP) VALUES (0, 2, '[BASE-CASE]', 'N01', 1, 1, 61.5)"});
  const QString refusal = QStringLiteral("This solver cannot rework cable positions: no section was changed.");
  // The script makes the solver answer a maintenance job with this text and one error. The same
  // string is used for the expected message, so the two cannot drift apart.
  network::SolverProcess solver("[COMMAND_MAINTENANCE]\nmessage " + refusal.toStdString() + "\nerrors 1\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList texts;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    navigator.show();
    navigator.PageControl1->setCurrentIndex(navigator::kDefaultsPage);
    auto* page = dynamic_cast<network::TNetworkDefaultsPage*>(navigator.DefaultsPage);
    ASSERT_TRUE(page);
    // This click is the only edit made on the page before Apply. The last query of the test checks
    // that the stored defaults row did not change.
    page->DefaultsStartOptimizerCB->click();
    // Both questions are answered with Yes so that Apply goes all the way to the solver; a refusal
    // at either one would end it before any maintenance was asked for.
    MessageBoxesAnswered answered({{network::kDefaultsResultsLost, platform::ui::IdYes},
                                   {network::kDefaultsOptimisationNeeded, platform::ui::IdYes}});
    QTest::mouseClick(page->DefaultsApplyButton, Qt::LeftButton);
    texts = answered.Texts();
  }));
  // The three boxes are the two questions and, last, the report of the failure.
  ASSERT_EQ(texts.size(), 3) << texts.join('\n').toStdString();
  EXPECT_EQ(texts.last(), network::MaintenanceFailedText({true, 1, refusal}));
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM SS_STATUS_TEMP"), "2");
  EXPECT_EQ(Owner("SELECT CONDTEMP FROM SS_RPT_AMPTEMP_FOR_TEMP"), "61.5");
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM COMMAND_MAINTENANCE WHERE CLEANRESULTS = 1"), "0");
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM SECTION_INT WHERE MAINTENANCE = 1"), "0");
  // Joining the two columns lets one query check both values: ambient 20 and OPTICALC 10 read as
  // 20/10.
  EXPECT_EQ(Owner("SELECT AMBIENT || '/' || OPTICALC FROM STUDYHED_DEFAULT WHERE CASEID = 0 AND INSTTYPE = 1"), "20/10");
}

// The network's export into a second database, reached with the logon typed
// in the export dialog: the destination holds the same section results.
TEST_F(NetworkImportProgram, AnExportCopiesTheNetworkAndItsResultsIntoTheSecondDatabase) {
  RunAsOwner(network::kSeedRows +
             QStringList{"INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE) VALUES ('N01', 1, 'Sec A'), ('N01', 2, 'Sec B')",
                         "INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, STATUSFLAG) "
                         "VALUES (0, 2, '[BASE-CASE]', 'N01', 1, 'SOLVED')",
                         "INSERT INTO SS_RPT_AMPTEMP_FOR_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, "
                         "CONDTEMP, AMPACITY) VALUES (0, 2, '[BASE-CASE]', 'N01', 1, 1, 61.5, 310), (0, 2, "
                         "'[BASE-CASE]', 'N01', 1, 2, 58.25, 290)"});
  network::SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList messages;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    navigator.show();
    navigator.PageControl1->setCurrentIndex(navigator::kNetworkPage);
    auto* page = dynamic_cast<network::TNetworkPage*>(navigator.NetworkPageView());
    ASSERT_TRUE(page);
    // The selected tree node decides what is exported. The seed holds sections of both N01 and
    // N02, and the destination is later checked to hold none of N02.
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    WhenModalShows<network::TExportORACLEForm>([](network::TExportORACLEForm& dialog) {
      // Where the user types the logon, the dialog says which logon the copy needs.
      EXPECT_TRUE(dialog.UserNameEdit->placeholderText().contains(QLatin1String("velcor_solver")));
      EXPECT_TRUE(dialog.UserNameEdit->toolTip().contains(QLatin1String("velcor_solver")));
      QTest::keyClicks(dialog.UserNameEdit, qEnvironmentVariable("VELCOR_PG_SOLVER2_LOGIN"));
      QTest::keyClicks(dialog.PasswordEdit, qEnvironmentVariable("VELCOR_PG_SOLVER2_PASSWORD"));
      // A service of the solver's service file names the destination.
      QTest::keyClicks(dialog.DatabaseNameEdit, QStringLiteral("velcor_destination"));
      // The copy mode and the choice of all results are set before the button is clicked, as the
      // click takes the dialog's state as it stands.
      dialog.SetCopyMode(1);
      dialog.SetCopyAllResults(true);
      QTest::mouseClick(dialog.ExportButton, Qt::LeftButton);
    });
    // Made after the dialog's answer is registered and before the menu item is triggered, so it is
    // in place when the closing message appears.
    MessageBoxesAnswered answered;
    page->NetworkExportMenuItem->trigger();
    messages = answered.Texts();
  }));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.first(), "No error detected during database export. Export successful!") << solver.Output();
  const QString destination = databases->Synchronise();
  // Each statement runs on both databases and the two answers are compared. The aggregates fold
  // all rows into one text, such as 1/1:61.5/310,1/2:58.25/290, and their ORDER BY keeps the order
  // in which rows are stored from mattering.
  for (const QString& statement :
       {QStringLiteral("SELECT STRING_AGG(EXECUNO || '/' || CABINDEX || ':' || CONDTEMP || '/' || AMPACITY, ',' ORDER BY "
                       "EXECUNO, CABINDEX) FROM SS_RPT_AMPTEMP_FOR_TEMP WHERE IDSTUDY = 'N01'"),
        QStringLiteral("SELECT STRING_AGG(SECTIONID || ':' || EXECUNO, ',' ORDER BY SECTIONID) FROM SECTION_INT WHERE IDSTUDY "
                       "= 'N01'"),
        QStringLiteral("SELECT STRING_AGG(EXECUTITLE, ',' ORDER BY EXECUNO) FROM STUDYHED WHERE IDSTUDY = 'N01'"),
        QStringLiteral("SELECT COUNT(*) FROM SS_STATUS_TEMP WHERE IDSTUDY = 'N01'")})
    EXPECT_EQ(Owner(statement, destination), Owner(statement)) << statement.toStdString();
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM SECTION_INT WHERE IDSTUDY = 'N02'", destination), "0") << "only the selected network";
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM COMMAND_LOGON"), "0") << "the password forgotten once read";
}

}  // namespace
}  // namespace velcor
