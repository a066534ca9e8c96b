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
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <map>
#include <string>
#include <utility>

#include "platform/os/registry.h"
#include "platform/sql/oracle_session.h"
#include "testing/server_databases.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/study_search_form.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/network/ui/analysis_status_flag_form.h"
#include "velcor/network/ui/network_assign_load_filter_form.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/network/ui/network_event_commands.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/tavoro_event_information_form.h"
#include "velcor/network/ui/tavoro_events_form.h"
#include "velcor/network/ui/tavoro_prototype_solve_form.h"
#include "velcor/network/ui/report_dialogs.h"
#include "velcor/network/section_solve.h"
#include "velcor/network/ui/solve_sections_form.h"
#include "velcor/network/ui/standard_ss_report_form.h"
#include "tools/netsolver/tests/solver_process.h"
#include "platform/sql/row_set.h"
#include "velcor/oracle/ui/oracle_logon_dialog.h"
#include "velcor/tests/program_session.h"

namespace velcor {
namespace {

using dialogs::testing::WhenModalShows;
using oracle::TOracleLogonDialog;

QString Env(const char* name) { return qEnvironmentVariable(name); }

const QStringList kStudyRows = {
    "INSERT INTO STUDHED_TITLE VALUES ('N01', 'North', 'Manhattan'), ('N02', 'South', 'Manhattan')",
    "INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, PRIMARYONLY, EXTHEAT) VALUES ('N01', 1, 'Sec A', 0, 'N'),"
    " ('N01', 2, 'Sec B', 0, 'N'), ('N02', 1, 'Sec C', 1, 'Y')",
    "INSERT INTO LUMERA_CONFIG (ID, MAINTENANCE_INPROGRESS) VALUES (1, 0)",
};

// Message watchers of an earlier test may still wait (their patience is
// long); they leave the boxes of later tests alone.
int answerGeneration = 0;

class NetworkPageProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ++answerGeneration;
    const QString missing = velcor::testing::ServerEnvironmentMissing();
    if (!missing.isEmpty())
      GTEST_SKIP() << missing.toStdString() << " is not set: start the test cluster with scripts/pg-test-cluster";
    databases = std::make_unique<velcor::testing::ServerDatabases>();
    folders.UseNetworkEditionOnTheTestCluster();
    RunAsOwner(network::kSeedRows + kStudyRows);
  }

  void RunAsOwner(const QStringList& statements) {
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
    for (const QString& statement : statements) owner.Execute(statement, {});
    owner.Commit();
  }

  bool Run(const std::function<void()>& whileRunning) {
    core::SetMetricUnits(true);
    const QString database = databases->Main();
    const QByteArray login = administrator ? "VELCOR_PG_ADMIN" : "VELCOR_PG_USER";
    WhenModalShows<TOracleLogonDialog>(
        [database, login](TOracleLogonDialog& dialog) {
          dialog.UserNameEdit->clear();  // the last logon's user comes back
          QTest::keyClicks(dialog.UserNameEdit, qEnvironmentVariable(login + "_LOGIN"));
          QTest::keyClicks(dialog.PasswordEdit, qEnvironmentVariable(login + "_PASSWORD"));
          dialog.DatabaseComboBox->setCurrentText(database);
          QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        },
        20000);
    velcor::testing::StartWatchdog(120);
    bool started = false;
    WiredProgramHooks hooks;
    hooks.Started = [&] {
      started = true;
      whileRunning();
      if (core::VelcorForm) core::VelcorForm->close();
    };
    EXPECT_EQ(RunWiredProgram(hooks), 0);
    return started;
  }

  velcor::testing::ProgramFolders folders;
  std::unique_ptr<velcor::testing::ServerDatabases> databases;
  bool administrator = false;  // log on as a velcor_admin member
};

// The navigator shown on its Network page; nullptr without the page.
network::TNetworkPage* ShowNetworkPage(navigator::TNavigatorForm& navigator) {
  navigator.show();
  navigator.PageControl1->setCurrentIndex(navigator::kNetworkPage);
  return dynamic_cast<network::TNetworkPage*>(navigator.NetworkPageView());
}

