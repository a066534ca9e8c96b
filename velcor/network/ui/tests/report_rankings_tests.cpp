// The report viewer's rankings and no-solution report offscreen, over the
// seeded server database: which rows a ranking keeps, how many it writes,
// and the text of each report.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>
#include <vector>

#include "platform/ui/message_answerer.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/network/section_tables.h"
#include "velcor/network/tests/result_tables_fixture.h"
#include "velcor/network/ui/standard_ss_report_form.h"
#include "velcor/oracle/network_page_status.h"

namespace velcor::network {
namespace {

const QString kBase = QStringLiteral("[BASE-CASE]");

// Twelve sections of South: N02/1 (three feeders), N01/1 (one), N01/2 (one)
// then N02/2 to N02/10 (none). Section i has the margin i - 4 and PMAX 20 - i.
class ReportRankings : public ResultTables {
 protected:
  void SetUp() override {
    ResultTables::SetUp();
    if (!engine) return;
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    // The order fixes the numbers in every expected text: these three become Street 1 to 3, and
    // N02/2 to N02/10 follow as Street 4 to 12.
    const std::vector<std::pair<QString, int>> keys = {{"N02", 1}, {"N01", 1}, {"N01", 2}};
    for (const auto& [id, execuNo] : keys) AddSection(id, execuNo);
    for (int execuNo = 2; execuNo <= 10; ++execuNo) AddSection(QStringLiteral("N02"), execuNo);
    QStringList rows;
    for (int i = 1; i <= 12; ++i) {
      const TParvoSectionInfo& section = *sections[static_cast<size_t>(i - 1)];
      rows << QStringLiteral("(%1, 2, '[BASE-CASE]', '%2', %3, 1, 'A', 90, %4, %5, 0)")
                  .arg(7)
                  .arg(section.GetIdStudy())
                  .arg(section.GetExecuNo())
                  .arg(90 - (i - 4))
                  .arg(20 - i);
    }
    // Another case's worse row is never ranked.
    rows << QStringLiteral("(8, 2, '[BASE-CASE]', 'N02', 1, 1, 'A', 90, 190, 99, 0)");
    // The extra row has a margin of 90 - 190 = -100, so it would head each ranking if the case
    // were not part of the selection.
    Seed({QStringLiteral("INSERT INTO SS_RPT_AMPTEMP_FOR_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, "
                         "CABINDEX, PHASEID, MAXDTEMP, CONDTEMP, PCTOVER_MAXDTEMP, SECONDARY) VALUES ") +
          rows.join(u',')});
  }

  void TearDown() override {
    if (engine) RunOn(databases->Main(), {"DELETE FROM STUDYHED"});
    ResultTables::TearDown();
  }

  void AddSection(const QString& id, int execuNo) {
    // Both numbers are taken before the section is added: the first gets 100 and "Street 1".
    sections.push_back(std::make_unique<TParvoSectionInfo>(
        id, execuNo, 100 + static_cast<int>(sections.size()),
        QStringLiteral("Street %1").arg(static_cast<int>(sections.size()) + 1)));
    // Each network's own contingency; N02/1 also one of North's.
    QStringList tags = {kBase, u'#' + id + (id == "N02" ? QStringLiteral("-F1") : QStringLiteral("-F2"))};
    if (id == "N02" && execuNo == 1) tags << QStringLiteral("#N01-F2");
    for (const QString& tag : tags) {
      // One record for each contingency, all solved for kind 2. What a ranking of that kind leaves
      // out is therefore decided by the result rows and the networks, not by the status.
      auto* record = new TParvoStatusSectionInfo(100, execuNo, id, QStringLiteral("1"), tag, 2);
      record->SetStatus(2, QStringLiteral("Solved"));
      record->SetReportState(2, 1700000000);
      statuses.Add(record);
    }
  }

