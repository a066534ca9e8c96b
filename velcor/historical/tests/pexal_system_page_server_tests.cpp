// The historical-load page over the seeded historical-load database, with
// February 2000 added (L1 complete from the 1st to the 13th, L2 23 readings
// on the 3rd, L3 complete on the 1st) and the connected executions in an
// Access study database, keyed as the program keeps them (STUDYHED by the
// padded study id, TRANSIEN by the id without trailing blanks).
#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <memory>

#include "platform/ui/message_answerer.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/execution/tests/engine_study_tables.h"
#include "velcor/historical/tests/historical_database.h"
#include "velcor/historical/ui/historical_period_tree.h"
#include "velcor/historical/ui/pexal_launch_panel.h"
#include "velcor/historical/ui/pexal_system_page.h"

namespace velcor::historical::testing {
namespace {

// Calls the page's event handlers directly and checks what they leave in the widgets, the
// historical database and the study tables. SetUp records the readings, gives the page callbacks
// that collect or count instead of opening windows, then fills the load list and runs its change
// handler. Tests pick a load, open a month to compare the day images, or leave a date field;
// executions enter through a helper that writes both study tables and the list the page asks for.
// A message box is answered from a queue, so the answer has to be queued before the handler that
// asks is called.
const QString kInvalidDate = QStringLiteral(
    "WARNING! Cannot access Historical Load Data with an invalid date or a date which is not exist. Do you want to "
    "select a new date via the calendar?");

class HistoricalLoadPage : public HistoricalDatabase {
 protected:
  void SetUp() override {
    HistoricalDatabase::SetUp();
    // A skip in the base SetUp only leaves that function, so the rest has to be stopped here.
    // TearDown still runs, and resetting the two null pointers does nothing.
    if (IsSkipped()) return;
    for (int day = 1; day <= 13; ++day)
      Record(QStringLiteral("L1"), QStringLiteral("2000-02-%1").arg(day, 2, 10, QLatin1Char('0')), 24, 100);
    Record(QStringLiteral("L2"), QStringLiteral("2000-02-03"), 23, 50);
    Record(QStringLiteral("L3"), QStringLiteral("2000-02-01"), 24, 10);
    study = std::make_unique<execution::testing::EngineStudyTables>(tables::AccessKind);
    // Looks the engine up at the time of the call, so study has to be alive whenever the module
    // asks for it.
    module->StudyEngine = [this] { return study->engine.get(); };
    page = std::make_unique<TPexalSystemPage>();
    page->dataModule = module.get();
    page->activatePage = [this] { ++activations; };
    // Keeps the date the page proposes and returns false without changing it, so a test can
    // compare the proposal itself.
    page->chooseDate = [this](QDate& day) {
      calendar << day;
      return false;
    };
    // Returns the list as it is when asked, so executions connected after SetUp are included.
    page->listConnectedExecutions = [this] { return connected; };
    page->showLibraryTabs = [this](bool overall) { libraryTabs = overall; };
    launch = new TPexalLaunchPanel(page->PexalSystemLauchSimulationTabSheet);
    page->FillHistoricalLoadList();
    page->PexalHistoricalLoadCBChange();
  }
  void TearDown() override {
    // The page goes first, because it points to the module, whose StudyEngine callback
    // dereferences study.
    page.reset();
    study.reset();
    HistoricalDatabase::TearDown();
  }

