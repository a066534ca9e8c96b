// The navigator's two modes: the pages each shows, the historical-load page's
// count of executions to solve again and its calendar, and the load and shape
// pages' tables in each mode.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/sql/access_command.h"
#include "velcor/dialogs/calendar_dialog.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/historical/ui/pexal_launch_panel.h"
#include "velcor/historical/ui/pexal_system_page.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"

namespace velcor::navigator {
namespace {

using testing::TestNeighbours;

// VisibleLibraryTabs walks the pages in this order, so the expected lists below must follow it.
// The historical-load page is left out and checked on its own.
const NavigatorPage kLibraryPages[] = {kStudyPage, kDuctbankPage, kHeatSourcePage, kLoadPage,
                                       kCablePage, kShapePage,    kUtilitiesPage};

// The neighbours are declared before the form, so they exist when it is built and outlive it.
class HistoricalMode : public ::testing::Test {
 protected:
  // Runs a statement straight on the Access connection, past the table objects, for tables that
  // have to be created first.
  void Access(const QString& statement) {
    platform::sql::AccessCommand command(neighbours.data.ADOVelcorConnection);
    command.SetText(statement);
    command.Execute();
  }
  QStringList VisibleLibraryTabs() {
    QStringList visible;
    for (const NavigatorPage page : kLibraryPages)
      if (form.PageControl1->isTabVisible(page)) visible << form.PageControl1->tabText(page);
    return visible;
  }
  // The page as the historical-load logon leaves it.
  void LogOn() {
    // The shown group box stands for a finished logon, and index 0, "Overall", for no single load.
    // Both are needed before the library pages appear in this mode.
    form.PexalSystemPage->PexalInputDataGroupBox->show();
    form.PexalSystemPage->PexalHistoricalLoadCB->addItems({"Overall", "(L1) Feeder one  [IN SERVICE]"});
    form.PexalSystemPage->PexalHistoricalLoadCB->setCurrentIndex(0);
  }