  // The viewer wired to the engine, on every section unless told.
  std::unique_ptr<TStandardSSReportForm> Viewer(int type, bool stm, bool withSections = true) {
    auto viewer = std::make_unique<TStandardSSReportForm>();
    viewer->Inform = [this](const QString& text) { messages << text; };
    viewer->RankingSourceOf = [this] {
      TRankingSource source;
      source.Engine = engine.get();
      source.LocateStatusRows = oracle::EngineStatusRowLocator(*engine);
      source.Statuses = &statuses;
      return source;
    };
    viewer->FeedersOf = [this](const TParvoSectionInfo& section) {
      QStringList feeders;
      // Read from the database, not fixed, so the number of feeder lines in a %-mode row follows
      // the seeded feeders.
      engine->SectionLocation->GetExecutionFeeder(section.GetIdStudy(), section.GetExecuNo(), feeders);
      return feeders;
    };
    viewer->NetworkIdOf = [](const QString& name) { return NetworkListsService()->GetNetworkId(name); };
    viewer->NetworkNameOf = [](const QString& id) { return NetworkListsService()->GetNetworkName(id).trimmed(); };
    viewer->BoroughNameOf = [](const TParvoSectionInfo&) { return QStringLiteral("Manhattan"); };
    viewer->NetworkRecordOf = [this](const QString&) { return &south; };
    // The order is chosen before the ranking mode is entered. Index 0 is the %-mode, 1 the STM
    // order.
    static_cast<QRadioButton*>(viewer->ContingencyReportRG->findChildren<QRadioButton*>().at(stm ? 1 : 0))
        ->setChecked(true);
    // Types 1 and 3 rank the contingencies of a section, the other types above 0 rank sections,
    // and 0 stays with the standard report.
    if (type == 1 || type == 3)
      viewer->SetContingencyRankingMode();
    else if (type > 0)
      viewer->SetSectionRankingMode();
    viewer->SetRankingType(type);
    viewer->SetRankingLimit(1000);
    viewer->SetCaseId(7);
    viewer->SetLoadType(2);
    viewer->SetAnalysisKind(2);
    // Left out by tests that add one section themselves or need no tree.
    if (withSections)
      for (const auto& section : sections) viewer->AddSection(section.get(), nullptr, "South");
    return viewer;
  }

  static int Count(const QString& text, const QString& part) { return static_cast<int>(text.count(part)); }

  std::vector<std::unique_ptr<TParvoSectionInfo>> sections;
  TParvoStatusSectionInfoList statuses{true};
  TParvoNetworkRec south{QStringLiteral("N02"), {QStringLiteral("3")}, {QStringLiteral("#N02-F1")}, {QStringLiteral("1")}};
  QStringList messages;
};

TEST_F(ReportRankings, SectionRankingWritesTheRangeOfRowsOfItsCaseOnly) {
  // A fresh range box shows 10 of the 12 rows.
  auto fresh = Viewer(2, true);
  // Called without showing the form, so the range box still has its first value of 10 and that
  // limits the rows, not the 12 passed in.
  fresh->ShowContingencySectionRanking(kBase, true, 12);
  const QString ten = fresh->Memo->toPlainText();
  EXPECT_EQ(Count(ten, "  index: "), 10) << ten.toStdString();
  EXPECT_EQ(fresh->RankingRangeCB->currentText(), "10");
  EXPECT_TRUE(ten.contains(QString(32, ' ') + "SECTION RANKING REPORT (STM)\n" + QString(32, ' ') + QString(28, '=')));
  EXPECT_TRUE(ten.contains("    1- Street 1  index: -3.0  ")) << "the other case's worse row is skipped";
  // Street 10 has the margin 10 - 4 = 6. Streets 11 and 12 fall outside the range.
  EXPECT_TRUE(ten.contains("   10- Street 10  index: 6.0"));

  // Shown: the first ranking writes 5 and fills the tree with them; "Show
  // all" writes every row.
  auto viewer = Viewer(2, true);
  viewer->show();
  const QTreeWidgetItem* base = viewer->ReportSectionTreeView->currentItem();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->text(0), kBase);
  EXPECT_EQ(Count(viewer->Memo->toPlainText(), "  index: "), 5);
  // The tree holds the sections the text lists, so "Show all" below has to fill both again.
  EXPECT_EQ(base->childCount(), 5);
  EXPECT_FALSE(viewer->ShowReportForAnalysisCB->isVisible()) << "no analysis choice in a ranking";
  EXPECT_TRUE(viewer->Memo->toPlainText().contains("For Contingency: [BASE-CASE]"));
  viewer->ShowAllContingenciesButton->click();
  EXPECT_EQ(Count(viewer->Memo->toPlainText(), "  index: "), 12);
  EXPECT_EQ(base->childCount(), 12);

