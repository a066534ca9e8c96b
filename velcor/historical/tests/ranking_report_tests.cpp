// The exceedance ranking report window over the historical-load database
// on the private cluster and an Access study database: one execution
// (ST1, 1) with three cables; cable 1 of load L1 exceeded on two days that
// tie on the highest temperature, cable 2 only before the period of the
// filters, cable 3 too little.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <cstdlib>
#include <optional>

#include "platform/sql/access_command.h"
#include "platform/ui/message_answerer.h"
#include "velcor/historical/tests/historical_database.h"
#include "velcor/historical/ui/cables_exceed_ranking_report_form.h"
#include "velcor/historical/ui/ranking_report_filter.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::historical::testing {
namespace {

// Test double for the windows around the report form. It hands out the fixture's own engines and
// folder, and logs what the form asks for, so a test can check afterwards which execution was
// requested and how often the editor was opened.
class Neighbours : public RankingReportNeighbours {
 public:
  Neighbours(TPexalOracleEngine& historical, tables::TDBBaseEngine& study, QString folder)
      : historical_(historical), study_(study), folder_(std::move(folder)) {}
  TPexalOracleEngine& HistoricalEngine() override { return historical_; }
  tables::TDBBaseEngine& StudyEngine() override { return study_; }
  QString DataFolder() override { return folder_; }
  // The request is logged before it is judged, so a refused execution shows up in `selected` too.
  // Study ST1 with execution 1 gets a title and any other pair gets nullopt.
  std::optional<QString> SelectExecutionNode(const QString& idStudy, int execuNo) override {
    selected << idStudy + u'/' + QString::number(execuNo);
    if (idStudy != QLatin1String("ST1") || execuNo != 1) return std::nullopt;
    return QStringLiteral("Plant one");
  }
  void EditSelectedExecution() override { ++edits; }

  QStringList selected;
  int edits = 0;