// The page with North loaded from its tree item; nullptr without the page.
network::TNetworkPage* ShowPageWithNorthLoaded(navigator::TNavigatorForm& navigator) {
  network::TNetworkPage* page = ShowNetworkPage(navigator);
  if (!page) return nullptr;
  page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
  page->NetworkLoadMenuItem->trigger();
  return page;
}

QStringList Captions(const QTreeWidget& tree) {
  QStringList captions;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) captions << (*it)->text(0);
  return captions;
}

TEST_F(NetworkPageProgram, ThePageShowsTheTreeLoadsANetworkAndFollowsUnitsAndSavedSections) {
  QStringList tree, lines, linesAfterSave;
  int tagWhileHidden = -1;
  int defaultsItems = 0;
  bool refreshedWhenShown = false;
  QString afterTaggedLoad, afterRefresh;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowNetworkPage(navigator);
    ASSERT_TRUE(page);
    tree = Captions(*page->NetworkTreeView);
    // "Load" on North from its popup menu.
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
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
    page->NetworkSectionListPopupMenuPopup();
    page->RefreshAnalysisStatusItem->trigger();
    afterRefresh = page->NetworkListBox->item(0)->text();
    // A unit switch refreshes the shown page; a hidden one waits for its entry.
    page->NetworkListBox->clear();
    core::ToggleUnits();
    refreshedWhenShown = page->NetworkListBox->count() == lines.size();
    navigator.PageControl1->setCurrentIndex(navigator::kUtilitiesPage);
    core::ToggleUnits();
    tagWhileHidden = page->PendingRefresh();
    navigator.PageControl1->setCurrentIndex(navigator::kNetworkPage);
    // A section saved from its window.
    execwindow::NetworkSectionNeighbours& sections = *execwindow::NetworkSectionNeighboursService();
    defaultsItems = static_cast<int>(sections.NetworkDefaults().size());
    sections.SectionSaved({QStringLiteral("N01"), 2, QStringLiteral("2026-12-15"),
                           core::VelcorData->CurrentUserId(), QStringLiteral("Y")});
    for (int line = 0; line < page->NetworkListBox->count(); ++line)
      linesAfterSave << page->NetworkListBox->item(line)->text();
  }));
  // The locked network (N03, East, the only one of the Bronx) is left out.
  EXPECT_EQ(tree, QStringList({"Parvo", "Manhattan", "North", "South"}));
  ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.join(u'\n').contains(QLatin1String("Sec C"))) << "South's section on North's feeders";
  EXPECT_TRUE(afterTaggedLoad.contains(QLatin1String("Ready"))) << afterTaggedLoad.toStdString();
  EXPECT_TRUE(afterRefresh.contains(QLatin1String("SOLVED"))) << afterRefresh.toStdString();
  EXPECT_TRUE(refreshedWhenShown);
  EXPECT_EQ(tagWhileHidden, 1);
  EXPECT_EQ(defaultsItems, 43);
  ASSERT_EQ(linesAfterSave.size(), 3);
  QString saved;
  for (const QString& line : linesAfterSave)
    if (line.contains(QLatin1String("Sec B"))) saved = line;
  EXPECT_TRUE(saved.contains(u'*')) << saved.toStdString();
}

QList<int> SelectedLines(const QListWidget& list) {
  QList<int> lines;
  for (int line = 0; line < list.count(); ++line)
    if (list.item(line)->isSelected()) lines << line;
  return lines;
}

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
    filterBackForKind5 = page->FilterItems[network::kShowAllFilter]->isChecked() &&
                         navigator.NetworkPageState()->NetworkSectionFilter == network::kShowAllFilter;
    heading = page->StringGrid1->item(0, 0)->text();
    // A feeder selected, then the feeders hidden: its network is selected.
    page->NetworkShowNumberSectionsCB->setChecked(true);
    page->NetworkShowFeedersCB->click();
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("N01A")));
    page->NetworkShowFeedersCB->click();
    nodeAfterRebuild = page->NetworkTreeView->currentItem()->text(0);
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