  // %-mode: only the negative margins, the feeders one per line.
  viewer->ContingencyReportRG->findChildren<QRadioButton*>().at(0)->click();
  const QStringList lines = viewer->Memo->toPlainText().split('\n');
  const QStringList expected = {
      QString(35, ' ') + "SECTION RANKING REPORT",
      QString(35, ' ') + QString(22, '='),
  };
  EXPECT_EQ(lines.mid(0, 2), expected);
  // The percentage is PMAX, 20 - 1 = 19. The first feeder stands in the row itself and the other
  // two follow on lines of their own, so this section takes three lines.
  const qsizetype first = lines.indexOf(
      "    1-   N02      N01A      Street 1             [BASE-CASE]          19%");
  ASSERT_GE(first, 0) << viewer->Memo->toPlainText().toStdString();
  EXPECT_EQ(lines.at(first + 1), QString(18, ' ') + "N01B");
  EXPECT_EQ(lines.at(first + 2), QString(18, ' ') + "N02C");
  EXPECT_TRUE(lines.contains("    2-   N01      N01A      Street 2             [BASE-CASE]          18%"));
  EXPECT_TRUE(lines.contains("    3-   N01      N01B      Street 3             [BASE-CASE]          17%"));
  // The spaces after the tag belong to the table's columns. They keep the tag in a heading from
  // being counted as a row.
  EXPECT_EQ(Count(viewer->Memo->toPlainText(), "[BASE-CASE]      "), 3) << "margins of 0 or more are left out";

  // A section selected in the text is chosen in the tree: its report for the contingency.
  QTextCursor cursor = viewer->Memo->document()->find("Street 3");
  ASSERT_FALSE(cursor.isNull());
  viewer->Memo->setTextCursor(cursor);
  viewer->MemoMouseUp();
  const QTreeWidgetItem* leaf = viewer->ReportSectionTreeView->currentItem();
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->text(0), "Street 3");
  // The item found at the start is still the parent, so changing the order and choosing a section
  // have not rebuilt the contingency nodes.
  EXPECT_EQ(leaf->parent(), base);
  EXPECT_TRUE(viewer->Memo->toPlainText().endsWith("Section not solved...")) << "no report file in this test";
  viewer->close();
}

TEST_F(ReportRankings, SystemRankingIsComputedOnceUpToItsLimitAndSplitByNetwork) {
  auto viewer = Viewer(2, true);
  // Replaces the 1000 set by Viewer, and has to come before the system ranking is first computed,
  // since that result is kept.
  viewer->SetRankingLimit(4);
  viewer->show();
  QTreeWidgetItem* root = viewer->ReportSectionTreeView->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  viewer->ReportSectionTreeView->setCurrentItem(root);
  QString text = viewer->Memo->toPlainText();
  // The limit of 4 keeps the margins -3, -2, -1 and 0, Streets 1 to 4. In STM order a margin of 0
  // or more is not left out.
  EXPECT_EQ(Count(text, "  index: "), 4) << text.toStdString();
  EXPECT_TRUE(text.contains("    1- Street 1  index: -3.0   --> Contingency [BASE-CASE]; Borough Manhattan"));
  // The network's rows, from the same ranking: the sections whose
  // contingencies name it (not North's Street 2 and 3).
  RunOn(databases->Main(), {"DELETE FROM SS_RPT_AMPTEMP_FOR_TEMP"});
  viewer->ReportSectionTreeView->setCurrentItem(root->child(0)->child(0));
  text = viewer->Memo->toPlainText();
  // Of the four kept rows, Streets 1 and 4 belong to N02. They are numbered anew within the
  // network, so Street 4 moves from fourth to second.
  EXPECT_EQ(Count(text, "  index: "), 2) << text.toStdString();
  EXPECT_TRUE(text.contains("    2- Street 4  index: 0.0    --> Contingency [BASE-CASE]; Network South"));
  viewer->close();
}