 private:
  TPexalOracleEngine& historical_;
  tables::TDBBaseEngine& study_;
  QString folder_;
};

// Fixture that fills both databases before each test and builds the form last. The form reaches
// the data through the wired neighbours, and its registry entries go to a file in the test folder.
class RankingReport : public HistoricalDatabase {
 protected:
  void SetUp() override {
    HistoricalDatabase::SetUp();
    // The base set-up may skip the test. Returning here leaves the form and the neighbours null,
    // which TearDown can cope with because resetting an empty pointer does nothing.
    if (IsSkipped()) return;
    // Set before the form is created, so the filter lists that the form keeps are read from and
    // written to the test folder.
    setenv("VELCOR_REGISTRY_FILE", (folder.Path() / "registry").c_str(), 1);
    OpenStudyDatabases(data, FolderText(),
                       {&tables::StudyCatalogue(), &tables::CablesInstallationCatalogue(), &tables::StudCabCatalogue()});
    AttachStudyCableTables(data, study);
    study.Study->SetADOTableConnect(&data.ADOStudyTable);
    study.Study->Open();
    Access("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, STUDYTITLE, EXECUTITLE) VALUES ('ST1', 1, 'Plant', 'Plant one')");
    // Cable c gets index c, circuit c, id Cc and the c-th phase letter: 'A' + 1 - 1 is A for cable
    // 1, and cable 3 gets C. One arg(c) fills every %1 in the statement, and the phase then fills
    // %2.
    for (int c = 1; c <= 3; ++c) {
      const QString phase(QChar(u'A' + c - 1));
      Access(QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, FEEDERID, CIRCUIT, PHASEID, IDCAB) "
                            "VALUES ('ST1', 1, %1, 'FD1', %1, '%2', 'C%1')")
                 .arg(c)
                 .arg(phase));
    }
    Access("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, CABTITLE) VALUES ('ST1', 1, 'C1', 'XLPE 500')");
    // After the limits 90 and 105 come the highest temperature, the highest amps, and the hours
    // over the normal and over the emergency limit for the whole history. Normal hours are 100, 80
    // and 50, so a filter of more than 74 passes cables 1 and 2. Emergency hours are 5, 3 and 0.
    Run("INSERT INTO PEXAL_FINAL_RESULTS VALUES ('L1', 'ST1', 1, 1, 'A', 90, 105, 95.5, 520, 100, 5), "
        "('L1', 'ST1', 1, 2, 'B', 90, 105, 91, 400, 80, 3), ('L3', 'ST1', 1, 3, 'C', 90, 105, 91, 300, 50, 0)");
    // Within 1995 to 2004 cable 1 has 40 + 10 + 60 = 110 hours, while its stored total above is
    // 100. The difference is deliberate in effect: the hours in a node's text show whether the day
    // rows or the stored total were used.
    Day("L1", "2000-01-02", 1, "A", 95.5, 500, 40);
    Day("L1", "2000-01-03", 1, "A", 93, 450, 10, 2);  // another execution: counted in the period, not listed
    Day("L1", "2000-01-05", 1, "A", 95.5, 520, 60);
    Day("L1", "2005-06-01", 1, "A", 80, 300, 0);
    Day("L1", "1994-03-01", 2, "B", 91, 400, 80);
    // Initial-run rows exist for 5 January alone, which gives the View test one day with data and
    // one without. The extra decimals, 500.26 and 1.234, make the rounding visible.
    Run("INSERT INTO PEXAL_INITIALRUN_DATA VALUES ('L1', TIMESTAMP '2000-01-05', 'ST1', 1, 1, 'A', 500.26, 1.234), "
        "('L1', TIMESTAMP '2000-01-05', 'ST1', 1, 2, 'B', 480, 0.9)");
    Run("INSERT INTO SIMULATION VALUES (TIMESTAMP '2005-06-01')");
    // The neighbours are wired before the form is built, so they are in place for whatever the
    // form asks of them from its construction on.
    neighbours = std::make_unique<Neighbours>(*engine, study, FolderText());
    RankingReportNeighboursService().Wire(neighbours.get());
    form = std::make_unique<TCablesExceedRankingReportForm>();
  }
  // The form goes first, while its neighbours are still wired. The service is then cleared,
  // because it holds a plain pointer to an object that is destroyed with the fixture.
  void TearDown() override {
    form.reset();
    RankingReportNeighboursService().Wire(nullptr);
    unsetenv("VELCOR_REGISTRY_FILE");
    HistoricalDatabase::TearDown();
  }
  // Runs a statement on the study database, through the connection that OpenStudyDatabases set up
  // in `data`. Run() below does the same for the historical-load database.
  void Access(const QString& statement) {
    platform::sql::AccessCommand command(data.ADOVelcorConnection);
    command.SetText(statement);
    command.Execute();
  }
  void Run(const QString& statement) { owner->Run(statement); }
  void Day(const QString& load, const QString& day, int cable, const QString& phase, double temp, double amps, int hours,
           int execution = 1) {
    // The first arg call fills %1 and %2 together. Each later call fills the lowest number still
    // open, so the order of the calls must follow %3 to %8.
    Run(QStringLiteral("INSERT INTO PEXAL_RESULTS_PER_DAY VALUES ('%1', TIMESTAMP '%2', 'ST1', %3, %4, '%5', %6, %7, "
                       "%8, 0)")
            .arg(load, day)
            .arg(execution)
            .arg(cable)
            .arg(phase)
            .arg(temp)
            .arg(amps)
            .arg(hours));
  }
  // Fills in the filter controls without applying them; the tests call ApplyButtonClick
  // themselves. A date left out clears its field, so nothing carries over from an earlier call.
  void Enter(const QString& type, const QString& condition, const QString& hours, const QString& from = {},
             const QString& to = {}, bool isDefault = false) {
    form->TemperatureTypeCB->setCurrentText(type);
    form->TemperatureConditionCB->setCurrentText(condition);
    form->TotalHrsExceedingEdit->setText(hours);
    form->ExceedingFromDateEdit->setText(from);
    form->ExceedingToDateEdit->setText(to);
    form->SetAsDefaultFilterCheckBox->setChecked(isDefault);
  }
  // Flattens the tree from top to bottom, each cable followed by its days. Day nodes get two
  // leading spaces, so a comparison of the texts also checks the nesting.
  QStringList Tree() const {
    QStringList texts;
    for (QTreeWidgetItemIterator it(form->RankingReportTreeView); *it; ++it)
      texts << ((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0);
    return texts;
  }
  QStringList Memo() const { return form->RankingReportMemo->toPlainText().split(u'\n'); }
  // Makes a cable node current, or one of its days when `child` is given. Selecting is what
  // refreshes the memo and the View button, so tests read them straight after. The cable must
  // exist when a day is asked for, since topLevelItem gives null beyond the last node.
  void Select(int top, int child = -1) {
    QTreeWidgetItem* item = form->RankingReportTreeView->topLevelItem(top);
    form->RankingReportTreeView->setCurrentItem(child < 0 ? item : item->child(child));
  }

  // The order of these members matters: `study` is constructed on `data`, and `neighbours` keeps a
  // reference to `study`. Members are destroyed in reverse, so each one outlives its users.
  tables::TDAOData data;
  tables::TDAOEngine study{data};
  std::unique_ptr<Neighbours> neighbours;
  std::unique_ptr<TCablesExceedRankingReportForm> form;
  platform::ui::MessageAnswerer messages;
};

