// The navigator's Load page in historical-load mode over the seeded
// historical-load database and an Access study library with load L1 on
// shape 12: the chosen period is extracted once, and the library comes back
// outside the mode.
#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <memory>

#include "platform/sql/access_command.h"
#include "platform/ui/message_answerer.h"
#include "velcor/historical/tests/historical_database.h"
#include "velcor/historical/ui/pexal_system_page.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"
#include "velcor/tables/column_catalogue.h"

namespace velcor::historical::testing {
namespace {

// Drives a navigator form through a logon and page changes, then checks what the form shows and
// which rows reached the Access library. The fixture builds that library beside the base class's
// server database and ties the two together through the module's StudyEngine callback and a global
// module pointer. Tests log on by the page's button, choose a day and enter the load page, which
// extracts into HISTORICAL_LOADWIN. One LoadWin table object serves both modes, so its table name
// tells which mode the page is in.
class HistoricalLoadNavigator : public HistoricalDatabase {
 protected:
  void SetUp() override {
    HistoricalDatabase::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop by itself
    // before it uses what the base may not have made.
    if (IsSkipped()) return;
    neighbours = std::make_unique<navigator::testing::TestNeighbours>(tables::AccessKind);
    for (const tables::TableCatalogue* twin : {&tables::HistoricalLoadWinCatalogue(),
                                               &tables::HistoricalDayWinCatalogue(),
                                               &tables::HistoricalShapeWinCatalogue()})
      Access(tables::AccessCreateTableStatement(*twin));
    // L1 has another title here than in the server database, so the tree's text shows its source:
    // "Library one" from LOADWIN, "Feeder one" from the extraction.
    Access("INSERT INTO LOADWIN (KEYLOAD, TITLE) VALUES ('L1', 'Library one')");
    Access("INSERT INTO SHAPEWIN (KEYSHAPE, TITLE) VALUES ('12', 'Winter')");
    Access("INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO) VALUES ('L1', '12', 1, '0')");
    module->StudyEngine = [this] { return neighbours->engine.get(); };
    // A borrowed pointer: module keeps ownership. It is set before the form is made and cleared
    // after the form is gone.
    TovoPexalDataModule = module.get();
    neighbours->pexalSystem = true;
    form = std::make_unique<navigator::TNavigatorForm>();
    // The pictures are the load manager's; only the trees matter here.
    form->SetShapePainter([](platform::ui::CanvasWidget&, QLabel&) {});
    form->SetCurvePainter([](QTreeWidget&, int, platform::ui::CanvasWidget&, QLabel&) { return QList<QRect>(); });
    form->UsePexalSystemPages();
    // The logon button, its dialog answered with the test login.
    qputenv("VELCOR_REGISTRY_FILE", (FolderText() + QStringLiteral("registry")).toUtf8());
    module->MainSession.LogOff();
    // Returning false plays a cancelled logon. The flag is read at each call, so a test can change
    // it between two clicks.
    module->AskLogon = [this](platform::sql::OracleSession& session) {
      if (refuseLogon) return false;
      velcor::testing::ServerDatabases::LogOn(session, database, velcor::testing::ServerLogin::User);
      return true;
    };
    module->SetCurrentUserId = [](const QString&) {};
  }
  void LogOn() { form->PexalSystemPage->PexalLoginForHistoricalLoadDataButton->click(); }
  void TearDown() override {
    qunsetenv("VELCOR_REGISTRY_FILE");
    // The form goes before the neighbours and the module it was built over. After a skipped setup
    // these pointers are null and the resets do nothing.
    form.reset();
    TovoPexalDataModule = nullptr;
    neighbours.reset();
    HistoricalDatabase::TearDown();
  }
  void Access(const QString& statement) {
    platform::sql::AccessCommand command(neighbours->data.ADOVelcorConnection);
    command.SetText(statement);
    command.Execute();
  }
  int ExtractedLoads() {
    // This gives the shared LoadWin a new statement and runs it to its end, so check GetTableName
    // before calling it, or enter the page again afterwards.
    tables::TDBBaseTable& table = *neighbours->engine->LoadWin;
    table.SetSQL(QStringLiteral("SELECT KEYLOAD FROM HISTORICAL_LOADWIN"));
    int rows = 0;
    if (table.ExecSQLFindsRows())
      for (; !table.Eof(); table.MoveBy(1)) ++rows;
    return rows;
  }
  void EnterLoadPage() {
    // QTabWidget signals a change only when the index differs, so the detour over the cable page
    // makes this a fresh entry even if the load page is already current.
    form->PageControl1->setCurrentIndex(navigator::kCablePage);
    form->PageControl1->setCurrentIndex(navigator::kLoadPage);
  }

