// The navigator's Defaults page and the network load-factor table,
// offscreen on the seeded server database: what they show, what enables
// "&Apply changes", what the apply stores (the results cleaned by netsolver)
// and the factors a user may write.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QTest>

#include "tools/netsolver/tests/solver_process.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/result_files.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/network/ui/network_assign_load_filter_form.h"
#include "velcor/network/ui/network_defaults_page.h"
#include "velcor/network/ui/network_load_factor_table_form.h"
#include "velcor/network/ui/network_page_defaults_state.h"
#include "velcor/network/ui/results_cleaning_meter.h"
#include "velcor/oracle/case_results_cleaning.h"

namespace velcor::network {
namespace {

using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

// Runs the page against the seeded database with its services replaced by lambdas that read the
// fixture's members when called. A test can therefore change administrator, dialogCode or
// dialogRhd after the page is built.
class DefaultsPage : public NetworkServer {
 protected:
  void SetUp() override {
    NetworkServer::SetUp();
    if (!engine) return;
    // SPECDATA_DEFAULT is emptied and gets no row, so the page opens without stored bonding and
    // loss values. The apply test later finds a row there that the page must have written.
    RunAsOwner({"DELETE FROM STUDYHED_DEFAULT", "DELETE FROM SPECDATA_DEFAULT", "DELETE FROM COMMAND_MAINTENANCE",
                "DELETE FROM NETWORK_FACTORS",
                "INSERT INTO STUDYHED_DEFAULT (CASEID, INSTTYPE, AMBIENT, RHOS, ALB, AXB, RHOB, DUCTBANK, RHD, "
                "USE_PRIMLOAD, PRIMLOAD, SECLOAD, OPTICALC, UPDUCTFLAG) VALUES (0, 1, 25, 0.9, 1.2, 1, 0.8, 7, 0, 1, "
                "0.8, 0.74, 10, 'N')",
                "INSERT INTO NETWORK_FACTORS VALUES ('N01', 0.5, 0.3), ('N02', 0.6, 0.2)"});
    ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), ServerLogin::Admin);
    // Comes after the factors of N01 and N02 are inserted and the session is logged on, because
    // the lists are loaded from the server and shared with the factors table.
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    core::SetMetricUnits(true);
    TNetworkDefaultsPageServices services;
    services.Engine = [this] { return static_cast<tables::TDBBaseEngine*>(engine.get()); };
    services.Lists = [] { return &oracle::OracleDataModule->NetworkLists; };
    services.IsAdministrator = [this] { return administrator; };
    // Reports the end of a maintenance job at once, so no test waits for one here.
    services.WatchMaintenanceJob = [](int) { return JobEnd{true, 0, {}}; };
    // Stands in for the dialog that asks for a user-supplied construction and answers as if it had
    // been accepted, with the values a test has set.
    services.AskUserSuppliedRhd = [this](int& code, double& rhd) {
      code = dialogCode;
      rhd = dialogRhd;
      return true;
    };
    page = std::make_unique<TNetworkDefaultsPage>(*state, services);
    page->resize(593, 460);
    page->show();
    page->EnterPage();
  }
  void TearDown() override {
    // The page calls the engine through its services, so it goes first, before the base class
    // tears down the database side.
    page.reset();
    core::SetMetricUnits(true);
    NetworkServer::TearDown();
  }
  // Counts the rows a statement returns, so the statement must select the rows themselves. A
  // SELECT COUNT(*) would give 1 whatever the number.
  static int Count(const QString& statement) { return OwnerRows(statement).RecordCount(); }
  bool ApplyEnabled() const { return page->DefaultsApplyButton->isEnabled(); }

  // The network page of case 0 with no sections loaded.
  TNetworkPageState pageState;
  // Built from pageState, which is declared above it, and used by page, declared below. Members
  // are destroyed in reverse, so the page goes before its state and the state before pageState.
  std::unique_ptr<NetworkPageDefaultsState> state = std::make_unique<NetworkPageDefaultsState>(
      pageState, [] { return TReportFolders{}; }, [] {});
  std::unique_ptr<TNetworkDefaultsPage> page;
  bool administrator = true;
  int dialogCode = 0;
  double dialogRhd = 0.0;
};