// Node text of cable 1 up to the hours, which each test appends because they depend on the filter.
const QString kCable1 = "Load(L1) on feeder FD1 for Cable Id \"C1\" on phase \"A\" of circuit 1 exceeded 90 degrees during ";

// Cable 1 passes with 110 hours in the period. The 10 hours of execution 2 are in that sum, but 3
// January gets no node, so the two listed days add up to just 100.
TEST_F(RankingReport, APeriodCountsItsOwnHoursListsItsDaysAndNamesTiedDays) {
  form->show();
  Enter("normal", "more", "74", "01/01/1995", "12/31/2004");
  form->ApplyButtonClick();
  EXPECT_EQ(messages.Count(), 0u);
  EXPECT_EQ(form->FilterNameListCB->currentText(),
            "Find all cables exceeding <normal> temperature for <more> than <74> hour(s) from <01/01/1995> to "
            "<12/31/2004>");
  // Cable 2 passes on its whole history but has no hour in the period; cable 3 has too few.
  EXPECT_EQ(Tree(), QStringList({kCable1 + "110 hrs",
                                 "  Exceed 40 hrs on 01/02/2000 (Max. Temp. = 95.5, Max. Amps. = 500.0 amps)",
                                 "  Exceed 60 hrs on 01/05/2000 (Max. Temp. = 95.5, Max. Amps. = 520.0 amps)"}));
  // The record behind the cable node, with fields parted by bars. Both days reached 95.5 degrees,
  // so the temperature field names both, joined by a comma; 520 amps was reached on 5 January
  // alone.
  EXPECT_EQ(form->CableInfoLstCB->itemText(0),
            "L1|ST1|1|1|1|C1|A|FD1|A|normal|01/01/1995|12/31/2004|90|110|<reserved>|95.5|520.0|01/02/2000,01/05/2000|"
            "01/05/2000");

  // The second day of the first cable. Selecting a day enables View, yet the memo still reports on
  // the whole cable.
  Select(0, 1);
  EXPECT_TRUE(form->ViewButton->isEnabled());
  const QStringList memo = Memo();
  // Stops the test on a short memo, because the fixed positions read below must exist.
  ASSERT_GT(memo.size(), 20);
  EXPECT_EQ(memo.at(1), "Last calculated date: 06/01/2005");
  EXPECT_EQ(memo.at(4), "  Find all cables exceeding <normal> temperature for <more> than <74> hour(s)");
  EXPECT_EQ(memo.at(5), "  from <01/01/1995> to <12/31/2004>");
  EXPECT_EQ(memo.at(7), "Cable exceeded normal temperature 90 degrees during 110 hrs:");
  EXPECT_EQ(memo.at(10), "  Cable ID: C1          Cable title: XLPE 500");
  EXPECT_EQ(memo.at(11), "  Linked to Historical Load: (L1) Feeder one");
  EXPECT_EQ(memo.at(13), "Study ID: ST1         Study title: Plant");
  EXPECT_EQ(memo.at(14), "Execution title: Plant one");
  EXPECT_TRUE(memo.contains("Number of hours exceeding the normal temperature 90 degrees between 01/01/1995 and "
                            "12/31/2004: 110 hrs"));
  EXPECT_TRUE(memo.contains("Maximum temperature reach on 01/02/2000,01/05/2000: 95.5 deg."));
  EXPECT_TRUE(memo.contains("Maximum amps reach on 01/05/2000: 520.0 amps"));
  EXPECT_TRUE(memo.contains("First time normal temperature exceeded was on: 01/02/2000"));
  EXPECT_TRUE(memo.contains("Last time normal temperature exceeded was on: 01/05/2000"));
  // Skips the heading and the line under it, then takes the two day lines, which repeat the tree's
  // texts without the indent.
  EXPECT_EQ(memo.mid(memo.indexOf("DETAILS REPORT:") + 2, 2),
            QStringList({"Exceed 40 hrs on 01/02/2000 (Max. Temp. = 95.5, Max. Amps. = 500.0 amps)",
                         "Exceed 60 hrs on 01/05/2000 (Max. Temp. = 95.5, Max. Amps. = 520.0 amps)"}));
  Select(0);
  EXPECT_FALSE(form->ViewButton->isEnabled());
}