  std::unique_ptr<navigator::testing::TestNeighbours> neighbours;
  std::unique_ptr<navigator::TNavigatorForm> form;
  bool refuseLogon = false;
};

TEST_F(HistoricalLoadNavigator, TheLogonFillsThePageAndExtractsTheLastRecordedDay) {
  TPexalSystemPage& page = *form->PexalSystemPage;
  refuseLogon = true;
  LogOn();
  EXPECT_TRUE(page.PexalInputDataGroupBox->isHidden());
  EXPECT_FALSE(page.PexalOracleConnectedCheckBox->isChecked());

  refuseLogon = false;
  LogOn();
  EXPECT_TRUE(page.PexalOracleConnectedCheckBox->isChecked());
  EXPECT_FALSE(page.PexalInputDataGroupBox->isHidden());
  EXPECT_EQ(page.PexalHistoricalLoadDataStartDateLabel->text(), QStringLiteral("01/15/1996"));
  EXPECT_EQ(page.PexalHistoricalLoadDataEndDateLabel->text(), QStringLiteral("01/17/1996"));
  EXPECT_EQ(page.PexalHistoricalLoadDataTreeView->topLevelItemCount(), 1);
  EXPECT_EQ(page.PexalHistoricalLoadCB->count(), 4);  // "Overall" and three loads
  EXPECT_EQ(page.PexalWorkingByDayAccessingHistoricalDataEdit->text(), QStringLiteral("01/17/1996"));
  EXPECT_EQ(form->PageControl1->tabText(navigator::kLoadPage), QStringLiteral("Historical Load"));
  EXPECT_FALSE(form->PageControl1->isTabVisible(navigator::kHeatSourcePage));
  EXPECT_TRUE(form->PageControl1->isTabVisible(navigator::kCablePage));
  EXPECT_EQ(form->PageControl1->currentIndex(), navigator::kPexalSystemPage);
  // The load page was entered on the way: the last day is extracted.
  EXPECT_EQ(form->PexalCurrentDateAccessForHistoricLoadDataLabel->text(), QStringLiteral("01/17/1996D"));
  EXPECT_EQ(ExtractedLoads(), 1);
}

TEST_F(HistoricalLoadNavigator, TheLoadPageExtractsTheChosenDayOnce) {
  LogOn();
  form->PexalSystemPage->ChooseDay(QStringLiteral("01/15/1996"));
  // The logon extracted 01/17/1996, so choosing 01/15/1996 leaves the period changed until the
  // load page is entered.
  EXPECT_TRUE(form->HistoricalPeriodChanged());
  EnterLoadPage();
  EXPECT_EQ(form->PageControl1->tabText(navigator::kLoadPage), QStringLiteral("Historical Load"));
  EXPECT_EQ(form->PexalHistoricalLoadDateLabel->text(), QStringLiteral("Daily load on 01/15/1996"));
  EXPECT_EQ(form->PexalCurrentDateAccessForHistoricLoadDataLabel->text(), QStringLiteral("01/15/1996D"));
  EXPECT_EQ(neighbours->engine->LoadWin->GetTableName(), QStringLiteral("HISTORICAL_LOADWIN"));
  QTreeWidget& loads = *form->Libraries[navigator::kLoadPage].tree;
  ASSERT_EQ(loads.topLevelItemCount(), 1);
  EXPECT_EQ(loads.topLevelItem(0)->text(0), QStringLiteral("(L1) Feeder one"));
  EXPECT_FALSE(form->HistoricalPeriodChanged());

  // Nothing is extracted again for the same day.
  Access("DELETE FROM HISTORICAL_LOADWIN");
  // The emptied table is the probe: a second extraction would put L1 back and the count below
  // would be 1, not 0.
  EnterLoadPage();
  EXPECT_EQ(ExtractedLoads(), 0);

  neighbours->pexalSystem = false;
  // The neighbours' flag and the form's pages are switched separately, and the page is then
  // entered again to read LOADWIN.
  form->UseVelcorPages();
  EnterLoadPage();
  EXPECT_EQ(form->PageControl1->tabText(navigator::kLoadPage), QStringLiteral("Load"));
  EXPECT_EQ(neighbours->engine->LoadWin->GetTableName(), QStringLiteral("LOADWIN"));
  ASSERT_EQ(loads.topLevelItemCount(), 1);
  EXPECT_EQ(loads.topLevelItem(0)->text(0), QStringLiteral("(L1) Library one"));
}

}  // namespace
}  // namespace velcor::historical::testing