// The stored numbers appear with a fixed number of decimals for each entry: 25 as 25.0, 0.9 as
// 0.900, 0.74 as 0.74.
TEST_F(DefaultsPage, ShowsTheStoredDefaultsAndOnlyChangedNumbersEnableApply) {
  EXPECT_EQ(page->DefaultsGeneralDataAmbientEdit->text(), "25.0");
  EXPECT_EQ(page->DefaultsGeneralDataNativeSoilEdit->text(), "0.900");
  EXPECT_EQ(page->DefaultsDuctbankDataXCentreEdit->text(), "1.000");
  EXPECT_EQ(page->DefaultsSecondaryLoadFactorEdit->text(), "0.74");
  EXPECT_EQ(page->DefaultsDuctbankDataDuctbankCB->currentText(), "PVC duct in concrete");
  // The box and the stored flag run opposite ways: USE_PRIMLOAD is 1 in the seed and the box is
  // clear.
  EXPECT_FALSE(page->DefaultsUsePrimaryLoadFactorCB->isChecked());
  EXPECT_FALSE(page->DefaultsOptimizerSettingsUpperDuctsReservedCB->isChecked());
  EXPECT_EQ(page->DefaultsPageControl->currentWidget(), page->GeneralDataTabSheet);
  EXPECT_FALSE(page->DefaultsOptimizerSettingsConfigurationRG->isEnabled());
  EXPECT_FALSE(ApplyEnabled());

  // Compared as a number, not as text: 0.740 equals the stored 0.74 and leaves the button off,
  // while 0.75 turns it on.
  page->DefaultsSecondaryLoadFactorEdit->setText(QStringLiteral("0.740"));
  EXPECT_FALSE(ApplyEnabled());
  page->DefaultsSecondaryLoadFactorEdit->setText(QStringLiteral("0.75"));
  EXPECT_TRUE(ApplyEnabled());

  // Typing: the comma is a point, a second point and a minus inside are dropped.
  QLineEdit& ambient = *page->DefaultsGeneralDataAmbientEdit;
  ambient.clear();
  // Key by key: 1, the comma as a point, 5, then the second point and the minus are dropped, then
  // 2, which leaves 1.52.
  QTest::keyClicks(&ambient, QStringLiteral("1,5.-2"));
  EXPECT_EQ(ambient.text(), "1.52");
  ambient.selectAll();
  // With the whole text selected the minus lands at the start, where it is accepted.
  QTest::keyClicks(&ambient, QStringLiteral("-3"));
  EXPECT_EQ(ambient.text(), "-3");
  EXPECT_TRUE(answerer.Messages().empty());

  page->DefaultsResetButton->click();
  EXPECT_EQ(ambient.text(), "25.0");
  EXPECT_FALSE(ApplyEnabled());
}

TEST_F(DefaultsPage, TheOptimiserAndUpperDuctsBoxesAloneEnableApplyUntilUndone) {
  // The configuration choices follow the optimiser box, and the button goes off again once the box
  // is back at its stored state.
  page->DefaultsStartOptimizerCB->setChecked(true);
  EXPECT_TRUE(ApplyEnabled());
  EXPECT_TRUE(page->DefaultsOptimizerSettingsConfigurationRG->isEnabled());
  page->DefaultsStartOptimizerCB->setChecked(false);
  EXPECT_FALSE(ApplyEnabled());

  page->DefaultsOptimizerSettingsUpperDuctsReservedCB->setChecked(true);
  EXPECT_TRUE(ApplyEnabled());
  page->DefaultsOptimizerSettingsUpperDuctsReservedCB->setChecked(false);
  EXPECT_FALSE(ApplyEnabled());

  // After any other change, undoing a box leaves the button on.
  page->DefaultsOptimizerSettingsUpperDuctsReservedCB->setChecked(true);
  // Makes sure the click below is a real change; clicking a button that is already chosen would
  // alter nothing.
  ASSERT_TRUE(page->DefaultsSpecDataPrimaryTwoPointBondedRB->isChecked());
  page->DefaultsSpecDataPrimarySinglePointBondedRB->click();
  page->DefaultsOptimizerSettingsUpperDuctsReservedCB->setChecked(false);
  EXPECT_TRUE(ApplyEnabled());
}

