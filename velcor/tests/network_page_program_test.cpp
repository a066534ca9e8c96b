// The navigator's Network page in the running program of the network
// edition, on a server database of the private cluster: the tree, a load,
// a unit switch and a saved section.
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScopeGuard>
#include <QScreen>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QListWidget>
#include <QMap>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/sql/oracle_session.h"
#include "testing/server_databases.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/study_search_form.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/network/ui/analysis_status_flag_form.h"
#include "velcor/network/ui/network_assign_load_filter_form.h"
#include "velcor/network/ui/modify_selected_form.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/export_xbase_form.h"
#include "libs/ploniket/dlg_ready_upd_dbf.h"
#include "velcor/core/ui/convert_dbf_to_mdb_form.h"
#include "libs/ploniket/dlg_result.h"
#include "libs/vessomir/dialog_controls.h"
#include "platform/xbase/table.h"
#include "platform/os/registry.h"
#include "velcor/network/ui/network_event_commands.h"
#include "velcor/network/ui/tavoro_event_information_form.h"
#include "velcor/network/ui/tavoro_events_form.h"
#include "velcor/network/ui/tavoro_prototype_solve_form.h"
#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/data/oracle_logon_settings.h"
#include "velcor/network/section_groups.h"
#include "velcor/network/ui/synchronize_with_server_form.h"
#include "velcor/network/ui/lumera_qa_compare_form.h"
// The Import page and the export items.
#include "velcor/network/ui/error_log_form.h"
#include "velcor/network/ui/export_oracle_form.h"
#include "velcor/network/import_jobs.h"
#include "velcor/network/ui/network_import_page.h"
#include "velcor/historical/ui/pexal_system_page.h"
#include "velcor/network/ui/contingencies_selection_form.h"
#include "velcor/network/ui/network_report_commands.h"
#include "velcor/network/ui/report_dialogs.h"
#include "velcor/network/section_solve.h"
#include "velcor/network/section_status.h"
#include "velcor/network/ui/solve_sections_form.h"
#include "velcor/network/ui/standard_ss_report_form.h"
#include "tools/netsolver/tests/solver_process.h"
#include "platform/sql/row_set.h"
#include "velcor/oracle/ui/oracle_logon_dialog.h"
#include "velcor/tests/network_edition_session.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/window_solve.h"
// Network quality assurance.
#include "velcor/network/qa_version_files.h"
#include "velcor/execution/ui/compare_form.h"
#include "velcor/navigator/ui/view_diff_form.h"
#include "velcor/network/ui/network_qa_commands.h"

namespace velcor {
namespace {

using dialogs::testing::WhenModalShows;
using oracle::TOracleLogonDialog;

// An unset variable gives an empty string here, not an error. SetUp skips the test when the server
// environment is incomplete, so a variable newly used in this file has to be covered by that check
// too; otherwise its absence shows up much later, as an empty login in a statement or a logon
// dialog.
QString Env(const char* name) { return qEnvironmentVariable(name); }

// The counts in the tests rest on these sections: Sec A and Sec B are executions 1 and 2 of N01
// (North), Sec C is execution 1 of N02 (South). Loading North lists three lines, because Sec C
// also belongs to North's feeders, and loading South alone lists one. A section added here changes
// those counts. STUDHED_TITLE is filled without column names, so its values follow the table's
// column order.
const QStringList kStudyRows = {
    "INSERT INTO STUDHED_TITLE VALUES ('N01', 'North', 'Manhattan'), ('N02', 'South', 'Manhattan')",
    "INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, PRIMARYONLY, EXTHEAT) VALUES ('N01', 1, 'Sec A', 0, 'N'),"
    " ('N01', 2, 'Sec B', 0, 'N'), ('N02', 1, 'Sec C', 1, 'Y')",
    "INSERT INTO LUMERA_CONFIG (ID, MAINTENANCE_INPROGRESS) VALUES (1, 0)",
};

// Message watchers of an earlier test may still wait (their patience is
// long); they leave the boxes of later tests alone.
int answerGeneration = 0;

// A test prepares rows with RunAsOwner, drives the program inside the callback of Run, and checks
// afterwards what it copied from the widgets, the log files in the program folder and the tables.
// RunAsOwner called inside the callback changes the data behind the running program, as another
// user of the server would. Run may be called twice in one test; the second run then works on what
// the first left in the databases.
class NetworkPageProgram : public ::testing::Test {
 protected:
  // The generation moves on first, so a message watcher left by an earlier test is out of date
  // before this test can show a box. The environment is checked before the server is contacted,
  // and the databases exist before RunAsOwner logs on to them.
  void SetUp() override {
    ++answerGeneration;
    const QString missing = velcor::testing::ServerEnvironmentMissing();
    // GTEST_SKIP returns from SetUp at once and keeps the test body from running. The lines below
    // are then not reached, so databases stays null in a skipped test.
    if (!missing.isEmpty())
      GTEST_SKIP() << missing.toStdString() << " is not set: start the test cluster with scripts/pg-test-cluster";
    // Constructed here instead of as a plain member, so that nothing is asked of the server until
    // the environment check above has passed.
    databases = std::make_unique<velcor::testing::ServerDatabases>();
    folders.UseNetworkEditionOnTheTestCluster();
    RunAsOwner(network::kSeedRows + kStudyRows);
    velcor::testing::KeepReportFoldersIn(reports.Path());
  }

  // A marker file of the program folder: an edition, or the QA commands.
  void WriteMarker(const char* name) {
    // Opening for writing creates the file, and the destructor closes it, so the marker is an
    // empty file whose name is all it says. Tests that need one write it before Run, so that it is
    // there when the program starts.
    QFile marker(QString::fromStdString((folders.program / name).string()));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  }

  // The statements share one session and are committed together at the end. The commit is what
  // lets the program's own session see the rows, so a test that changes data during Run can rely
  // on them as soon as this returns.
  void RunAsOwner(const QStringList& statements) {
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
    for (const QString& statement : statements) owner.Execute(statement, {});
    owner.Commit();
  }

  // The rows the program posts into a command's detail table, kept in
  // <TABLE>_POSTED: the table's own go with their command once it is read.
  void KeepPostedRows(const QString& table) {
    // The copy takes the table's columns without its rows, and an AFTER INSERT trigger writes each
    // new row there as well. The grant is needed because a PL/pgSQL function runs with the rights
    // of whoever inserts, here the program's login. For ANALYSIS_SECTION this gives
    // ANALYSIS_SECTION_POSTED, KEEP_ANALYSIS_SECTION and ANALYSIS_SECTION_KEPT. It has to be
    // called before the job is posted, since rows inserted earlier are not copied.
    RunAsOwner({QStringLiteral("CREATE TABLE %1_POSTED AS SELECT * FROM %1 WITH NO DATA").arg(table),
                QStringLiteral("GRANT INSERT ON %1_POSTED TO velcor_user").arg(table),
                QStringLiteral("CREATE FUNCTION KEEP_%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "INSERT INTO %1_POSTED SELECT NEW.*; RETURN NULL; END $$")
                    .arg(table),
                QStringLiteral("CREATE TRIGGER %1_KEPT AFTER INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION KEEP_%1()")
                    .arg(table)});
  }

  // Reads administrator at the time of the call, so a test sets that flag first and may change it
  // between two runs. The tests wrap the call in ASSERT_TRUE, because the values they check
  // afterwards mean nothing when the program did not run.
  bool Run(const std::function<void()>& whileRunning) {
    return velcor::testing::RunNetworkEdition(databases->Main(), administrator, 120, whileRunning);
  }

  // Holds the program folder of the test: markers are written into program before a run, and the
  // solve, import and delete logs are read from there after it.
  velcor::testing::ProgramFolders folders;
  velcor::testing::TempFolder reports{"session-reports"};
  // Null until SetUp has passed its environment check. RunAsOwner, Run and the solver set-up of
  // the tests use it without a check of their own.
  std::unique_ptr<velcor::testing::ServerDatabases> databases;
  bool administrator = false;  // log on as a velcor_admin member
};

// The navigator shown on its Network page; nullptr without the page.
network::TNetworkPage* ShowNetworkPage(navigator::TNavigatorForm& navigator) {
  // The window is shown before the page is chosen, because the tests ask isVisible of widgets on
  // it, and Qt answers false for a child of a hidden window.
  navigator.show();
  navigator.PageControl1->setCurrentIndex(navigator::kNetworkPage);
  // dynamic_cast gives nullptr when the view is missing or of another class, so callers assert the
  // result before they touch a widget.
  return dynamic_cast<network::TNetworkPage*>(navigator.NetworkPageView());
}

// The page with North loaded from its tree item; nullptr without the page.
network::TNetworkPage* ShowPageWithNorthLoaded(navigator::TNavigatorForm& navigator) {
  network::TNetworkPage* page = ShowNetworkPage(navigator);
  if (!page) return nullptr;
  // The load command takes no argument: it works on the tree's current item, so North has to be
  // made current before the action is triggered.
  page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
  page->NetworkLoadMenuItem->trigger();
  return page;
}

// Lists the first column of every item from top to bottom, a parent before its children, without
// the depth. A root "Parvo" with the borough Manhattan and two networks therefore gives Parvo,
// Manhattan, North, South. The const_cast is there because QTreeWidgetItemIterator takes a pointer
// to a non-const tree; the items are only read.
QStringList Captions(const QTreeWidget& tree) {
  QStringList captions;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) captions << (*it)->text(0);
  return captions;
}

// Goes through the page in one run: the tree, a load from the popup, a status written on the
// server meanwhile, two unit switches and a saved section. Each step leaves its result in a local,
// and the checks follow once the program has ended.
TEST_F(NetworkPageProgram, ThePageShowsTheTreeLoadsANetworkAndFollowsUnitsAndSavedSections) {
  QStringList tree, lines, linesAfterSave;
  // The starting values here and in the tests below are ones the checks refuse. An ASSERT inside
  // the callback leaves the callback alone, so a step that was not reached then shows up as a
  // failed check instead of passing by chance.
  int tagWhileHidden = -1;
  int defaultsItems = 0;
  bool refreshedWhenShown = false;
  QString afterTaggedLoad, afterRefresh;
  // The widgets belong to the running program, so everything the checks need is copied into
  // captured locals in here. Nothing of the page may be used after Run returns.
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowNetworkPage(navigator);
    ASSERT_TRUE(page);
    tree = Captions(*page->NetworkTreeView);
    // "Load" on North from its popup menu.
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    // The popup's own handler is called directly, since no menu is opened on the screen. It brings
    // the items' enabled state up to date for the current node, which the next line then relies
    // on.
    page->NetworkTreeViewPopupMenuPopup();
    ASSERT_TRUE(page->NetworkLoadMenuItem->isEnabled());
    page->NetworkLoadMenuItem->trigger();
    for (int line = 0; line < page->NetworkListBox->count(); ++line) lines << page->NetworkListBox->item(line)->text();
    // Solved on the server meanwhile: "Load Tagged" with nothing tagged
    // reads nothing; "Re&fresh analysis status..." reads it.
    RunAsOwner({"INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG,"
                " ERRCODE) VALUES (0, 2, '[BASE-CASE]', 'N01', 1, 1700000000, 'SOLVED', '0')"});
    page->NetworkLoadTaggedMenuItemClick(false);
    afterTaggedLoad = page->NetworkListBox->item(0)->text();
    // The same line is read again after the refresh item. Only the status reading lies between the
    // two texts, so a change from "Ready" to "SOLVED" comes from there.
    page->NetworkSectionListPopupMenuPopup();
    page->RefreshAnalysisStatusItem->trigger();
    afterRefresh = page->NetworkListBox->item(0)->text();
    // A unit switch refreshes the shown page; a hidden one waits for its entry.
    page->NetworkListBox->clear();
    // The list was emptied by hand just before, so getting back to the three lines of the load
    // proves that the switch filled it again. Without the clear, the count would be three whether
    // or not anything had happened.
    core::ToggleUnits();
    refreshedWhenShown = page->NetworkListBox->count() == lines.size();
    navigator.PageControl1->setCurrentIndex(navigator::kUtilitiesPage);
    // This second switch happens while the Utilities page is on top. The Network page then keeps a
    // pending refresh, read as 1 before the page is entered again; asking after the return would
    // be too late to see it waiting.
    core::ToggleUnits();
    tagWhileHidden = page->PendingRefresh();
    navigator.PageControl1->setCurrentIndex(navigator::kNetworkPage);
    // A section saved from its window.
    execwindow::NetworkSectionNeighbours& sections = *execwindow::NetworkSectionNeighboursService();
    defaultsItems = static_cast<int>(sections.NetworkDefaults().size());
    // Reports a save of Sec B, execution 2 of N01, through the service alone: no window is opened
    // and no row is written. The page has to update its line from these values, which shows as a
    // '*' in Sec B's text.
    sections.SectionSaved({QStringLiteral("N01"), 2, QStringLiteral("2026-12-15"),
                           core::VelcorData->CurrentUserId(), QStringLiteral("Y")});
    for (int line = 0; line < page->NetworkListBox->count(); ++line)
      linesAfterSave << page->NetworkListBox->item(line)->text();
  }));
  // The locked network (N03, East, the only one of the Bronx) is left out.
  EXPECT_EQ(tree, QStringList({"Parvo", "Manhattan", "North", "South"}));
  // An ASSERT, so that a wrong load stops here with its lines printed. Three lines are expected:
  // Sec A and Sec B of N01, and Sec C of N02.
  ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.join(u'\n').contains(QLatin1String("Sec C"))) << "South's section on North's feeders";
  EXPECT_TRUE(afterTaggedLoad.contains(QLatin1String("Ready"))) << afterTaggedLoad.toStdString();
  EXPECT_TRUE(afterRefresh.contains(QLatin1String("SOLVED"))) << afterRefresh.toStdString();
  EXPECT_TRUE(refreshedWhenShown);
  EXPECT_EQ(tagWhileHidden, 1);
  EXPECT_EQ(defaultsItems, 43);
  ASSERT_EQ(linesAfterSave.size(), 3);
  QString saved;
  // The line is found by its title, because its place in the list is not what this test is about.
  // If no line holds "Sec B", saved stays empty and the check for '*' fails.
  for (const QString& line : linesAfterSave)
    if (line.contains(QLatin1String("Sec B"))) saved = line;
  EXPECT_TRUE(saved.contains(u'*')) << saved.toStdString();
}

// Rows come out in ascending order whatever order they were selected in, so results compare with a
// fixed list such as {0, 2}. QListWidget::selectedItems promises no such order.
QList<int> SelectedLines(const QListWidget& list) {
  QList<int> lines;
  for (int line = 0; line < list.count(); ++line)
    if (list.item(line)->isSelected()) lines << line;
  return lines;
}

// Follows one selection through the filters, one filter through two changes of analysis kind, and
// one tree node through a rebuild that removes it.
TEST_F(NetworkPageProgram, FiltersKindsAndRebuildsKeepTheSelectionAndTheNode) {
  int selectedOnly = -1, allAfter = -1, noAmpsAtRoot = -1;
  QList<int> keptSelection;
  bool filterKeptForKind2 = false, filterBackForKind5 = false;
  QString heading, nodeAfterRebuild, captionFound;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowPageWithNorthLoaded(navigator);
    ASSERT_TRUE(page);
    // "Show only Selected " then "Show All": the selection stays.
    QListWidget& list = *page->NetworkListBox;
    list.clearSelection();
    list.item(0)->setSelected(true);
    list.item(2)->setSelected(true);
    // The filter reduces three lines to the two selected ones. Going back to "Show All" must give
    // three lines again, with the selection on the same two sections.
    page->FilterItems[network::kSelectedFilter]->trigger();
    selectedOnly = list.count();
    page->FilterItems[network::kShowAllFilter]->trigger();
    allAfter = list.count();
    keptSelection = SelectedLines(list);
    // "No Amps" at the root lists every section; it stays for the
    // temperature run and goes with another kind.
    page->NetworkTreeView->setCurrentItem(page->NetworkTreeView->topLevelItem(0));
    page->FilterItems[network::kNoAmpsFilter]->trigger();
    noAmpsAtRoot = list.count();
    // RunAnalysisDialog stands in for showing the analysis dialog: the page hands over the form,
    // the function sets it and returns true as an accepted dialog would. StringGrid1MouseDown can
    // then be called without a window to answer.
    page->RunAnalysisDialog = [](network::TAnalysisStatusFlagForm& dialog) {
      dialog.SetAnalysisKind(2);
      return true;
    };
    page->StringGrid1MouseDown();
    filterKeptForKind2 = page->FilterItems[network::kNoAmpsFilter]->isChecked();
    page->RunAnalysisDialog = [](network::TAnalysisStatusFlagForm& dialog) {
      dialog.SetTransientMode(1);
      dialog.SetAnalysisKind(5);
      return true;
    };
    page->StringGrid1MouseDown();
    // The filter is kept in two places, the checked menu item and NetworkSectionFilter of the page
    // state. Both have to fall back to "Show All" when kind 5 is chosen, or the menu and the list
    // would disagree.
    filterBackForKind5 = page->FilterItems[network::kShowAllFilter]->isChecked() &&
                         navigator.NetworkPageState()->NetworkSectionFilter == network::kShowAllFilter;
    heading = page->StringGrid1->item(0, 0)->text();
    // A feeder selected, then the feeders hidden: its network is selected.
    page->NetworkShowNumberSectionsCB->setChecked(true);
    // The first click shows the feeders, without which the node N01A would not be found; the
    // second hides them again and so removes the current node. The rebuilt tree must then have
    // North as its current item.
    page->NetworkShowFeedersCB->click();
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("N01A")));
    page->NetworkShowFeedersCB->click();
    nodeAfterRebuild = page->NetworkTreeView->currentItem()->text(0);
    // With the section numbers shown, the caption is no longer plain "North" but starts with
    // "North (". FindNetworkNode must still find it by the bare name, and its text must be that of
    // the current node.
    captionFound = page->FindNetworkNode(QStringLiteral("North"))->text(0);
  }));
  EXPECT_EQ(selectedOnly, 2);
  EXPECT_EQ(allAfter, 3);
  EXPECT_EQ(keptSelection, QList<int>({0, 2}));
  EXPECT_EQ(noAmpsAtRoot, 3);
  EXPECT_TRUE(filterKeptForKind2);
  EXPECT_TRUE(filterBackForKind5);
  EXPECT_EQ(heading, "Transient(opt. 1L)");
  EXPECT_TRUE(nodeAfterRebuild.startsWith(QLatin1String("North ("))) << nodeAfterRebuild.toStdString();
  EXPECT_EQ(captionFound, nodeAfterRebuild);
}

// Tags South by a click, checks that the freeze option protects the tag, then loads by tag. South
// is used because its single section makes the loaded list easy to tell from North's three lines.
TEST_F(NetworkPageProgram, ATaggedNetworkIsLoadedByLoadTaggedWithItsSectionsSelected) {
  bool marked = false, frozenKeptTag = false;
  int southImage = -1;
  QList<int> selected;
  QStringList lines;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowNetworkPage(navigator);
    ASSERT_TRUE(page);
    // Tag mode has to be on before the click below; the click then tags the current node.
    navigator.TagCheckMode->setChecked(true);
    QTreeWidgetItem* south = page->FindNetworkNode(QStringLiteral("South"));
    page->NetworkTreeView->setCurrentItem(south);
    page->NetworkTreeViewClick();
    // The tag is looked up in the page state's NetworkNodes as well as in the tree, so the test
    // notices when the picture and the data behind it part ways.
    marked = navigator.NetworkPageState()->NetworkNodes.FindByName(QStringLiteral("South"))->GetMarked();
    // Frozen tags: a click changes nothing.
    page->NetworkFreezeTagOptionCB->setChecked(true);
    // Without the freeze, a second click on a tagged node would take the tag off again. The state
    // image is therefore expected to stay at the tagged one.
    page->NetworkTreeViewClick();
    frozenKeptTag = navigator::TNavigatorForm::StateIndex(south) == navigator::kTaggedImage;
    page->NetworkFreezeTagOptionCB->setChecked(false);
    page->NetworkTreeViewPopupMenuPopup();
    ASSERT_TRUE(page->NetworkLoadTaggedMenuItem->isEnabled());
    page->NetworkLoadTaggedMenuItem->trigger();
    // Read after the load: the node's picture must have changed to the loaded one. This is the
    // node image, a different thing from the state image that shows the tag.
    southImage = core::NodeImage(south);
    for (int line = 0; line < page->NetworkListBox->count(); ++line) lines << page->NetworkListBox->item(line)->text();
    selected = SelectedLines(*page->NetworkListBox);
  }));
  EXPECT_TRUE(marked);
  EXPECT_TRUE(frozenKeptTag);
  EXPECT_EQ(southImage, network::kNodeLoadedImage);
  ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines[0].contains(QLatin1String("Sec C")));
  EXPECT_EQ(selected, QList<int>({0}));
}

// --- Solving from the page: "&Solve..." over the section selected in the
// window, netsolver answering the job with a scenario that writes its
// status row.
TEST_F(NetworkPageProgram, SolveSendsTheSelectedSectionAndShowsItsSolvedStatus) {
  // The job's detail rows disappear with their command when it is finished, so the value the
  // program posted can be read afterwards only from this copy.
  KeepPostedRows(QStringLiteral("ANALYSIS_SECTION"));
  // Both names are static members of SolverProcess and are set before the object is made, in this
  // and every other test that starts a solver. They name this test's own main and synchronisation
  // databases.
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  // The scenario text names the command table it answers and then what to do for a job; solved.sql
  // is found in the map passed beside it. Here the only action is one status row that marks Sec
  // A's design run SOLVED.
  network::SolverProcess solver(
      "[COMMAND_ANALYSIS]\nsql solved.sql\n",
      {{"solved.sql", "INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, "
                      "STATUSFLAG, ERRCODE) VALUES (0, 2, '[BASE-CASE]', 'N01', 1, 1700000000, 'SOLVED', '0');\n"}});
  // Asserted before the program runs, because a solve without a serving process would only wait.
  // The process output is attached to the failure, as it is the one place that tells why it did
  // not start.
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QString before, after, summary;
  bool buttonEnabled = false;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    // "Sec A" alone selected in the window.
    QListWidget& list = *page->NetworkListBox;
    list.clearSelection();
    // Selects the line by title and keeps its text, so the same section can be compared before and
    // after the solve.
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("Sec A"))) {
        list.item(line)->setSelected(true);
        before = list.item(line)->text();
      }
    buttonEnabled = page->SolveAllButton->isEnabled();
    // The watcher is set before the button is clicked, because the click does not return until the
    // dialog has been dealt with. The watcher for the summary box is set inside it for the same
    // reason: the click on OK runs the whole solve.
    WhenModalShows<network::TSolveSectionsForm>([&](network::TSolveSectionsForm& dialog) {
      // Limits the solve to the lines selected in the list. Together with the one analysis left
      // checked below, this gives a single job, which is what the scenario answers.
      dialog.SolveSectionsRG.SetItemIndex(network::kSelectedInWindow);
      dialog.SStateCurrentCheckBox->setChecked(true);
      dialog.SStateTempCheckBox->setChecked(false);
      dialog.NetworkTransientAnalysisCheckBox->setChecked(false);
      // The solve meter runs, then the summary shows.
      WhenModalShows<QMessageBox>(
          [&](QMessageBox& box) {
            summary = box.text();
            box.accept();
          },
          60000);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->SolveAllButton, Qt::LeftButton);
    // The list is read again after the dialog has closed. No refresh is asked for here: the solve
    // itself has to bring the new status to the page.
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("Sec A"))) after = list.item(line)->text();
  }));
  EXPECT_TRUE(buttonEnabled);
  EXPECT_TRUE(before.contains(QLatin1String("Ready"))) << before.toStdString();
  EXPECT_FALSE(summary.isEmpty());
  EXPECT_TRUE(after.contains(QLatin1String("SOLVED"))) << after.toStdString();
  // Logs on afresh for each query, as the owner and not as the program's login, so it reads what
  // was committed and is not held back by missing rights.
  const auto rows = [&](const QString& statement) {
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
    return owner.Execute(statement, {});
  };
  // The posted row is gone from ANALYSIS_SECTION by now, hence the copy. 100 is the percentage of
  // the temperature limit the design run was asked for.
  EXPECT_EQ(rows("SELECT PCTTEMP FROM ANALYSIS_SECTION_POSTED").AsString(0), "100");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM COMMAND_ANALYSIS").AsInteger(0), 0);  // the finished job is removed
  // A solve of a group of sections writes solve.log. Solving whole networks writes a log named
  // after each one, such as "Solve North.log".
  EXPECT_TRUE(QFile::exists(QString::fromStdString((folders.program / "solve.log").string())));
}

// Answers every message box that shows within the patience, keeping its text.
void AnswerMessages(QStringList& texts, int count) {
  // Ends the chain. A watcher answers one box and sets the next with a smaller count, so a count
  // of 2 handles two boxes and then stops listening; a count of 0 sets none.
  if (count == 0) return;
  WhenModalShows<QMessageBox>(
      [&texts, count, generation = answerGeneration](QMessageBox& box) {
        // Has to come before texts is touched. The watcher may outlive the test that set it, and
        // its reference then points to a list that is gone; the generation taken when the watcher
        // was set no longer matches, so it leaves the box and the list alone.
        if (generation != answerGeneration) return;
        texts << box.text();
        // The next watcher is set before this box is accepted, because accepting lets the program
        // go on, and the next box may show at once.
        AnswerMessages(texts, count - 1);
        box.accept();
      },
      60000);
}