TEST_F(NetworkPageProgram, ATaggedNetworkIsLoadedByLoadTaggedWithItsSectionsSelected) {
  bool marked = false, frozenKeptTag = false;
  int southImage = -1;
  QList<int> selected;
  QStringList lines;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowNetworkPage(navigator);
    ASSERT_TRUE(page);
    navigator.TagCheckMode->setChecked(true);
    QTreeWidgetItem* south = page->FindNetworkNode(QStringLiteral("South"));
    page->NetworkTreeView->setCurrentItem(south);
    page->NetworkTreeViewClick();
    marked = navigator.NetworkPageState()->NetworkNodes.FindByName(QStringLiteral("South"))->GetMarked();
    // Frozen tags: a click changes nothing.
    page->NetworkFreezeTagOptionCB->setChecked(true);
    page->NetworkTreeViewClick();
    frozenKeptTag = navigator::TNavigatorForm::StateIndex(south) == navigator::kTaggedImage;
    page->NetworkFreezeTagOptionCB->setChecked(false);
    page->NetworkTreeViewPopupMenuPopup();
    ASSERT_TRUE(page->NetworkLoadTaggedMenuItem->isEnabled());
    page->NetworkLoadTaggedMenuItem->trigger();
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
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  network::SolverProcess solver(
      "[COMMAND_ANALYSIS]\nsql solved.sql\n",
      {{"solved.sql", "INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, "
                      "STATUSFLAG, ERRCODE) VALUES (0, 2, '[BASE-CASE]', 'N01', 1, 1700000000, 'SOLVED', '0');\n"}});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QString before, after, summary;
  bool buttonEnabled = false;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    // "Sec A" alone selected in the window.
    QListWidget& list = *page->NetworkListBox;
    list.clearSelection();
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("Sec A"))) {
        list.item(line)->setSelected(true);
        before = list.item(line)->text();
      }
    buttonEnabled = page->SolveAllButton->isEnabled();
    WhenModalShows<network::TSolveSectionsForm>([&](network::TSolveSectionsForm& dialog) {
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
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("Sec A"))) after = list.item(line)->text();
  }));
  EXPECT_TRUE(buttonEnabled);
  EXPECT_TRUE(before.contains(QLatin1String("Ready"))) << before.toStdString();
  EXPECT_FALSE(summary.isEmpty());
  EXPECT_TRUE(after.contains(QLatin1String("SOLVED"))) << after.toStdString();
  const auto rows = [&](const QString& statement) {
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
    return owner.Execute(statement, {});
  };
  EXPECT_EQ(rows("SELECT PCTTEMP FROM ANALYSIS_SECTION").AsString(0), "100");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM COMMAND_ANALYSIS").AsInteger(0), 0);  // the finished job is removed
  EXPECT_TRUE(QFile::exists(QString::fromStdString((folders.program / "solve.log").string())));
}


// Answers every message box that shows within the patience, keeping its text.
void AnswerMessages(QStringList& texts, int count) {
  if (count == 0) return;
  WhenModalShows<QMessageBox>(
      [&texts, count, generation = answerGeneration](QMessageBox& box) {
        if (generation != answerGeneration) return;
        texts << box.text();
        AnswerMessages(texts, count - 1);
        box.accept();
      },
      60000);
}