  TestNeighbours neighbours{tables::AccessKind};
  TNavigatorForm form;
};

TEST_F(HistoricalMode, BeforeTheLogonOnlyTheHistoricalLoadPageShows) {
  // The flag and the call go together in every test: the flag tells the rest of the program the
  // mode, and the call arranges the pages for it.
  neighbours.pexalSystem = true;
  form.UsePexalSystemPages();
  EXPECT_TRUE(form.PageControl1->isTabVisible(kPexalSystemPage));
  EXPECT_EQ(form.PageControl1->currentIndex(), kPexalSystemPage);
  // LogOn has not run here, so no library tab may show.
  EXPECT_TRUE(VisibleLibraryTabs().isEmpty());
  EXPECT_EQ(form.size(), QSize(795, 575));

  neighbours.pexalSystem = false;
  form.UseVelcorPages();
  // Going back hides the historical-load page and returns to the study page, as the form would
  // otherwise stay on a hidden one.
  EXPECT_FALSE(form.PageControl1->isTabVisible(kPexalSystemPage));
  EXPECT_EQ(VisibleLibraryTabs(),
            (QStringList{"Study", "Ductbank", "Heat source", "Load", "Cable", "Shape", "Utilities"}));
  EXPECT_EQ(form.PageControl1->currentIndex(), kStudyPage);
  EXPECT_EQ(form.height(), 585);
}

TEST_F(HistoricalMode, AfterTheLogonTheLoadPageBecomesTheHistoricalLoadPage) {
  LogOn();
  neighbours.pexalSystem = true;
  form.UsePexalSystemPages();
  // Six tabs instead of seven: the heat source page goes, and the load page stays under another
  // title.
  EXPECT_EQ(VisibleLibraryTabs(), (QStringList{"Study", "Ductbank", "Historical Load", "Cable", "Shape", "Utilities"}));
  EXPECT_EQ(form.PageControl1->currentIndex(), kPexalSystemPage);
  // A load of its own keeps the libraries out of sight.
  form.PexalSystemPage->PexalHistoricalLoadCB->setCurrentIndex(1);
  form.UsePexalSystemPages();
  EXPECT_TRUE(VisibleLibraryTabs().isEmpty());

  // Back to "Overall" before leaving the mode; the final list checks that the title "Load" and the
  // heat source tab are both restored.
  form.PexalSystemPage->PexalHistoricalLoadCB->setCurrentIndex(0);
  neighbours.pexalSystem = false;
  form.UseVelcorPages();
  EXPECT_EQ(VisibleLibraryTabs(),
            (QStringList{"Study", "Ductbank", "Heat source", "Load", "Cable", "Shape", "Utilities"}));
}

TEST_F(HistoricalMode, TheHistoricalLoadPageCountsTheConnectedExecutionsToSolveAgain) {
  // The tab sheet is the panel's parent and so deletes it. The panel has to exist before the pages
  // are arranged below, because that is when the count is written into its label.
  auto* panel = new historical::TPexalLaunchPanel(form.PexalSystemPage->PexalSystemLauchSimulationTabSheet);
  tables::TDBBaseTableStudy& study = *neighbours.engine->Study;
  for (int execuNo : {1, 2}) {
    neighbours.StoreStudy("S1", execuNo, "First");
    // The partial edits change an execution already stored: its study and number are set first to
    // say which, then the field to change.
    study.EditPartial4();
    study.SetIdStudy("S1");
    study.SetExecuNo(execuNo);
    study.SetPexalCompatible("Y");
    ASSERT_TRUE(study.Post());
  }
  study.EditPartial3();
  study.SetIdStudy("S1");
  study.SetExecuNo(2);
  // Both executions are marked compatible but only the second gets this tag, so the label must say
  // 1, not 2.
  study.SetTag2(true);
  ASSERT_TRUE(study.Post());
  neighbours.pexalSystem = true;
  form.UsePexalSystemPages();
  // isHidden is asked rather than isVisible because the form is never shown, and a child of an
  // unshown window is not visible whatever its own state.
  EXPECT_FALSE(panel->PexalLaunchSolveForAllLoadsInfoLabel->isHidden());
  EXPECT_TRUE(panel->PexalLaunchSolveForAllLoadsInfoLabel->text().startsWith("( 1 modified execution(s)"));
}

TEST_F(HistoricalMode, TheDayCalendarIsTheProgramsCalendar) {
  historical::TPexalSystemPage& page = *form.PexalSystemPage;
  // The month comes first: this is 10 February, and a reading with the day first would open the
  // calendar on 2 October.
  page.PexalWorkingByDayAccessingHistoricalDataEdit->setText("02/10/2000");
  QDate shown;
  // Set up before the click, since the modal dialog blocks until it is closed and nothing after
  // the click would run in time.
  dialogs::testing::WhenModalShows<dialogs::TCalendarForm>(
      [&shown](dialogs::TCalendarForm& calendar) {
        // Read before the new date is set, so it holds the day the calendar opened on.
        shown = calendar.Date();
        calendar.SetDate(QDate(2000, 2, 5));
        calendar.OkButton->click();
      },
      5000);
  page.PexalWorkingByDayCalendarButtonClick(true);
  EXPECT_EQ(shown, QDate(2000, 2, 10));
  EXPECT_EQ(page.DayText(), QStringLiteral("02/05/2000"));
}

TEST_F(HistoricalMode, TheLoadPagesServeTheExtractedLoadsOnlyInThatMode) {
  // The three tables of extracted loads must exist before the load page is opened, because the
  // table objects are then pointed at them.
  for (const tables::TableCatalogue* twin : {&tables::HistoricalLoadWinCatalogue(), &tables::HistoricalDayWinCatalogue(),
                                             &tables::HistoricalShapeWinCatalogue()})
    Access(tables::AccessCreateTableStatement(*twin));
  tables::TDBBaseEngine& engine = *neighbours.engine;
  LogOn();
  neighbours.pexalSystem = true;
  form.UsePexalSystemPages();
  // The period chosen is the one extracted last: no extraction, the twins served again.
  form.PexalSystemPage->ChooseDay("02/03/2000");
  // The label keeps the last extracted period as the day's text followed by "D". It matches the
  // day just chosen, so the period counts as unchanged.
  form.PexalCurrentDateAccessForHistoricLoadDataLabel->setText("02/03/2000D");
  EXPECT_FALSE(form.HistoricalPeriodChanged());
  form.PageControl1->setCurrentIndex(kLoadPage);
  // The engine's own table objects change their table name, so all three must switch together or
  // loads would be paired with days and shapes of the other mode.
  EXPECT_EQ(engine.LoadWin->GetTableName(), QStringLiteral("HISTORICAL_LOADWIN"));
  EXPECT_EQ(engine.DayWin->GetTableName(), QStringLiteral("HISTORICAL_DAYWIN"));
  EXPECT_EQ(engine.ShapeWin->GetTableName(), QStringLiteral("HISTORICAL_SHAPEWIN"));
  EXPECT_FALSE(form.PexalHistoricalLoadDateLabel->isHidden());
  for (const NavigatorPage page : {kLoadPage, kShapePage}) {
    // Extracted loads are for viewing: neither page may add or delete while they are served.
    EXPECT_FALSE(form.Libraries[page].newButton->isEnabled());
    EXPECT_FALSE(form.Libraries[page].deleteButton->isEnabled());
  }

  neighbours.pexalSystem = false;
  form.UseVelcorPages();
  // This time the shape page is opened, and it has to bring back the load table's name as well as
  // its own.
  form.PageControl1->setCurrentIndex(kShapePage);
  EXPECT_EQ(engine.LoadWin->GetTableName(), QStringLiteral("LOADWIN"));
  EXPECT_EQ(engine.ShapeWin->GetTableName(), QStringLiteral("SHAPEWIN"));
  EXPECT_TRUE(form.PexalHistoricalLoadDateLabel->isHidden());
  EXPECT_TRUE(form.Libraries[kLoadPage].newButton->isEnabled());
}

}  // namespace
}  // namespace velcor::navigator