// Checks first when the tagged solve is offered: not outside tag mode and not on a feeder. It then
// solves North and South in one go and expects a job and a log for each.
TEST_F(NetworkPageProgram, SolveTaggedSolvesEachTaggedNetworkIntoItsOwnLog) {
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  KeepPostedRows(QStringLiteral("ANALYSIS_NETWORK"));
  // The scenario writes one log line per job and no status rows, since this test looks at the
  // posted jobs and the log files, not at the sections' states.
  network::SolverProcess solver("[COMMAND_ANALYSIS]\nlog 1 solved\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList messages;
  // The two refusals start as true and the offer as false, so that a callback that ends early
  // cannot satisfy any of the three checks.
  bool itemEnabled = false, enabledOutOfTagMode = true, enabledOnAFeeder = true;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowNetworkPage(navigator);
    ASSERT_TRUE(page);
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    page->NetworkTreeViewPopupMenuPopup();
    // The items' states are also worked out when the menu is about to show. The signal is emitted
    // by hand, because the menu itself is not opened here.
    emit page->NetworkTreeViewPopupMenu->aboutToShow();
    enabledOutOfTagMode = page->NetworkSolveTaggedMenuItem->isEnabled();
    // Tag mode on, the two networks tagged; a feeder offers no tagged solve.
    navigator.TagCheckMode->click();
    // Shows the feeder nodes, which the next line needs in order to find N01A.
    page->NetworkShowFeedersCB->click();
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("N01A")));
    page->NetworkTreeViewPopupMenuPopup();
    emit page->NetworkTreeViewPopupMenu->aboutToShow();
    enabledOnAFeeder = page->NetworkSolveTaggedMenuItem->isEnabled();
    // Sets the tag picture on both nodes directly, without clicks, so the tree's current item is
    // not disturbed. It has to come after the feeders are shown, since that rebuilds the tree.
    for (const char* name : {"North", "South"})
      navigator::TNavigatorForm::SetStateIndex(page->FindNetworkNode(QLatin1String(name)), navigator::kTaggedImage);
    // The item is judged by the current node, not by the tags alone. Back on a network, with tag
    // mode on, it must be enabled.
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    page->NetworkTreeViewPopupMenuPopup();
    emit page->NetworkTreeViewPopupMenu->aboutToShow();
    itemEnabled = page->NetworkSolveTaggedMenuItem->isEnabled();
    WhenModalShows<network::TSolveSectionsForm>([&](network::TSolveSectionsForm& dialog) {
      dialog.SStateCurrentCheckBox->setChecked(true);
      dialog.SStateTempCheckBox->setChecked(false);
      dialog.NetworkTransientAnalysisCheckBox->setChecked(false);
      AnswerMessages(messages, 2);  // the summary and the overall time
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    page->NetworkSolveTaggedMenuItem->trigger();
  }));
  EXPECT_FALSE(enabledOutOfTagMode);
  EXPECT_FALSE(enabledOnAFeeder);
  EXPECT_TRUE(itemEnabled);
  EXPECT_EQ(messages.size(), 2) << messages.join(u'\n').toStdString();
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  // Read from the kept copy and sorted by COMMANDID, so the rows appear in the order of their
  // commands: N01 before N02, each at 100 percent.
  platform::sql::RowSet rows =
      owner.Execute("SELECT NETWORKID, PCTTEMP FROM ANALYSIS_NETWORK_POSTED ORDER BY COMMANDID", {});
  QStringList got;
  for (; !rows.Eof(); rows.MoveBy(1)) got << rows.AsString(0) + "/" + rows.AsString(1);
  EXPECT_EQ(got, QStringList({"N01/100", "N02/100"}));
  // The logs are named after the networks, not after their ids, so two solved networks leave two
  // files and neither overwrites the other.
  for (const char* log : {"Solve North.log", "Solve South.log"})
    EXPECT_TRUE(QFile::exists(QString::fromStdString((folders.program / log).string()))) << log;
}

// The error-log window as it opens: its title, its text and whether the
// network list shows beside it.
struct ShownLog {
  // Filled by WatchErrorLog while the window is open, since its widgets are gone once it has been
  // closed.
  QString title;
  QStringList lines;
  // Starts as true although the tests expect false, so the expectation can only hold after the
  // watcher has really looked at the window.
  bool listShown = true;
  // Tells a window that opened once from one that did not open. Without it, an empty title would
  // be the only sign.
  int opened = 0;
};

// `shot` names the screenshot taken while it shows, when VELCOR_SCREENSHOTS
// names a folder.
void WatchErrorLog(ShownLog& shown, int patience = 60000, const QString& shot = {}) {
  // The watcher keeps a reference to shown, so that object has to live as long as the watcher may
  // wait. The screenshot name is copied, because callers pass a temporary.
  WhenModalShows<network::TErrorLogForm>(
      [&shown, shot](network::TErrorLogForm& log) {
        ++shown.opened;
        shown.title = log.windowTitle();
        shown.lines = log.LogLines();
        shown.listShown = log.ImportNetworkListBox->isVisible();
        // Both names must be present, so an ordinary run takes no picture and loses no time in the
        // wait that lets the window be painted first.
        if (const QString shots = qEnvironmentVariable("VELCOR_SCREENSHOTS"); !shots.isEmpty() && !shot.isEmpty()) {
          QTest::qWait(500);
          QGuiApplication::primaryScreen()->grabWindow(0).save(shots + "/" + shot + ".png");
        }
        // Closing the window lets the program's call that opened it return. Without it the running
        // test would stop here.
        QTest::mouseClick(log.CloseButton, Qt::LeftButton);
      },
      patience);
}

// A job whose solver logs an error: the group solve and the solve of one
// network each show their log with the list hidden, and the page's error-log
// button shows the last of them again.
TEST_F(NetworkPageProgram, AFailedSolveShowsItsLogWhichTheLogButtonShowsAgain) {
  // The same failing scenario serves two solves: first a group of selected sections, then the
  // network North from the tree. The error-log button is pressed last and must show the second of
  // the two logs.
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  // For a job, "log 1 ..." writes a line of text and "errors 1" reports one error. It is the error
  // count that turns the finished solve into one with a log window to show.
  network::SolverProcess solver("[COMMAND_ANALYSIS]\nlog 1 Cable C1 has no amps\nerrors 1\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList groupMessages, networkMessages;
  ShownLog groupLog, networkLog, again;
  bool buttonEnabled = false;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    // Taken before anything has been solved: the button is already enabled when the page has been
    // loaded.
    buttonEnabled = page->NetworkErrorLogInfoSpeedButton->isEnabled();
    QListWidget& list = *page->NetworkListBox;
    list.clearSelection();
    list.item(0)->setSelected(true);
    // Leaves the design run as the only analysis, so a solve posts one kind of job and the error
    // count in the messages stays predictable.
    const auto designRunOnly = [](network::TSolveSectionsForm& dialog) {
      dialog.SStateCurrentCheckBox->setChecked(true);
      dialog.SStateTempCheckBox->setChecked(false);
      dialog.NetworkTransientAnalysisCheckBox->setChecked(false);
    };
    WhenModalShows<network::TSolveSectionsForm>([&](network::TSolveSectionsForm& dialog) {
      dialog.SolveSectionsRG.SetItemIndex(network::kSelectedInWindow);
      designRunOnly(dialog);
      // Two watchers wait side by side for different windows, one for a message box and one for
      // the error log. Each answers only its own class, so setting both before the click is enough
      // for the sequence that follows.
      AnswerMessages(groupMessages, 1);  // the summary, then the log
      WatchErrorLog(groupLog);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->SolveAllButton, Qt::LeftButton);
    WhenModalShows<network::TSolveSectionsForm>([&](network::TSolveSectionsForm& dialog) {
      designRunOnly(dialog);
      AnswerMessages(networkMessages, 2);  // the summary and the overall time
      WatchErrorLog(networkLog);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    // Solves the network of the current tree item. The group choice of the dialog is left alone
    // this time, and this way of solving shows two boxes instead of one.
    page->NetworkSolveMenuItem->trigger();
    WatchErrorLog(again, 10000, QStringLiteral("error-log-again"));
    QTest::mouseClick(page->NetworkErrorLogInfoSpeedButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(buttonEnabled);
  // The text is built from the same string table entry the program uses, with 1 for the number of
  // errors, so a change of wording in the table does not break the test.
  EXPECT_EQ(groupMessages, QStringList{platform::ui::StringTable::Format(1372, 1)});
  EXPECT_EQ(groupLog.opened, 1);
  EXPECT_EQ(groupLog.title, "List of errors detected during analysis");
  EXPECT_FALSE(groupLog.listShown);
  const QString group = groupLog.lines.join(u'\n');
  EXPECT_TRUE(group.startsWith("Error file name: " + core::ProgramFolder() + "solve.log")) << group.toStdString();
  EXPECT_TRUE(group.contains("\nCable C1 has no amps\n")) << group.toStdString();
  EXPECT_TRUE(group.contains("1 error(s) detected during analysis.")) << group.toStdString();
  EXPECT_FALSE(group.contains("Calculations successful!")) << group.toStdString();
  // Asserted because first() on an empty list is not allowed. Only the first of the network's
  // messages is compared, since the overall time in the second differs from run to run.
  ASSERT_FALSE(networkMessages.isEmpty());
  EXPECT_EQ(networkMessages.first(), platform::ui::StringTable::Format(1372, 1));
  EXPECT_EQ(networkLog.opened, 1);
  EXPECT_FALSE(networkLog.listShown);
  const QString network = networkLog.lines.join(u'\n');
  EXPECT_TRUE(network.contains("\nNetwork: North\n")) << network.toStdString();
  EXPECT_TRUE(network.contains("\nCable C1 has no amps\n")) << network.toStdString();
  EXPECT_EQ(again.opened, 1);
  EXPECT_EQ(again.title, "List of errors detected during analysis");
  EXPECT_FALSE(again.listShown);
  // Equal to the network's log, not the group's: the page keeps the log that was shown last, and
  // the button opens that one.
  EXPECT_EQ(again.lines, networkLog.lines);
}

// Edit, Solve and the error log follow the tree; the reports follow the
// list's lines; the list's commands need lines that are not the last
// changes; F5 in the list reads the statuses again.
TEST_F(NetworkPageProgram, ThePageEnablesItsCommandsByTheTreeAndTheListsLines) {
  // The login has to be the one written into USERID by the update below; otherwise Sec A would not
  // count as this user's change and "Show Last Changes" would have no line.
  administrator = true;
  // Sec A changed by the administrator: a line under "Show Last Changes".
  RunAsOwner({"UPDATE STUDYHED SET USERID = '" + Env("VELCOR_PG_ADMIN_LOGIN") +
              "', ALTERED_ON = '2026-12-15' WHERE IDSTUDY = 'N01' AND EXECUNO = 1"});
  // Keys are the moment and the command, such as "loaded solve". The lambdas below fill one group
  // of keys per moment, and the table of expectations after the run uses the same words.
  QMap<QString, bool> enabled;
  QString lineBefore, lineAfter;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowNetworkPage(navigator);
    ASSERT_TRUE(page);
    // Reads the states only. Any update of the page has to have happened before the call, as with
    // UpdateNetworkPage before "unloaded".
    const auto buttons = [&](const QString& when) {
      enabled[when + " edit"] = page->NetworkEditButton->isEnabled();
      enabled[when + " solve"] = page->SolveAllButton->isEnabled();
      enabled[when + " log"] = page->NetworkErrorLogInfoSpeedButton->isEnabled();
      enabled[when + " prepare"] = page->NetworkPrepareReportButton->isEnabled();
      enabled[when + " view"] = page->NetworkViewReportButton->isEnabled();
    };
    // Runs the popup's preparation twice over, through its handler and through the signal, as the
    // menu is not opened. The states read afterwards are those a user would find in it.
    const auto listItems = [&](const QString& when) {
      page->NetworkSectionListPopupMenuPopup();
      emit page->NetworkSectionListPopupMenu->aboutToShow();
      enabled[when + " left"] = page->ReportContingenciesLeftItem->isEnabled();
      enabled[when + " xbase"] = page->ExportXBaseItem->isEnabled();
      enabled[when + " refresh"] = page->RefreshAnalysisStatusItem->isEnabled();
    };
    buttons("empty");
    page->State().ApplyAnalysisKind(1, 2);
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    page->NetworkLoadMenuItem->trigger();
    buttons("loaded");
    listItems("loaded");
    // Solved on the server meanwhile: F5 in the list shows it.
    page->State().ApplyAnalysisKind(1, 1);
    // The list is rebuilt for the kind just chosen, so lineBefore shows the status as it was
    // before the server rows are written.
    page->RefreshSectionList();
    lineBefore = page->NetworkListBox->item(0)->text();
    RunAsOwner({"INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, "
                "ERRCODE) SELECT 0, 2, '[BASE-CASE]', 'N01', EXECUNO, 1700000000, 'SOLVED', '0' FROM STUDYHED WHERE "
                "IDSTUDY = 'N01'"});
    // Keyboard focus goes to a widget only in the active window, so the window is activated and
    // waited for before the list is given the focus and the key is sent.
    navigator.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
    page->NetworkListBox->setFocus();
    QTest::keyClick(page->NetworkListBox, Qt::Key_F5);
    lineAfter = page->NetworkListBox->item(0)->text();
    page->State().ApplyAnalysisKind(1, 2);
    page->FilterItems[network::kLastChangesFilter]->trigger();
    enabled["last changes lines"] = page->NetworkListBox->count() > 0;
    listItems("last changes");
    page->FilterItems[network::kShowAllFilter]->trigger();
    // South has not been loaded in this test. Making it current and updating the page leaves a
    // node without loaded sections, for which the reports and the list's commands are expected to
    // be off while Edit, Solve and the log stay on.
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("South")));
    page->UpdateNetworkPage();
    buttons("unloaded");
    listItems("unloaded");
  }));
  const QMap<QString, bool> expected = {
      {"empty edit", true},        {"empty solve", true},         {"empty log", true},
      {"empty prepare", false},    {"empty view", false},         {"loaded edit", true},
      {"loaded solve", true},      {"loaded log", true},          {"loaded prepare", true},
      {"loaded view", true},       {"loaded left", true},         {"loaded xbase", true},
      {"loaded refresh", true},    {"last changes left", false},  {"last changes xbase", false},
      {"last changes refresh", false}, {"last changes lines", true}, {"unloaded edit", true},   {"unloaded solve", true},
      {"unloaded log", true},      {"unloaded prepare", false},   {"unloaded view", false},
      {"unloaded left", false},    {"unloaded xbase", false},     {"unloaded refresh", false}};
  // The default passed to value is the opposite of what is expected, so a key that was not
  // recorded counts as a failure, not as a plain false that could match.
  for (auto it = expected.cbegin(); it != expected.cend(); ++it)
    EXPECT_EQ(enabled.value(it.key(), !it.value()), it.value()) << it.key().toStdString();
  EXPECT_TRUE(lineBefore.contains(QLatin1String("Ready"))) << lineBefore.toStdString();
  EXPECT_TRUE(lineAfter.contains(QLatin1String("SOLVED"))) << lineAfter.toStdString();
}

// --- Assign-load-curves mode.

// Clicks the button of a message box that gives `result`.
void ClickMessageButton(QMessageBox& box, int result) {
  // The buttons carry their result code in the property "messageResult", so the button is found by
  // what it answers and not by its caption or position. The loop ends at the first match; reaching
  // the end of the list is reported as a failure.
  for (QAbstractButton* button : box.buttons())
    if (button->property("messageResult").toInt() == result) return button->click();
  ADD_FAILURE() << "no such button on " << box.text().toStdString();
}

// "&Apply" of the load whose entry holds `word` on a branch, the same curve for all.
void ApplySameCurve(network::TNetworkPage& page, QTreeWidgetItem* branch, const char* word) {
  // The branch decides how far the curve spreads: the root reaches every network in the tree, a
  // borough its own networks. The button below reads the current item of both trees, so both have
  // to be set before it is clicked.
  page.AssignNetworkTreeView->setCurrentItem(branch);
  // The load entries read like "(L2) Winter day", so a word of the title is enough to find one. If
  // several matched, the last would be the current one.
  for (int i = 0; i < page.NetworkLoadTreeView->topLevelItemCount(); ++i)
    if (page.NetworkLoadTreeView->topLevelItem(i)->text(0).contains(QLatin1String(word)))
      page.NetworkLoadTreeView->setCurrentItem(page.NetworkLoadTreeView->topLevelItem(i));
  WhenModalShows<network::TNetworkAssignLoadFilterForm>([](network::TNetworkAssignLoadFilterForm& dialog) {
    dialog.SameCurveRadio->click();
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  });
  // Clicked after the watcher is set, because the filter dialog opens inside this call.
  QTest::mouseClick(page.NetworkApplyLoadCurveButton, Qt::LeftButton);
}

// Begins with a solve that is refused for lack of curves, then assigns a summer curve to every
// network and a winter curve to Manhattan's two, saves, and reads the stored rows. Queens has to
// keep the summer curve.
TEST_F(NetworkPageProgram, CurvesAppliedFromTheRootAndABoroughAreSavedForEveryNetworkWithItsLoadFactor) {
  QStringList shape = {"KEYSHAPE"}, values = {"'HALF'"};
  // Builds 24 pairs of values for the shape HALF. The second value of a pair is 1.0 for the first
  // twelve and 0.5 for the rest, so its mean is (12 x 1.0 + 12 x 0.5) / 24 = 0.75 of the peak.
  // That is the load factor expected for West at the end.
  for (int n = 0; n < 24; ++n) {
    shape << QStringLiteral("T%1").arg(n) << QStringLiteral("I%1").arg(n);
    values << "1.0" << (n < 12 ? "1.0" : "0.5");
  }
  // L1 is tied to the shape HALF by its DAYWIN row. In case 0 only N01 has a curve to begin with;
  // N02 has one in case 5, which must neither count for case 0 nor be changed by the save.
  RunAsOwner({"INSERT INTO SHAPEWIN (" + shape.join(',') + ") VALUES (" + values.join(',') + ")",
              "INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO) VALUES ('L1', 'HALF', 1, '0')",
              "INSERT INTO LOADWIN (KEYLOAD, TITLE) VALUES ('L1', 'Summer day'), ('L2', 'Winter day')",
              "INSERT INTO NETWORK_FACTORS VALUES ('N04', 0.5, 0.3)",
              // West, alone in Queens.
              "INSERT INTO BOROUGH_NAME VALUES ('B3', 'Queens')", "INSERT INTO NETWORK_BOROUGH VALUES ('N04', 'B3')",
              "INSERT INTO NETWORK_NAME VALUES ('N04', 'West')",
              "INSERT INTO NETWORKCASE VALUES ('N04', 'd4', 1700000000, 0, 2, 0)",
              "INSERT INTO FEEDER_LOCATION VALUES ('N04D', 'B3', 'N04', 0)",
              "INSERT INTO ASSIGN_LOADCURVES VALUES (0, 'L2', 'B1', 'N01', NULL, 1.0), (5, 'L2', 'B1', 'N02', NULL, 1.0)"});
  administrator = true;
  bool buttonEnabled = false, backToNormal = false, refusedBefore = false, refusedAfter = true;
  QString followedLoad, question, warning, loadKeyOfNorth;
  QStringList captions, boroughCaptions;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowNetworkPage(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    // South has no curve for the case yet: a transient load-curve solve is refused.
    page->State().TransientData.SetOption1Checked(true);
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    WhenModalShows<network::TSolveSectionsForm>([&](network::TSolveSectionsForm& dialog) {
      dialog.SStateCurrentCheckBox->setChecked(false);
      dialog.SStateTempCheckBox->setChecked(false);
      dialog.NetworkTransientAnalysisCheckBox->setChecked(true);
      dialog.NetworkTransientLoadCurvesRG->click();
      // Set inside the dialog's watcher, just before OK, because the refusal appears while that
      // click is still being handled.
      WhenModalShows<QMessageBox>([&](QMessageBox& box) {
        warning = box.text();
        box.accept();
      });
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    // Brings the menu's items up to date for North before the action is triggered. A disabled
    // QAction ignores trigger, so without this the solve might not start at all.
    page->NetworkTreeViewPopupMenu->aboutToShow();
    page->NetworkSolveMenuItem->trigger();
    refusedBefore = !warning.isEmpty();
    // The assignment button depends on the analysis on view, so kind 5 is put into the state and
    // the page updated before the button is looked at.
    page->State().AnalysisReportViewOption = 5;
    page->UpdateNetworkPage();
    buttonEnabled = page->AssignNetworkLoadButton->isEnabled();
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    // The same button enters and leaves the assignment mode. This first click enters it with North
    // as the current network; the click further down leaves it and raises the question about
    // saving.
    QTest::mouseClick(page->AssignNetworkLoadButton, Qt::LeftButton);
    // North's saved curve is followed in the load tree.
    if (QTreeWidgetItem* load = page->NetworkLoadTreeView->currentItem()) followedLoad = load->text(0);
    ApplySameCurve(*page, page->AssignNetworkTreeView->topLevelItem(0), "Summer");
    // The curve's title is shown behind each network's name, so one list of captions tells which
    // networks the last apply reached.
    captions = Captions(*page->AssignNetworkTreeView);
    // Winter day on Manhattan's networks only.
    ApplySameCurve(*page, page->AssignNetworkTreeView->topLevelItem(0)->child(0), "Winter");
    boroughCaptions = Captions(*page->AssignNetworkTreeView);
    WhenModalShows<QMessageBox>([&](QMessageBox& box) {
      question = box.text();
      // 6 is the answer after which the assignment is stored, as the rows read from
      // ASSIGN_LOADCURVES below show.
      ClickMessageButton(box, 6);
    });
    QTest::mouseClick(page->AssignNetworkLoadButton, Qt::LeftButton);
    // Both sides are checked: the page's own idea of its mode and the ordinary tree being visible
    // again.
    backToNormal = !page->IsAssignMode() && page->NetworkTreeView->isVisible();
    // Asks the page the same question that stopped the solve at the start. False is expected now
    // that each network of the case has a curve.
    refusedAfter = page->CheckLoadCurvesAssigned();
    // Read through the service the section windows use, so the new key has to be available to them
    // in the same session, not just in the table.
    loadKeyOfNorth = execwindow::NetworkSectionNeighboursService()->GetNetworkLoadKey(QStringLiteral("N01"));
  }));
  EXPECT_EQ(loadKeyOfNorth, "L2");
  EXPECT_TRUE(refusedBefore);
  EXPECT_TRUE(warning.startsWith(QLatin1String("Cannot solve! One or more networks"))) << warning.toStdString();
  EXPECT_FALSE(refusedAfter);
  EXPECT_TRUE(buttonEnabled);
  EXPECT_EQ(followedLoad, "(L2) Winter day");
  EXPECT_EQ(captions, QStringList({"Parvo", "Manhattan", "North (Summer day)", "South (Summer day)", "Queens",
                                   "West (Summer day)"}));
  EXPECT_EQ(boroughCaptions, QStringList({"Parvo", "Manhattan", "North (Winter day)", "South (Winter day)", "Queens",
                                         "West (Summer day)"}));
  EXPECT_EQ(question, "Save new load curves assignment into database?");
  EXPECT_TRUE(backToNormal);
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  // FEEDERID is turned into the text 'NULL', so a missing feeder shows up in the joined row and
  // cannot be mistaken for an empty one.
  platform::sql::RowSet rows = owner.Execute(
      "SELECT CASEID, KEYLOAD, BOROUGH, NETWORKID, COALESCE(FEEDERID, 'NULL'), SF FROM ASSIGN_LOADCURVES"
      " ORDER BY CASEID, NETWORKID",
      {});
  QStringList got;
  for (; !rows.Eof(); rows.MoveBy(1)) {
    QStringList row;
    // Trimmed because the values are compared as text, and a column of fixed width would bring its
    // padding along.
    for (int column = 0; column < 6; ++column) row << rows.AsString(column).trimmed();
    got << row.join(u'/');
  }
  // The other case's row stays.
  EXPECT_EQ(got, QStringList({"0/L2/B1/N01/NULL/1", "0/L2/B1/N02/NULL/1", "0/L1/B3/N04/NULL/1", "5/L2/B1/N02/NULL/1"}))
      << got.join(u' ').toStdString();
  // N01 and N02 have no factors row and must not be given one. N04 had 0.5 and 0.3: the first
  // becomes 0.75, the mean worked out from the shape, and the second is left as it was.
  rows = owner.Execute("SELECT NETWORKID, LOAD_FACTOR, LOSS_FACTOR FROM NETWORK_FACTORS ORDER BY NETWORKID", {});
  got.clear();
  for (; !rows.Eof(); rows.MoveBy(1)) got << rows.AsString(0) + "/" + rows.AsString(1) + "/" + rows.AsString(2);
  // Only West has a factors row: its curve's load factor, the loss factor kept.
  EXPECT_EQ(got, QStringList({"N04/0.75/0.3"})) << got.join(u' ').toStdString();
}