TEST_F(NetworkPageProgram, SolveTaggedSolvesEachTaggedNetworkIntoItsOwnLog) {
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  network::SolverProcess solver("[COMMAND_ANALYSIS]\nlog 1 solved\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QStringList messages;
  bool itemEnabled = false;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowNetworkPage(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    for (const char* name : {"North", "South"})
      navigator::TNavigatorForm::SetStateIndex(page->FindNetworkNode(QLatin1String(name)), navigator::kTaggedImage);
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    page->NetworkTreeViewPopupMenu->aboutToShow();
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
  EXPECT_TRUE(itemEnabled);
  EXPECT_EQ(messages.size(), 2) << messages.join(u'\n').toStdString();
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  platform::sql::RowSet rows =
      owner.Execute("SELECT NETWORKID, PCTTEMP FROM ANALYSIS_NETWORK ORDER BY COMMANDID", {});
  QStringList got;
  for (; !rows.Eof(); rows.MoveBy(1)) got << rows.AsString(0) + "/" + rows.AsString(1);
  EXPECT_EQ(got, QStringList({"N01/100", "N02/100"}));
  for (const char* log : {"Solve North.log", "Solve South.log"})
    EXPECT_TRUE(QFile::exists(QString::fromStdString((folders.program / log).string()))) << log;
}

// --- Assign-load-curves mode.

// Clicks the button of a message box that gives `result`.
void ClickMessageButton(QMessageBox& box, int result) {
  for (QAbstractButton* button : box.buttons())
    if (button->property("messageResult").toInt() == result) return button->click();
  ADD_FAILURE() << "no such button on " << box.text().toStdString();
}

// "&Apply" of the load whose entry holds `word` on a branch, the same curve for all.
void ApplySameCurve(network::TNetworkPage& page, QTreeWidgetItem* branch, const char* word) {
  page.AssignNetworkTreeView->setCurrentItem(branch);
  for (int i = 0; i < page.NetworkLoadTreeView->topLevelItemCount(); ++i)
    if (page.NetworkLoadTreeView->topLevelItem(i)->text(0).contains(QLatin1String(word)))
      page.NetworkLoadTreeView->setCurrentItem(page.NetworkLoadTreeView->topLevelItem(i));
  WhenModalShows<network::TNetworkAssignLoadFilterForm>([](network::TNetworkAssignLoadFilterForm& dialog) {
    dialog.SameCurveRadio->click();
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  });
  QTest::mouseClick(page.NetworkApplyLoadCurveButton, Qt::LeftButton);
}

TEST_F(NetworkPageProgram, CurvesAppliedFromTheRootAndABoroughAreSavedForEveryNetworkWithItsLoadFactor) {
  QStringList shape = {"KEYSHAPE"}, values = {"'HALF'"};
  for (int n = 0; n < 24; ++n) {
    shape << QStringLiteral("T%1").arg(n) << QStringLiteral("I%1").arg(n);
    values << "1.0" << (n < 12 ? "1.0" : "0.5");
  }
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
      WhenModalShows<QMessageBox>([&](QMessageBox& box) {
        warning = box.text();
        box.accept();
      });
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    page->NetworkTreeViewPopupMenu->aboutToShow();
    page->NetworkSolveMenuItem->trigger();
    refusedBefore = !warning.isEmpty();
    page->State().AnalysisReportViewOption = 5;
    page->UpdateNetworkPage();
    buttonEnabled = page->AssignNetworkLoadButton->isEnabled();
    page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
    QTest::mouseClick(page->AssignNetworkLoadButton, Qt::LeftButton);
    // North's saved curve is followed in the load tree.
    if (QTreeWidgetItem* load = page->NetworkLoadTreeView->currentItem()) followedLoad = load->text(0);
    ApplySameCurve(*page, page->AssignNetworkTreeView->topLevelItem(0), "Summer");
    captions = Captions(*page->AssignNetworkTreeView);
    // Winter day on Manhattan's networks only.
    ApplySameCurve(*page, page->AssignNetworkTreeView->topLevelItem(0)->child(0), "Winter");
    boroughCaptions = Captions(*page->AssignNetworkTreeView);
    WhenModalShows<QMessageBox>([&](QMessageBox& box) {
      question = box.text();
      ClickMessageButton(box, 6);
    });
    QTest::mouseClick(page->AssignNetworkLoadButton, Qt::LeftButton);
    backToNormal = !page->IsAssignMode() && page->NetworkTreeView->isVisible();
    refusedAfter = page->CheckLoadCurvesAssigned();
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
  platform::sql::RowSet rows = owner.Execute(
      "SELECT CASEID, KEYLOAD, BOROUGH, NETWORKID, COALESCE(FEEDERID, 'NULL'), SF FROM ASSIGN_LOADCURVES"
      " ORDER BY CASEID, NETWORKID",
      {});
  QStringList got;
  for (; !rows.Eof(); rows.MoveBy(1)) {
    QStringList row;
    for (int column = 0; column < 6; ++column) row << rows.AsString(column).trimmed();
    got << row.join(u'/');
  }
  // The other case's row stays.
  EXPECT_EQ(got, QStringList({"0/L2/B1/N01/NULL/1", "0/L2/B1/N02/NULL/1", "0/L1/B3/N04/NULL/1", "5/L2/B1/N02/NULL/1"}))
      << got.join(u' ').toStdString();
  rows = owner.Execute("SELECT NETWORKID, LOAD_FACTOR, LOSS_FACTOR FROM NETWORK_FACTORS ORDER BY NETWORKID", {});
  got.clear();
  for (; !rows.Eof(); rows.MoveBy(1)) got << rows.AsString(0) + "/" + rows.AsString(1) + "/" + rows.AsString(2);
  // Only West has a factors row: its curve's load factor, the loss factor kept.
  EXPECT_EQ(got, QStringList({"N04/0.75/0.3"})) << got.join(u' ').toStdString();
}

// Opening sections from the page.
TEST_F(NetworkPageProgram, ADoubleClickOpensTheSectionUnderItsNetworkAndContingency) {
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
    AnswerMessages(texts, 2);  // the two refusals
    emit list.itemDoubleClicked(list.currentItem());
    const QList<execwindow::TExecutionForm*> windows =
        core::VelcorForm->findChildren<execwindow::TExecutionForm*>();
    opened = static_cast<int>(windows.size());
    if (windows.isEmpty()) return;
    execwindow::TExecutionForm* window = windows.first();
    caption = window->windowTitle();
    hint = window->toolTip();
    contingencyList = window->ContingencyList;
    studyLabel = navigator::StudyCommandNeighboursService()->StudyLabel()->text();
    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*window);

    // The temperature run of a section whose network lacks its load flows.
    network::TNetworkPageState& state = page->State();
    state.AnalysisReportViewOption = 2;
    state.Sections.Find(QStringLiteral("N02"), 1)->SetSteadyStateStatus(QStringLiteral("Missing Amps"));
    const qsizetype before = texts.size();
    emit list.itemDoubleClicked(list.currentItem());
    if (texts.size() > before) refusal = texts.last();
    refusedOpened = static_cast<int>(core::VelcorForm->findChildren<execwindow::TExecutionForm*>().size());

    // Option 1 on load curves while no network of the case has a curve.
    state.Sections.Find(QStringLiteral("N02"), 1)->SetSteadyStateStatus(QStringLiteral("Ready"));
    state.AnalysisReportViewOption = 5;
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
  EXPECT_EQ(caption, "Sec C - [BASE-CASE]");
  // The section of South listed under North's node carries the node's name.
  EXPECT_EQ(studyLabel, "North");
  EXPECT_EQ(hint, "North");
  // The design run on view: no contingency marker.
  EXPECT_TRUE(contingencyList.isEmpty());
}

TEST_F(NetworkPageProgram, ReportConfigurationStoresTheFoldersTheMainWindowUses) {
  const QString transient = QString::fromStdString((folders.program / "reports" / "tr").string());
  QString used;
  bool enabled = false;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowPageWithNorthLoaded(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    page->NetworkSectionListPopupMenu->aboutToShow();
    enabled = page->ReportConfigurationItem->isEnabled();
    WhenModalShows<network::TReportConfigurationForm>([&](network::TReportConfigurationForm& dialog) {
      dialog.TRReportPDFTempRunCB->setText(transient);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    page->ReportConfigurationItem->trigger();
    used = core::VelcorForm->TransientReportFolder;
  }));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(used, transient);
  EXPECT_TRUE(QDir(transient).exists());
}

// --- Logging on again to a network database.
TEST_F(NetworkPageProgram, LoggingOnAgainForgetsTheLoadedSectionsAndRebuildsTheTreeAtTheNextEntry) {
  int sectionsBefore = -1, sectionsAfter = -1, pendingAfter = -1;
  bool buttonShown = false;
  QString caption;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowPageWithNorthLoaded(navigator);
    ASSERT_TRUE(page);
    sectionsBefore = navigator.NetworkPageState()->Sections.Count();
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
  QFile log(QString::fromStdString(file.string()));
  return log.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(log.readAll()) : QString();
}

TEST_F(NetworkPageProgram, DeleteTaggedAnsweredNoDeletesEveryTaggedNetworkIntoItsOwnLog) {
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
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
        for (const char* name : {"North", "South"})
          navigator::TNavigatorForm::SetStateIndex(page->FindNetworkNode(QLatin1String(name)), navigator::kTaggedImage);
        page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(QStringLiteral("North")));
        page->NetworkTreeViewPopupMenu->aboutToShow();
        adminItems = page->NetworkDeleteMenuItem->isEnabled() && page->NetworkDeleteTaggedMenuItem->isEnabled();
        velcor::dialogs::testing::MessageBoxesAnswered answered({{QStringLiteral("Confirm delete"), platform::ui::IdNo}});
        page->NetworkDeleteTaggedMenuItem->trigger();
        boxes = answered.Texts();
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
  const QString north = ReadLog(folders.program / "Delete North.log");
  EXPECT_TRUE(north.startsWith("Error file name: ")) << north.toStdString();
  for (const char* line : {"\nBorough: Manhattan\nNetwork deleted: North\n", "\nElapsed time: 00:00:", "\nNONE\n"})
    EXPECT_TRUE(north.contains(QLatin1String(line))) << line << "\n" << north.toStdString();
  EXPECT_TRUE(north.contains(QRegularExpression("\nDate: .+\nTime: \\d\\d:\\d\\d:\\d\\d\n"))) << north.toStdString();
  EXPECT_TRUE(north.endsWith(QString(90, u'-') + "\n\n"));
  EXPECT_TRUE(ReadLog(folders.program / "Delete South.log").contains("Network deleted: South"));
}