// With the primary factor taken from the table its entry is not checked, so a 0 there passes. The
// secondary factor has no such exception: 0 and 1.01 are both refused with message 1346.
TEST_F(DefaultsPage, ValidationChecksTheLoadFactorsAsTheirBoxesSay) {
  page->DefaultsUsePrimaryLoadFactorCB->setChecked(true);
  page->DefaultsPrimaryLoadFactorEdit->setText(QStringLiteral("0"));
  EXPECT_TRUE(page->ValidateNetworkDefaults());
  for (const char* refused : {"0", "1.01"}) {
    // Each round counts its own message, so the one from the round before is removed.
    answerer.Clear();
    page->DefaultsSecondaryLoadFactorEdit->setText(QLatin1String(refused));
    EXPECT_FALSE(page->ValidateNetworkDefaults()) << refused;
    ASSERT_EQ(answerer.Count(), 1u);
    EXPECT_EQ(answerer.Last().number, 1346);
    EXPECT_EQ(page->DefaultsPageControl->currentWidget(), page->SpecificInstallationDataTabSheet);
  }
}

TEST_F(DefaultsPage, TheUserSuppliedConstructionTakesTheDialogsCodeAndRhd) {
  // Set before the index changes, because choosing the user-supplied entry asks for the code and
  // value straight away.
  dialogCode = -4;
  dialogRhd = 1.5;
  page->DefaultsDuctbankDataDuctbankCB->setCurrentIndex(kUserSuppliedRhdIndex);
  // The dialog's code -4 ends up in the record as -7, while the 1.5 is taken over unchanged.
  EXPECT_EQ(Read(state->NetworkDefaults(), network_default::DuctConstruction), -7);
  EXPECT_EQ(Read(state->NetworkDefaults(), network_default::Rhd), 1.5);
  EXPECT_TRUE(ApplyEnabled());
}

TEST_F(DefaultsPage, AUnitSwitchConvertsXAndDepthWithoutEnablingApply) {
  // The conversion starts from the unit in force when it is called, so it comes before the switch.
  // One metre becomes 3.281 feet, and the depth of 1.2 metres becomes 3.937.
  page->ConvertDuctbankUnits();
  core::SetMetricUnits(false);
  EXPECT_EQ(page->DefaultsDuctbankDataXCentreEdit->text(), "3.281");
  EXPECT_EQ(page->DefaultsDuctbankDataYDepthEdit->text(), "3.937");
  EXPECT_EQ(page->DefaultsDuctbankDataXCentreLabel->text(), "X of horizontal centre of ductbank, feet");
  EXPECT_EQ(page->DefaultsDuctbankDataYDepthLabel2->text(), " edge of ductbank, feet");
  // The texts have changed but the stored values they stand for have not, so a unit switch does
  // not count as an edit.
  EXPECT_FALSE(ApplyEnabled());
  // Called while feet are still in force, it goes back to metres, and both the entry and its label
  // return to where they started.
  page->ConvertDuctbankUnits();
  EXPECT_EQ(page->DefaultsDuctbankDataXCentreEdit->text(), "1.000");
  EXPECT_EQ(page->DefaultsDuctbankDataXCentreLabel->text(), "X of horizontal centre of ductbank, meter");
}