// Opening sections from the page.
TEST_F(NetworkPageProgram, ADoubleClickOpensTheSectionUnderItsNetworkAndContingency) {
  // Opens Sec C from North's list once with success and then tries two states in which the page
  // has to refuse. Windows and messages are counted after each try.
  QString caption, studyLabel, hint, refusal, curvesRefusal;
  QStringList texts;
  int opened = 0, refusedOpened = -1, curvesOpened = -1;
  QStringList contingencyList{"unset"};
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowPageWithNorthLoaded(navigator);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->NetworkEditButton->isEnabled());
    QListWidget& list = *page->NetworkListBox;
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("Sec C"))) list.setCurrentRow(line);
    ASSERT_GE(list.currentRow(), 0);
    // Set for exactly two boxes before the first double-click. The successful opening should use
    // up neither of them; the total checked after the run would show it if it did.
    AnswerMessages(texts, 2);  // the two refusals
    // The signal is emitted directly, with the current item, instead of simulating two clicks at a
    // position on the screen. It returns after the page has dealt with it.
    emit list.itemDoubleClicked(list.currentItem());
    const QList<execwindow::TExecutionForm*> windows =
        core::VelcorForm->findChildren<execwindow::TExecutionForm*>();
    opened = static_cast<int>(windows.size());
    // Nothing below makes sense without a window. The count already stored makes the check for one
    // opened window fail after the run.
    if (windows.isEmpty()) return;
    execwindow::TExecutionForm* window = windows.first();
    caption = window->windowTitle();
    hint = window->toolTip();
    contingencyList = window->ContingencyList;
    studyLabel = navigator::StudyCommandNeighboursService()->StudyLabel()->text();
    // The window is freed before the refusals are tried, because they are counted by the windows
    // left: both must find zero.
    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*window);

    // The temperature run of a section whose network lacks its load flows.
    network::TNetworkPageState& state = page->State();
    state.AnalysisReportViewOption = 2;
    state.Sections.Find(QStringLiteral("N02"), 1)->SetSteadyStateStatus(QStringLiteral("Missing Amps"));
    // The number of texts before the double-click tells whether this try added one. Taking the
    // last text blindly could pick up a message from an earlier step.
    const qsizetype before = texts.size();
    emit list.itemDoubleClicked(list.currentItem());
    if (texts.size() > before) refusal = texts.last();
    refusedOpened = static_cast<int>(core::VelcorForm->findChildren<execwindow::TExecutionForm*>().size());

    // Option 1 on load curves while no network of the case has a curve.
    state.Sections.Find(QStringLiteral("N02"), 1)->SetSteadyStateStatus(QStringLiteral("Ready"));
    state.AnalysisReportViewOption = 5;
    // The status was set back to "Ready" above, so the missing load flows can no longer be the
    // reason and the refusal that follows must be about the curves.
    state.ModeOfAnalysis = 1;
    const qsizetype beforeCurves = texts.size();
    emit list.itemDoubleClicked(list.currentItem());
    if (texts.size() > beforeCurves) curvesRefusal = texts.last();
    curvesOpened = static_cast<int>(core::VelcorForm->findChildren<execwindow::TExecutionForm*>().size());
  }));
  // Exactly the two refusals: no watcher is left to answer another test's box.
  EXPECT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
  EXPECT_TRUE(curvesRefusal.startsWith("Cannot solve! One or more networks were not assigned with load curves."))
      << curvesRefusal.toStdString();
  EXPECT_EQ(curvesOpened, 0);
  EXPECT_EQ(refusal, "Cannot edit this section because the load flow results of network 'North' has not been imported "
                     "yet!");
  EXPECT_EQ(refusedOpened, 0);
  ASSERT_EQ(opened, 1);
  // The title joins the section with the contingency it was opened under, here the base case.
  EXPECT_EQ(caption, "Sec C - [BASE-CASE]");
  // The section of South listed under North's node carries the node's name.
  EXPECT_EQ(studyLabel, "North");
  EXPECT_EQ(hint, "North");
  // The design run on view: no contingency marker.
  EXPECT_TRUE(contingencyList.isEmpty());
}

// A section opened from the page holds its lock on the server whatever the
// data folder says; a second login holding it gets the section on view.
TEST_F(NetworkPageProgram, AnOpenedSectionIsLockedOnTheServerAndASecondLoginsHoldGivesTheViewMode) {
  // Lists the advisory locks granted in the current database with the login that holds them.
  // PostgreSQL shows the two integer keys of such a lock as classid and objid; casting them to
  // bigint gives plain numbers, which are used again below to take and release the very same lock.
  const QString advisory = QStringLiteral(
      "SELECT CAST(l.classid AS bigint), CAST(l.objid AS bigint), a.usename FROM pg_locks l JOIN pg_stat_activity a "
      "ON a.pid = l.pid WHERE l.locktype = 'advisory' AND l.granted AND l.database = "
      "(SELECT oid FROM pg_database WHERE datname = current_database())");
  int locks = -1;
  QString holder;
  bool firstOnView = true, secondOnView = false, heldBySecond = false;
  QStringList boxes;
  ASSERT_TRUE(Run([&] {
    // Sec C has no cables: each window says so once it is painted.
    velcor::dialogs::testing::MessageBoxesAnswered answered;
    // Copies the texts whichever way the callback is left, including an early return or a failed
    // ASSERT. It is declared after answered, so it runs before that object is destroyed.
    const auto keepBoxes = qScopeGuard([&] { boxes = answered.Texts(); });
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    QListWidget& list = *page->NetworkListBox;
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("Sec C"))) list.setCurrentRow(line);
    ASSERT_GE(list.currentRow(), 0);
    // A window reads its section when it is first painted.
    const auto open = [&]() -> execwindow::TExecutionForm* {
      // The lambda returns a pointer, so it cannot use ASSERT and reports trouble as nullptr. It
      // waits up to 200 times 10 ms for NotYetOpened to clear, because the lock and the view mode
      // belong to the reading of the section, not to the creation of the window.
      emit list.itemDoubleClicked(list.currentItem());
      const QList<execwindow::TExecutionForm*> windows = core::VelcorForm->findChildren<execwindow::TExecutionForm*>();
      if (windows.size() != 1) return nullptr;
      for (int look = 0; look < 200 && windows.first()->NotYetOpened; ++look) QTest::qWait(10);
      return windows.first()->NotYetOpened ? nullptr : windows.first();
    };
    execwindow::TExecutionForm* first = open();
    ASSERT_TRUE(first);
    firstOnView = first->ViewMode;
    // A separate login, so the lock it takes later belongs to someone else than the program's
    // user. While the first window is open, this session only looks at the lock table.
    platform::sql::OracleSession second;
    velcor::testing::ServerDatabases::LogOn(second, databases->Main(), velcor::testing::ServerLogin::User2);
    const platform::sql::RowSet held = second.Execute(advisory, {});
    locks = held.RecordCount();
    // Without exactly one lock there is no pair of keys to try, so the window is freed and the
    // callback ends. The count is checked after the run and reports what was found.
    if (locks != 1) {
      navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*first);
      return;
    }
    holder = held.AsString(2);
    // The keys come from the lock the program itself took, so the test does not have to know how
    // they are formed from the section.
    const QString keys = QStringLiteral("%1, %2").arg(held.AsString(0), held.AsString(1));
    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*first);
    // The window lets its lock go as it goes.
    const auto take = [&] {
      // The freed window may still have events to process before its lock is gone, so they are
      // handled before each attempt.
      QApplication::processEvents();
      return second.Execute(QStringLiteral("SELECT VELCOR_RECORD_LOCK(%1)").arg(keys), {}).AsInteger(0) == 1;
    };
    // Stops at the first success. Advisory locks of a session add up when taken again, and one
    // unlock at the end would then not release them.
    for (int look = 0; look < 100 && !heldBySecond; ++look) heldBySecond = take();
    if (!heldBySecond) return;
    execwindow::TExecutionForm* again = open();
    ASSERT_TRUE(again);
    secondOnView = again->ViewMode;
    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*again);
    // Releases the lock with the same pair of keys, now that the second window has been opened and
    // freed under it.
    second.Execute(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(keys), {});
  }));
  EXPECT_FALSE(firstOnView);
  for (const QString& box : boxes)
    EXPECT_EQ(box, QStringLiteral("No cable found in table CABLES_INST for section 1 of network N02."));
  ASSERT_EQ(locks, 1);
  // The holder is the login the program ran under, which shows that the lock was taken on the
  // server by the program's session.
  EXPECT_EQ(holder, qEnvironmentVariable("VELCOR_PG_USER_LOGIN"));
  ASSERT_TRUE(heldBySecond);
  EXPECT_TRUE(secondOnView);
}

// A folder typed into the report configuration has to reach the main window's setting and exist on
// disk once OK has been pressed. The path lies in the test's program folder, where nothing created
// it before.
TEST_F(NetworkPageProgram, ReportConfigurationStoresTheFoldersTheMainWindowUses) {
  const QString transient = QString::fromStdString((folders.program / "reports" / "tr").string());
  QString used;
  bool enabled = false;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    // A signal is a public function, so it can be called like this to bring the menu items up to
    // date without opening the menu.
    page->NetworkSectionListPopupMenu->aboutToShow();
    enabled = page->ReportConfigurationItem->isEnabled();
    WhenModalShows<network::TReportConfigurationForm>([&](network::TReportConfigurationForm& dialog) {
      dialog.TRReportPDFTempRunCB->setText(transient);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    page->ReportConfigurationItem->trigger();
    // Taken from the main window, not from the dialog, because this is the value other parts of
    // the program read.
    used = core::VelcorForm->TransientReportFolder;
  }));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(used, transient);
  EXPECT_TRUE(QDir(transient).exists());
}

// --- Modify Selected.
TEST_F(NetworkPageProgram, ModifySelectedWritesTheAmbientOfTheSelectedSectionsOnly) {
  // Provides a row in both default tables for cases 0 to 3, so the form finds defaults to show
  // whichever of these cases it reads. The ambient of 20 stored here differs from the 30 typed
  // below.
  QStringList defaults;
  for (int caseId = 0; caseId <= 3; ++caseId)
    defaults << QStringLiteral("INSERT INTO STUDYHED_DEFAULT (CASEID, INSTTYPE, AMBIENT, RHOS, ALB, RHOB, DUCTBANK,"
                               " SECLOAD) VALUES (%1, 1, 20, 0.9, 0.9, 0.9, 3, 0.74)").arg(caseId)
             << QStringLiteral("INSERT INTO SPECDATA_DEFAULT (CASEID, INSTTYPE, SEC_ALOS) VALUES (%1, 1, 0.6)").arg(caseId);
  RunAsOwner(defaults);
  bool enabled = false;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    // setSelected is called for each line with true or false, so any selection left by the load is
    // removed in the same pass and Sec B remains alone.
    for (int line = 0; line < page->NetworkListBox->count(); ++line) {
      QListWidgetItem* item = page->NetworkListBox->item(line);
      item->setSelected(item->text().contains(QStringLiteral("Sec B")));
    }
    page->NetworkSectionListPopupMenuPopup();
    page->NetworkSectionListPopupMenu->aboutToShow();
    enabled = page->ModifySelectedItem->isEnabled();
    WhenModalShows<network::TModifySelectedForm>([](network::TModifySelectedForm& dialog) {
      // Selects the old text first, so that the typed 30 replaces it instead of being added to it.
      dialog.DefaultsGeneralDataAmbientEdit->selectAll();
      QTest::keyClicks(dialog.DefaultsGeneralDataAmbientEdit, "30");
      QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
    });
    page->ModifySelectedItem->trigger();
  }));
  EXPECT_TRUE(enabled);
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  platform::sql::RowSet rows =
      owner.Execute(QStringLiteral("SELECT EXECUTITLE, AMBIENT FROM STUDYHED ORDER BY IDSTUDY, EXECUNO"), {});
  QStringList ambients;
  // NULL is written out as a word, since a plain number would turn a missing ambient into 0. Sec A
  // and Sec C were inserted without an ambient and must still have none.
  for (rows.First(); !rows.Eof(); rows.MoveBy(1))
    ambients << rows.AsString(0) + u'=' + (rows.Value(1).isNull() ? QStringLiteral("NULL") : QString::number(rows.AsFloat(1)));
  EXPECT_EQ(ambients, QStringList({"Sec A=NULL", "Sec B=30", "Sec C=NULL"}));
}

// --- Logging on again to a network database.
TEST_F(NetworkPageProgram, LoggingOnAgainForgetsTheLoadedSectionsAndRebuildsTheTreeAtTheNextEntry) {
  // Logs on to the same database under another login while North is loaded. The sections of the
  // earlier session must go at once, whereas the tree waits until the page is entered.
  int sectionsBefore = -1, sectionsAfter = -1, pendingAfter = -1;
  bool buttonShown = false;
  QString caption;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowPageWithNorthLoaded(navigator);
    ASSERT_TRUE(page);
    sectionsBefore = navigator.NetworkPageState()->Sections.Count();
    // The logon button sits on the Utilities page. Leaving the Network page also matters for the
    // result, because a page that is not on view marks its refresh as pending.
    navigator.PageControl1->setCurrentIndex(navigator::kUtilitiesPage);
    buttonShown = navigator.LogonOracleDatabaseButton->isVisible();
    const QString database = databases->Main();
    // Another login this time: the caption names it.
    WhenModalShows<TOracleLogonDialog>([database](TOracleLogonDialog& dialog) {
      dialog.UserNameEdit->setText(Env("VELCOR_PG_ADMIN_LOGIN"));
      dialog.PasswordEdit->setText(Env("VELCOR_PG_ADMIN_PASSWORD"));
      dialog.DatabaseComboBox->setCurrentText(database);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(navigator.LogonOracleDatabaseButton, Qt::LeftButton);
    // Read straight after the click: the three sections are gone, and the pending refresh of 1
    // shows that the tree is still to be rebuilt.
    sectionsAfter = navigator.NetworkPageState()->Sections.Count();
    pendingAfter = page->PendingRefresh();
    caption = core::VelcorForm->windowTitle();
  }));
  EXPECT_TRUE(buttonShown);
  EXPECT_EQ(sectionsBefore, 3);
  EXPECT_EQ(sectionsAfter, 0);
  EXPECT_EQ(pendingAfter, 1);
  EXPECT_TRUE(caption.contains(Env("VELCOR_PG_ADMIN_LOGIN"))) << caption.toStdString();
}

// --- Deleting networks.
QString ReadLog(const std::filesystem::path& file) {
  // A file that cannot be opened gives an empty string, so a check for a line in it fails and
  // prints nothing after the message. Text mode turns line ends into a single newline, which is
  // what the expected strings use.
  QFile log(QString::fromStdString(file.string()));
  return log.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(log.readAll()) : QString();
}

// Runs the program twice on the same databases, first as an ordinary user and then as an
// administrator. The first run only looks at the menu, so the second still finds both networks.
TEST_F(NetworkPageProgram, DeleteTaggedAnsweredNoDeletesEveryTaggedNetworkIntoItsOwnLog) {
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  // No scenario is given, so the jobs are left to netsolver's own handling. The delete jobs travel
  // through COMMAND_IMPORT, the table checked for leftovers at the end.
  network::SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  bool userItems = true, adminItems = false;
  QStringList tree, boxes;
  // A user may not delete: the items stay off.
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowNetworkPage(navigator);
    ASSERT_TRUE(page);
    navigator.TagCheckMode->setChecked(true);
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    page->NetworkTreeViewPopupMenu->aboutToShow();
    // Joined with "or", so one enabled item is enough to fail the user's check. The
    // administrator's check below joins the same two with "and".
    userItems = page->NetworkDeleteMenuItem->isEnabled() || page->NetworkDeleteTaggedMenuItem->isEnabled();
  }));
  EXPECT_FALSE(userItems);
  administrator = true;
  ASSERT_TRUE(Run(
      [&] {
        navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
        network::TNetworkPage* page = ShowNetworkPage(navigator);
        ASSERT_TRUE(page);
        navigator.TagCheckMode->setChecked(true);
        // The tags are set on the nodes directly; the current item is chosen afterwards, because
        // the menu judges the current node too.
        for (const char* name : {"North", "South"})
          navigator::TNavigatorForm::SetStateIndex(page->FindNetworkNode(QLatin1String(name)), navigator::kTaggedImage);
        page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
        page->NetworkTreeViewPopupMenu->aboutToShow();
        adminItems = page->NetworkDeleteMenuItem->isEnabled() && page->NetworkDeleteTaggedMenuItem->isEnabled();
        // Gives the answer No to a box whose text holds "Confirm delete", and records each text.
        // No means here that the deletion goes on without a question for each item, not that it is
        // called off.
        velcor::dialogs::testing::MessageBoxesAnswered answered({{QStringLiteral("Confirm delete"), platform::ui::IdNo}});
        page->NetworkDeleteTaggedMenuItem->trigger();
        boxes = answered.Texts();
        // Taken after the deletion. Manhattan's two networks were the only ones shown under it, so
        // the borough leaves the tree with them and the root remains alone.
        tree = Captions(*page->NetworkTreeView);
      }));
  EXPECT_TRUE(adminItems);
  // No question per network after No.
  EXPECT_EQ(boxes, QStringList{"Confirm delete for each item?"});
  EXPECT_EQ(tree, QStringList({"Parvo"})) << tree.join(u'|').toStdString();
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  EXPECT_EQ(owner.Execute("SELECT COUNT(*) FROM NETWORK_NAME WHERE NETWORKID IN ('N01', 'N02')", {}).AsInteger(0), 0);
  EXPECT_EQ(owner.Execute("SELECT COUNT(*) FROM COMMAND_IMPORT", {}).AsInteger(0), 0) << "each command row removed";
  // The log is named after the network. The checks look for its parts and use patterns for the
  // times, as those differ between runs.
  const QString north = ReadLog(folders.program / "Delete North.log");
  EXPECT_TRUE(north.startsWith("Error file name: ")) << north.toStdString();
  for (const char* line : {"\nBorough: Manhattan\nNetwork deleted: North\n", "\nElapsed time: 00:00:", "\nNONE\n"})
    EXPECT_TRUE(north.contains(QLatin1String(line))) << line << "\n" << north.toStdString();
  EXPECT_TRUE(north.contains(QRegularExpression("\nDate: .+\nTime: \\d\\d:\\d\\d:\\d\\d\n"))) << north.toStdString();
  // The log closes with a rule of 90 dashes and a blank line; endsWith makes sure nothing is
  // written after it.
  EXPECT_TRUE(north.endsWith(QString(90, u'-') + "\n\n"));
  EXPECT_TRUE(ReadLog(folders.program / "Delete South.log").contains("Network deleted: South"));
}

// --- The section search.
TEST_F(NetworkPageProgram, TheSectionSearchSelectsAndTagsTheMatchAndNamesTheTextItMissed) {
  // Uses the search form twice: once for text that matches a single section and once for text that
  // matches none.
  QString caption, selectedText, missed;
  int selectedCount = -1, taggedCount = -1;
  bool itemEnabled = false, findInside = false;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowPageWithNorthLoaded(navigator);
    ASSERT_TRUE(page);
    page->NetworkSectionListPopupMenuPopup();
    itemEnabled = page->SearchUtilityItem->isEnabled();
    // The form does not block this call, so it can be fetched, filled in and used again in the
    // lines that follow.
    page->SearchUtilityItem->trigger();
    navigator::TStudySearchUtilityForm& search = navigator.StudySearchUtility();
    caption = search.windowTitle();
    findInside = search.rect().contains(search.FindButton->geometry());
    search.OriginRadioGroup->SetItemIndex(1);  // entire scope
    // Typed in small letters on purpose: the match must be "Sec B" all the same.
    search.StringToSearchCB->setEditText(QStringLiteral("sec b"));
    QTest::mouseClick(search.FindButton, Qt::LeftButton);
    // Joins the texts of the selected lines. With the count of one checked beside it, this is the
    // text of the single match.
    for (QListWidgetItem* item : page->NetworkListBox->selectedItems()) selectedText += item->text();
    selectedCount = static_cast<int>(page->NetworkListBox->selectedItems().size());
    // The match has to be tagged as well as selected. The count is taken before the second search,
    // which is meant to find nothing.
    taggedCount = navigator.NetworkPageState()->SectionTags.CountTagged();
    // Created just before the search that misses. The earlier search should show no box, and would
    // not be answered here if it did.
    velcor::dialogs::testing::MessageBoxesAnswered answered;
    search.StringToSearchCB->setEditText(QStringLiteral("No Such Section"));
    QTest::mouseClick(search.FindButton, Qt::LeftButton);
    missed = answered.Texts().join(u'|');
    search.close();
  }));
  EXPECT_TRUE(itemEnabled);
  EXPECT_EQ(caption, QStringLiteral("Search Utility for Thermal Sections"));
  EXPECT_TRUE(findInside) << "the window shrinks with its buttons";
  EXPECT_EQ(selectedCount, 1);
  EXPECT_TRUE(selectedText.contains(QLatin1String("Sec B"))) << selectedText.toStdString();
  EXPECT_EQ(taggedCount, 1);
  EXPECT_EQ(missed, QStringLiteral("Search string 'No Such Section' not found."));
}

// Selects the section's line alone and solves its design run through the
// Solve dialog, answering the summary.
void SolveDesignRunOf(network::TNetworkPage& page, const char* section, QStringList& texts, bool viewReports,
                      bool alsoTemperatureRun = false) {
  // The selection is cleared first, as the dialog below solves whatever is selected in the window.
  QListWidget& list = *page.NetworkListBox;
  list.clearSelection();
  for (int line = 0; line < list.count(); ++line)
    if (list.item(line)->text().contains(QLatin1String(section))) list.item(line)->setSelected(true);
  // The two flags are captured by value because the dialog shows later, inside the click at the
  // end; the list of texts is a reference and has to outlive the call.
  WhenModalShows<network::TSolveSectionsForm>([&texts, viewReports,
                                               alsoTemperatureRun](network::TSolveSectionsForm& dialog) {
    dialog.SolveSectionsRG.SetItemIndex(network::kSelectedInWindow);
    dialog.SStateCurrentCheckBox->setChecked(true);
    dialog.SStateTempCheckBox->setChecked(alsoTemperatureRun);
    dialog.NetworkTransientAnalysisCheckBox->setChecked(false);
    dialog.PrepareViewReportsCB->setChecked(viewReports);
    // The solve summary, and with "View reports" the viewer's preparation of the due report.
    AnswerMessages(texts, viewReports ? 2 : 1);
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  });
  // Returns after the solve and the boxes announced to AnswerMessages are done, so the caller may
  // read the list or the viewer on its next line.
  QTest::mouseClick(page.SolveAllButton, Qt::LeftButton);
}

// netsolver's scenario that marks Sec A's design run solved.
const std::pair<const char*, std::map<std::string, std::string>> kSolvesSecA{
    "[COMMAND_ANALYSIS]\nsql solved.sql\n",
    {{"solved.sql", "INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, "
                    "STATUSFLAG, ERRCODE) VALUES (0, 2, '[BASE-CASE]', 'N01', 1, 1700000000, 'SOLVED', '0');\n"}}};

// The report viewer: "View reports" in the Solve dialog opens it on the
// solved section; editing from it hides it until the section's window closes.
TEST_F(NetworkPageProgram, ViewReportsAfterASolveOpensTheViewerWhichComesBackAfterEditing) {
  // The run solves Sec A with the viewer asked for, opens its section for editing from the viewer
  // and closes that window again. The viewer and the navigator have to take turns on the screen.
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  network::SolverProcess solver(kSolvesSecA.first, kSolvesSecA.second);
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  bool shown = false, navigatorHidden = false, hiddenForEditing = false, back = false, navigatorBack = false;
  QString memo, section, caption;
  QStringList texts;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    SolveDesignRunOf(*page, "Sec A", texts, true);
    // The viewer is one object shared by the program through this global pointer. The tests fetch
    // it after the command that opens it and close it through its own button.
    network::TStandardSSReportForm* viewer = network::StandardSSReportForm;
    ASSERT_TRUE(viewer);
    shown = viewer->isVisible();
    // While the viewer is open the navigator is hidden. It comes back when the viewer's Close
    // button is used, not when the section's window goes.
    navigatorHidden = !navigator::NavigatorForm->isVisible();
    memo = viewer->Memo->toPlainText();
    caption = viewer->windowTitle();
    if (QTreeWidgetItem* node = viewer->ReportSectionTreeView->currentItem()) section = node->text(0);
    // The steps below click inside the viewer and would say nothing useful if it were not there.
    // The ASSERT after the run reports the case with the messages seen.
    if (!shown) return;
    AnswerMessages(texts, 2);  // whatever the stored section's reading reports
    QTest::mouseClick(viewer->EditSectionButton, Qt::LeftButton);
    // Tag 1 marks a viewer that is hidden for editing and wants to come back; it is 0 again once
    // it has returned.
    hiddenForEditing = !viewer->isVisible() && viewer->property("Tag").toInt() == 1;
    // The last section window going tells the main window so.
    for (execwindow::TExecutionForm* window : core::VelcorForm->findChildren<execwindow::TExecutionForm*>())
      navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*window);
    // Called by hand, because the windows were freed directly above and not closed by a user. This
    // is the notice on which the viewer shows itself again.
    core::VelcorForm->ExecutionWindowClosed(false, QStringLiteral("Sec A"));
    back = viewer->isVisible() && viewer->property("Tag").toInt() == 0;
    QTest::mouseClick(viewer->CloseButton, Qt::LeftButton);
    // Closing empties the viewer too: no section may be left for the next time it opens.
    navigatorBack = navigator::NavigatorForm->isVisible() && viewer->SectionCount() == 0;
  }));
  ASSERT_TRUE(shown) << texts.join(u'|').toStdString();
  EXPECT_TRUE(navigatorHidden);
  EXPECT_EQ(caption, "Standard report viewer for Steady-State Analysis");
  EXPECT_EQ(section, "Sec A");
  // The due design report was asked for, but no percent temperatures are stored.
  EXPECT_TRUE(texts.contains("Cannot prepare the report! Missing input data.")) << texts.join(u'|').toStdString();
  EXPECT_TRUE(memo.endsWith("Section not solved...")) << memo.toStdString();
  EXPECT_TRUE(hiddenForEditing);
  EXPECT_TRUE(back);
  EXPECT_TRUE(navigatorBack);
}