TEST_F(ReportRankings, PercentModeWithoutNegativeMarginWritesNothing) {
  // Every margin becomes 90 - 50 = 40, so no row is left for the %-mode and not even the title is
  // written.
  RunOn(databases->Main(), {"UPDATE SS_RPT_AMPTEMP_FOR_TEMP SET CONDTEMP = 50"});
  auto viewer = Viewer(2, false);
  viewer->ShowContingencySectionRanking(kBase, true, 12);
  EXPECT_EQ(viewer->Memo->toPlainText(), "");
  viewer->ShowContingencySectionRanking(QStringLiteral("#N02-F9"), true, 12);
  // This tag has no status record at all, which is told apart from a solved contingency with
  // nothing to list.
  EXPECT_EQ(viewer->Memo->toPlainText(), "\nContingency not solved...");
}

TEST_F(ReportRankings, ContingencyRankingOfASectionKeepsItsNetworkAndTheBaseCase) {
  // The margins are 90 - 95 = -5 and 90 - 120 = -30. The -30 is the worst of the section but
  // belongs to North's contingency, so it shows whether the network is respected.
  Seed({"INSERT INTO SS_RPT_AMPTEMP_FOR_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, "
        "MAXDTEMP, CONDTEMP, PCTOVER_MAXDTEMP, SECONDARY) VALUES "
        "(7, 2, '#N02-F1', 'N02', 1, 1, 'A', 90, 95, 5, 0), (7, 2, '#N01-F2', 'N02', 1, 1, 'A', 90, 120, 30, 0)"});
  auto viewer = Viewer(1, true, false);
  // N02/1 is the one section with a record for a contingency of another network as well.
  viewer->AddSection(sections.front().get(), nullptr, "South");
  viewer->show();
  // The section's node: its contingencies, ranked, become its leaves.
  QTreeWidgetItem* node = viewer->ReportSectionTreeView->currentItem();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->text(0), "Street 1");
  const QString text = viewer->Memo->toPlainText();
  EXPECT_TRUE(text.contains("    1- #N02-F1  index: -5.0")) << text.toStdString();
  EXPECT_TRUE(text.contains("    2- [BASE-CASE]  index: -3.0"));
  EXPECT_FALSE(text.contains("#N01-F2"));
  // The third contingency is missing from the tree too, not just from the text.
  ASSERT_EQ(node->childCount(), 2);
  // A leaf shows the section's standard report for that contingency.
  viewer->ReportSectionTreeView->setCurrentItem(node->child(0));
  EXPECT_TRUE(viewer->Memo->toPlainText().contains("Section not solved...")) << "no report file was written";
  EXPECT_TRUE(viewer->EditSectionButton->isEnabled());
  viewer->close();
}