// The refusal must leave both sides alone: the stored ambient stays 25, and the page keeps the
// typed 30 with the button still on.
TEST_F(DefaultsPage, ANonAdministratorIsWarnedAndNothingChanges) {
  administrator = false;
  page->DefaultsGeneralDataAmbientEdit->setText(QStringLiteral("30"));
  page->DefaultsApplyButton->click();
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_EQ(answerer.Last().text, kDefaultsAdministratorOnly);
  EXPECT_EQ(Count("Select * from STUDYHED_DEFAULT WHERE AMBIENT = 25"), 1);
  EXPECT_TRUE(ApplyEnabled());
  // The factors table too.
  page->DefaultNetworkFactorsButton->click();
  EXPECT_EQ(answerer.Count(), 2u);
}

TEST_F(DefaultsPage, ApplyHasTheSolverCleanTheResultsThenStoresThePage) {
  TJobMeterForm::SetTimerSeam(false);
  // These are static members, so they are filled in before the solver object is created and
  // started.
  SolverProcess::main_ = databases->Main().toStdString();
  SolverProcess::destination_ = databases->Synchronise().toStdString();
  SolverProcess solver("", {});
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  TResultsCleaningMeterForm meter([this] { return static_cast<tables::TDBBaseEngine*>(engine.get()); });
  // The cleaning service holds a plain pointer to this local meter. It is set back to null after
  // the apply, before the meter goes out of scope.
  oracle::ServerResultsCleaningService().Wire(&meter);
  // A result row for the cleaning to remove; the later count of 0 would prove nothing if the table
  // had been empty from the start.
  RunAsOwner({"INSERT INTO SS_RPT_AMP (CASEID, LOADTYPEID, IDSTUDY) VALUES (0, 2, 'N01')"});

  page->DefaultsGeneralDataAmbientEdit->setText(QStringLiteral("31.5"));
  page->DefaultsDuctbankDataDuctbankCB->setCurrentIndex(2);  // "Metallic conduit (magnetic)"
  // The two loss entries take different flags: 0.3 is stored with PRIM_LOSFACT 1, and 0.31 with
  // SEC_LOSFACT -1.
  page->DefaultsLossFactorEdit->setText(QStringLiteral("0.3"));
  page->DefaultsSecondaryLossFactorEdit->setText(QStringLiteral("0.31"));
  page->DefaultsApplyButton->click();
  oracle::ServerResultsCleaningService().Wire(nullptr);

  // One question (Yes by default), no reorganisation: the upper ducts did not change.
  ASSERT_EQ(answerer.Count(), 1u) << answerer.Last().text.toStdString();
  EXPECT_EQ(answerer.Last().text, kDefaultsResultsLost);
  EXPECT_EQ(Count("Select * from SS_RPT_AMP"), 0);
  // The cleaning went through a queued command which the solver marked as done, so the result row
  // was not simply deleted by the page.
  EXPECT_EQ(Count("Select * from COMMAND_MAINTENANCE WHERE USERID = 'CLEANRESULTS' AND STATUS = 'DONE'"), 1);
  // Index 2 of the list is stored as code 21 with an RHD of 0, next to the new ambient.
  EXPECT_EQ(Count("Select * from STUDYHED_DEFAULT WHERE AMBIENT = 31.5 AND DUCTBANK = 21 AND RHD = 0"), 1);
  EXPECT_EQ(Count("Select * from SPECDATA_DEFAULT WHERE PRIM_LOSFACT = 1 AND SEC_LOSFACT = -1 AND PRIM_ALOS = 0.3"), 1);
  EXPECT_FALSE(ApplyEnabled());
  // After the run the page's tabs are back and the progress panel is hidden again.
  EXPECT_TRUE(page->DefaultsPageControl->isVisible());
  EXPECT_FALSE(page->DefaultsProgressBarPanel->isVisible());
}