// --- The Import page: netsolver writes each job's flags and network as its
// log row and counts one error.
const char* const kImportScenario = "[COMMAND_IMPORT]\nsql flags.sql\nerrors 1\n";
// Turns the flags of the running command into one log line, so the order of the passes can be read
// from the log file. "flags 11010 N01" stands for IMPORT_NEW 1, IMPORT_NETWORK 1, IMPORT_RESULTS
// 0, GENERATE_STUDYCASES 1 and OPTIMIZE 0 on N01. The filter on IN-PROGRESS keeps a command that
// is still waiting out of it.
const char* const kImportFlagsSql =
    "INSERT INTO IMPORT_LOG (COMMANDID, ERRORINDEX, TEXT) SELECT C.ID, 1, 'flags ' || C.IMPORT_NEW || "
    "C.IMPORT_NETWORK || C.IMPORT_RESULTS || C.GENERATE_STUDYCASES || C.OPTIMIZE || ' ' || N.NETWORKID "
    "FROM COMMAND_IMPORT C JOIN IMPORT_NETWORK N ON N.COMMAND_ID = C.ID WHERE C.STATUS = 'IN-PROGRESS';\n";

// Like ShowNetworkPage, but for the Import page: nullptr when the member is empty or holds another
// class, so the callers assert it first.
network::TNetworkImportPage* ShowImportPage(navigator::TNavigatorForm& navigator) {
  navigator.show();
  navigator.PageControl1->setCurrentIndex(navigator::kImportPage);
  return dynamic_cast<network::TNetworkImportPage*>(navigator.ImportPage);
}

// Sets the current item and calls the click handler, which works on it. The caption has to match
// exactly and once in the whole tree. The ASSERT leaves this helper only, so the caller goes on
// after a failure.
void ClickImportNode(network::TNetworkImportPage& page, const QString& caption) {
  const QList<QTreeWidgetItem*> found = page.ImportTreeView->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1) << caption.toStdString();
  page.ImportTreeView->setCurrentItem(found.first());
  page.ImportTreeViewClick();
}

// Each network's input-data pass counts an error here (a rejected section): its
// load flows and optimiser pass are not posted, so no knock-on error is added
// and no results stamp covers a rejected section.
TEST_F(NetworkPageProgram, ImportOfTwoTaggedNetworksStopsEachAfterAnInputPassWithErrorsIntoTheirLogsAndTheErrorLog) {
  // Marks a section of N01 by its two ends as rejected. The log is expected to list it under its
  // title, "Sec A", and to count one rejected section for North.
  RunAsOwner({"INSERT INTO REJECTED_SECTION VALUES ('N01', 'A', 'B')"});
  KeepPostedRows(QStringLiteral("IMPORT_NETWORK"));
  // Both start as true, the opposite of what an ordinary user should find, and are taken in a
  // first run of their own.
  bool userButton = true, userTagged = true;
  ASSERT_TRUE(Run([&] {
    network::TNetworkImportPage* page = ShowImportPage(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    userButton = page->ImportButton->isEnabled();
    ClickImportNode(*page, QStringLiteral("North"));
    userTagged = navigator::TNavigatorForm::StateIndex(page->ImportTreeView->currentItem()) == navigator::kTaggedImage;
  }));
  EXPECT_FALSE(userButton);
  EXPECT_FALSE(userTagged) << "only an administrator tags the import tree";

  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  network::SolverProcess solver(kImportScenario, {{"flags.sql", kImportFlagsSql}});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  administrator = true;
  QStringList tree, refusals, messages, errorLogNetworks;
  QString northLabels, boroughCount, afterDates;
  bool optimizerGoalHidden = false;
  QString pexalLog, errorLogText;
  int sectionsBefore = -1, sectionsAfter = -1, pendingAfter = -1;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    // North is loaded beforehand so that there is something to forget: three sections before the
    // import and none after it. -1 stands for a page that could not be shown.
    sectionsBefore = ShowPageWithNorthLoaded(navigator) ? navigator.NetworkPageState()->Sections.Count() : -1;
    network::TNetworkImportPage* page = ShowImportPage(navigator);
    ASSERT_TRUE(page);
    tree = Captions(*page->ImportTreeView);
    ClickImportNode(*page, QStringLiteral("Manhattan"));  // tags the borough and its networks
    ClickImportNode(*page, QStringLiteral("Manhattan"));  // and untags them
    boroughCount = page->ImportNbSectionsImportedLabel->text();
    // No kind of match is named beside the recursion, which in Qt means an exact one, so a caption
    // that merely contains the word is not taken. The node is made current without a click, since
    // a click would tag it.
    page->ImportTreeView->setCurrentItem(page->ImportTreeView->findItems("North", Qt::MatchRecursive).first());
    northLabels = page->ImportNetworkDateLabel->text() + "|" + page->ImportResultsDateLabel->text() + "|" +
                  page->ImportNbSectionsImportedLabel->text();
    // Clicking twice leaves the option as it was. The goal box must be hidden in between, which is
    // read before the second click.
    page->ImportDuctbankOptimizerCB->click();
    optimizerGoalHidden = page->ImportCablePositionsConfigurationRG.Box->isHidden();
    page->ImportDuctbankOptimizerCB->click();
    {
      // Nothing tagged; then the two refused option sets.
      velcor::dialogs::testing::MessageBoxesAnswered answered;
      QTest::mouseClick(page->ImportButton, Qt::LeftButton);
      // Tags both networks for the refusals and also for the real import further down, which finds
      // the tags still set.
      ClickImportNode(*page, QStringLiteral("North"));
      ClickImportNode(*page, QStringLiteral("South"));
      // Command 1 with "Input data" checked is the first refused set; command 0 without it is the
      // second. The check box is put back afterwards, so the import below starts from an allowed
      // set.
      page->ImportCommandRG.SetItemIndex(1);
      QTest::mouseClick(page->ImportButton, Qt::LeftButton);
      page->ImportCommandRG.SetItemIndex(0);
      page->ImportInputDataCB->setChecked(false);
      QTest::mouseClick(page->ImportButton, Qt::LeftButton);
      page->ImportInputDataCB->setChecked(true);
      refusals = answered.Texts();
    }
    page->ImportCablePositionsConfigurationRG.SetItemIndex(1);
    page->ImportDuctbankUpperDuctsCB->setChecked(false);
    // Set before the import because the log window opens while the button's click is still
    // running. It notes the list of networks and the text shown, then closes the window.
    WhenModalShows<network::TErrorLogForm>(
        [&](network::TErrorLogForm& log) {
          for (int row = 0; row < log.ImportNetworkListBox->count(); ++row)
            errorLogNetworks << log.ImportNetworkListBox->item(row)->text();
          errorLogText = log.ImportErrorLogMemo->toPlainText();
          log.close();
        },
        60000);
    // A second object, separate from the one that collected the refusals, so messages holds the
    // result of the real import alone.
    velcor::dialogs::testing::MessageBoxesAnswered answered;
    QTest::mouseClick(page->ImportButton, Qt::LeftButton);
    messages = answered.Texts();
    afterDates = page->ImportNetworkDateLabel->text();
    sectionsAfter = navigator.NetworkPageState()->Sections.Count();
    // The Network page is not on view during the import. It therefore keeps a pending refresh,
    // although its sections have already been dropped.
    pendingAfter = dynamic_cast<network::TNetworkPage*>(navigator.NetworkPageView())->PendingRefresh();
    // The historical-load page's error-log button shows the same window.
    QToolButton* pexalButton = navigator.PexalSystemPage->PexalErrorLogInfoSpeedButton;
    // The window is told apart by its title and by the number of networks in its list, joined as
    // "title|2".
    WhenModalShows<network::TErrorLogForm>([&](network::TErrorLogForm& log) {
      pexalLog = log.windowTitle() + "|" + QString::number(log.ImportNetworkListBox->count());
      log.close();
    });
    if (pexalButton->isEnabled()) pexalButton->click();
  }));
  EXPECT_EQ(tree, QStringList({"Bronx", "East", "Manhattan", "North", "South"}));
  EXPECT_EQ(boroughCount, "4");
  EXPECT_TRUE(northLabels.endsWith("|-|2")) << northLabels.toStdString();
  EXPECT_TRUE(optimizerGoalHidden);
  EXPECT_EQ(refusals, QStringList({"Operation ignore. No item tagged!!!",
                                   "WARNING! Update existing command doesn't work with 'Input data' option checked.",
                                   "WARNING! Cannot import until the 'Input data' option has been checked"}));
  // Each of the two jobs counts one error, so the total in the message is 2.
  EXPECT_EQ(messages, QStringList{network::ImportErrorsText(2)});
  EXPECT_FALSE(messages.join(' ').contains("successful")) << "errors are no success";
  EXPECT_EQ(errorLogNetworks, QStringList({"North", "South"}));
  EXPECT_TRUE(errorLogText.contains("Network imported: North")) << errorLogText.toStdString();
  EXPECT_EQ(pexalLog, "List of errors detected during import|2");
  EXPECT_EQ(sectionsBefore, 3);
  EXPECT_EQ(sectionsAfter, 0);
  EXPECT_EQ(pendingAfter, 1);
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  EXPECT_EQ(owner.Execute("SELECT COUNT(*) FROM COMMAND_IMPORT", {}).AsInteger(0), 0) << "each command row removed";
  EXPECT_EQ(owner.Execute("SELECT COUNT(*) FROM IMPORT_NETWORK_POSTED", {}).AsInteger(0), 2);
  EXPECT_EQ(owner.Execute("SELECT COUNT(*) FROM IMPORT_NETWORK", {}).AsInteger(0), 0) << "gone with their commands";
  EXPECT_EQ(owner.Execute("SELECT OPTICALC FROM STUDYHED_DEFAULT WHERE CASEID = 0 AND INSTTYPE = 1", {}).AsInteger(0), 11);
  // The input pass in order, and no later pass.
  const QString north = ReadLog(folders.program / "North.log");
  // Walks through the expected parts in order: each is looked for from the place where the
  // previous one was found. The place is the start of the part, not its end, because neighbouring
  // parts share a newline. After a miss the place stays, so the remaining parts are still checked.
  qsizetype at = 0;
  for (const char* line :
       {"Error file name: ", "\nBorough: Manhattan\nNetwork imported: North\n",
        "\nLIST OF MESSAGES OBTAINED AFTER IMPORTING INPUT DATA: \n", "\nflags 11010 N01\n",
        "\nTotal of error(s) detected: 1\n", "\nLIST OF REJECTED SECTION: \n\nSec A       \n\nTotal of rejected section: 1\n"}) {
    const qsizetype found = north.indexOf(QLatin1String(line), at);
    EXPECT_GE(found, at) << line << "\n" << north.toStdString();
    if (found >= 0) at = found;
  }
  // The later passes must not have run. The heading of the load-flow pass is missing from North's
  // log, and South's log has no line for an optimiser pass (flags 00001).
  EXPECT_FALSE(north.contains("AFTER IMPORTING LOAD FLOW RESULTS")) << north.toStdString();
  EXPECT_FALSE(ReadLog(folders.program / "South.log").contains("\nflags 00001 N02\n"));
}

// --- Export: the selected network copied by a copy job.
TEST_F(NetworkPageProgram, ExportCopiesTheSelectedNetworkWithTheDialogsDestination) {
  // Covers when the export items are offered, how the dialog looks for a whole network, and what
  // the job leaves behind: the posted network id, the log and the remembered user name.
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  // As with the other jobs, the detail row goes with the finished command, so the network id is
  // kept in a copy.
  KeepPostedRows(QStringLiteral("COPYDB_NETWORK"));
  network::SolverProcess solver("[COMMAND_COPYDB]\nlog 1 copied\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  bool itemEnabled = false, taggedEnabled = true, taggedInTagMode = false, groupHidden = false;
  int dialogHeight = 0, destinationTop = -1;
  QStringList messages;
  QString keptUser;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowNetworkPage(navigator);
    ASSERT_TRUE(page);
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    // The popup as a right click opens it.
    const auto openPopup = [page] {
      // Raises the request a right click would make, then hides the menu again so that it does not
      // stay open over the rest of the test.
      emit page->NetworkTreeView->customContextMenuRequested(QPoint(4, 4));
      page->NetworkTreeViewPopupMenu->hide();
    };
    // The tagged item is looked at without and with tag mode. The single export does not depend on
    // the mode, so it is read once.
    navigator.TagCheckMode->setChecked(false);
    openPopup();
    itemEnabled = page->NetworkExportMenuItem->isEnabled();
    taggedEnabled = page->NetworkExportTaggedMenuItem->isEnabled();
    navigator.TagCheckMode->setChecked(true);
    openPopup();
    taggedInTagMode = page->NetworkExportTaggedMenuItem->isEnabled();
    WhenModalShows<network::TExportORACLEForm>([&](network::TExportORACLEForm& dialog) {
      // The size and position are taken together with the hidden group: a whole network has no
      // group of sections to choose, and the destination box must have moved up to the top of a
      // smaller dialog.
      groupHidden = dialog.GroupSectionsToExportRG.Box->isHidden();
      dialogHeight = dialog.height();
      destinationTop = dialog.TargetDestinationGB->y();
      dialog.UserNameEdit->setText(QStringLiteral("dest_user"));
      dialog.PasswordEdit->setText(QStringLiteral("secret"));
      dialog.DatabaseNameEdit->setText(QStringLiteral("destdb"));
      dialog.SetCopyMode(0);
      QTest::mouseClick(dialog.ExportButton, Qt::LeftButton);
    });
    velcor::dialogs::testing::MessageBoxesAnswered answered;
    page->NetworkExportMenuItem->trigger();
    messages = answered.Texts();
    // The user name typed in the dialog must be remembered on the navigator's desktop settings
    // after the export.
    keptUser = navigator.Desktop.OracleUserName;
  }));
  EXPECT_TRUE(itemEnabled);
  EXPECT_FALSE(taggedEnabled) << "Export Tagged needs tag mode";
  EXPECT_TRUE(taggedInTagMode);
  EXPECT_TRUE(groupHidden);
  EXPECT_EQ(dialogHeight, 276);
  EXPECT_EQ(destinationTop, 8);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("No error detected during database export")) << messages[0].toStdString();
  EXPECT_EQ(keptUser, "dest_user");
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  EXPECT_EQ(owner.Execute("SELECT NETWORKID FROM COPYDB_NETWORK_POSTED", {}).AsString(0), "N01");
  EXPECT_EQ(owner.Execute("SELECT COUNT(*) FROM COMMAND_COPYDB", {}).AsInteger(0), 0);
  // The copy writes one log for the job, under a fixed name, in the program folder.
  EXPECT_TRUE(ReadLog(folders.program / "OracleCopyDb.log").contains("copied"));
}

// "&View Reports...": its dialog keeps the scope chosen, even on Cancel; the
// messages of an empty or unsolved choice; a section on the feeders of two
// loaded networks shows under each.
TEST_F(NetworkPageProgram, ViewReportsNamesWhatIsMissingAndShowsASectionUnderEachOfItsNetworks) {
  // Sec C alone is solved, so the choice of Sec A below has nothing to show while a choice of all
  // loaded sections does.
  RunAsOwner({"INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG,"
              " ERRCODE) VALUES (0, 2, '[BASE-CASE]', 'N02', 1, 1700000000, 'SOLVED', '0')"});
  QStringList texts;
  QList<int> preselected;
  bool enabled = false, shown = false;
  int added = 0;
  QStringList networks;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    enabled = page->NetworkViewReportButton->isEnabled();
    // Opens the dialog once, notes which scope it offers, picks another and leaves by OK or
    // Cancel. messages is the number of boxes expected after that; 0 sets no watcher, so an
    // unexpected box would not be answered.
    const auto view = [&](int scope, bool ok, int messages) {
      WhenModalShows<network::TPrepareReportForm>([&, scope, ok, messages](network::TPrepareReportForm& dialog) {
        // Noted before the scope is changed. The calls pass 1, 1, 2, 3 and 3, and the dialog shows
        // 0, 1, 1, 2, 3: each time the scope of the call before, including the 2 that was
        // cancelled.
        preselected << dialog.GetSectionScope();
        dialog.PrepareSectionsRG.SetItemIndex(scope);
        AnswerMessages(texts, messages);
        QTest::mouseClick(ok ? dialog.OkButton : dialog.CancelButton, Qt::LeftButton);
      });
      QTest::mouseClick(page->NetworkViewReportButton, Qt::LeftButton);
    };
    QListWidget& list = *page->NetworkListBox;
    list.clearSelection();
    view(1, true, 1);  // nothing selected
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("Sec A"))) list.item(line)->setSelected(true);
    view(1, true, 1);  // selected, not solved
    view(2, false, 0);
    view(3, true, 1);  // the viewer prepares Sec C's due report
    network::TStandardSSReportForm* viewer = network::StandardSSReportForm;
    ASSERT_TRUE(viewer);
    shown = viewer->isVisible();
    // The viewer is closed between the two rounds, so the second one fills it anew and its count
    // holds nothing from the first.
    QTest::mouseClick(viewer->CloseButton, Qt::LeftButton);
    // South loaded too: Sec C, on feeders of both, is there twice.
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("South")));
    page->NetworkLoadMenuItem->trigger();
    // The statuses are read again after the second load, so that Sec C counts as solved when the
    // viewer is asked for once more.
    page->RefreshAnalysisStatusItem->trigger();
    view(3, true, 0);
    // Counts entries, not different sections: the one section Sec C appears twice, under North and
    // under South.
    added = viewer->SectionCount();
    for (QTreeWidgetItemIterator it(viewer->ReportSectionTreeView); *it; ++it)
      if ((*it)->text(0) == QLatin1String("Sec C") && (*it)->parent())
        networks << core::ExtractTextBeforeParenthesis((*it)->parent()->text(0)).trimmed();
    QTest::mouseClick(viewer->CloseButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(texts, QStringList({"Operation ignore. No section selected!!!",
                                "Operation ignore. There's no report to view for the group of sections selected!!!",
                                "Cannot prepare the report! Missing input data."}));
  EXPECT_EQ(preselected, QList<int>({0, 1, 1, 2, 3})) << "the scope chosen before Cancel is kept";
  EXPECT_TRUE(shown) << "Sec C, solved, is among the loaded sections";
  EXPECT_EQ(added, 2);
  // Sorted because the order of the two networks in the tree is not part of what is checked.
  networks.sort();
  EXPECT_EQ(networks, QStringList({"North", "South"}));
}

// The contingency box: "&Next" on the last contingency reads the network's
// status again without moving; the design run ignores a change.
TEST_F(NetworkPageProgram, NextOnTheLastContingencyReadsTheStatusAgainWithoutMoving) {
  // North's load flows imported: its temperature runs can be solved.
  RunAsOwner({"UPDATE NETWORKCASE SET LASTIMPORT_RESULTS = 1700003600 WHERE NETWORKID = 'N01'"});
  QString designRunLine, before, after, limit;
  int index = -1, last = -1;
  bool rankingEnabled = false, ranking = false;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    // The commands object is found as a child of the page, so that the handler of "Next" can be
    // called while the button does not apply to the design run.
    auto* commands = page->findChild<network::TNetworkReportCommands*>();
    ASSERT_TRUE(commands);
    const auto lineOfSecA = [page] {
      for (int line = 0; line < page->NetworkListBox->count(); ++line)
        if (page->NetworkListBox->item(line)->text().contains(QLatin1String("Sec A")))
          return page->NetworkListBox->item(line)->text();
      return QString();
    };
    // The status is written after the load, so the page does not know it yet. It belongs to
    // contingency #N01-F2 of the temperature run.
    RunAsOwner({"INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG,"
                " ERRCODE) VALUES (0, 2, '#N01-F2', 'N01', 1, 1700000000, 'SOLVED', '0')"});
    // The design run is still on view. Sec A's line must stay unsolved, as this kind has no
    // contingency to move to.
    commands->NetworkContingencyNextButtonClick();
    designRunLine = lineOfSecA();
    // The temperature run, as the analysis dialog chooses it.
    page->State().ApplyAnalysisKind(page->State().ModeOfAnalysis, 2);
    page->NetworkTreeViewChange();
    // The box is filled for the tree's current node. North has the base case and #N01-F2, so the
    // last index is 1.
    page->FillContingencyList(page->NetworkTreeView->currentItem());
    last = page->NetworkContingencyCB->count() - 1;
    // Goes to the last entry directly. The line still lacks the new status at this point, so the
    // change after the click can be put down to "Next".
    page->NetworkContingencyCB->setCurrentIndex(last);
    before = lineOfSecA();
    // There is no further entry, so the index must stay where it is; what the click does instead
    // is read the network's status again, and Sec A turns to SOLVED.
    QTest::mouseClick(page->NetworkContingencyNextButton, Qt::LeftButton);
    after = lineOfSecA();
    index = page->NetworkContingencyCB->currentIndex();
    // A sections ranking from the list's popup menu, on every loaded section.
    page->NetworkSectionListPopupMenu->aboutToShow();
    rankingEnabled = page->RankingItems.at(2)->isEnabled();
    WhenModalShows<network::TPrepareReportForm>([&](network::TPrepareReportForm& dialog) {
      // An empty text stands for a hidden box, so the check for "1000" covers both its visibility
      // and its value. The viewer must then work with the same limit.
      limit = dialog.MaxWorstContingenciesCB->isVisible() ? dialog.MaxWorstContingenciesCB->currentText() : QString();
      dialog.PrepareSectionsRG.SetItemIndex(3);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    page->RankingItems.at(2)->trigger();
    network::TStandardSSReportForm* viewer = network::StandardSSReportForm;
    ASSERT_TRUE(viewer);
    ranking = viewer->isVisible() && viewer->IsRankingReport() && viewer->RankingLimit() == 1000;
    if (viewer->isVisible()) QTest::mouseClick(viewer->CloseButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(rankingEnabled);
  EXPECT_EQ(limit, "1000");
  EXPECT_TRUE(ranking);
  EXPECT_FALSE(designRunLine.contains(QLatin1String("SOLVED"))) << designRunLine.toStdString();
  EXPECT_EQ(last, 1);
  EXPECT_FALSE(before.contains(QLatin1String("SOLVED"))) << before.toStdString();
  EXPECT_TRUE(after.contains(QLatin1String("SOLVED"))) << after.toStdString();
  EXPECT_EQ(index, last);
}

// "Contingencies selection...": a contingency unchecked leaves the box and
// is no longer checked for analysis in the loaded sections.
TEST_F(NetworkPageProgram, ContingenciesSelectionRebuildsTheBoxAndTheCheckedFlags) {
  // Adds a second contingency besides #N01-F2, so that one can be taken away while another stays
  // to show that only the chosen one is affected.
  RunAsOwner({"INSERT INTO CONTINGENCY VALUES (5, 'N01', '#N01-F3')"});
  QStringList before, after;
  bool enabled = false, f2Checked = false, f3Checked = true;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    page->State().ApplyAnalysisKind(page->State().ModeOfAnalysis, 2);
    page->NetworkTreeViewChange();
    page->FillContingencyList(page->NetworkTreeView->currentItem());
    // Called before and after the selection dialog, so both lists come from the box itself and in
    // its own order.
    const auto items = [page] {
      QStringList texts;
      for (int i = 0; i < page->NetworkContingencyCB->count(); ++i) texts << page->NetworkContingencyCB->itemText(i);
      return texts;
    };
    before = items();
    page->NetworkTreeViewPopupMenu->aboutToShow();
    enabled = page->ContingenciesSelectionItem->isEnabled();
    // The entries are matched by part of their text, and only #N01-F3 is unchecked. Apply then has
    // to rebuild the box and change the flags in one go.
    WhenModalShows<network::TContingenciesSelectionForm>([](network::TContingenciesSelectionForm& dialog) {
      for (int i = 0; i < dialog.CheckListBox->count(); ++i)
        if (dialog.CheckListBox->item(i)->text().contains(QLatin1String("#N01-F3")))
          dialog.CheckListBox->item(i)->setCheckState(Qt::Unchecked);
      QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
    });
    page->ContingenciesSelectionItem->trigger();
    after = items();
    // Looks at the records behind the box, by contingency, network and execution. The two flags
    // start with the wrong values, so a record that is missing fails the check as well.
    const network::TParvoStatusSectionInfoList& records = page->State().SectionStatuses;
    if (const network::TParvoStatusSectionInfo* f2 = records.Find("#N01-F2", "N01", 1)) f2Checked = f2->IsChecked();
    if (const network::TParvoStatusSectionInfo* f3 = records.Find("#N01-F3", "N01", 1)) f3Checked = f3->IsChecked();
  }));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(before, QStringList({"[BASE-CASE]", "#N01-F2", "#N01-F3"}));
  EXPECT_EQ(after, QStringList({"[BASE-CASE]", "#N01-F2"}));
  EXPECT_TRUE(f2Checked);
  EXPECT_FALSE(f3Checked);
}