  void ChooseLoad(const QString& loadId) {
    QComboBox& list = *page->PexalHistoricalLoadCB;
    // Entry 0 stands for all loads together and is chosen by an empty id. Other entries are found
    // by their prefix with the closing parenthesis, so "(L1)" does not match an entry starting
    // with "(L10)". An unknown id gives index -1, which the assertion below reports.
    list.setCurrentIndex(loadId.isEmpty() ? 0 : list.findText(QLatin1Char('(') + loadId + QLatin1Char(')'),
                                                              Qt::MatchStartsWith));
    ASSERT_GE(list.currentIndex(), 0);
    // Choosing the entry that is already current emits no index change. The direct call still
    // makes the page read the load again, which is needed after a test has altered its status in
    // the database.
    page->PexalHistoricalLoadCBChange();
  }
  // Double-clicks the month of the year, adding the year when the tree lacks it.
  QTreeWidgetItem* OpenMonth(const QString& year, int month) {
    QTreeWidget& tree = *page->PexalHistoricalLoadDataTreeView;
    QList<QTreeWidgetItem*> years = tree.findItems(year, Qt::MatchExactly);
    // For a missing year the inner call adds the year at the top level and the outer one adds its
    // months, giving back the node used as the year. This lets a test open a year without
    // readings, such as 1900.
    QTreeWidgetItem* yearNode =
        years.isEmpty() ? AddPeriodTreeNode(tree, AddPeriodTreeNode(tree, nullptr, kYearNode, year), kMonthNodes, year)
                        : years.first();
    // Months count from 1 and children from 0: February is child 1. The handler takes no argument,
    // so the node has to be made current before the call.
    QTreeWidgetItem* node = yearNode->child(month - 1);
    tree.setCurrentItem(node);
    page->PexalHistoricalLoadDataTreeViewDblClick();
    return node;
  }
  // The month must have been opened before, since its days are children only then; day 29 is child
  // 28.
  static QList<int> Images(const QTreeWidgetItem* month, std::initializer_list<int> days) {
    QList<int> images;
    for (int day : days) images << core::NodeImage(month->child(day - 1));
    return images;
  }
  void Connect(const QString& idStudy, int execuNo, const QString& load) {
    tables::TDBBaseEngine& engine = *study->engine;
    engine.Study->Append();
    engine.Study->SetIdStudy(idStudy.leftJustified(10));
    engine.Study->SetExecuNo(execuNo);
    engine.Study->SetPexalCompatible(QStringLiteral("Y"));
    // Starts unmarked, so a mark found later was set by the page.
    engine.Study->SetTag2(false);
    ASSERT_TRUE(engine.Study->Post());
    engine.Transien->Append();
    engine.Transien->SetIdStudy(idStudy);
    engine.Transien->SetExecuNo(execuNo);
    engine.Transien->SetIdLoad(1, load);
    ASSERT_TRUE(engine.Transien->Post());
    // Gives entries such as "S1|1|Run|-", with the id unpadded as in the TRANSIEN row.
    connected << idStudy + QStringLiteral("|") + QString::number(execuNo) + QStringLiteral("|Run|-");
  }
  bool Marked(const QString& idStudy, int execuNo) {
    tables::TDBBaseTableStudy& table = *study->engine->Study;
    // The key is padded to ten characters as Connect stored it. An execution that is not found
    // also reads as not marked.
    return table.Locate(idStudy.leftJustified(10), execuNo) && table.GetTag2();
  }
  QString StoredStatus(const QString& loadId) {
    // A load without a row gives an empty string, not an access past the end of the list.
    return Rows(QStringLiteral("SELECT STATUS FROM HISTLOAD_INFO WHERE LOAD_ID = '%1'").arg(loadId)).value(0);
  }