// Leaving a cell is what triggers its check, so the test sets a text and then moves the current
// cell. Row 3 is N01 and row 4 is N02; column 1 is the load factor and column 2 the loss factor.
TEST_F(DefaultsPage, FactorsTableNormalisesRefusesAndTellsWhichFactorChanged) {
  TNetworkLoadFactorTableForm table(*engine, oracle::OracleDataModule->NetworkLists);
  table.show();
  QTableWidget& grid = *table.LoadFactorTableStringGrid;
  ASSERT_EQ(grid.rowCount(), 5);
  EXPECT_EQ(grid.item(3, 0)->text(), "North");
  EXPECT_EQ(grid.item(3, 1)->text(), "0.5");
  EXPECT_FALSE(grid.item(3, 0)->flags() & Qt::ItemIsEditable);

  // An unchanged table keeps Apply off.
  grid.setCurrentCell(4, 2);
  grid.setCurrentCell(3, 2);
  EXPECT_FALSE(table.ApplyButton->isEnabled());

  // Typed as 1 and shown as 1.0 once the cell is left. Only the load flag is raised, since no loss
  // factor has been touched.
  grid.item(3, 1)->setText(QStringLiteral("1"));
  grid.setCurrentCell(4, 1);
  EXPECT_EQ(grid.item(3, 1)->text(), "1.0");
  EXPECT_TRUE(table.ApplyButton->isEnabled());
  EXPECT_TRUE(table.GetLoadFactorChanged());
  EXPECT_FALSE(table.GetLossFactorChanged());

  // Below the lower limit of 0.01, above the upper limit of 1.0, and empty. Each gives one message
  // and puts the current cell back on the refused entry.
  for (const char* refused : {"0.005", "1.5", ""}) {
    answerer.Clear();
    grid.item(4, 2)->setText(QLatin1String(refused));
    grid.setCurrentCell(3, 2);
    ASSERT_EQ(answerer.Count(), 1u) << refused;
    EXPECT_EQ(answerer.Last().text, "Entry error! Enter a value between 0.01 and 1.0 please...");
    EXPECT_EQ(grid.currentRow(), 4);
    EXPECT_EQ(grid.currentColumn(), 2);
  }
  // The last refused text was empty, and the cell now reads ".0": the text was rewritten although
  // the value was not accepted.
  EXPECT_EQ(grid.item(4, 2)->text(), ".0");

  // Only a loss factor changed; No keeps the table open and writes nothing.
  grid.item(3, 1)->setText(QStringLiteral("0.5"));
  grid.item(4, 2)->setText(QStringLiteral("0.25"));
  answerer.Clear();
  // Answers the first question with No. The second ApplyButtonClick meets no such answer and
  // saves.
  answerer.Answer(platform::ui::IdNo);
  table.ApplyButtonClick();
  EXPECT_EQ(Count("Select * from NETWORK_FACTORS WHERE LOSS_FACTOR = 0.25"), 0);
  table.ApplyButtonClick();
  EXPECT_EQ(table.result(), 1);
  // The load factor went from 0.5 to 1.0 and back to 0.5. The flag is down again, so it reflects
  // the values being saved and not the edits made on the way.
  EXPECT_FALSE(table.GetLoadFactorChanged());
  EXPECT_TRUE(table.GetLossFactorChanged());
  EXPECT_EQ(Count("Select * from NETWORK_FACTORS WHERE NETWORKID = 'N02' AND LOAD_FACTOR = 0.6 AND LOSS_FACTOR = 0.25"),
            1);
  EXPECT_EQ(Count("Select * from NETWORK_FACTORS WHERE NETWORKID = 'N01' AND LOAD_FACTOR = 0.5"), 1);

  // Key rules of the cells: the comma is a point, no minus, no second point.
  EXPECT_EQ(table.LoadFactorTableStringGridKeyPress(u',', QStringLiteral("0")), QChar(u'.'));
  // A null character means the key is dropped.
  EXPECT_TRUE(table.LoadFactorTableStringGridKeyPress(u'-', QString()).isNull());
  EXPECT_TRUE(table.LoadFactorTableStringGridKeyPress(u'.', QStringLiteral("0.5")).isNull());
}