// Option 1 with a parameter filter: a section solved with the second set
// passes its item and not the first; a section without input rows passes.
TEST_F(NetworkPageProgram, ViewReportsOfOptionOneKeepsTheSectionsOfTheParameterSetChosen) {
  // Two parameter sets are stored, and Sec A's input row names set 2. Sec B is solved too but has
  // no input row, which is why it passes both filters: set 1 gives Sec B alone, set 2 gives Sec A
  // and Sec B.
  RunAsOwner({"UPDATE NETWORKCASE SET LASTIMPORT_RESULTS = 1700003600 WHERE NETWORKID = 'N01'",
              "INSERT INTO ENGINE_PARAM VALUES (1, 2, 0.25, 40), (2, 3, 0.5, 60)",
              "INSERT INTO TR_STATUS (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TR_OPTION, TIMESTAMP, "
              "STATUSFLAG, ERRCODE) VALUES (0, 1, '[BASE-CASE]', 'N01', 1, 1, 1700000000, 'SOLVED', '0'), "
              "(0, 1, '[BASE-CASE]', 'N01', 2, 1, 1700000000, 'SOLVED', '0')",
              "INSERT INTO TR_INPUT_PARAM VALUES (0, 1, '[BASE-CASE]', 'N01', 1, 1, '2,12.5', 1)"});
  QStringList filterItems;
  std::map<int, QStringList> shown;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    page->State().ApplyAnalysisKind(1, 5);
    page->RefreshAnalysisStatusItem->trigger();
    // Index 0 is "All", so 1 and 2 are the two stored sets in the order of the filter box.
    for (int filter : {1, 2}) {
      WhenModalShows<network::TPrepareReportForm>([&, filter](network::TPrepareReportForm& dialog) {
        // The dialog opens once per round, so the items are cleared first; otherwise they would be
        // there twice.
        filterItems.clear();
        for (int i = 0; i < dialog.Opt1SimulationParametersFilterCB->count(); ++i)
          filterItems << dialog.Opt1SimulationParametersFilterCB->itemText(i);
        dialog.PrepareSectionsRG.SetItemIndex(3);
        dialog.Opt1SimulationParametersFilterCB->setCurrentIndex(filter);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
      });
      QTest::mouseClick(page->NetworkViewReportButton, Qt::LeftButton);
      network::TStandardSSReportForm* viewer = network::StandardSSReportForm;
      ASSERT_TRUE(viewer);
      // Takes the nodes without children that lie at least two levels below a root, which are the
      // sections; a borough or network node that is empty is left out.
      for (QTreeWidgetItemIterator it(viewer->ReportSectionTreeView); *it; ++it)
        if (!(*it)->childCount() && (*it)->parent() && (*it)->parent()->parent()) shown[filter] << (*it)->text(0);
      if (viewer->isVisible()) QTest::mouseClick(viewer->CloseButton, Qt::LeftButton);
    }
  }));
  EXPECT_EQ(filterItems, QStringList({"All", "Temp. step(deg. C)=2   Tolerance(deg. C)=0.25   Max. iterations=40",
                                      "Temp. step(deg. C)=3   Tolerance(deg. C)=0.5   Max. iterations=60"}));
  EXPECT_EQ(shown[1], QStringList({"Sec B"}));
  EXPECT_EQ(shown[2], QStringList({"Sec A", "Sec B"}));
}

// Sec B: one three-core 11 kV cable of the shipped library, directly buried.
const QStringList kSecBOnALibraryCable = {
    "INSERT INTO CABLES (IDCAB, CABTITLE, TAG, INSTALL, CONDMAT, CONDCON, DRYIMPR, INSTYP, CORRUG, "
    "JACKMAT, ARMREIN, ARMBED, INSUSHI, RHB, NUMBCON, CONAREA, CONDIAM, CONSHDI, CONSPAC, CENTRDIS, "
    "RADCIRC, VOLTAGE, INSUDIA, INSHIDI, INSSHTH, MESHITH, CIRCIRDI, JACKDIA, JACKTHI, ARMBEDTH, "
    "WIARMDIA, ARMWIRDI, ARMWIRLE, ARMWIRNU, OVERDIAM, SLCSHTH, SLCCONC, ARMBEDCNAM, SS_TEMP, "
    "TR_TEMP) VALUES ('3C150CU', '3x150 mm2 Cu XLPE 6.35/11 kV Cu tape SWA PVC', 'F', 4, 1, 2, 2, 12, 1, "
    "5, 1, -1, 3, 6, 3, 0.00015, 0.0142, 0.0154, 0.0236, 0.0236, 0.0213, 11000, 0.0222, 0.0234, 0.0041, "
    "0.0001, 0.0509, 0.0649, 0.0029, 0.0016, 0.0591, 0.0025, 0.6, 68, 0.0649, 2, 2, 'PVC bedding', 90, "
    "105)",
    "UPDATE STUDYHED SET MODECALC = 3, INSTTYPE = 3, AMBIENT = 25, RHOS = 1.0 WHERE IDSTUDY = 'N01' AND EXECUNO = 2",
    "INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, CIRCUIT, IDCAB, LAYOUT, XL, YL, AMPTEMP, NETWORKID) "
    "VALUES ('N01', 2, 1, 1, '3C150CU', '3', 0.0, 1.0, -1, 'N01')",
    "INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, INSTSPEC) VALUES ('N01', 2, '3C150CU', 2)"};

// A solve from the page answered by netsolver without a scenario: the
// section is opened on the server and solved by the engine, and the page
// reads its status back.
TEST_F(NetworkPageProgram, ASteadyStateSolveIsSolvedByTheEngineAndShowsSolvedReadyForItsReport) {
  // Load flows imported, so the temperature view opens: 300 A on Sec B's feeder.
  RunAsOwner(kSecBOnALibraryCable +
             QStringList{"UPDATE NETWORKCASE SET LASTIMPORT_RESULTS = 1700003600 WHERE NETWORKID = 'N01'",
                         "UPDATE CABLES_INST SET FEEDERID = 'N01B' WHERE IDSTUDY = 'N01' AND EXECUNO = 2",
                         "INSERT INTO PRIMARYLF (SECTIONID, CONTINGENCYID, FEEDERID, LEGFROM, LEGTO, NETWORKID, AMPS, "
                         "BRANCHID) VALUES (102, 0, 'N01B', 'L1', 'L2', 'N01', 300, 1)"});
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  // The empty scenario matters: netsolver does the calculation itself instead of playing back
  // prepared rows.
  network::SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QString after;
  QStringList texts;
  // These hold what the section's own window calculates. The rows netsolver stored are compared
  // with them after the run, so both ways of solving have to agree.
  double windowAmpacity = 0.0;
  QVariantList windowResults;
  QVariantList windowTemperatureResults;
  QString contingency;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    // The last argument adds the temperature run, so one solve posts both kinds. The viewer is not
    // asked for.
    SolveDesignRunOf(*page, "Sec B", texts, false, true);
    QListWidget& list = *page->NetworkListBox;
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("Sec B"))) {
        after = list.item(line)->text();
        list.setCurrentRow(line);
      }
    // The same section's design run in its own window.
    page->State().AnalysisReportViewOption = 1;
    AnswerMessages(texts, 1);  // whatever the stored section's reading reports
    emit list.itemDoubleClicked(list.currentItem());
    const QList<execwindow::TExecutionForm*> windows = core::VelcorForm->findChildren<execwindow::TExecutionForm*>();
    ASSERT_EQ(windows.size(), 1);
    // Runs the same section in its window and closes the log that follows, so the result table of
    // the window is filled when it is read below.
    velcor::testing::SolveAndCloseTheLog(*windows.first());
    // The first offset is where the first cable's block starts in the flat table; the results lie
    // at a fixed index within it. value gives an empty entry for a position outside the table, so
    // a missing result ends up as 0 and not as a crash.
    const QVariantList table = execution::CableTableOf(windows.first()->GeneralData);
    windowResults = table.value(execution::CableOffsets(table).value(0) + cable::Results.index).toList();
    windowAmpacity = windowResults.value(0).toDouble();
    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*windows.first());

    // And its temperature run, of the contingency the page shows.
    page->State().AnalysisReportViewOption = 2;
    // Takes the contingency the page shows, or the base case when the box is off. The same text
    // picks out the server's row after the run, so both sides refer to the same calculation.
    contingency = page->NetworkContingencyCB->isEnabled() ? page->NetworkContingencyCB->currentText().trimmed()
                                                          : QStringLiteral("[BASE-CASE]");
    AnswerMessages(texts, 1);
    emit list.itemDoubleClicked(list.currentItem());
    const QList<execwindow::TExecutionForm*> again = core::VelcorForm->findChildren<execwindow::TExecutionForm*>();
    ASSERT_EQ(again.size(), 1);
    velcor::testing::SolveAndCloseTheLog(*again.first());
    const QVariantList temperatureTable = execution::CableTableOf(again.first()->GeneralData);
    windowTemperatureResults =
        temperatureTable.value(execution::CableOffsets(temperatureTable).value(0) + cable::Results.index).toList();
    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*again.first());
  }));
  EXPECT_TRUE(after.contains(QLatin1String("SOLVED")) && after.contains(QLatin1String(" Prepare report ")))
      << after.toStdString() << "\n" << solver.Output();
  // One owner session serves all the queries below; the program has ended, so the rows no longer
  // change.
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  // The design run at 100 % of the library's 90 degrees.
  const platform::sql::RowSet cable = owner.Execute(
      "SELECT CONDTEMP, AMPACITY FROM SS_RPT_AMPTEMP_FOR_AMP WHERE IDSTUDY = 'N01' AND EXECUNO = 2 AND PCTTEMP = 100", {});
  ASSERT_GT(cable.RecordCount(), 0);
  // The design run aims at the cable's steady-state limit of 90 degrees, and the half degree
  // allows for where the calculation stops.
  EXPECT_NEAR(cable.Value(0).toDouble(), 90.0, 0.5);
  EXPECT_GT(cable.Value(1).toDouble(), 100.0);
  // As the window's own run gives it, to the result file's digits.
  EXPECT_EQ(cable.Value(1).toDouble(), windowAmpacity) << texts.join(u'|').toStdString();
  // The temperature run's conductor at 300 A, as the window's run gives it.
  const platform::sql::RowSet temperature = owner.Execute(
      "SELECT CONDTEMP FROM SS_RPT_AMPTEMP_FOR_TEMP WHERE IDSTUDY = 'N01' AND EXECUNO = 2 AND CONTINGID = '" +
          contingency + "'",
      {});
  ASSERT_EQ(temperature.RecordCount(), 1) << contingency.toStdString() << "\n" << solver.Output();
  // A lower bound before the comparison. With an ambient of 25 and 300 A in the cable the
  // conductor must be clearly warmer, so two empty results cannot pass as equal.
  EXPECT_GT(windowTemperatureResults.value(1).toDouble(), 30.0);
  EXPECT_EQ(temperature.Value(0).toDouble(), windowTemperatureResults.value(1).toDouble());
  // netsolver's losses rows of both runs: the window's losses table, items 2 to 6 of the cable's results.
  const std::pair<QString, const QVariantList*> runs[] = {
      {"SS_RPT_LOSSES_FOR_AMP WHERE PCTTEMP = 100", &windowResults},
      {"SS_RPT_LOSSES_FOR_TEMP WHERE CONTINGID = '" + contingency + "'", &windowTemperatureResults}};
  for (const auto& [rows, results] : runs) {
    const platform::sql::RowSet losses = owner.Execute(
        "SELECT CONDLOSSES, SHTHLOSSES, ARMOLOSSES, DIELLOSSES, TOTLOSSES FROM " + rows +
            " AND IDSTUDY = 'N01' AND EXECUNO = 2",
        {});
    ASSERT_EQ(losses.RecordCount(), 1) << rows.toStdString();
    EXPECT_GT(losses.Value(0).toDouble(), 0.0);
    // Column 0 is compared with item 2 of the results and column 4 with item 6, so the five losses
    // line up by position. The order of the columns in the SELECT must not change on its own.
    for (int column = 0; column < 5; ++column)
      EXPECT_EQ(losses.Value(column).toDouble(), results->value(2 + column).toDouble()) << rows.toStdString() << column;
  }
}

// --- "&Prepare Reports..." of the page over the loaded sections of North, on
// step curves: Sec A's option-6 report is due and written from its result
// rows, Sec B's design report is due without its percent temperatures, so
// the run ends there and Sec C's option-6 report stays due.
TEST_F(NetworkPageProgram, PrepareReportsWritesTheDueReportsInOrderUntilOneFails) {
  // Sec A and Sec C are solved for option 6, Sec B for the design run, but only Sec A has a result
  // row for its report. The order of the loaded sections then decides what is written: Sec A
  // succeeds, Sec B fails and stops the rest.
  RunAsOwner({"UPDATE NETWORKCASE SET LASTIMPORT_RESULTS = 1700003600 WHERE NETWORKID = 'N01'",
              "INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, "
              "ERRCODE) VALUES (0, 2, '[BASE-CASE]', 'N01', 2, 1700000000, 'SOLVED', '0')",
              "INSERT INTO TR_STATUS (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TR_OPTION, TIMESTAMP, STATUSFLAG, "
              "ERRCODE) VALUES (0, 0, '[BASE-CASE]', 'N01', 1, 6, 1700000000, 'SOLVED', '0'),"
              " (0, 0, '[BASE-CASE]', 'N02', 1, 6, 1700000000, 'SOLVED', '0')",
              "INSERT INTO TR_RPT_MAXTIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, "
              "MAXTIME, MAXTEMP, MAXETEMP, PCTOVER_MAXETEMP, SECONDARY) VALUES "
              "(0, 0, '[BASE-CASE]', 'N01', 1, 1, 'A', 10.5, 101.06, 90, 12.34, 0)"});
  // Two levels of this folder do not exist yet, so the report can only be written if the program
  // makes the folder. The closing slash belongs to the setting.
  const QString transient = QString::fromStdString((folders.program / "reports" / "new" / "tr").string()) + "/";
  QStringList texts;
  bool enabled = false;
  std::vector<int> dueBefore, statesAfter;
  int presetGroup = -1, cancelledGroup = -1;
  bool presetKindChecked = false;
  QStringList transientFiles;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowNetworkPage(navigator);
    ASSERT_TRUE(page);
    // Set on the main window before any report is prepared, so the files go to this test's folder.
    core::VelcorForm->TransientReportFolder = transient;
    network::TNetworkPageState& state = page->State();
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    page->NetworkLoadMenuItem->trigger();
    // The design run's states are read at the load, option 6 on step curves as the grid's kind choice reads them.
    state.ApplyAnalysisKind(0, 16);
    page->RefreshSectionStatus(true);
    page->NetworkTreeViewChange();
    enabled = page->NetworkPrepareReportButton->isEnabled();
    // Finds a section afresh for each question instead of holding a pointer across reloads.
    const auto section = [&state](const char* id, int execuNo) { return state.Sections.Find(id, execuNo); };
    ASSERT_TRUE(section("N01", 1) && section("N01", 2) && section("N02", 1));
    // 1 means that a report is due and 2 that it has been prepared. All three start at 1; after
    // the last dialog the values are 2, 1 and 1.
    dueBefore = {section("N01", 1)->GetOption6ReportState(), section("N01", 2)->GetDesignRunReportState(),
                 section("N02", 1)->GetOption6ReportState()};

    // Nothing selected in the window.
    page->NetworkListBox->clearSelection();
    WhenModalShows<network::TPrepareReportForm>([&](network::TPrepareReportForm& dialog) {
      // With the selection cleared, the group "selected in the window" is empty, and the page has
      // to say so instead of preparing nothing in silence.
      dialog.PrepareSectionsRG.SetItemIndex(0);
      AnswerMessages(texts, 1);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->NetworkPrepareReportButton, Qt::LeftButton);
    // A cancelled dialog still keeps its group for the next one.
    WhenModalShows<network::TPrepareReportForm>([&](network::TPrepareReportForm& dialog) {
      dialog.PrepareSectionsRG.SetItemIndex(2);
      QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->NetworkPrepareReportButton, Qt::LeftButton);
    // Read from the page state, since the dialog has already gone. The value 2 was chosen in a
    // dialog that was cancelled.
    cancelledGroup = state.SectionGroupOption;

    // Option 1 alone: nothing this page prepares.
    WhenModalShows<network::TPrepareReportForm>([&](network::TPrepareReportForm& dialog) {
      dialog.PrepareSectionsRG.SetItemIndex(3);
      // Option 6 is switched off and option 1 on, so no due report matches the request. That is
      // the second message.
      dialog.TrAnalysisOpt6CB->setChecked(false);
      dialog.TrAnalysisOpt1CB->setChecked(true);
      AnswerMessages(texts, 1);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->NetworkPrepareReportButton, Qt::LeftButton);

    WhenModalShows<network::TPrepareReportForm>([&](network::TPrepareReportForm& dialog) {
      // Shows how the dialog starts after the one before it: the group 3 is kept, while option 6
      // is checked again although it was just switched off.
      presetGroup = dialog.PrepareSectionsRG.ItemIndex();
      presetKindChecked = dialog.TrAnalysisOpt6CB->isChecked();
      dialog.SSAnalysisDesignRunCB->setChecked(true);
      AnswerMessages(texts, 1);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->NetworkPrepareReportButton, Qt::LeftButton);
    statesAfter = {section("N01", 1)->GetOption6ReportState(), section("N01", 2)->GetDesignRunReportState(),
                   section("N02", 1)->GetOption6ReportState()};
    // Files alone, so the folder entries do not count. One file is expected, because Sec A's
    // report is the only one that was completed.
    transientFiles = QDir(transient).entryList(QDir::Files);
  }));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(dueBefore, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(presetGroup, 3);
  EXPECT_TRUE(presetKindChecked);
  EXPECT_EQ(cancelledGroup, 2);
  EXPECT_EQ(texts, (QStringList{"Operation ignore. No section selected in the window!!!",
                                "Operation ignore. There's no report to prepare for analysis you asking for!!!",
                                "Cannot prepare the report! Missing input data."}));
  EXPECT_EQ(statesAfter, (std::vector<int>{2, 1, 1}));
  ASSERT_EQ(transientFiles.size(), 1) << transientFiles.join(u' ').toStdString();
  EXPECT_TRUE(transientFiles.first().startsWith("TR_OPT6_")) << transientFiles.first().toStdString();
  EXPECT_TRUE(transientFiles.first().endsWith("_SC_M.TAB")) << transientFiles.first().toStdString();
}

// A three-core cable of the shipped library, as the server's library holds it.
const QString kLibraryCable =
    "INSERT INTO CABLES (IDCAB, CABTITLE, COMMENTS, TAG, INSTALL, CONDMAT, CONDCON, DRYIMPR, CONLOS, INST"
    "YP, DIELEC, SKIDCON, SKNROUNDWI, SHEAMAT, CORRUG, JACKMAT, ARMREIN, ARMBED, PERMEAB, ARMSERV, INSUSH"
    "I, TAPINPIP, OVERSHEATH, PIPCONFI, NSEGMENTS, BRATIO, RHC, ALFAC, AKP, AKS, RHI, COSPHI, EPSILN, RHK"
    ", ALFAK, RHS, ALFAS, RHJ, RHA, ALFAA, RHB, AME, AMT, GAMMA, RHAS, RHT, ALFAT, RHO, NUMBCON, CONAREA,"
    " CONDIAM, CONSHDI, CONSPAC, CONINDI, CONEQDI, CENTRDIS, RADCIRC, VOLTAGE, INSUDIA, INSHIDI, INSTHIC,"
    " CINSSHTH, INSSHTH, MESHITH, CIRCIRDI, SHEATHDI, SHETHIC, SHINRAD, SHOUTRAD, TAPBIND, TAPBINTH, TAPB"
    "INWI, TAPENUM, LAYLENG, LAYLENG1, OVSHETDI, OVSHETH, JACKDIA, JACKTHI, ARMBEDTH, ARMSERTH, SKINEUDI,"
    " SKNSTRAPLG, WIARMDIA, TAPARMDI, SKNEWIDI, ARMWIRDI, TAPARMAR, SKNEWILE, ARMWIRLE, SKNEWINU, ARMWIRN"
    "U, OVERDIAM, SLCSHTH, SLCCONC, CORRUGHGT, TAPOVERLAP, TAPWIDTH, TAPTH, ACCFACTOR, DCRESIS, DOVLCSHLD"
    ", ARMBEDCNAM, SS_TEMP, TR_TEMP) VALUES ('3C150CU', '3x150 mm2 Cu XLPE 6.35/11 kV Cu tape SWA PVC', '"
    "BS 6622 / IEC 60502-2; steel wire armour 2.5 mm', 'F', 4, 1, 2, 2, 0, 12, 0, 0, 0, 0, 1, 5, 1, -1, 0"
    ", 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 3, 0.00015,"
    " 0.0142, 0.0154, 0.0236, 0, 0, 0.0236, 0.0213, 11000, 0.0222, 0.0234, 0, 0, 0.0041, 0.0001, 0.0509, "
    "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0649, 0.0029, 0.0016, 0, 0, 0, 0.0591, 0, 0, 0.0025, 0, 0, 0.6"
    ", 0, 68, 0.0649, 2, 2, 0, 0, 0, 0, 0, 0, 0, 'PVC bedding', 90, 105)";

// --- A due design report prepared in the running program: the hidden
// execution window opens Sec A (one three-core cable, directly buried) with
// the report batch text, the real kestw solves it under the report caption,
// and its steady-state file becomes the section's report.
TEST_F(NetworkPageProgram, PrepareReportsSolvesTheSectionInAHiddenWindowAndKeepsItsSteadyStateFile) {
  // The section gets one cable with its installation data, a solved status and a report row at 100
  // percent. With a status but no prepared report the design report is due, and the data are
  // complete enough for the engine to run.
  RunAsOwner({kLibraryCable,
              "UPDATE STUDYHED SET MODECALC = 1, INSTTYPE = 3, AMBIENT = 25, RHOS = 1.0 WHERE IDSTUDY = 'N01' AND "
              "EXECUNO = 1",
              "INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, CIRCUIT, IDCAB, LAYOUT, XL, YL, AMPTEMP, NETWORKID) "
              "VALUES ('N01', 1, 1, 1, '3C150CU', '3', 0, 1.0, 90, 'N01')",
              "INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, INSTSPEC) VALUES ('N01', 1, '3C150CU', 2)",
              "INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, "
              "ERRCODE) VALUES (0, 2, '[BASE-CASE]', 'N01', 1, 1700000000, 'SOLVED', '0')",
              "INSERT INTO SS_RPT_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, PCTTEMP) VALUES "
              "(0, 2, '[BASE-CASE]', 'N01', 1, 100)"});
  const QString design = QString::fromStdString((folders.program / "reports" / "amp").string()) + "/";
  QStringList texts, designFiles;
  QString caption, studyLabelDuringRun, reportText;
  bool studyLabelHidden = false, studyLabelBack = false;
  int stateAfter = -1, windowsLeft = -1;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    // Set before the page is loaded; the file the run leaves behind is looked for in this folder.
    core::VelcorForm->DesignRunReportFolder = design;
    network::TNetworkPage* page = ShowPageWithNorthLoaded(navigator);
    ASSERT_TRUE(page);
    WhenModalShows<network::TPrepareReportForm>([&](network::TPrepareReportForm& dialog) {
      // Every loaded section is asked for, but only Sec A has a design run that is solved, so a
      // single report comes out of it.
      dialog.PrepareSectionsRG.SetItemIndex(3);
      WhenModalShows<execution::TCalculationForm>(
          [&](execution::TCalculationForm& run) {
            caption = run.windowTitle();
            studyLabelDuringRun = core::VelcorForm->StudyLabel->text();
            studyLabelHidden = core::VelcorForm->StudyLabel->isHidden();
          },
          30000);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->NetworkPrepareReportButton, Qt::LeftButton);
    stateAfter = page->State().Sections.Find(QStringLiteral("N01"), 1)->GetDesignRunReportState();
    // The hidden window was created under the navigator, so it is looked for there. None may be
    // left once the report is done.
    windowsLeft = static_cast<int>(navigator.findChildren<execwindow::TExecutionForm*>().size());
    // Checks both the label's visibility and its text. During the run it carried North's name
    // while it was hidden; afterwards it is back and empty.
    studyLabelBack = !core::VelcorForm->StudyLabel->isHidden() && core::VelcorForm->StudyLabel->text().isEmpty();
    designFiles = QDir(design).entryList(QDir::Files);
    if (!designFiles.isEmpty()) {
      // Read inside the callback, though the file would still be there later. An unreadable or
      // missing file leaves the text empty, and the check after the run reports it.
      QFile report(design + designFiles.first());
      if (report.open(QIODevice::ReadOnly)) reportText = QString::fromLatin1(report.readAll());
    }
  }));
  EXPECT_EQ(caption, "Preparing report  for \"Design run\" option...");
  EXPECT_EQ(studyLabelDuringRun, "North");
  EXPECT_TRUE(studyLabelHidden);
  EXPECT_TRUE(studyLabelBack);
  EXPECT_EQ(windowsLeft, 0);
  ASSERT_EQ(designFiles.size(), 1) << designFiles.join(u' ').toStdString();
  EXPECT_TRUE(designFiles.first().startsWith("SS_AMP_") && designFiles.first().endsWith("M.TAB"))
      << designFiles.first().toStdString();
  EXPECT_FALSE(reportText.isEmpty());
  // 2 is the prepared state, which shows that the section itself was updated and not just a file
  // written.
  EXPECT_EQ(stateAfter, 2);
}

// --- Synchronisation with a master database.