// The single-core cables of a circuit share their cable index: each phase
// counts and lists its own days only.
TEST_F(RankingReport, EachCableOfACircuitCountsAndListsItsOwnPhasesDays) {
  // Adds phase B under the same cable index 1, with a day on a date that phase A also has. Its 75
  // hours just pass the limit of 74. If phases were mixed, the sum would be 110 + 75 = 185 and 2
  // January would appear twice under one cable.
  Run("INSERT INTO PEXAL_FINAL_RESULTS VALUES ('L1', 'ST1', 1, 1, 'B', 90, 105, 97, 530, 75, 0)");
  Day("L1", "2000-01-02", 1, "B", 97, 530, 75);
  form->show();
  Enter("normal", "more", "74", "01/01/1995", "12/31/2004");
  form->ApplyButtonClick();
  const QStringList tree = Tree();
  EXPECT_EQ(tree.mid(0, 3), QStringList({kCable1 + "110 hrs",
                                         "  Exceed 40 hrs on 01/02/2000 (Max. Temp. = 95.5, Max. Amps. = 500.0 amps)",
                                         "  Exceed 60 hrs on 01/05/2000 (Max. Temp. = 95.5, Max. Amps. = 520.0 amps)"}))
      << tree.join('\n').toStdString();
  // Three nodes for phase A and two for phase B; the checks below index the last two.
  ASSERT_EQ(tree.size(), 5) << tree.join('\n').toStdString();
  EXPECT_TRUE(tree.at(3).contains("on phase \"B\" of circuit 1 exceeded 90 degrees during 75 hrs")) << tree.at(3).toStdString();
  EXPECT_EQ(tree.at(4), "  Exceed 75 hrs on 01/02/2000 (Max. Temp. = 97.0, Max. Amps. = 530.0 amps)");
}

// With no period the stored totals count, so cable 1 shows 100 hours instead of 110, and cable 2
// passes with 80 on its 1994 day. The 2005 day of cable 1 has no hours over the limit and gets no
// node, which leaves 3 + 2 = 5 nodes.
TEST_F(RankingReport, WithoutDatesTheWholeHistoryCountsAndNoMatchGivesOneNode) {
  form->show();
  Enter("normal", "more", "74");
  form->ApplyButtonClick();
  const QStringList tree = Tree();
  ASSERT_EQ(tree.size(), 5);
  EXPECT_EQ(tree.at(0), kCable1 + "100 hrs");
  EXPECT_EQ(tree.at(3), "Load(L1) on feeder FD1 for Cable Id \"C2\" on phase \"B\" of circuit 2 exceeded 90 degrees "
                        "during 80 hrs");
  EXPECT_EQ(tree.at(4), "  Exceed 80 hrs on 03/01/1994 (Max. Temp. = 91.0, Max. Amps. = 400.0 amps)");

  // No cable reaches 500 hours. The tree then holds a single notice, and the filter still joins
  // the first one in the list, hence the count of 2.
  Enter("normal", "more", "500");
  form->ApplyButtonClick();
  EXPECT_EQ(Tree(), QStringList({"<No results found for this filter>"}));
  EXPECT_EQ(form->FilterNameListCB->count(), 2);
}