TEST_F(DefaultsPage, ChangedLoadFactorsDeleteTheCasesSteadyStateResultsWithoutAJob) {
  // Three status rows that differ in case or load type: only the one with case 0 and type 2 may
  // go, which leaves two.
  RunAsOwner({"DELETE FROM SS_STATUS_AMP", "DELETE FROM SS_RPT_AMP",
              "INSERT INTO SS_STATUS_AMP (CASEID, LOADTYPEID, IDSTUDY) VALUES (0, 2, 'N01'), (0, 1, 'N01'),"
              " (5, 2, 'N01')",
              "INSERT INTO SS_RPT_AMP (CASEID, LOADTYPEID, IDSTUDY) VALUES (0, 2, 'N01')"});
  // Registered before the click, because the click opens the table as a modal form and does not
  // return until it closes.
  dialogs::testing::WhenModalShows<TNetworkLoadFactorTableForm>([](TNetworkLoadFactorTableForm& table) {
    table.LoadFactorTableStringGrid->item(3, 1)->setText(QStringLiteral("0.7"));
    table.ApplyButtonClick();
  });
  page->DefaultNetworkFactorsButton->click();
  EXPECT_EQ(Count("Select * from NETWORK_FACTORS WHERE NETWORKID = 'N01' AND LOAD_FACTOR = 0.7"), 1);
  EXPECT_EQ(Count("Select * from SS_STATUS_AMP"), 2);
  EXPECT_EQ(Count("Select * from SS_STATUS_AMP WHERE CASEID = 0 AND LOADTYPEID = 2"), 0);
  EXPECT_EQ(Count("Select * from SS_RPT_AMP"), 0);
  // No command row exists, so these results were deleted directly, unlike the apply of the page,
  // which queues a job for the solver.
  EXPECT_EQ(Count("Select * from COMMAND_MAINTENANCE"), 0);
}

// A user may change a network's load factor (the load-curve save does), never
// its loss factor: a save that changes one is refused whole.
TEST_F(DefaultsPage, FactorsTableRefusedToAUserWritesNothing) {
  // Replaces the administrator login made in SetUp, so the save runs with an ordinary user's
  // rights.
  ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), ServerLogin::User);
  TNetworkLoadFactorTableForm table(*engine, oracle::OracleDataModule->NetworkLists);
  table.show();
  // This change alone would be allowed. It is saved together with the loss factor below, and the
  // final count shows that the refusal takes it back too.
  table.LoadFactorTableStringGrid->item(3, TNetworkLoadFactorTableForm::kLoadFactorColumn)->setText(QStringLiteral("0.9"));
  table.LoadFactorTableStringGrid->item(4, TNetworkLoadFactorTableForm::kLossFactorColumn)->setText(QStringLiteral("0.9"));
  table.ApplyButtonClick();
  EXPECT_NE(table.result(), 1);
  EXPECT_EQ(Count("Select * from NETWORK_FACTORS WHERE LOAD_FACTOR = 0.9"), 0);
}

// Needs no database, so it is a plain test without the fixture. The filter text and its label are
// shown for curves by name, the method chosen at the start, and disappear when the same curve is
// used throughout.
TEST(LoadFilterForm, TheTextIsAskedOnlyForCurvesByName) {
  TNetworkAssignLoadFilterForm form;
  form.show();
  EXPECT_EQ(form.Method(), TNetworkAssignLoadFilterForm::kCurvesBySameName);
  EXPECT_TRUE(form.FilterTextEdit->isVisible());
  form.SameCurveRadio->click();
  EXPECT_FALSE(form.FilterTextEdit->isVisible());
  EXPECT_FALSE(form.SelectCurvesNameLabel->isVisible());
  form.OkButton->click();
  EXPECT_EQ(form.result(), 1);
}

}  // namespace
}  // namespace velcor::network