// Logs the master session on through its logon dialog as `login`.
void AnswerMasterLogon(const QString& database, const QByteArray& login) {
  // login is the common part of two variable names: "VELCOR_PG_ADMIN" reads VELCOR_PG_ADMIN_LOGIN
  // and VELCOR_PG_ADMIN_PASSWORD. The call only sets the watcher, so it has to come before the
  // click that opens the dialog.
  WhenModalShows<TOracleLogonDialog>(
      [database, login](TOracleLogonDialog& dialog) {
        // The dialog may come up with a name already filled in, and the typed keys would be added
        // to it.
        dialog.UserNameEdit->clear();
        QTest::keyClicks(dialog.UserNameEdit, qEnvironmentVariable(login + "_LOGIN"));
        QTest::keyClicks(dialog.PasswordEdit, qEnvironmentVariable(login + "_PASSWORD"));
        dialog.DatabaseComboBox->setCurrentText(database);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
      },
      5000);
}

// The master knows Sec A by its ends under other keys (N01, 7): an older
// ambient, RHOS NULL where the local row holds the case's default, one
// cable of the two, and a stale status that the synchronisation deletes.
TEST_F(NetworkPageProgram, SynchronisingAModifiedSectionCopiesItToTheMasterWithAReport) {
  administrator = true;
  // The local side of the comparison. Sec A has the ambient 25, RHOS equal to the default 1.2 and
  // two cables; the user id and date mark it as changed by the administrator who runs the program.
  RunAsOwner({"INSERT INTO STUDYHED_DEFAULT (CASEID, INSTTYPE, RHOS) VALUES (0, 1, 1.2)",
              "UPDATE STUDYHED SET AMBIENT = 25, RHOS = 1.2, USERID = '" + Env("VELCOR_PG_ADMIN_LOGIN") +
                  "', ALTERED_ON = '2026-12-15' WHERE IDSTUDY = 'N01' AND EXECUNO = 1",
              "INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB) VALUES ('N01', 1, 'C1'), ('N01', 1, 'C2')"});
  {
    // The block ends the master session before the program starts, so it holds nothing open while
    // the program works on the same tables.
    platform::sql::OracleSession master;
    velcor::testing::ServerDatabases::LogOn(master, databases->Synchronise());
    for (const char* statement :
         {"INSERT INTO SECTION VALUES (901, 'A', 'B')", "INSERT INTO SECTION_INT VALUES (901, 'N01', 7, 0)",
          "INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, AMBIENT, RHOS, EXTHEAT) VALUES ('N01', 7, 'Sec A', 20,"
          " NULL, 'N')",
          "INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB) VALUES ('N01', 7, 'C1')",
          "INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, STATUSFLAG, ERRCODE)"
          " VALUES (0, 2, '[BASE-CASE]', 'N01', 7, 1700000000, 'SOLVED', '0'),"
          " (0, 2, '[BASE-CASE]', 'N01', 1, 1700000000, 'SOLVED', '0')"})
      master.Execute(QString::fromLatin1(statement), {});
    // Needed for the same reason as in RunAsOwner: without it the program's master session would
    // find no Sec A to compare with.
    master.Commit();
  }
  QString refusal, storedAfterRefusal, memo, header, reportFile, done;
  bool buttonShown = false, connected = false, itemEnabled = false;
  int left = -1, modifiedLines = -1;
  bool offAfterLogon = false, modifiedKept = false;
  QString nothingChecked, pathShown, pathAfterLogon;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowPageWithNorthLoaded(navigator);
    ASSERT_TRUE(page);
    navigator.PageControl1->setCurrentIndex(navigator::kUtilitiesPage);
    // These controls are found by their object names. All three are asserted together, because the
    // steps below use them without asking again.
    auto* box = navigator.findChild<QCheckBox*>(QStringLiteral("SynchronizationCB"));
    auto* button = navigator.findChild<QPushButton*>(QStringLiteral("SynchronizeServerButton"));
    auto* connectedBox = navigator.findChild<QCheckBox*>(QStringLiteral("MasterDatabaseConnectedCB"));
    ASSERT_TRUE(box && button && connectedBox);
    pathShown = navigator.PathLabel->text();
    buttonShown = box->isVisible();
    // Turns synchronisation mode on, and with it the button that logs on to the master.
    QTest::mouseClick(box, Qt::LeftButton);
    // The main database through another user is no master.
    AnswerMasterLogon(databases->Main(), "VELCOR_PG_USER");
    dialogs::testing::SeenMessageBox seen;
    dialogs::testing::WhenMessageBoxShows(QString(), platform::ui::IdOk, &seen, {}, 10000);
    QTest::mouseClick(button, Qt::LeftButton);
    refusal = seen.text;
    // A refused database must not be remembered as the master, so the stored settings are read
    // before the second, accepted logon writes its own.
    storedAfterRefusal = core::ReadSynchronizeLogonSettings().Database;
    AnswerMasterLogon(databases->Synchronise(), "VELCOR_PG_ADMIN");
    QTest::mouseClick(button, Qt::LeftButton);
    connected = connectedBox->isChecked();
    if (const QString shots = qEnvironmentVariable("VELCOR_SCREENSHOTS"); !shots.isEmpty()) {
      QTest::qWait(500);  // the paint after the logon
      QGuiApplication::primaryScreen()->grabWindow(0).save(shots + "/utilities.png");
    }
    // Sec A saved locally: the list shows the modified section only.
    navigator.PageControl1->setCurrentIndex(navigator::kNetworkPage);
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    // Called with true, as for a load started by hand. The filter checked just below has to
    // survive it.
    page->NetworkLoadMenuItemClick(true);
    execwindow::NetworkSectionNeighboursService()->SectionSaved(
        {QStringLiteral("N01"), 1, QStringLiteral("2026-12-15"), core::VelcorData->CurrentUserId(), QStringLiteral("N")});
    // A load in synchronisation mode keeps showing the modified sections only.
    modifiedKept = page->FilterItems[network::kModifiedFilter]->isChecked();
    // One line of the three that North loads: the section reported as saved above.
    modifiedLines = page->NetworkListBox->count();
    page->NetworkSectionListPopupMenuPopup();
    emit page->NetworkSectionListPopupMenu->aboutToShow();
    itemEnabled = page->SynchronizeItem->isEnabled();
    // Three windows open one within another here: the chooser, the synchronisation form and its
    // message boxes. Each watcher is set inside the one before, just ahead of the click that opens
    // its window.
    WhenModalShows<network::TLumeraQACompareForm>([&](network::TLumeraQACompareForm& chooser) {
      chooser.SynchroSectionsRG.SetItemIndex(network::kGroupModifiedInMemory);
      WhenModalShows<network::TSynchronizeWithServerForm>(
          [&](network::TSynchronizeWithServerForm& dialog) {
            // Setting the index from code does not count as a click, so the handler is called by
            // hand to fill the two memos for data type 0.
            dialog.SetDataTypeIndex(0);
            dialog.DataTypeRGClick();
            memo = dialog.DataMemo->toPlainText();
            header = dialog.HeaderMemo->toPlainText();
            // A look at the window on a real screen, when asked for.
            const QString shots = qEnvironmentVariable("VELCOR_SCREENSHOTS");
            if (!shots.isEmpty()) {
              EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
              QTest::qWait(500);  // the window manager's frame and the paint
              QGuiApplication::primaryScreen()->grabWindow(0).save(shots + "/synchronize.png");
            }
            dialogs::testing::SeenMessageBox nothing;
            dialogs::testing::WhenMessageBoxShows(QString(), platform::ui::IdOk, &nothing, {}, 10000);
            // The first try is made with nothing checked. It must end in the message alone, so the
            // real synchronisation after "Select all" still finds its section.
            QTest::mouseClick(dialog.SynchronizeButton, Qt::LeftButton);
            nothingChecked = nothing.text;
            QTest::mouseClick(dialog.SelectAllButton, Qt::LeftButton);
            dialogs::testing::SeenMessageBox success;
            dialogs::testing::WhenMessageBoxShows(QString(), platform::ui::IdOk, &success, {}, 10000);
            QTest::mouseClick(dialog.SynchronizeButton, Qt::LeftButton);
            done = success.text;
            // The file name is taken from the dialog before it closes; the report itself is read
            // after the run.
            reportFile = dialog.LastReportFile();
            // A synchronised section leaves the list, so none remains of the one that was there.
            left = dialog.SectionsCheckListBox->count();
            QTest::mouseClick(dialog.CloseButton, Qt::LeftButton);
          },
          10000);
      QTest::mouseClick(chooser.OkButton, Qt::LeftButton);
    });
    page->SynchronizeItem->trigger();
    // Logging on again, here to the former master, ends synchronisation mode.
    navigator.PageControl1->setCurrentIndex(navigator::kUtilitiesPage);
    AnswerMasterLogon(databases->Synchronise(), "VELCOR_PG_ADMIN");
    // The handler is called directly; it opens the logon dialog that the watcher on the line
    // before is waiting for.
    navigator.LogonOracleDatabaseButtonClick();
    offAfterLogon = !box->isChecked() && !connectedBox->isChecked() && !button->isEnabled();
    pathAfterLogon = navigator.PathLabel->text();
  }));
  const QString path = "Connected to Lumera oracle database: ";
  EXPECT_EQ(pathShown.toStdString(), (path + databases->Main().toUpper()).toStdString());
  EXPECT_EQ(pathAfterLogon.toStdString(), (path + databases->Synchronise().toUpper()).toStdString());
  EXPECT_TRUE(offAfterLogon);
  EXPECT_TRUE(buttonShown);
  EXPECT_EQ(refusal, "Cannot continue! The master database selected is the same as the current database loaded. "
                     "Select another one please...");
  EXPECT_TRUE(storedAfterRefusal.isEmpty()) << storedAfterRefusal.toStdString();
  EXPECT_TRUE(connected);
  EXPECT_TRUE(modifiedKept);
  EXPECT_EQ(modifiedLines, 1);
  EXPECT_TRUE(itemEnabled);
  EXPECT_TRUE(header.contains(QLatin1String("Section to synchronize: Sec A( Manhattan )"))) << header.toStdString();
  // AMBIENT differs; RHOS NULL and the default compare equal; C2 counts without text.
  EXPECT_TRUE(memo.contains(QRegularExpression(QStringLiteral("\\(LOCAL \\):\\s+25(\\.0+)?\n")))) << memo.toStdString();
  EXPECT_TRUE(memo.contains(QRegularExpression(QStringLiteral("\\(SERVER\\):\\s+20(\\.0+)?\n")))) << memo.toStdString();
  EXPECT_FALSE(memo.contains(QLatin1String("C2")));
  // The two differences are the ambient, 25 against 20, and the cable C2, which the master lacks.
  // RHOS does not count, since NULL there and 1.2 here mean the same default.
  EXPECT_TRUE(memo.contains(QLatin1String("\n2 difference(s) found through all data"))) << memo.toStdString();
  EXPECT_EQ(nothingChecked,
            "No section to synchronize. Please select at least one section before doing the synchronization...");
  EXPECT_EQ(left, 0);
  ASSERT_FALSE(reportFile.isEmpty()) << done.toStdString();
  EXPECT_EQ(QFileInfo(reportFile).absolutePath(), QDir(core::ProgramFolder()).absolutePath());
  EXPECT_EQ(done, QStringLiteral("Synchronization done successfuly! Synchronize report \"%1\" has been created.")
                      .arg(QFileInfo(reportFile).fileName()));
  QFile report(reportFile);
  ASSERT_TRUE(report.open(QIODevice::ReadOnly | QIODevice::Text));
  const QString text = QString::fromUtf8(report.readAll());
  report.close();
  // The report lies in the program's own folder, not in a folder the test owns, so it is removed
  // once its text has been read.
  QFile::remove(reportFile);
  EXPECT_TRUE(text.startsWith(QLatin1String("\n") + QString(52, u' ') + QLatin1String("SYNCHRONIZATION REPORT\n")));
  EXPECT_TRUE(text.contains(QString(31, u' ') + QLatin1String("Sec A\n")));
  EXPECT_TRUE(text.contains(QLatin1String("Total of sections synchronize: 1")));
  platform::sql::OracleSession master;
  velcor::testing::ServerDatabases::LogOn(master, databases->Synchronise());
  const auto count = [&master](const char* sql) { return master.Execute(QString::fromLatin1(sql), {}).AsInteger(0); };
  // The local section is execution 1 and the master's is execution 7. They are matched by the
  // section's ends, so the values must arrive under the master's key: ambient 25 and both cables.
  EXPECT_EQ(count("SELECT CAST(AMBIENT AS INTEGER) FROM STUDYHED WHERE IDSTUDY = 'N01' AND EXECUNO = 7"), 25);
  EXPECT_EQ(count("SELECT COUNT(*) FROM STUDCAB WHERE IDSTUDY = 'N01' AND EXECUNO = 7"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM SS_STATUS_AMP WHERE EXECUNO = 7"), 0);
  // The master has another status row under execution 1. It is the local key of Sec A, but not the
  // master's, so the row has to survive.
  EXPECT_EQ(count("SELECT COUNT(*) FROM SS_STATUS_AMP WHERE EXECUNO = 1"), 1);
  // The copied section's change marks are cleared locally under its own keys.
  platform::sql::OracleSession local;
  velcor::testing::ServerDatabases::LogOn(local, databases->Main());
  // Both marks are gone after the copy, so Sec A no longer counts as a change still to be
  // synchronised.
  const platform::sql::RowSet marks =
      local.Execute("SELECT USERID, ALTERED_ON FROM STUDYHED WHERE IDSTUDY = 'N01' AND EXECUNO = 1", {});
  ASSERT_EQ(marks.RecordCount(), 1);
  EXPECT_TRUE(marks.Value(0).isNull()) << marks.AsString(0).toStdString();
  EXPECT_TRUE(marks.Value(1).isNull());
}

// Synchronisation mode limits the tree to the networks of the
// administrator's own changes: none gives the root alone and a master
// logon that finds nothing to synchronize, which ends the mode; with Sec A
// changed the tree holds North, and the load keeps "Show only Modified"
// with the list under the synchronisation grid.
TEST_F(NetworkPageProgram, SynchronisationModeShowsTheUsersNetworksAndModifiedSectionsUnderItsGrid) {
  // Goes into synchronisation mode twice: first with no change by this user, then after Sec A has
  // been marked as changed.
  administrator = true;
  QStringList treeWithoutChanges, treeWithChanges, syncHeadings;
  QString nothingMessage, line;
  bool offAfterNothing = false, modifiedKept = false, syncGridShown = false, statusGridHidden = false;
  bool solveHidden = false, itemEnabled = false;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowNetworkPage(navigator);
    ASSERT_TRUE(page);
    auto* box = navigator.findChild<QCheckBox*>(QStringLiteral("SynchronizationCB"));
    auto* button = navigator.findChild<QPushButton*>(QStringLiteral("SynchronizeServerButton"));
    ASSERT_TRUE(box && button);
    // Clicking the box switches the mode over, so each call relies on the mode being off before
    // it. After the first round the empty logon has ended the mode, which is why the same steps
    // work again.
    const auto synchronise = [&] {
      navigator.PageControl1->setCurrentIndex(navigator::kUtilitiesPage);
      QTest::mouseClick(box, Qt::LeftButton);
      navigator.PageControl1->setCurrentIndex(navigator::kNetworkPage);
      // F4 in the tree is its "Resynchronize", not the library pages' own.
      navigator.activateWindow();
      // Without an active window the tree would not get the focus and F4 would not reach it. The
      // ASSERT leaves this lambda only.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
      page->NetworkTreeView->setFocus();
      QTest::keyClick(page->NetworkTreeView, Qt::Key_F4);
    };
    synchronise();
    treeWithoutChanges = Captions(*page->NetworkTreeView);
    // The logon is accepted here, unlike a refused database; the message that follows is about
    // having nothing to synchronise.
    AnswerMasterLogon(databases->Synchronise(), "VELCOR_PG_ADMIN");
    dialogs::testing::SeenMessageBox seen;
    dialogs::testing::WhenMessageBoxShows(QString(), platform::ui::IdOk, &seen, {}, 10000);
    navigator.PageControl1->setCurrentIndex(navigator::kUtilitiesPage);
    QTest::mouseClick(button, Qt::LeftButton);
    nothingMessage = seen.text;
    offAfterNothing = !box->isChecked() && !button->isEnabled();

    RunAsOwner({"UPDATE STUDYHED SET USERID = '" + Env("VELCOR_PG_ADMIN_LOGIN") +
                "', ALTERED_ON = '2026-12-15' WHERE IDSTUDY = 'N01' AND EXECUNO = 1"});
    synchronise();
    treeWithChanges = Captions(*page->NetworkTreeView);
    AnswerMasterLogon(databases->Synchronise(), "VELCOR_PG_ADMIN");
    navigator.PageControl1->setCurrentIndex(navigator::kUtilitiesPage);
    QTest::mouseClick(button, Qt::LeftButton);
    navigator.PageControl1->setCurrentIndex(navigator::kNetworkPage);
    modifiedKept = page->FilterItems[network::kModifiedFilter]->isChecked();
    // The text is taken only when there is exactly one line. Otherwise line stays empty, and the
    // check for "Sec A" fails.
    if (page->NetworkListBox->count() == 1) line = page->NetworkListBox->item(0)->text();
    syncGridShown = page->NetworkSynchronizeStringGrid->isVisible();
    // Row 0 of the grid holds its headings, so they are read as ordinary items.
    for (int column = 0; column < page->NetworkSynchronizeStringGrid->columnCount(); ++column)
      syncHeadings << page->NetworkSynchronizeStringGrid->item(0, column)->text();
    statusGridHidden = !page->StringGrid1->isVisible();
    solveHidden = !page->SolveAllButton->isVisible();
    page->NetworkSectionListPopupMenuPopup();
    emit page->NetworkSectionListPopupMenu->aboutToShow();
    itemEnabled = page->SynchronizeItem->isEnabled();
    if (const QString shots = qEnvironmentVariable("VELCOR_SCREENSHOTS"); !shots.isEmpty()) {
      QTest::qWait(500);
      QGuiApplication::primaryScreen()->grabWindow(0).save(shots + "/synchronisation-mode.png");
    }
  }));
  EXPECT_EQ(treeWithoutChanges, QStringList{"Parvo"});
  EXPECT_EQ(nothingMessage, "Local database (" + databases->Main() +
                                ") contains no section to synchronize with master database (" +
                                databases->Synchronise() + ")");
  EXPECT_TRUE(offAfterNothing);
  EXPECT_EQ(treeWithChanges, QStringList({"Parvo", "Manhattan", "North"}));
  EXPECT_TRUE(modifiedKept);
  EXPECT_TRUE(line.contains(QLatin1String("Sec A"))) << line.toStdString();
  EXPECT_TRUE(syncGridShown);
  EXPECT_EQ(syncHeadings, QStringList({"Modified on", "Section name"}));
  EXPECT_TRUE(statusGridHidden);
  EXPECT_TRUE(solveHidden);
  EXPECT_TRUE(itemEnabled);
}

// --- The dynamic-rating prototype edition: an event loaded from the tree's
// "TAVORO Events...", its box from the event id label, and "&Solve..."
// through the event's settings dialog, netsolver answering the job.
TEST_F(NetworkPageProgram, APrototypeEventIsLoadedShownAndSolvedWithItsSettings) {
  // The marker chooses the edition, so it has to exist before the program starts.
  WriteMarker("TAVORO_PROTOTYPE.OK");
  RunAsOwner({"INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, DIRECTORY, TIME_OF_EVENT, METHOD, PARENT_EVENTID, "
              "POSTMORTEM) VALUES (7, 'N01', '/events/7', 1700000000, 0, 0, 0), (8, 'N02', '/events/8', 1700000000, "
              "1001, 0, 1)",
              // Every network on a load curve: the solve checks it.
              "INSERT INTO LOADWIN (KEYLOAD, TITLE) VALUES ('L1', 'Summer day')",
              "INSERT INTO ASSIGN_LOADCURVES VALUES (0, 'L1', 'B1', 'N01', NULL, 1.0), (0, 'L1', 'B1', 'N02', NULL, 1.0)",
              // The network's defaults: a new event's conditions start from them.
              "INSERT INTO STUDYHED_DEFAULT (CASEID, INSTTYPE, AMBIENT, RHOS) VALUES (0, 1, 20, 1.1)"});
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  network::SolverProcess solver("[TAVORO_COMMAND_ANALYSIS]\nlog 1 solved\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QString labelBefore, labelAfter, labelAfterGrid, boxNetwork, boxFolder, shownAmbient, shownSoil;
  int caseAfterGrid = 0;
  QStringList listed, summary;
  // A log of an earlier solve: this solve's replaces it.
  QFile stale(QString::fromStdString((folders.program / "Solve North.log").string()));
  // Written before the run so that the test can tell a replaced log from one that was added to.
  // The same QFile object is opened again at the end to read what is there.
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("an earlier solve's error\n");
  stale.close();
  // The event is stored with method 0 and no post-mortem flag. After it has been loaded in this
  // edition, the page is expected to hold method 999 and the flag 1.
  int method = 0, postMortem = -1;
  QString firstSection;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowNetworkPage(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    network::TNetworkEventCommands* events = network::EventCommandsOf(*page);
    ASSERT_TRUE(events);
    labelBefore = events->NetworkTavoroEventIdLabel2->text();
    WhenModalShows<network::TTavoroEventsForm>([&](network::TTavoroEventsForm& window) {
      // Keeps the text of every event and makes the one with id 7 current. It is found by its
      // text, so the order of the list does not matter.
      for (int line = 0; line < window.EventsListBox->count(); ++line) {
        listed << window.EventsListBox->item(line)->text();
        if (listed.last().startsWith(QLatin1String("Event Id=7;"))) window.EventsListBox->setCurrentRow(line);
      }
      QTest::mouseClick(window.OkButton, Qt::LeftButton);
    });
    // The root is current when the command is given, so North is loaded because of the chosen
    // event and not because it was selected in the tree.
    page->NetworkTreeView->setCurrentItem(page->NetworkTreeView->topLevelItem(0));
    events->NetworkTreeViewEventsMenuItem->trigger();
    labelAfter = events->NetworkTavoroEventIdLabel2->text();
    method = page->State().GetTavoroSimulationMethod();
    postMortem = page->State().PrototypeData->GetPostMortem();
    if (page->NetworkListBox->count() > 0) firstSection = page->NetworkListBox->item(0)->text();

    WhenModalShows<network::TTavoroEventInformationForm>([&](network::TTavoroEventInformationForm& box) {
      boxNetwork = box.NetworkLabel->text();
      boxFolder = box.EventDirectoryLabel->text();
      QTest::mouseClick(box.CloseButton, Qt::LeftButton);
    });
    QTest::mouseClick(events->NetworkTavoroEventIdLabel2, Qt::LeftButton);

    // The grid's analysis dialog applied with the event's own method: the page keeps the event.
    WhenModalShows<network::TAnalysisStatusFlagForm>([](network::TAnalysisStatusFlagForm& dialog) {
      dialog.TavoroPrototypeAnalysisRG.SetItemIndex(2);
      QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
    });
    // The click goes to the viewport, because that is the widget of a table view that receives the
    // mouse.
    QTest::mouseClick(page->StringGrid1->viewport(), Qt::LeftButton);
    labelAfterGrid = events->NetworkTavoroEventIdLabel2->text();
    // The loaded event's id serves as the case id, so it must still be 7 after the analysis dialog
    // has been applied.
    caseAfterGrid = page->State().GetCaseId();

    WhenModalShows<network::TTavoroPrototypeSolveForm>([&](network::TTavoroPrototypeSolveForm& dialog) {
      shownAmbient = dialog.TavoroAmbientEdit->text();
      shownSoil = dialog.TavoroNativeSoilEdit->text();
      // Two days of history before the event. The setting is stored in hours, which gives the
      // "48.0" read from the registry at the end.
      dialog.ExtendedHistoryTotDayEdit->setText(QStringLiteral("2"));
      AnswerMessages(summary, 2);  // the summary, then the overall time
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->SolveAllButton, Qt::LeftButton);
  }));
  EXPECT_EQ(labelBefore, "0");
  // Asserted before the two entries are used by index. Event 8 belongs to South and is post-mortem
  // with method 1001, so the two lines also show how different states are written out.
  ASSERT_EQ(listed.size(), 2);
  EXPECT_TRUE(listed[0].endsWith(QLatin1String("Event occured on network North; Status=Not Solved    Method=Not Selected")))
      << listed[0].toStdString();
  EXPECT_TRUE(listed[1].endsWith(QLatin1String("   Status=Solved    Method=Stored-Thermal Approach (First Event)")));
  EXPECT_EQ(labelAfter, "7");
  EXPECT_EQ(labelAfterGrid, "7");
  EXPECT_EQ(caseAfterGrid, 7);
  EXPECT_EQ(method, 999);
  EXPECT_EQ(postMortem, 1);
  // Compared as numbers, since the form may show 20 with or without decimals.
  EXPECT_EQ(shownAmbient.toDouble(), 20.0);
  EXPECT_EQ(shownSoil.toDouble(), 1.1);
  EXPECT_TRUE(firstSection.contains(QLatin1String("Sec A"))) << firstSection.toStdString();  // North loaded
  EXPECT_EQ(boxNetwork, "North");
  EXPECT_EQ(boxFolder, "/events/7");
  ASSERT_EQ(summary.size(), 2);
  EXPECT_TRUE(summary.last().startsWith(QLatin1String("Overall time to solve: "))) << summary.join('|').toStdString();
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  // The solve writes the method and the flag back to the event's row, where they started as 0 and
  // 0.
  const platform::sql::RowSet event = owner.Execute("SELECT METHOD, POSTMORTEM FROM TAVORO_EVENT WHERE EVENTID = 7", {});
  EXPECT_EQ(event.AsInteger(0), 999);
  EXPECT_EQ(event.AsInteger(1), 1);
  EXPECT_EQ(owner.Execute("SELECT COUNT(*) FROM TAVORO_COMMAND_ANALYSIS", {}).AsInteger(0), 0);
  ASSERT_TRUE(stale.open(QIODevice::ReadOnly));
  EXPECT_FALSE(stale.readAll().contains("an earlier solve's error"));
  // The settings of the solve are the event's from now on.
  EXPECT_EQ(platform::os::Registry()
                .ReadString("Software\\Quom\\Lumera\\Tavoro prototype data\\Event 7\\Extended time simulation "
                            "data\\Range time from",
                            "")
                .value_or(""),
            "48.0");
}