// Cable 1 is the one with more than 4 emergency hours, namely 5, and no day node comes with it.
// Its text also lacks the load and feeder that open the other node texts.
TEST_F(RankingReport, ACableWithoutDayNodesHasNoFirstOrLastDay) {
  form->show();
  Enter("emergency", "more", "4");
  form->ApplyButtonClick();
  EXPECT_EQ(Tree(), QStringList({"Cable Id \"C1\" on phase \"A\" of circuit 1 exceeded 105 degrees during 5 hrs"}));
  EXPECT_FALSE(form->IsNormalMode());
  // One node alone: nothing to report, print or save.
  Select(0);
  EXPECT_TRUE(form->RankingReportMemo->toPlainText().isEmpty());

  // Beside another cable, the report of one without days names none.
  Enter("emergency", "less", "10");
  form->ApplyButtonClick();
  ASSERT_EQ(Tree().size(), 2);
  Select(0);
  const QStringList memo = Memo();
  EXPECT_TRUE(memo.contains("First time emergency temperature exceeded was on: <none>"));
  EXPECT_TRUE(memo.contains("Last time emergency temperature exceeded was on: <none>"));
}

// The first date fails on its form, as month and day need two digits. The second is well formed
// but no such day exists, and it gets a message of its own.
TEST_F(RankingReport, FilterErrorsStopBeforeAnythingIsStored) {
  form->show();
  const struct {
    const char* from;
    const char* message;
  } cases[] = {{"1/1/2004", "Entry error! Invalid date entered. Reenter please..."},
               {"02/30/2004", "Entry error! The date just entered not exist. Reenter please..."}};
  for (const auto& c : cases) {
    Enter("normal", "more", "74", c.from);
    form->ApplyButtonClick();
    EXPECT_EQ(messages.Last().text, c.message);
    // The cursor returns to the faulty field. Qt reports no focus widget at all when no window of
    // the program is active, as can happen in a test run, and that is accepted as well.
    EXPECT_TRUE(form->ExceedingFromDateEdit->hasFocus() || !QApplication::focusWidget());
  }
  // Checked after both failures: neither the filter list nor the tree was touched.
  EXPECT_EQ(form->FilterNameListCB->count(), 0);
  EXPECT_EQ(Tree(), QStringList());
}

// Each mode has one default filter, and setting a new one takes the mark from the old. The last
// field of a stored condition is 1 for the normal default, 2 for the emergency default and 0 for
// neither; an empty date is stored as nil.
TEST_F(RankingReport, ClosingKeepsTheFiltersAndReopeningBuildsTheDefaultOfTheMode) {
  form->ShowInMode(true);
  Enter("normal", "more", "74", "01/01/1995", {}, true);
  form->ApplyButtonClick();
  Enter("emergency", "more", "4", {}, {}, true);
  form->ApplyButtonClick();
  Enter("normal", "more", "500", {}, {}, true);
  form->ApplyButtonClick();
  // Repeats the first filter. It takes the default mark back from the 500-hour filter and adds no
  // entry, so four applied filters leave three stored ones.
  Enter("normal", "more", "74", "01/01/1995", {}, true);
  form->ApplyButtonClick();
  form->close();
  QStringList names, conditions;
  ReadRankingFilterLists(names, conditions);
  EXPECT_EQ(conditions, QStringList({"normal|more|74|01/01/1995|nil|1", "emergency|more|4|nil|nil|2",
                                     "normal|more|500|nil|nil|0"}));

  // Opening in normal mode selects the stored default and builds its tree at once. The period has
  // no end, but the 2005 day adds 0 hours, so the sum stays at 110.
  form->ShowInMode(true);
  EXPECT_EQ(form->FilterNameListCB->currentIndex(), 0);
  EXPECT_EQ(form->TotalHrsExceedingEdit->text(), "74");
  EXPECT_TRUE(form->SetAsDefaultFilterCheckBox->isChecked());
  EXPECT_EQ(Tree().value(0), kCable1 + "110 hrs");
  form->close();

  // The emergency default is the second entry. Its tree is the lone node of cable 1.
  form->ShowInMode(false);
  EXPECT_EQ(form->FilterNameListCB->currentIndex(), 1);
  EXPECT_EQ(form->SetAsDefaultFilterCheckBox->text(),
            "Set as the default filter to find all cables exceeding emergency temperature");
  EXPECT_EQ(Tree().size(), 1);
}