// --- The section search.
TEST_F(NetworkPageProgram, TheSectionSearchSelectsAndTagsTheMatchAndNamesTheTextItMissed) {
  QString caption, selectedText, missed;
  int selectedCount = -1, taggedCount = -1;
  bool itemEnabled = false, findInside = false;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowPageWithNorthLoaded(navigator);
    ASSERT_TRUE(page);
    page->NetworkSectionListPopupMenuPopup();
    itemEnabled = page->SearchUtilityItem->isEnabled();
    page->SearchUtilityItem->trigger();
    navigator::TStudySearchUtilityForm& search = navigator.StudySearchUtility();
    caption = search.windowTitle();
    findInside = search.rect().contains(search.FindButton->geometry());
    search.OriginRadioGroup->SetItemIndex(1);  // entire scope
    search.StringToSearchCB->setEditText(QStringLiteral("sec b"));
    QTest::mouseClick(search.FindButton, Qt::LeftButton);
    for (QListWidgetItem* item : page->NetworkListBox->selectedItems()) selectedText += item->text();
    selectedCount = static_cast<int>(page->NetworkListBox->selectedItems().size());
    taggedCount = navigator.NetworkPageState()->SectionTags.CountTagged();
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


// netsolver's scenario that marks Sec A's design run solved.
const std::pair<const char*, std::map<std::string, std::string>> kSolvesSecA{
    "[COMMAND_ANALYSIS]\nsql solved.sql\n",
    {{"solved.sql", "INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TIMESTAMP, "
                    "STATUSFLAG, ERRCODE) VALUES (0, 2, '[BASE-CASE]', 'N01', 1, 1700000000, 'SOLVED', '0');\n"}}};

// The report viewer: "View reports" in the Solve dialog opens it on the
// solved section; editing from it hides it until the section's window closes.
TEST_F(NetworkPageProgram, ViewReportsAfterASolveOpensTheViewerWhichComesBackAfterEditing) {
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
    QListWidget& list = *page->NetworkListBox;
    list.clearSelection();
    for (int line = 0; line < list.count(); ++line)
      if (list.item(line)->text().contains(QLatin1String("Sec A"))) list.item(line)->setSelected(true);
    WhenModalShows<network::TSolveSectionsForm>([&](network::TSolveSectionsForm& dialog) {
      dialog.SolveSectionsRG.SetItemIndex(network::kSelectedInWindow);
      dialog.SStateCurrentCheckBox->setChecked(true);
      dialog.SStateTempCheckBox->setChecked(false);
      dialog.NetworkTransientAnalysisCheckBox->setChecked(false);
      dialog.PrepareViewReportsCB->setChecked(true);
      AnswerMessages(texts, 1);  // the solve summary
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->SolveAllButton, Qt::LeftButton);
    network::TStandardSSReportForm* viewer = network::StandardSSReportForm;
    ASSERT_TRUE(viewer);
    shown = viewer->isVisible();
    navigatorHidden = !navigator::NavigatorForm->isVisible();
    memo = viewer->Memo->toPlainText();
    caption = viewer->windowTitle();
    if (QTreeWidgetItem* node = viewer->ReportSectionTreeView->currentItem()) section = node->text(0);
    if (!shown) return;
    AnswerMessages(texts, 2);  // whatever the stored section's reading reports
    QTest::mouseClick(viewer->EditSectionButton, Qt::LeftButton);
    hiddenForEditing = !viewer->isVisible() && viewer->property("Tag").toInt() == 1;
    // The last section window going tells the main window so.
    for (execwindow::TExecutionForm* window : core::VelcorForm->findChildren<execwindow::TExecutionForm*>())
      navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*window);
    core::VelcorForm->ExecutionWindowClosed(false, QStringLiteral("Sec A"));
    back = viewer->isVisible() && viewer->property("Tag").toInt() == 0;
    QTest::mouseClick(viewer->CloseButton, Qt::LeftButton);
    navigatorBack = navigator::NavigatorForm->isVisible() && viewer->SectionCount() == 0;
  }));
  ASSERT_TRUE(shown) << texts.join(u'|').toStdString();
  EXPECT_TRUE(navigatorHidden);
  EXPECT_EQ(caption, "Standard report viewer for Steady-State Analysis");
  EXPECT_EQ(section, "Sec A");
  // No report was prepared in the folders of this program.
  EXPECT_TRUE(memo.endsWith("Section not solved...")) << memo.toStdString();
  EXPECT_TRUE(hiddenForEditing);
  EXPECT_TRUE(back);
  EXPECT_TRUE(navigatorBack);
}