TEST_F(ReportRankings, EmergencyExposureWritesEveryRowOrSaysNotExceeded) {
  Seed({"INSERT INTO TR_RPT_EXPOSURE_TOT (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, "
        "EMERGENCY_TEMP, EXPOSURE_TIME, SECONDARY) VALUES "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 'A', 105, 4.25, 0), (7, 1, '[BASE-CASE]', 'N01', 1, 1, 'A', 90, 0, 0)"});
  // The fixture marks the records solved for kind 2 only. Kind 15 needs its own status, or the
  // contingency would count as not solved.
  for (int i = 0; i < statuses.Count(); ++i) statuses.GetItem(i)->SetStatus(15, QStringLiteral("Solved"));
  auto viewer = Viewer(5, false);
  // Both settings replace those made by Viewer and must match the seeded rows, which have load
  // type 1.
  viewer->SetLoadType(1);
  viewer->SetAnalysisKind(15);
  viewer->ShowContingencySectionRanking(kBase, true, 12);
  const QStringList lines = viewer->Memo->toPlainText().split('\n');
  EXPECT_EQ(lines.at(0), QString(25, ' ') + "EMERGENCY EXPOSURE RANKING REPORT");
  EXPECT_TRUE(lines.contains("    1-   N02      N01A      Street 1             [BASE-CASE]    4.25 over 105 degree"))
      << viewer->Memo->toPlainText().toStdString();
  // An exposure of 0 is still a row, and it comes after the longer one.
  EXPECT_TRUE(lines.contains("    2-   N01      N01A      Street 2             [BASE-CASE]    0.0 over 90 degree"));

  viewer->ShowContingencySectionRanking(QStringLiteral("#N02-F1"), true, 12);
  // The contingency is solved but has no exposure rows, so the text says the temperature was not
  // exceeded instead of "not solved".
  EXPECT_EQ(viewer->Memo->toPlainText(), "\nEmergency temperature not exceeded...");
}

TEST_F(ReportRankings, NoSolutionReportListsEachLoadedNetworksSections) {
  // The report takes its section titles from here. N03 is in no section of the fixture, so "Ash 1"
  // can come from nowhere else.
  RunOn(databases->Main(), {"INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE) VALUES ('N01', 1, 'Elm 1'), "
                            "('N02', 1, 'Oak 1'), ('N03', 1, 'Ash 1')"});
  auto viewer = Viewer(0, false, false);
  viewer->SetLoadType(1);
  // The identifiers are passed already quoted and separated by commas, as one text.
  viewer->SetLoadedNetworkIds(QStringLiteral("'N01','N02','N03'"));
  viewer->SetNoSolutionLoadedNetworks(true);
  viewer->show();
  // show() finds no error row yet, so the viewer gives its notice once. The count of 1 at the end
  // shows that the second run adds none.
  EXPECT_EQ(messages, QStringList{"Operation ignore. There's no report to view!!!"});

  // Five rows, of which three count: one is for case 8 and one for N09, which is not among the
  // loaded networks.
  Seed({"INSERT INTO TR_RPT_AMP_GIVEN_TIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, SEGMENTNO, "
        "CIRCUITNO, CABINDEX, ERRMSG) VALUES "
        "(7, 1, '#N02-F1', 'N02', 1, 1, 1, 1, 'No solution found!'), (7, 1, '[BASE-CASE]', 'N01', 1, 1, 1, 1, 'x!'), "
        "(7, 1, '[BASE-CASE]', 'N03', 1, 1, 1, 1, 'y!'), (8, 1, '[BASE-CASE]', 'N02', 1, 1, 1, 1, 'other case!'), "
        "(7, 1, '[BASE-CASE]', 'N09', 1, 1, 1, 1, 'not loaded!')"});
  // Runs the report again on the same viewer, now that the rows are there.
  viewer->ReportAllContingenciesBtnClick();
  const QStringList lines = viewer->Memo->toPlainText().split('\n');
  EXPECT_EQ(lines.at(1), QString(13, ' ') + "REPORT ALL SECTIONS FOR ALL CONTINGENCIES WITH NO SOLUTION ERROR");
  EXPECT_EQ(lines.count("     NO SOLUTION error detected for section: "), 3);
  // The line of dashes stands between networks, so three networks give two.
  EXPECT_EQ(lines.count(QString(76, '-')), 2);
  EXPECT_TRUE(lines.contains("Network name: South"));
  EXPECT_TRUE(lines.contains("              Section: Oak 1  Contingency: #N02-F1"));
  EXPECT_TRUE(lines.contains("              Section: Ash 1  Contingency: [BASE-CASE]"));
  EXPECT_FALSE(viewer->Memo->toPlainText().contains("N09")) << "only the loaded networks";
  EXPECT_EQ(messages.size(), 1);
  viewer->close();
}

}  // namespace
}  // namespace velcor::network