// The dynamic-rating edition: an event not simulated as post-mortem is first
// copied into a post-mortem database by the load-event job; the main session
// then works there. The main database itself is refused as that database.
TEST_F(NetworkPageProgram, ALoadEventJobCopiesTheEventAndSwitchesToThePostmortemDatabase) {
  // This marker selects a different edition from the prototype one above. Here an event that is
  // not post-mortem needs a copy job before it can be used.
  WriteMarker("TAVORO.OK");
  RunAsOwner({"INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, DIRECTORY, TIME_OF_EVENT, METHOD, PARENT_EVENTID, "
              "POSTMORTEM) VALUES (7, 'N01', '/events/7', 1700000000, 999, 0, 0)"});
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  // The scenario answers the load-event command with a message and a log of two lines; the "\\n"
  // in it separates them. In the log window the second line is expected with an indent.
  network::SolverProcess solver("[TAVORO_COMMAND_LOADEVENT]\nmessage Loading event 7\nlog loaded\\nsecond line\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  const QByteArray login = "VELCOR_PG_USER";
  // Sets the answer for one logon dialog. It is called once for each attempt, as a watcher is used
  // up by the window it answers.
  const auto answerLogon = [&](const QString& database) {
    WhenModalShows<TOracleLogonDialog>([database, login](TOracleLogonDialog& dialog) {
      dialog.UserNameEdit->clear();
      QTest::keyClicks(dialog.UserNameEdit, qEnvironmentVariable(login + "_LOGIN"));
      QTest::keyClicks(dialog.PasswordEdit, qEnvironmentVariable(login + "_PASSWORD"));
      dialog.DatabaseComboBox->setCurrentText(database);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
  };
  // A single event is stored, so row 0 is event 7.
  const auto chooseEvent7 = [] {
    WhenModalShows<network::TTavoroEventsForm>([](network::TTavoroEventsForm& window) {
      window.EventsListBox->setCurrentRow(0);
      QTest::mouseClick(window.OkButton, Qt::LeftButton);
    });
  };
  QString refusal, labelAfterRefusal, logTitle, path, labelAfter;
  QStringList logLines;
  int caseAfterRefusal = -1;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowNetworkPage(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    network::TNetworkEventCommands* events = network::EventCommandsOf(*page);
    ASSERT_TRUE(events);
    // The main database as the post-mortem one: refused, nothing changes.
    chooseEvent7();
    answerLogon(databases->Main());
    WhenModalShows<QMessageBox>([&](QMessageBox& box) {
      refusal = box.text();
      box.accept();
    });
    events->NetworkTreeViewEventsMenuItem->trigger();
    // After the refusal the page must still be without an event: label 0 and case 0. These are
    // read before the second attempt changes them.
    labelAfterRefusal = events->NetworkTavoroEventIdLabel2->text();
    caseAfterRefusal = page->State().GetCaseId();

    chooseEvent7();
    answerLogon(databases->Synchronise());
    // The copy job writes a log, and the page shows it while the menu command is still running.
    // Closing it lets the command go on to the switch of databases.
    WhenModalShows<network::TErrorLogForm>(
        [&](network::TErrorLogForm& log) {
          logTitle = log.windowTitle();
          logLines = log.LogLines();
          log.accept();
        },
        60000);
    events->NetworkTreeViewEventsMenuItem->trigger();
    labelAfter = events->NetworkTavoroEventIdLabel2->text();
    // The path label names the database the main session works on now, which must be the one
    // chosen in the logon.
    path = navigator::NavigatorForm->PathLabel->text();
  }));
  EXPECT_TRUE(refusal.startsWith(QLatin1String("Cannot continue! The user name and postmortem database are the same")))
      << refusal.toStdString();
  EXPECT_EQ(labelAfterRefusal, "0");
  EXPECT_EQ(caseAfterRefusal, 0);
  EXPECT_EQ(logTitle, "List of errors detected during loading event");
  EXPECT_TRUE(logLines.contains(QStringLiteral("loaded"))) << logLines.join('|').toStdString();
  EXPECT_TRUE(logLines.contains(QStringLiteral("      second line"))) << logLines.join('|').toStdString();
  EXPECT_TRUE(QFile::exists(QString::fromStdString((folders.program / "Load Event North.log").string())));
  EXPECT_EQ(labelAfter, "7");
  EXPECT_EQ(path, "Connected to LUMERA oracle database: " + databases->Synchronise().toUpper());
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  // The command row stood in the main database, where the job was posted, so that is where it must
  // have been removed.
  EXPECT_EQ(owner.Execute("SELECT COUNT(*) FROM TAVORO_COMMAND_LOADEVENT", {}).AsInteger(0), 0);
  // No password is kept for the post-mortem database.
  EXPECT_FALSE(platform::os::Registry().KeyExists("Software\\Quom\\Tavoro\\EventDb\\Password"));
  // The database name is remembered for the next time, unlike the password checked above.
  EXPECT_EQ(platform::os::Registry().ReadString("Software\\Quom\\Tavoro\\EventDb\\Database name", "").value_or(""),
            databases->Synchronise().toStdString());
}

// The dynamic-rating edition: the final report of a loaded post-mortem event,
// prepared from the page, carries the event's block and its settings.
TEST_F(NetworkPageProgram, AReportPreparedForALoadedEventCarriesTheEvent) {
  // With POSTMORTEM 1 stored, the event is loaded without the copy job, so the test needs no
  // solver.
  WriteMarker("TAVORO.OK");
  // The results are stored under CASEID 7, the event's id. With rows under case 0 the loaded event
  // would have nothing to report.
  RunAsOwner({"UPDATE NETWORKCASE SET LASTIMPORT_RESULTS = 1700003600 WHERE NETWORKID = 'N01'",
              "INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, DIRECTORY, TIME_OF_EVENT, METHOD, PARENT_EVENTID, "
              "POSTMORTEM, PNF_FACTOR, COMPONENTTYPE, MINTIME, MAXTIME, TIME_RESOLUTION) VALUES "
              "(7, 'N01', '/events/7', 1700000000, 999, 0, 1, 1.0, 1, 48, 72, 1)",
              "INSERT INTO TR_STATUS (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TR_OPTION, TIMESTAMP, "
              "STATUSFLAG, ERRCODE) VALUES (7, 1, '[BASE-CASE]', 'N01', 1, 6, 1700000000, 'SOLVED', '0')",
              "INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N01', 1, 6, '1,0,24,1,14,1.0', 0)",
              "INSERT INTO TR_RPT_MAXTIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, "
              "MAXTIME, MAXTEMP, MAXETEMP, PCTOVER_MAXETEMP, SECONDARY) VALUES "
              "(7, 1, '[BASE-CASE]', 'N01', 1, 1, 'A', 10.5, 101.06, 90, 12.34, 0)"});
  const QString transient = QString::fromStdString((folders.program / "reports" / "event" / "tr").string()) + "/";
  QStringList reportFiles;
  int state = -1;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowNetworkPage(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    core::VelcorForm->TransientReportFolder = transient;
    network::TNetworkEventCommands* events = network::EventCommandsOf(*page);
    ASSERT_TRUE(events);
    WhenModalShows<network::TTavoroEventsForm>([](network::TTavoroEventsForm& window) {
      window.EventsListBox->setCurrentRow(0);
      QTest::mouseClick(window.OkButton, Qt::LeftButton);
    });
    events->NetworkTreeViewEventsMenuItem->trigger();
    // The final simulation on view, as the grid's kind choice sets it.
    page->State().ApplyAnalysisKind(1, 15);
    // The kind was changed in the state only; this reads the stored statuses for it, without which
    // the report would not be due.
    page->RefreshSectionStatus(true);
    WhenModalShows<network::TPrepareReportForm>([](network::TPrepareReportForm& dialog) {
      dialog.PrepareSectionsRG.SetItemIndex(3);
      dialog.SSAnalysisDesignRunCB->setChecked(false);
      dialog.TrAnalysisOpt6CB->setChecked(true);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->NetworkPrepareReportButton, Qt::LeftButton);
    if (const network::TParvoSectionInfo* section = page->State().Sections.Find("N01", 1))
      state = section->GetOption6ReportState();
    reportFiles = QDir(transient).entryList(QDir::Files);
  }));
  EXPECT_EQ(state, 2);
  // One file, and its name carries the event id after the option: TR_OPT6_7_.
  ASSERT_EQ(reportFiles.size(), 1) << reportFiles.join(u' ').toStdString();
  EXPECT_TRUE(reportFiles.first().startsWith("TR_OPT6_7_")) << reportFiles.first().toStdString();
  QFile report(transient + reportFiles.first());
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  // The report uses carriage return and line feed. Splitting on both keeps a stray carriage return
  // out of the lines compared below.
  const QStringList lines = QString::fromLatin1(report.readAll()).split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.value(0).toStdString(), std::string(30, ' ') + "TAVORO FINAL SIMULATION REPORT");
  for (const char* line : {"    Event Id: Simulated", "    First incoming event: YES (Rigorous approach)",
                           "    Cascade event       : NO",
                           // The loaded event's extended-time range, 48 hours before it.
                           "       Accumulate thermal history: 2 day(s) prior to event",
                           "       PNF factor      : 1.0"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
  // The date of the event is left out of the check; only the end of the line, with the hour, is
  // compared. value(0) gives an empty text when no line matches.
  const QString occurrence = lines.filter(QStringLiteral("    Event occurence: ")).value(0);
  EXPECT_TRUE(occurrence.endsWith(QLatin1String(" at 14h00 PM"))) << occurrence.toStdString();
}

// The section list's report of contingencies left to solve, from its popup.
TEST_F(NetworkPageProgram, TheContingenciesLeftReportListsTheLoadedNetworks) {
  // The temperature runs are on view for this report, and the popup item is judged under that kind
  // before it is triggered.
  QString title;
  QStringList lines;
  bool enabled = false;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    page->State().AnalysisReportViewOption = 2;
    emit page->NetworkSectionListPopupMenu->aboutToShow();
    enabled = page->ReportContingenciesLeftItem->isEnabled();
    WhenModalShows<network::TErrorLogForm>([&](network::TErrorLogForm& log) {
      title = log.windowTitle();
      lines = log.LogLines();
      log.accept();
    });
    page->ReportContingenciesLeftItem->trigger();
  }));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(title, "Report of sections that cannot be solved");
  EXPECT_TRUE(lines.contains(QStringLiteral("Network name: North"))) << lines.join('|').toStdString();
}

// The xBase export of Sec A into a fresh folder of a standalone installation
// (this program's folder): the folder's structure update asks once and
// reports, the Access conversion offered is declined, the target's fresh
// tables open (the transient table with its memo file), and Sec A, which has
// no cables, is refused by the save's data check and the list comes back.
TEST_F(NetworkPageProgram, ExportingToXBasePreparesAFolderThatOpensAndTheSaveChecksTheSection) {
  // The whole chain of dialogs runs inside a single trigger of the export item. Each window's
  // watcher is set by the one before it, so their nesting follows the order in which the windows
  // appear.
  administrator = true;
  velcor::testing::TempFolder target{"xbase-export"};
  // The folder does not exist yet: only its parent does. The export has to create and prepare it.
  const QString folder = QString::fromStdString(target.Path().string()) + "/export";
  bool itemEnabled = false, listBack = false;
  int updateDialogs = 0;
  dialogs::testing::SeenMessageBox dataCheck;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    QListWidget& list = *page->NetworkListBox;
    list.clearSelection();
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("Sec A"))) list.item(line)->setSelected(true);
    page->NetworkSectionListPopupMenuPopup();
    emit page->NetworkSectionListPopupMenu->aboutToShow();
    itemEnabled = page->ExportXBaseItem->isEnabled();
    WhenModalShows<network::TExportXBASEForm>([&](network::TExportXBASEForm& dialog) {
      dialog.SetApplicationFolder(core::ProgramFolder());
      // The program's own folder serves as the standalone installation, and the target is the new
      // folder. Copying all libraries is switched off, so the test looks at the structure alone.
      dialog.SetTargetFolder(folder);
      dialog.SetSectionGroup(0);
      dialog.SetCopyMode(1);
      dialog.SetCopyAllLibraries(false);
      WhenModalShows<ploniket::DlgReadyUpdDbf>([&](ploniket::DlgReadyUpdDbf& confirmation) {
        ++updateDialogs;
        WhenModalShows<ploniket::DlgResult>([&](ploniket::DlgResult& result) {
          ++updateDialogs;
          // Opening the folder offers the Access conversion; the standalone copy stays xBase.
          WhenModalShows<core::TConvertDBFToMDBForm>([&](core::TConvertDBFToMDBForm& conversion) {
            ++updateDialogs;
            // The warning of the declined conversion, then the save's data check.
            dialogs::testing::WhenMessageBoxShows({}, platform::ui::IdOk, nullptr, [&] {
              dialogs::testing::WhenMessageBoxShows({}, platform::ui::IdOk, &dataCheck, {}, 30000);
            });
            QTest::mouseClick(conversion.CloseButton, Qt::LeftButton);
          });
          static_cast<QAbstractButton*>(vessomir::FindControl(&result, ploniket::DlgResult::kOk))->click();
        }, 10000);
        // The buttons of these dialogs are found by control number, and the result is cast to a
        // button because FindControl hands back a general widget.
        static_cast<QAbstractButton*>(vessomir::FindControl(&confirmation, ploniket::DlgReadyUpdDbf::kContinue))
            ->click();
      }, 10000);
      QTest::mouseClick(dialog.ExportButton, Qt::LeftButton);
    });
    page->ExportXBaseItem->trigger();
    // Seen from the page: the list is visible and the progress panel gone, so the refused save has
    // not left the page in its working state.
    listBack = list.isVisible() && !page->NetworkSolveProgressBarPanel->isVisible();
  }));
  EXPECT_TRUE(itemEnabled);
  EXPECT_TRUE(listBack);
  // Three: the confirmation, its result and the conversion offer, each of which counted itself
  // once.
  EXPECT_EQ(updateDialogs, 3);
  EXPECT_TRUE(QFile::exists(folder + "/LumeraToVelcor.ok"));
  EXPECT_TRUE(QFile::exists(folder + "/TRANSIEN.DBT"));
  std::vector<std::string> studies;
  platform::xbase::Table study;
  ASSERT_NO_THROW(study.Open((folder + "/STUDYHED.DBF").toStdString(), platform::xbase::OpenMode::Shared, true));
  // A record marked as deleted still exists in an xBase table, so such records are skipped. No
  // living one may be there, because the save was refused.
  for (study.First(); !study.Eof(); study.Skip())
    if (!study.IsDeleted()) studies.push_back(study.GetFieldAsString("IDSTUDY"));
  EXPECT_TRUE(studies.empty());
  EXPECT_EQ(dataCheck.text, "Complete the cable installation data before proceeding. ");
  platform::xbase::Table transient;
  EXPECT_NO_THROW(transient.Open((folder + "/TRANSIEN.DBF").toStdString(), platform::xbase::OpenMode::Shared, true));
}

// A transient solve from the page answered by netsolver without a scenario:
// kestw then lornw on the section opened for option 6, its status and rows
// on the server.
TEST_F(NetworkPageProgram, ATransientSolveIsSolvedByBothEnginesIntoItsStatusAndRows) {
  // Adds to the library cable an ampere value of 300 and a base-case contingency, and marks the
  // load flows as imported, so the section can be solved for its transient run.
  RunAsOwner(kSecBOnALibraryCable + QStringList{
                                        "UPDATE CABLES_INST SET AMPTEMP = 300 WHERE IDSTUDY = 'N01' AND EXECUNO = 2",
                                        "INSERT INTO CONTINGENCY VALUES (5, 'N01', '[BASE-CASE]')",
                                        "UPDATE NETWORKCASE SET LASTIMPORT_RESULTS = 1700003600 WHERE NETWORKID = 'N01'"});
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  network::SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList texts;
  QString initiationLine;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    // Option 1 is switched off and option 6 on before the dialog opens, so one transient job is
    // posted for the section.
    page->State().TransientData.SetOption1Checked(false);
    page->State().TransientData.SetOption6Checked(true);
    QListWidget& list = *page->NetworkListBox;
    list.clearSelection();
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("Sec B"))) list.item(line)->setSelected(true);
    WhenModalShows<network::TSolveSectionsForm>([&texts](network::TSolveSectionsForm& dialog) {
      dialog.SolveSectionsRG.SetItemIndex(network::kSelectedInWindow);
      dialog.SStateCurrentCheckBox->setChecked(false);
      dialog.SStateTempCheckBox->setChecked(false);
      dialog.NetworkTransientAnalysisCheckBox->setChecked(true);
      dialog.NetworkTransientStepCurvesRG->click();
      AnswerMessages(texts, 1);  // the solve summary
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->SolveAllButton, Qt::LeftButton);
    // The steady-state initiation run on step curves, on view: solved by the same job.
    page->RunAnalysisDialog = [](network::TAnalysisStatusFlagForm& dialog) {
      dialog.SetTransientMode(0);
      dialog.SetAnalysisKind(4);
      return true;
    };
    page->StringGrid1MouseDown();
    page->NetworkSectionListPopupMenuPopup();
    page->RefreshAnalysisStatusItem->trigger();
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("Sec B"))) initiationLine = list.item(line)->text();
  }));
  EXPECT_EQ(texts.size(), 1) << solver.Output();
  // Checked at the start of the line, after trimming, because the title behind it could hold any
  // text.
  EXPECT_TRUE(initiationLine.trimmed().startsWith(QLatin1String("SOLVED"))) << initiationLine.toStdString();
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  EXPECT_EQ(owner.Execute("SELECT COUNT(*) FROM TR_STATUS WHERE IDSTUDY = 'N01' AND EXECUNO = 2 AND TR_OPTION = 6 AND "
                          "LOADTYPEID = 0 AND CONTINGID = '[BASE-CASE]' AND STATUSFLAG = 'SOLVED'",
                          {})
                .AsInteger(0),
            1);
  // The stored 300 A held over the range: the conductor stays below the library's 105 degrees.
  const platform::sql::RowSet hottest = owner.Execute(
      "SELECT MAXTEMP, MAXETEMP FROM TR_RPT_MAXTIMETEMP WHERE IDSTUDY = 'N01' AND EXECUNO = 2", {});
  ASSERT_EQ(hottest.RecordCount(), 1);
  // The limits bracket the result: above the section's ambient of 25 degrees and below the cable's
  // transient limit of 105, which must also be the limit stored beside it.
  EXPECT_GT(hottest.Value(0).toDouble(), 25.0);
  EXPECT_LT(hottest.Value(0).toDouble(), 105.0);
  EXPECT_EQ(hottest.Value(1).toDouble(), 105.0);
}

// The dynamic-rating edition's page: the loaded event's approach in place
// of the contingency choice, its analyses chosen on the grid, its popups.
TEST_F(NetworkPageProgram, TheDynamicRatingPageShowsTheEventsApproachAndChoosesItsAnalysisOnTheGrid) {
  // Looks at the page after an event has been loaded, then at the menus, and then at the page
  // again once the final run has been chosen on the grid.
  WriteMarker("TAVORO.OK");
  // Never solved: a post-mortem event, no load-event job.
  RunAsOwner({"INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, DIRECTORY, TIME_OF_EVENT, METHOD, PARENT_EVENTID, "
              "POSTMORTEM) VALUES (7, 'N01', '/events/7', 1700000000, 0, 0, 0)"});
  QString approach, headingLoaded, headingChosen, contingency;
  QStringList contingencies;
  bool approachShown = false, contingencyShown = true, solveItem = true, loadItem = true, analysisEnabled = false,
       methodShown = true, editEnabled = true, serverShown = false, serverEnabled = false, eventsItem = false,
       assignReachable = false;
  QList<bool> ranking;
  int kind = 0, mode = -1;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowNetworkPage(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    network::TNetworkEventCommands* events = network::EventCommandsOf(*page);
    ASSERT_TRUE(events);
    WhenModalShows<network::TTavoroEventsForm>([](network::TTavoroEventsForm& window) {
      window.EventsListBox->setCurrentRow(0);
      QTest::mouseClick(window.OkButton, Qt::LeftButton);
    });
    page->NetworkTreeView->setCurrentItem(page->NetworkTreeView->topLevelItem(0));
    events->NetworkTreeViewEventsMenuItem->trigger();
    approach = events->TavoroSelectedApproachLabel->text();
    approachShown = events->TavoroSelectedApproachLabel->isVisible();
    contingencyShown = page->NetworkContingencyCB->isVisible();
    headingLoaded = page->StringGrid1->item(0, 0)->text();
    // The solve's refusal of an unassigned network names the assignment: reachable from here.
    assignReachable = page->AssignNetworkLoadButton->isEnabled() && page->NetworkAssignLoadCurveLabel->isEnabled();

    page->NetworkTreeViewPopupMenuPopup();
    page->NetworkTreeViewPopupMenu->aboutToShow();
    solveItem = page->NetworkSolveMenuItem->isEnabled();
    loadItem = page->NetworkLoadMenuItem->isEnabled();
    // A popup in assign mode turns every item off, the events item too.
    page->AssignModeTag = 1;
    page->NetworkTreeViewPopupMenuPopup();
    // The popup is prepared three times: normally, in assign mode and normally again. The events
    // item is read after the last, so it shows whether it comes back once the mode is over.
    page->NetworkTreeViewPopupMenu->aboutToShow();
    page->AssignModeTag = 0;
    page->NetworkTreeViewPopupMenuPopup();
    page->NetworkTreeViewPopupMenu->aboutToShow();
    eventsItem = events->NetworkTreeViewEventsMenuItem->isEnabled();

    // The method choice must be hidden and the analysis choice usable. Entry 2 is the final run,
    // which the checks below find as kind 15 in mode 1.
    WhenModalShows<network::TAnalysisStatusFlagForm>([&](network::TAnalysisStatusFlagForm& dialog) {
      analysisEnabled = dialog.TavoroPrototypeAnalysisRG.Box->isEnabled();
      methodShown = dialog.TavoroPrototypeSimulationMethodRG.Box->isVisible();
      dialog.TavoroPrototypeAnalysisRG.SetItemIndex(2);
      QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->StringGrid1->viewport(), Qt::LeftButton);
    headingChosen = page->StringGrid1->item(0, 0)->text();
    // Read after the choice on the grid, since that is what would fill the box. North has a
    // contingency of its own that must not appear for an event.
    for (int item = 0; item < page->NetworkContingencyCB->count(); ++item)
      contingencies << page->NetworkContingencyCB->itemText(item);
    contingency = page->NetworkContingencyCB->currentText();
    kind = page->State().AnalysisReportViewOption;
    mode = page->State().ModeOfAnalysis;

    // A line is made current before the update, so the Edit button cannot be off merely for want
    // of a section.
    page->NetworkListBox->setCurrentRow(0);
    page->UpdateNetworkPage();
    editEnabled = page->NetworkEditButton->isEnabled();
    page->NetworkSectionListPopupMenuPopup();
    page->NetworkSectionListPopupMenu->aboutToShow();
    for (QAction* item : page->RankingItems) ranking << item->isEnabled();
    serverShown = events->NetworkRankingSectionsFromTavoroServerReportMenuItem->isVisible();
    serverEnabled = events->NetworkRankingSectionsFromTavoroServerReportMenuItem->isEnabled();
  }));
  EXPECT_EQ(approach, "Rigorous approach - First event");
  EXPECT_TRUE(approachShown);
  EXPECT_FALSE(contingencyShown);
  EXPECT_EQ(headingLoaded, "  Reverse Amp. run");
  EXPECT_TRUE(assignReachable);
  EXPECT_FALSE(solveItem);
  EXPECT_FALSE(loadItem);
  EXPECT_TRUE(eventsItem);
  EXPECT_TRUE(analysisEnabled);
  EXPECT_FALSE(methodShown);
  EXPECT_EQ(headingChosen, "  Tavoro final run");
  // North's contingency is not offered: an event is the base case's.
  EXPECT_EQ(contingencies, QStringList{"[BASE-CASE]"});
  EXPECT_EQ(contingency, "[BASE-CASE]");
  EXPECT_EQ(kind, 15);
  EXPECT_EQ(mode, 1);
  EXPECT_FALSE(editEnabled);  // nothing of the event solved yet
  // The first two rankings are off and the remaining four on, in the order of RankingItems.
  EXPECT_EQ(ranking, (QList<bool>{false, false, true, true, true, true}));
  EXPECT_TRUE(serverShown);
  EXPECT_TRUE(serverEnabled);
}