// --- The dynamic-rating prototype edition: an event loaded from the tree's
// "TAVORO Events...", its box from the event id label, and "&Solve..."
// through the event's settings dialog, netsolver answering the job.
TEST_F(NetworkPageProgram, APrototypeEventIsLoadedShownAndSolvedWithItsSettings) {
  QFile marker(QString::fromStdString((folders.program / "TAVORO_PROTOTYPE.OK").string()));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  RunAsOwner({"INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, DIRECTORY, TIME_OF_EVENT, METHOD, PARENT_EVENTID, "
              "POSTMORTEM) VALUES (7, 'N01', '/events/7', 1700000000, 0, 0, 0), (8, 'N02', '/events/8', 1700000000, "
              "1001, 0, 1)",
              // Every network on a load curve: the solve checks it.
              "INSERT INTO LOADWIN (KEYLOAD, TITLE) VALUES ('L1', 'Summer day')",
              "INSERT INTO ASSIGN_LOADCURVES VALUES (0, 'L1', 'B1', 'N01', NULL, 1.0), (0, 'L1', 'B1', 'N02', NULL, 1.0)"});
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  network::SolverProcess solver("[TAVORO_COMMAND_ANALYSIS]\nlog 1 solved\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  QString labelBefore, labelAfter, boxNetwork, boxFolder, summary;
  QStringList listed;
  int method = 0, postMortem = -1;
  QString firstSection;
  ASSERT_TRUE(Run([&] {
    network::TNetworkPage* page = ShowNetworkPage(*navigator::NavigatorForm);
    ASSERT_TRUE(page);
    network::TNetworkEventCommands* events = network::EventCommandsOf(*page);
    ASSERT_TRUE(events);
    labelBefore = events->NetworkTavoroEventIdLabel2->text();
    WhenModalShows<network::TTavoroEventsForm>([&](network::TTavoroEventsForm& window) {
      for (int line = 0; line < window.EventsListBox->count(); ++line) {
        listed << window.EventsListBox->item(line)->text();
        if (listed.last().startsWith(QLatin1String("Event Id=7;"))) window.EventsListBox->setCurrentRow(line);
      }
      QTest::mouseClick(window.OkButton, Qt::LeftButton);
    });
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

    WhenModalShows<network::TTavoroPrototypeSolveForm>([&](network::TTavoroPrototypeSolveForm& dialog) {
      dialog.ExtendedHistoryTotDayEdit->setText(QStringLiteral("2"));
      dialog.TavoroNativeSoilEdit->setText(QStringLiteral("0.9"));
      WhenModalShows<QMessageBox>(
          [&](QMessageBox& box) {
            summary = box.text();
            box.accept();
          },
          60000);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->SolveAllButton, Qt::LeftButton);
  }));
  EXPECT_EQ(labelBefore, "0");
  ASSERT_EQ(listed.size(), 2);
  EXPECT_TRUE(listed[0].endsWith(QLatin1String("Event occured on network North; Status=Not Solved    Method=Not Selected")))
      << listed[0].toStdString();
  EXPECT_TRUE(listed[1].endsWith(QLatin1String("   Status=Solved    Method=Stored-Thermal Approach (First Event)")));
  EXPECT_EQ(labelAfter, "7");
  EXPECT_EQ(method, 999);
  EXPECT_EQ(postMortem, 1);
  EXPECT_TRUE(firstSection.contains(QLatin1String("Sec A"))) << firstSection.toStdString();  // North loaded
  EXPECT_EQ(boxNetwork, "North");
  EXPECT_EQ(boxFolder, "/events/7");
  EXPECT_FALSE(summary.isEmpty());
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  const platform::sql::RowSet event = owner.Execute("SELECT METHOD, POSTMORTEM FROM TAVORO_EVENT WHERE EVENTID = 7", {});
  EXPECT_EQ(event.AsInteger(0), 999);
  EXPECT_EQ(event.AsInteger(1), 1);
  EXPECT_EQ(owner.Execute("SELECT COUNT(*) FROM TAVORO_COMMAND_ANALYSIS", {}).AsInteger(0), 0);
  EXPECT_TRUE(QFile::exists(QString::fromStdString((folders.program / "Solve North.log").string())));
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
  QFile marker(QString::fromStdString((folders.program / "TAVORO.OK").string()));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  RunAsOwner({"INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, DIRECTORY, TIME_OF_EVENT, METHOD, PARENT_EVENTID, "
              "POSTMORTEM) VALUES (7, 'N01', '/events/7', 1700000000, 999, 0, 0)"});
  network::SolverProcess::main_ = databases->Main().toStdString();
  network::SolverProcess::destination_ = databases->Synchronise().toStdString();
  network::SolverProcess solver("[TAVORO_COMMAND_LOADEVENT]\nmessage Loading event 7\nlog loaded\\nsecond line\n", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  const QByteArray login = "VELCOR_PG_USER";
  const auto answerLogon = [&](const QString& database) {
    WhenModalShows<TOracleLogonDialog>([database, login](TOracleLogonDialog& dialog) {
      dialog.UserNameEdit->clear();
      QTest::keyClicks(dialog.UserNameEdit, qEnvironmentVariable(login + "_LOGIN"));
      QTest::keyClicks(dialog.PasswordEdit, qEnvironmentVariable(login + "_PASSWORD"));
      dialog.DatabaseComboBox->setCurrentText(database);
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
  };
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
    labelAfterRefusal = events->NetworkTavoroEventIdLabel2->text();
    caseAfterRefusal = page->State().GetCaseId();

    chooseEvent7();
    answerLogon(databases->Synchronise());
    WhenModalShows<network::TErrorLogForm>(
        [&](network::TErrorLogForm& log) {
          logTitle = log.windowTitle();
          logLines = log.LogLines();
          log.accept();
        },
        60000);
    events->NetworkTreeViewEventsMenuItem->trigger();
    labelAfter = events->NetworkTavoroEventIdLabel2->text();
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
  EXPECT_EQ(owner.Execute("SELECT COUNT(*) FROM TAVORO_COMMAND_LOADEVENT", {}).AsInteger(0), 0);
  // No password is kept for the post-mortem database.
  EXPECT_FALSE(platform::os::Registry().KeyExists("Software\\Quom\\Tavoro\\EventDb\\Password"));
  EXPECT_EQ(platform::os::Registry().ReadString("Software\\Quom\\Tavoro\\EventDb\\Database name", "").value_or(""),
            databases->Synchronise().toStdString());
}

// The section list's report of contingencies left to solve, from its popup.
TEST_F(NetworkPageProgram, TheContingenciesLeftReportListsTheLoadedNetworks) {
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

}  // namespace
}  // namespace velcor