TEST_F(RankingReport, AStoredFilterWithHoursThatAreNoNumberBuildsNothing) {
  // Written to the registry before the form opens, and marked 1 so that normal mode picks it as
  // its default. Stored hours thus meet the same check as typed ones before a tree is built.
  WriteRankingFilterLists({"Find all cables exceeding <normal> temperature for <more> than <0 OR 1=1> hour(s)"},
                          {"normal|more|0 OR 1=1|nil|nil|1"});
  form->ShowInMode(true);
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text,
            "Error! Invalid filter. Need to enter a positive value for number of hour(s) exceeding cables. Enter "
            "please...");
  EXPECT_EQ(Tree(), QStringList());
}

// View passes a day on through the form itself: Hint carries the data and Tag 1 says that it is
// there. The form hides whether or not there was data to pass.
TEST_F(RankingReport, ViewHandsTheDaysInitialRunDataOverOrOpensNothing) {
  form->show();
  Enter("normal", "more", "74", "01/01/1995", "12/31/2004");
  form->ApplyButtonClick();
  Select(0, 1);
  form->ViewButtonClick();
  EXPECT_EQ(neighbours->selected, QStringList({"ST1/1"}));
  EXPECT_EQ(neighbours->edits, 1);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->Tag, 1);
  // The node's record comes first, item 2 because the list follows the tree's order. Then come the
  // amps and the second value of both cables, joined by ^ and rounded: 500.26 to 500.3, 480 to
  // 480.0, 1.234 to 1.23 and 0.9 to 0.90. The day's own text ends it.
  EXPECT_EQ(form->Hint, form->CableInfoLstCB->itemText(2) + "|500.3^480.0|1.23^0.90|" +
                            "Exceed 60 hrs on 01/05/2000 (Max. Temp. = 95.5, Max. Amps. = 520.0 amps)");

  // Shown again after the execution: not a fresh start, and the tag drops.
  form->show();
  // The tree is still there without applying the filter again.
  EXPECT_EQ(Tree().size(), 3);
  EXPECT_EQ(form->Tag, 0);

  // The first day of a run has no initial-run data.
  Select(0, 0);
  form->ViewButtonClick();
  // Still 1 from the first view, so the editor was not opened for 2 January.
  EXPECT_EQ(neighbours->edits, 1);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->Tag, 0);
}

TEST_F(RankingReport, SaveWritesATextFileEndingWithAnEmptyLine) {
  form->show();
  Enter("normal", "more", "74", "01/01/1995", "12/31/2004");
  form->ApplyButtonClick();
  Select(0);
  QString offeredFolder;
  // Answers in place of the save dialog. The name goes back without an extension, and the form is
  // expected to add .txt. The offered folder should be the one the neighbours return.
  TCablesExceedRankingReportForm::SetSaveNameAnswerer([&](const QString& folder, const QString&) {
    offeredFolder = folder;
    return folder + "name";
  });
  form->SaveReportButtonClick();
  // The answerer is static and its lambda refers to a local variable, so it must be removed before
  // this test ends.
  TCablesExceedRankingReportForm::SetSaveNameAnswerer({});
  EXPECT_EQ(offeredFolder, FolderText());
  QFile file(FolderText() + "name.txt");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.startsWith("Report date: "));
  // Reading in text mode turns CR LF into a bare line feed, which lets the file be compared with
  // the memo. Of the two line feeds, one ends the last line and the other is the empty line.
  EXPECT_TRUE(text.endsWith(form->RankingReportMemo->toPlainText() + "\n\n"));
  EXPECT_EQ(form->LastSaveFileNameLabel->toolTip(), FolderText() + "name.txt");
}

}  // namespace
}  // namespace velcor::historical::testing