// The QA items shown ("lumeraqa.ok" in the program folder): the QA root made.
QString ShowQaItemsWithARoot(const velcor::testing::ProgramFolders& folders) {
  // The marker has to be written before the program starts, so this is called ahead of Run. EXPECT
  // is used because ASSERT cannot stand in a function that returns a value.
  QFile marker(QString::fromStdString((folders.program / "lumeraqa.ok").string()));
  EXPECT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  const QString root = QString::fromStdString((folders.program / "qa").string());
  QDir().mkpath(root);
  return root;
}

// North's temperature runs on the page, of the base case, their status read.
void ShowNorthsTemperatureRuns(network::TNetworkPage& page) {
  // Keeps the mode of analysis and changes the kind to 2. The contingency box is filled before
  // index 0 is chosen, because the base case is its first entry, and the status is read last, for
  // that contingency.
  network::TNetworkPageState& state = page.State();
  state.ApplyAnalysisKind(state.ModeOfAnalysis, 2);
  page.NetworkTreeViewChange();
  page.FillContingencyList(page.NetworkTreeView->currentItem());
  page.NetworkContingencyCB->setCurrentIndex(0);
  page.RefreshAnalysisStatusItem->trigger();
}

// Matches by part of the line's text, so a title that is contained in another would select both.
// Callers pass full titles such as "Sec B".
void SelectOnlySection(network::TNetworkPage& page, const QString& title) {
  QListWidget& list = *page.NetworkListBox;
  list.clearSelection();
  for (int line = 0; line < list.count(); ++line)
    if (list.item(line)->text().contains(title)) list.item(line)->setSelected(true);
}

// --- Network quality assurance with "lumeraqa.ok": Sec B's temperature run
// compared with the local engines, first solved in a hidden window (the
// network's value far off), then by the real kestw alone in the run folder
// the window kept (the network's value within the thresholds); then batch
// mode from South and version to version against a version without records.
TEST_F(NetworkPageProgram, QaComparesTheNetworksTemperatureRunWithTheLocalEngineInTheQaFolder) {
  RunAsOwner(kSecBOnALibraryCable +
             QStringList{"UPDATE CABLES_INST SET AMPTEMP = 300 WHERE IDSTUDY = 'N01' AND EXECUNO = 2",
                         "INSERT INTO CONTINGENCY VALUES (5, 'N01', '[BASE-CASE]')",
                         // North's load flows imported: its temperature runs count.
                         "UPDATE NETWORKCASE SET LASTIMPORT_RESULTS = 1700003600 WHERE NETWORKID = 'N01'",
                         "INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, "
                         "STATUSFLAG, ERRCODE) VALUES (0, 2, '[BASE-CASE]', 'N01', 2, 1700000000, 'SOLVED', '0')",
                         "INSERT INTO SS_RPT_AMPTEMP_FOR_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, "
                         "CABINDEX, CONDTEMP, AMPACITY) VALUES (0, 2, '[BASE-CASE]', 'N01', 2, 1, 1.0, 300)"});
  const QString root = ShowQaItemsWithARoot(folders);
  // The path follows borough, network, case and kind of run. The file name is put together from
  // network N01, execution 2, the kind, contingency id 5 and version 225.
  const QString qaFolder = root + "/Manhattan/North/Default/TempRun/";
  const QString result = "sN01_e2_ssTRun_5_225.out";
  QStringList texts, firstReport, secondReport, listed;
  bool compareEnabled = false, failedAfterFirst = false, failedAfterSecond = true;
  bool shrunkScope = false, versionEnabled = false;
  int windowsLeft = -1, versionSections = -1;
  QString localLine;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    auto* commands = page->findChild<network::TNetworkQaCommands*>();
    ASSERT_TRUE(commands);
    network::TNetworkPageState& state = page->State();
    ShowNorthsTemperatureRuns(*page);
    const auto selectSecB = [page] { SelectOnlySection(*page, QStringLiteral("Sec B")); };
    // Captured by reference in the dialog function below, so setting it to true later changes what
    // the second comparison does without a new function.
    bool engineOnly = false;
    commands->RunCompareDialog = [&](network::TLumeraQACompareForm& dialog) {
      dialog.SetQAScope(0);
      dialog.PCQAonOracleCB->setChecked(true);
      dialog.UnixQAonOracleCB->setChecked(false);
      // All three folders point to the same root, so the comparison finds its input wherever the
      // dialog's choice makes it look.
      for (QLineEdit* edit :
           {dialog.DirectoryForVelcorInputDataFilesEdit, dialog.DirectoryForVelcorInputDataFilesUnixEdit,
            dialog.DirectoryForLumeraInputDataFilesEdit})
        edit->setText(root);
      dialog.QAEngineCB->setChecked(engineOnly);
      dialog.OkButtonClick();
      return dialog.result();
    };
    // The lambda holds a reference to this pointer. Moving the pointer to secondReport before the
    // second comparison keeps the first report untouched.
    QStringList* report = &firstReport;
    commands->ShowReport = [&report](network::TErrorLogForm& window) { *report = window.LogLines(); };
    network::TParvoSectionInfo* secB = state.Sections.Find(QStringLiteral("N01"), 2);
    ASSERT_TRUE(secB);

    selectSecB();
    page->NetworkSectionListPopupMenu->aboutToShow();
    compareEnabled = page->QaItems.at(0)->isEnabled();
    AnswerMessages(texts, 1);
    page->QaItems.at(0)->trigger();
    failedAfterFirst = secB->GetTemperatureRunQaFailed();
    // After a comparison with differences the list holds the failed section alone, so one line is
    // expected.
    for (int line = 0; line < page->NetworkListBox->count(); ++line) listed << page->NetworkListBox->item(line)->text();
    // The network's value made the local one, half a degree off.
    for (const QString& line : firstReport)
      if (line.contains(QLatin1String("Velcor results (cable 1)"))) localLine = line;
    // The text behind "): " holds two numbers separated by a comma, the temperature and the
    // ampacity calculated here. Both are needed for the statement below, hence the ASSERT on their
    // count.
    const QStringList values = localLine.section(QStringLiteral("): "), 1).split(u',');
    ASSERT_EQ(values.size(), 2) << localLine.toStdString();
    // The stored temperature becomes the local value plus 0.5. The first value, 1.0, was far off
    // and failed; this one lies within the threshold, so the same section must now pass and lose
    // its mark.
    RunAsOwner({QStringLiteral("UPDATE SS_RPT_AMPTEMP_FOR_TEMP SET CONDTEMP = %1, AMPACITY = %2")
                    .arg(values.at(0).toDouble() + 0.5)
                    .arg(values.at(1).toDouble())});

    // The first comparison left a reduced list. Showing everything again makes Sec B's line
    // available for the new selection.
    page->FilterItems[network::kShowAllFilter]->trigger();
    selectSecB();
    engineOnly = true;
    report = &secondReport;
    AnswerMessages(texts, 1);
    page->QaItems.at(0)->trigger();
    failedAfterSecond = secB->GetTemperatureRunQaFailed();

    // Batch mode on the base case: every network from the selected one on
    // (South, the last of the tree).
    commands->RunCompareDialog = [&](network::TLumeraQACompareForm& dialog) {
      dialog.StartInBatchModeCB->setChecked(true);
      dialog.QAEngineCB->setChecked(true);
      dialog.OkButtonClick();
      return dialog.result();
    };
    // Batch mode starts at the current node and goes on to the end of the tree. South is the last
    // network, so exactly one report title is expected in the batch file.
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("South")));
    AnswerMessages(texts, 1);
    page->QaItems.at(0)->trigger();

    // Version to version against a version without records: Sec B is opened,
    // counted as not compared and closed again; nothing is reported.
    ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    selectSecB();
    commands->RunCompareDialog = [&](network::TLumeraQACompareForm& dialog) {
      shrunkScope = dialog.height() <= 250;
      dialog.OkButtonClick();
      return dialog.result();
    };
    // Version 2.24 is added to the box by the test and has no records in the QA folder, which is
    // the case to be tried. The status file named here must not be written.
    commands->RunVersionDialog = [&](execution::TCompareForm& dialog) {
      dialog.VersionListCB->addItem(QStringLiteral("2.24"));
      dialog.VersionListCB->setCurrentText(QStringLiteral("2.24"));
      dialog.StatusReportFileNameEdit->setText(root + "/status.rep");
      return int(QDialog::Accepted);
    };
    page->NetworkSectionListPopupMenu->aboutToShow();
    versionEnabled = page->QaItems.at(2)->isEnabled();
    page->QaItems.at(2)->trigger();
    windowsLeft = static_cast<int>(core::VelcorForm->findChildren<execwindow::TExecutionForm*>().size());
    // Sec B was taken into the QA list and counted although there was nothing to compare it with,
    // and its window was closed again.
    versionSections = commands->QASections.Count();
  }));
  EXPECT_TRUE(shrunkScope);
  EXPECT_TRUE(versionEnabled);
  EXPECT_EQ(versionSections, 1);
  EXPECT_EQ(windowsLeft, 0);
  EXPECT_FALSE(QFile::exists(root + "/status.rep"));
  QFile batchReport(QString::fromStdString((folders.program / "LumeraVsVelcorQa.rpt").string()));
  ASSERT_TRUE(batchReport.open(QIODevice::ReadOnly));
  const QStringList batchLines = QString::fromLatin1(batchReport.readAll()).split(u'\n');
  const QString title = QStringLiteral("Compare report between LUMERA\\VELCOR results for TEMPERATURE RUN option");
  EXPECT_EQ(batchLines.filter(title).size(), 1) << batchLines.join(u'|').toStdString();
  EXPECT_TRUE(compareEnabled);
  ASSERT_EQ(texts.size(), 3) << texts.join(u'|').toStdString();
  EXPECT_EQ(texts.at(0), "1 difference(s) has been found between desired sections concerning results of LUMERA and "
                         "VELCOR for Steady-State TEMPERATURE RUN option");
  EXPECT_TRUE(failedAfterFirst);
  ASSERT_EQ(listed.size(), 1) << listed.join(u'|').toStdString();
  EXPECT_TRUE(listed.first().contains(QLatin1String("Sec B")));
  EXPECT_TRUE(firstReport.contains("Network name: North  (Network Id: N01  Execution no: 2  Section Id: 102)"))
      << firstReport.join(u'\n').toStdString();
  EXPECT_TRUE(firstReport.contains("Section name: Sec B   (Contingency name: [BASE-CASE]  Contingency Id: 5)"));
  // Within the thresholds: no report, the flag cleared.
  EXPECT_EQ(texts.at(1), "No difference has been found between desired sections concerning results of LUMERA and "
                         "VELCOR for Steady-State TEMPERATURE RUN option");
  EXPECT_TRUE(secondReport.isEmpty());
  EXPECT_FALSE(failedAfterSecond);
  EXPECT_TRUE(QFile::exists(qaFolder + "compare.ok"));
  // The window kept its deck under the contingency's id, and kestw ran on it there.
  EXPECT_TRUE(QFile::exists(qaFolder + "sN01_e2_ssTRun_5/d1pc.txt"));
  EXPECT_TRUE(QFile::exists(qaFolder + "sN01_e2_ssTRun_5/REPORT1.DAT"));
  EXPECT_TRUE(QFile::exists(qaFolder + result));
  // The index file of the folder must list the kept output with its section title, so a later
  // comparison can find it by version.
  network::TParvoQASectionVersionFileList versions;
  versions.LoadFromFile(qaFolder, "QAVersionFiles.225");
  ASSERT_EQ(versions.Count(), 1);
  EXPECT_EQ(versions.GetItem(0)->GetFileName(), result);
  EXPECT_EQ(versions.GetItem(0)->GetSectionTitle(), "Sec B");
}

// "Show diff." with netsolver given the test's QA root: Sec B's temperature
// run solved again by the server in debug mode (the real kestw) leaves its
// input data file in Sec B's QA folder, compared with the file of the same
// name in the LUMERA folder: missing (not compared), a copy (no
// difference), then a copy with one result changed (a difference).
TEST_F(NetworkPageProgram, ShowDiffSolvesTheSectionInDebugModeAndComparesItsInputFilesWithTheLocalOnes) {
  // Sec B gets everything a server solve of the temperature run needs, including 300 A on its
  // feeder and a status that already says SOLVED. netsolver then solves it again for the
  // comparison.
  RunAsOwner(kSecBOnALibraryCable +
             QStringList{"UPDATE NETWORKCASE SET LASTIMPORT_RESULTS = 1700003600 WHERE NETWORKID = 'N01'",
                         "UPDATE CABLES_INST SET FEEDERID = 'N01B' WHERE IDSTUDY = 'N01' AND EXECUNO = 2",
                         "INSERT INTO PRIMARYLF (SECTIONID, CONTINGENCYID, FEEDERID, LEGFROM, LEGTO, NETWORKID, AMPS, "
                         "BRANCHID) VALUES (102, 0, 'N01B', 'L1', 'L2', 'N01', 300, 1)",
                         "INSERT INTO NETWORK_FACTORS VALUES ('N01', 0.5, 0.3)",
                         "INSERT INTO CONTINGENCY VALUES (5, 'N01', '[BASE-CASE]')",
                         "INSERT INTO SS_STATUS_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, "
                         "STATUSFLAG, ERRCODE) VALUES (0, 2, '[BASE-CASE]', 'N01', 2, 1700000000, 'SOLVED', '0')"});
  const QString root = ShowQaItemsWithARoot(folders);
  const QString lumera = QString::fromStdString((folders.program / "lumera").string());
  QDir().mkpath(lumera);
  // The status report's outside viewer: a program that shows nothing.
  QFile viewer(QString::fromStdString((folders.program / "notepad").string()));
  // The program starts this file to show the report. An empty shell script ends at once, and it
  // needs the permission to execute set below.
  ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
  viewer.write("#!/bin/sh\n");
  viewer.close();
  viewer.setPermissions(viewer.permissions() | QFileDevice::ExeOwner);
  const QString name = "sN01_e2_ssTRun_5_225.out";
  const QString serverFile = root + "/Manhattan/North/Default/TempRun/" + name;
  const QString localFile = lumera + "/" + name;
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  // The solver is told the QA root on its command line, the same folder that is given to the page.
  // Both sides have to agree on it for the output file to be found.
  network::SolverProcess solver("", {}, {"--qa-root", root.toStdString()});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList texts, statuses;
  QString viewerTitle, viewerEntry;
  bool showDiffEnabled = false;
  int windowsLeft = -1;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    auto* commands = page->findChild<network::TNetworkQaCommands*>();
    ASSERT_TRUE(commands);
    ShowNorthsTemperatureRuns(*page);
    navigator::NavigatorForm->Desktop.DesignRun = false;
    // Sets the folders directly in the settings, so the hook for the compare dialog needs only to
    // press OK.
    commands->Settings.OnPCDatabase = true;
    commands->Settings.PCDirectory = root;
    commands->Settings.LumeraInputDataDirectory = lumera;
    commands->RunCompareDialog = [](network::TLumeraQACompareForm& dialog) {
      dialog.OkButtonClick();
      return dialog.result();
    };
    commands->RunVersionDialog = [&](execution::TCompareForm& dialog) {
      dialog.VersionListCB->addItem(QStringLiteral("2.25"));
      dialog.VersionListCB->setCurrentText(QStringLiteral("2.25"));
      dialog.StatusReportFileNameEdit->setText(root + "/status.rep");
      dialog.DiffReportFileNameEdit->setText(root + "/diff.rep");
      return int(QDialog::Accepted);
    };
    // One round of "Show diff.": select, judge the item, run it and keep the status report. The
    // report file is the same in each round, so its text is stored before the next one replaces
    // it.
    const auto showDiff = [&] {
      SelectOnlySection(*page, QStringLiteral("Sec B"));
      page->NetworkSectionListPopupMenu->aboutToShow();
      showDiffEnabled = page->QaItems.at(1)->isEnabled();
      page->QaItems.at(1)->trigger();
      QFile status(root + "/status.rep");
      statuses << (status.open(QIODevice::ReadOnly) ? QString::fromLatin1(status.readAll()) : QString());
    };
    showDiff();
    // Copies the file the first round has just made, so the second round compares two equal files.
    QFile::copy(serverFile, localFile);
    AnswerMessages(texts, 1);
    showDiff();
    // One result of the local file changed.
    QFile local(localFile);
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    QString text = QString::fromLatin1(local.readAll());
    local.close();
    // Finds the section of the file with the steady-state results. The marker is 15 characters
    // long, so the search for the next "*[" starts behind it and cannot find the marker itself
    // again.
    const qsizetype results = text.indexOf(QLatin1String("*[sstatepr.dat]"), 0, Qt::CaseInsensitive);
    ASSERT_GE(results, 0);
    const qsizetype end = text.indexOf(QLatin1String("*["), results + 15);
    int changed = 0;
    for (qsizetype at = results + 15; at < end; ++at)
      if (text.at(at).isDigit()) {
        // Raises each digit by one, with 9 becoming 0, so the length of the text and its layout
        // stay the same and only the numbers differ.
        text[at] = QChar(u'0' + (text.at(at).digitValue() + 1) % 10);
        ++changed;
      }
    // Makes sure there was something to change; with an untouched file the third round would
    // report no difference for the wrong reason.
    ASSERT_GT(changed, 0);
    ASSERT_TRUE(local.open(QIODevice::WriteOnly | QIODevice::Truncate));
    local.write(text.toLatin1());
    local.close();
    WhenModalShows<navigator::TViewDiffForm>(
        [&](navigator::TViewDiffForm& viewer) {
          viewerTitle = viewer.windowTitle();
          if (QTreeWidgetItem* study = viewer.StudyTreeView->topLevelItem(0))
            viewerEntry = study->childCount() > 0 ? study->child(0)->text(0) : QString();
          viewer.reject();
        },
        60000);
    showDiff();
    // The section with differences stays open.
    const QList<execwindow::TExecutionForm*> windows = core::VelcorForm->findChildren<execwindow::TExecutionForm*>();
    windowsLeft = static_cast<int>(windows.size());
    for (execwindow::TExecutionForm* window : windows) navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*window);
  }));
  EXPECT_EQ(windowsLeft, 1);
  EXPECT_TRUE(showDiffEnabled);
  ASSERT_EQ(statuses.size(), 3) << solver.Output();
  // The server's file found as the section's QA output: never solved here.
  for (const QString& status : statuses) {
    EXPECT_TRUE(status.startsWith(QString(30, u' ') + "Report of all tagged executions beeing compared"))
        << status.toStdString();
    EXPECT_FALSE(status.contains("The calculation has been done first")) << status.toStdString();
  }
  EXPECT_TRUE(statuses.at(0).contains("Total of executions cannot be compared: 1")) << statuses.at(0).toStdString();
  EXPECT_TRUE(statuses.at(1).contains("Total of executions compare with no differences in results: 1"));
  EXPECT_TRUE(statuses.at(2).contains("Total of executions compare with differences in results: 1"))
      << statuses.at(2).toStdString();
  EXPECT_TRUE(statuses.at(2).contains(serverFile));
  EXPECT_TRUE(statuses.at(2).contains(localFile));
  // One box in three rounds: the second round, with equal files, is the one that says so in a
  // message.
  ASSERT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();
  EXPECT_EQ(texts.at(0), "No difference encountered between output results of version 2.25 versus 2.25.");
  EXPECT_TRUE(viewerTitle.endsWith(" between version 2.25 and 2.25")) << viewerTitle.toStdString();
  EXPECT_TRUE(viewerEntry.contains("diff. found into <Steady state report>")) << viewerEntry.toStdString();
  // Each debug job's row is gone once it is done.
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  EXPECT_EQ(owner.Execute("SELECT COUNT(*) FROM COMMAND_ANALYSIS", {}).AsInteger(0), 0);
}

// The dynamic-rating edition: the server's section ranking of the loaded
// event in the viewer, with the event's block, compared with the ranking of
// the event solved with the stored-thermal approach.
TEST_F(NetworkPageProgram, TheEventsServerRankingIsShownWithTheEventAndComparedWithTheOtherApproach) {
  WriteMarker("TAVORO.OK");
  // Event 7 was solved with method 999 and event 8 with 1001, both on North. In the first the
  // margin of section 101 (Sec A) is the lowest with -5, in the second that of section 102 (Sec B)
  // with -7, so the two rankings start with different sections.
  RunAsOwner({"INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, DIRECTORY, TIME_OF_EVENT, METHOD, PARENT_EVENTID, "
              "POSTMORTEM) VALUES (7, 'N01', '/events/7', 1700000000, 999, 0, 1), (8, 'N01', '/events/8', 1700000000, "
              "1001, 0, 1)",
              "INSERT INTO TR_STATUS (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TR_OPTION, STATUSFLAG, TIMESTAMP, "
              "ERRCODE) VALUES (7, 1, '[BASE-CASE]', 'N01', 1, 6, 'SOLVED', 1700000000, '0'), "
              "(7, 1, '[BASE-CASE]', 'N01', 2, 6, 'SOLVED', 1700000000, '0')",
              "INSERT INTO TAVORO_SECTION_RANKING VALUES (7, 101, -5, 20), (7, 102, 2, 0), (8, 102, -7, 30), "
              "(8, 101, 1, 0)",
              // North's load flows imported: its statuses read as stored.
              "UPDATE NETWORKCASE SET LASTIMPORT_RESULTS = 1700003600 WHERE NETWORKID = 'N01'"});
  bool itemShown = false, itemEnabled = false, compareEnabled = false;
  QString caption, eventNode, ranked, merged, offered;
  int caseAfter = 0, methodAfter = 0;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowNetworkPage(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    network::TNetworkEventCommands* events = network::EventCommandsOf(*page);
    ASSERT_TRUE(events);
    WhenModalShows<network::TTavoroEventsForm>([](network::TTavoroEventsForm& window) {
      window.EventsListBox->setCurrentRow(0);  // event 7
      QTest::mouseClick(window.OkButton, Qt::LeftButton);
    });
    // Set before the event is loaded, so that its sections are read with the transient results the
    // ranking belongs to.
    page->State().AnalysisReportViewOption = 15;  // the events' transient results
    page->NetworkTreeView->setCurrentItem(page->NetworkTreeView->topLevelItem(0));
    events->NetworkTreeViewEventsMenuItem->trigger();

    QAction* serverRanking = events->NetworkRankingSectionsFromTavoroServerReportMenuItem;
    ASSERT_TRUE(serverRanking);
    emit page->NetworkSectionListPopupMenu->aboutToShow();
    itemShown = serverRanking->isVisible();
    itemEnabled = serverRanking->isEnabled();
    WhenModalShows<network::TPrepareReportForm>([](network::TPrepareReportForm& dialog) {
      dialog.PrepareSectionsRG.SetItemIndex(3);  // every loaded section
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    serverRanking->trigger();
    network::TStandardSSReportForm* viewer = network::StandardSSReportForm;
    ASSERT_TRUE(viewer && viewer->isVisible());
    caption = viewer->windowTitle();
    // The event is expected as the first child of the node the viewer has made current.
    if (QTreeWidgetItem* node = viewer->ReportSectionTreeView->currentItem())
      if (node->childCount() > 0) eventNode = node->child(0)->text(0);
    // The second of the group's buttons switches the memo to the margins, and the text is read
    // after the click.
    viewer->ContingencyReportRG->findChildren<QRadioButton*>().at(1)->click();  // the thermal margins
    ranked = viewer->Memo->toPlainText();
    compareEnabled = viewer->TavoroCompareResultsBtn->isEnabled();
    // The window offers the events to compare with. Its texts are collected with a '|' after each,
    // so one separator means one event.
    WhenModalShows<network::TTavoroEventsForm>([&](network::TTavoroEventsForm& window) {
      for (int line = 0; line < window.EventsListBox->count(); ++line)
        offered += window.EventsListBox->item(line)->text() + u'|';
      window.EventsListBox->setCurrentRow(0);
      QTest::mouseClick(window.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(viewer->TavoroCompareResultsBtn, Qt::LeftButton);
    merged = viewer->Memo->toPlainText();
    // Comparing must not change the event the page works on: still case 7 with method 999,
    // although event 8 was chosen in the window.
    caseAfter = page->State().GetCaseId();
    methodAfter = page->State().GetTavoroSimulationMethod();
    QTest::mouseClick(viewer->CloseButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(itemShown);
  EXPECT_TRUE(itemEnabled);
  EXPECT_EQ(caption, "Standard report viewer for Tavoro Transient Analysis (Rigorous approach - First event)");
  EXPECT_TRUE(eventNode.startsWith(QLatin1String("First event: "))) << eventNode.toStdString();
  EXPECT_TRUE(ranked.contains("Event Id: Simulated\nEvent occurence: ")) << ranked.toStdString();
  EXPECT_TRUE(ranked.contains("First incoming event: YES (Rigorous approach)"));
  EXPECT_TRUE(ranked.contains("    1- Sec A  index: -5.0   --> Contingency [BASE-CASE]; Network North"));
  EXPECT_TRUE(compareEnabled);
  EXPECT_TRUE(offered.startsWith(QLatin1String("Event Id=8;"))) << offered.toStdString();
  EXPECT_EQ(offered.count(u'|'), 1) << "only the stored-thermal event";
  EXPECT_TRUE(merged.contains("    Rigorous approach ( Stored thermal approach )")) << merged.toStdString();
  // The merged line shows rank 1 of both approaches side by side, the other approach in brackets:
  // Sec A from event 7 and Sec B from event 8.
  EXPECT_TRUE(merged.contains("\n     1-Sec A index: (Sec B index:) -5.0   --> Contingency")) << merged.toStdString();
  EXPECT_EQ(caseAfter, 7);
  EXPECT_EQ(methodAfter, 999);
}

}  // namespace
}  // namespace velcor