  std::unique_ptr<execution::testing::EngineStudyTables> study;
  std::unique_ptr<TPexalSystemPage> page;
  TPexalLaunchPanel* launch = nullptr;
  QStringList connected;
  QList<QDate> calendar;
  int activations = 0;
  // The last value passed to showLibraryTabs: true after choosing all loads, false after choosing
  // a single one.
  bool libraryTabs = false;
};

TEST_F(HistoricalLoadPage, AMonthGetsItsDaysOnceWithTheImageOfTheirReadingsAndResults) {
  // The 2nd gets hourly results only, the 4th hourly and day results. The images expected below
  // show that day results take precedence, that the 1st and 3rd have readings alone, and that the
  // 14th lies past the last reading.
  owner->Run(QStringLiteral("INSERT INTO PEXAL_24HR_RESULTS (LOAD_ID, READ_DATE) VALUES ('L1', '2000-02-02'), "
                            "('L1', '2000-02-04')"));
  owner->Run(QStringLiteral("INSERT INTO PEXAL_RESULTS_PER_DAY (LOAD_ID, READ_DATE) VALUES ('L1', '2000-02-04')"));
  ChooseLoad(QStringLiteral("L1"));
  EXPECT_FALSE(libraryTabs);
  EXPECT_TRUE(page->PexalSystemPageControl->isHidden());
  QTreeWidgetItem* february = OpenMonth(QStringLiteral("2000"), 2);
  ASSERT_EQ(february->childCount(), 29);
  EXPECT_EQ(february->child(28)->text(0), QStringLiteral("29"));
  EXPECT_TRUE(february->isExpanded());
  EXPECT_EQ(Images(february, {1, 2, 3, 4, 14}),
            (QList<int>{kPeriodYearImage, kDayWith24HourResultsImage, kPeriodYearImage, kDayWithDayResultsImage,
                        kDayWithoutReadingImage}));
  // A second double-click on the filled month must not add its days again.
  page->PexalHistoricalLoadDataTreeViewDblClick();
  EXPECT_EQ(february->childCount(), 29);
  // 1900 is divisible by 100 but not by 400, so it is no leap year, unlike 2000.
  EXPECT_EQ(OpenMonth(QStringLiteral("1900"), 2)->childCount(), 28);

  // In its initiation run a load's results do not count.
  owner->Run(QStringLiteral("UPDATE HISTLOAD_INFO SET STATUS = 'I' WHERE LOAD_ID = 'L1'"));
  // An opened month keeps the days it has, so the load is chosen anew before its images are
  // compared under the changed status.
  ChooseLoad(QStringLiteral("L1"));
  EXPECT_EQ(Images(OpenMonth(QStringLiteral("2000"), 2), {2, 4}), (QList<int>{kPeriodYearImage, kPeriodYearImage}));

  ChooseLoad(QStringLiteral("L2"));
  EXPECT_EQ(Images(OpenMonth(QStringLiteral("2000"), 2), {1, 3}),
            (QList<int>{kDayWithoutReadingImage, kIncompleteDayImage}));
}

TEST_F(HistoricalLoadPage, OverallMarksTheDaysReadAtMidnightByAnyLoad) {
  // The results are spread over two loads, so the marks on the 2nd and the 4th can only both
  // appear if the loads are combined.
  owner->Run(QStringLiteral("INSERT INTO PEXAL_24HR_RESULTS (LOAD_ID, READ_DATE) VALUES ('L1', '2000-02-02'), "
                            "('L2', '2000-02-04')"));
  owner->Run(QStringLiteral("INSERT INTO PEXAL_RESULTS_PER_DAY (LOAD_ID, READ_DATE) VALUES ('L2', '2000-02-04')"));
  ChooseLoad(QString());
  EXPECT_TRUE(page->PexalChangeLoadStatusRG->isHidden());
  EXPECT_FALSE(page->PexalSystemPageControl->isHidden());
  EXPECT_TRUE(libraryTabs);
  // On the 3rd L1 has 24 readings and L2 only 23; the day still gets the plain image and not the
  // incomplete one.
  EXPECT_EQ(Images(OpenMonth(QStringLiteral("2000"), 2), {1, 2, 3, 4, 14}),
            (QList<int>{kPeriodYearImage, kDayWith24HourResultsImage, kPeriodYearImage, kDayWithDayResultsImage,
                        kDayWithoutReadingImage}));
}

TEST_F(HistoricalLoadPage, ADayOrWeekWithoutReadingsOffersTheCalendar) {
  ASSERT_EQ(page->PexalHistoricalLoadDataEndDateLabel->text(), QStringLiteral("02/13/2000"));
  platform::ui::MessageAnswerer answers;
  QLineEdit& day = *page->PexalWorkingByDayAccessingHistoricalDataEdit;
  day.setText(QStringLiteral("02/03/2000"));
  page->PexalWorkingByDayAccessingHistoricalDataEditExit();
  EXPECT_EQ(answers.Count(), 0u);
  // A text that is no date, however it is written, has no readings.
  for (const char* text : {"02/14/2000", "02/30/2000", "02/03/2000' OR '1'='1"}) {
    SCOPED_TRACE(text);
    // Resets the count, so the assertion below sees only the message of this text.
    answers.Clear();
    answers.Answer(platform::ui::IdYes);
    day.setText(QString::fromLatin1(text));
    page->PexalWorkingByDayAccessingHistoricalDataEditExit();
    ASSERT_EQ(answers.Count(), 1u);
    EXPECT_EQ(answers.Last().text, kInvalidDate);
    EXPECT_EQ(answers.Last().buttons, platform::ui::MessageButtons::YesNo);
  }
  // One activation for each refused text; the accepted 02/03/2000 added none.
  EXPECT_EQ(activations, 3);
  // The calendar is offered at the last day with readings, not at the date that was typed.
  EXPECT_EQ(calendar, (QList<QDate>(3, QDate(2000, 2, 13))));

  // Weeks: seven days of readings from the first.
  QLineEdit& week = *page->PexalWorkingByWeekAccessingHistoricalDataEdit;
  // A null question means the week is accepted. The week from the 7th runs to the 13th, the last
  // day read; from the 8th it would need the 14th; the 20th has no reading even on its first day,
  // so it gets the invalid date text.
  struct Case {
    const char* first;
    const char* question;
  } cases[] = {{"02/07/2000", nullptr},
               {"02/08/2000", "WARNING! Cannot access Historical Load Data for an incomplete week. Seven consecutive "
                              "days needed. Do you want to select a new date via the calendar?"},
               {"02/20/2000", "WARNING! Cannot access Historical Load Data with an invalid date or a date which is "
                              "not exist. Do you want to select a new date via the calendar?"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    answers.Clear();
    calendar.clear();
    answers.Answer(platform::ui::IdYes);
    week.setText(QString::fromLatin1(c.first));
    page->PexalWorkingByWeekAccessingHistoricalDataEditExit();
    if (!c.question) {
      EXPECT_EQ(answers.Count(), 0u);
      continue;
    }
    ASSERT_EQ(answers.Count(), 1u);
    EXPECT_EQ(answers.Last().text, QString::fromLatin1(c.question));
    // The proposal is the first day of the last complete week: the 13th less six days is the 7th.
    EXPECT_EQ(calendar, QList<QDate>{QDate(2000, 2, 7)});
  }
}

TEST_F(HistoricalLoadPage, ALoadInItsInitiationRunCannotGoInService) {
  ChooseLoad(QStringLiteral("L3"));
  EXPECT_FALSE(page->PexalChangeLoadStatusRG->isHidden());
  EXPECT_EQ(page->PexalChangeLoadStatusRGTag, kInitiationRunItem);
  platform::ui::MessageAnswerer answers;
  // Checks the button first, as a click would. Otherwise the later check that the choice went back
  // to the initiation run would hold without the page doing anything.
  page->PexalChangeLoadStatusItems[kInServiceItem]->setChecked(true);
  page->PexalChangeLoadStatusRGClick(kInServiceItem);
  ASSERT_EQ(answers.Count(), 1u);
  EXPECT_EQ(answers.Last().text, QStringLiteral("Warning! Cannot switch this load to \"In service\" mode because it "
                                                "has never been initiated first."));
  EXPECT_TRUE(page->PexalChangeLoadStatusItems[kInitiationRunItem]->isChecked());
  EXPECT_EQ(StoredStatus(QStringLiteral("L3")), QStringLiteral("I"));
}

TEST_F(HistoricalLoadPage, BackToTheInitiationRunMarksOnlyTheExecutionsUsingTheLoad) {
  // Two executions of the same study on different loads, so marking by study instead of by load
  // would show on the second one.
  Connect(QStringLiteral("S1"), 1, QStringLiteral("L1"));
  Connect(QStringLiteral("S1"), 2, QStringLiteral("L2"));
  ChooseLoad(QStringLiteral("L1"));
  // The entry's text changes with the status, so the position is kept to check that the same load
  // stays selected afterwards.
  const int index = page->PexalHistoricalLoadCB->currentIndex();
  platform::ui::MessageAnswerer answers;
  // No keeps everything.
  answers.Answer(platform::ui::IdNo);
  page->PexalChangeLoadStatusRGClick(kInitiationRunItem);
  EXPECT_EQ(answers.Count(), 1u);
  // The refused change puts the button back to the status the load still has.
  EXPECT_TRUE(page->PexalChangeLoadStatusItems[kInServiceItem]->isChecked());
  EXPECT_FALSE(Marked(QStringLiteral("S1"), 1));

  answers.Clear();
  answers.Answer(platform::ui::IdYes);
  page->PexalChangeLoadStatusRGClick(kInitiationRunItem);
  // The question answered with Yes, then the notice with the number of executions marked.
  ASSERT_EQ(answers.Count(), 2u);
  EXPECT_EQ(answers.Last().text, QStringLiteral("1 execution(s) needed to be recalculated entirely."));
  EXPECT_TRUE(Marked(QStringLiteral("S1"), 1));
  EXPECT_FALSE(Marked(QStringLiteral("S1"), 2));
  EXPECT_FALSE(launch->PexalLaunchSolveForAllLoadsInfoLabel->isHidden());
  EXPECT_TRUE(launch->PexalLaunchSolveForAllLoadsInfoLabel->text().startsWith(QStringLiteral("( 1 modified")));
  EXPECT_EQ(StoredStatus(QStringLiteral("L1")), QStringLiteral("I"));
  EXPECT_EQ(page->PexalHistoricalLoadCB->currentIndex(), index);
  EXPECT_EQ(page->PexalHistoricalLoadCB->currentText(), QStringLiteral("(L1) Feeder one  [INITIATION RUN]"));
}

TEST_F(HistoricalLoadPage, DisconnectingWritesTheStatusOfALoadStillRecorded) {
  ChooseLoad(QStringLiteral("L1"));
  platform::ui::MessageAnswerer answers;
  // No answer is queued and the count is not cleared until the end, so the zero below covers both
  // disconnections.
  page->PexalChangeLoadStatusRGClick(kDisconnectedItem);
  EXPECT_EQ(StoredStatus(QStringLiteral("L1")), QStringLiteral("D"));
  // A load gone from HISTLOAD_INFO meanwhile: nothing is written or said.
  ChooseLoad(QStringLiteral("L3"));
  // Deleted only after the choice, so the page still shows a load whose row is gone. The last
  // check makes sure that the status change did not insert the row again.
  owner->Run(QStringLiteral("DELETE FROM HISTLOAD_INFO WHERE LOAD_ID = 'L3'"));
  page->PexalChangeLoadStatusRGClick(kDisconnectedItem);
  EXPECT_EQ(answers.Count(), 0u);
  EXPECT_TRUE(Rows(QStringLiteral("SELECT STATUS FROM HISTLOAD_INFO WHERE LOAD_ID = 'L3'")).isEmpty());
}

}  // namespace
}  // namespace velcor::historical::testing
