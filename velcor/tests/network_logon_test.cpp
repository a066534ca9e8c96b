// The network edition as a person starts it: the logon dialog before the main
// window, on a server database of the private cluster.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/os/registry.h"
#include "platform/sql/oracle_session.h"
#include "testing/server_databases.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/velcor_data.h"
#include "platform/ui/drawing_recorder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/execution/deck_refusal.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/result_views.h"
#include "velcor/loads/program_transient_form.h"
#include "velcor/dialogs/design_custom_data_form.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/network/ui/network_defaults_page.h"
#include "velcor/network/result_files.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/server_schema.h"
#include "velcor/oracle/ui/oracle_logon_dialog.h"
#include "velcor/tests/program_session.h"

namespace velcor {
namespace {

using dialogs::testing::WhenModalShows;
using oracle::TOracleLogonDialog;

// Starts the whole program behind its logon dialog and checks what the chosen user, database and
// settings lead to. NetworkLogon prepares databases and private folders; its Run answers the
// dialog, executes the test's code once the program has started, and closes the main window to end
// it. NetworkSection builds on this with two networks and a window on one section, from which
// input decks and a graph are made. Rows must be committed before Run, and values are copied into
// locals while the windows still exist. Some tests call Run more than once or register one
// dialog's answer from within another's.
QString Env(const char* name) { return qEnvironmentVariable(name); }

// GoogleTest makes a new object of this class for each test, so databases and folders are not
// shared between tests. Two runs within one test do share them, which is how a remembered logon
// can be checked.
class NetworkLogon : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = velcor::testing::ServerEnvironmentMissing();
    // GTEST_SKIP returns from SetUp at once, so the databases pointer stays null in a skipped
    // test. GoogleTest then does not run the test body.
    if (!missing.isEmpty())
      GTEST_SKIP() << missing.toStdString() << " is not set: start the test cluster with scripts/pg-test-cluster";
    databases = std::make_unique<velcor::testing::ServerDatabases>();
    folders.UseNetworkEditionOnTheTestCluster();
  }

  // Runs the program, answering its logon dialog with `answer`; true when
  // the program started (its windows exist and its loop ran).
  bool Run(std::function<void(TOracleLogonDialog&)> answer, std::function<void()> whileRunning = {}) {
    // The unit setting belongs to the process, not to one run. Without this line a run that took
    // imperial units from the server would decide how the next one starts.
    core::SetMetricUnits(true);
    // The answer is registered first because RunWiredProgram does not return until the program has
    // ended. It is moved in, so each call of Run needs its own.
    WhenModalShows<TOracleLogonDialog>(std::move(answer), 20000);
    // Held in a named variable so that it lasts until Run returns and covers the logon as well as
    // the main loop.
    const auto watchdog = velcor::testing::StartWatchdog(120);
    bool started = false;
    WiredProgramHooks hooks;
    // The hook runs once the program is up. A cancelled logon never reaches it, which is how Run
    // tells a start from a refusal.
    hooks.Started = [&] {
      started = true;
      if (whileRunning) whileRunning();
      // Closing the main window ends the program's loop, without which RunWiredProgram would not
      // return. The test's own code has finished by then, so values it needs later must already be
      // copied.
      if (core::VelcorForm) core::VelcorForm->close();
    };
    // Zero is expected for a cancelled logon too; only the returned flag tells the two cases
    // apart.
    EXPECT_EQ(RunWiredProgram(hooks), 0);
    return started;
  }

  // Logs on as the user in the role velcor_user.
  static void LogOnAsUser(TOracleLogonDialog& dialog, const QString& database) {
    QTest::keyClicks(dialog.UserNameEdit, Env("VELCOR_PG_USER_LOGIN"));
    QTest::keyClicks(dialog.PasswordEdit, Env("VELCOR_PG_USER_PASSWORD"));
    // The database is set as a whole, while the name and password are typed key by key, as a
    // person would enter them.
    dialog.DatabaseComboBox->setCurrentText(database);
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  }

  // Runs the statements in one owner session with a single commit at the end. The program reads
  // through sessions of its own, so the commit must come before Run for it to see the rows. The
  // session ends with this method.
  void RunAsOwner(const QStringList& statements) {
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
    for (const QString& statement : statements) owner.Execute(statement, {});
    owner.Commit();
  }

  // An entry that is missing and one stored as empty text both come back empty, so a comparison
  // with a real name fails in either case.
  static QString RegistryLogon(const char* entry) {
    return QString::fromStdString(
        platform::os::Registry().ReadString(std::string("Software\\Quom\\Lumera\\Logon\\") + entry, "").value_or(""));
  }

  // Also gives the tests the path of the registry file, which is read directly to look for the
  // password.
  velcor::testing::ProgramFolders folders;
  // Created in SetUp only after the environment check has passed, hence a pointer and not a plain
  // member.
  std::unique_ptr<velcor::testing::ServerDatabases> databases;  // with the shipped schema
};

// A person in the role velcor_user logs on to a database that server-setup's
// schema made.
TEST_F(NetworkLogon, TheLogonNameIsTheCurrentUserAndTheLogonIsOfferedAgainWithoutItsPassword) {
  const QString user = Env("VELCOR_PG_USER_LOGIN"), password = Env("VELCOR_PG_USER_PASSWORD");
  const QString database = databases->Main();
  {
    // The block ends the owner's session before the program starts. The network name has to be
    // committed by then, because the program loads its network lists at the logon.
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, database);
    owner.Execute(QStringLiteral("INSERT INTO NETWORK_NAME VALUES ('N01', 'North')"), {});
    owner.Commit();
  }
  QString currentUser, caption, networkName;
  network::TReportFolders reportFolders;
  const bool started = Run(
      [&](TOracleLogonDialog& dialog) {
        QTest::keyClicks(dialog.UserNameEdit, user);
        QTest::keyClicks(dialog.PasswordEdit, password);
        dialog.DatabaseComboBox->setCurrentText(database);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
      },
      [&] {
        currentUser = core::VelcorData->CurrentUserId();
        caption = core::VelcorForm->windowTitle();
        networkName = oracle::OracleDataModule->NetworkLists.GetNetworkName(QStringLiteral("N01"));
        // The three folder settings are passed on as the main window holds them, so the checks
        // below cover both reading the settings and filling in the paths that are missing.
        reportFolders = network::MakeReportFolders(core::VelcorForm->DesignRunReportFolder,
                                                   core::VelcorForm->TempRunReportFolder,
                                                   core::VelcorForm->TransientReportFolder);
      });
  ASSERT_TRUE(started);
  EXPECT_EQ(currentUser, user);
  // The role shows in the last part of the caption: user privilege here, administrator privilege
  // in the test that logs on as an administrator.
  EXPECT_TRUE(caption.contains("[user: " + user + "] [regional level] [user privilege]")) << caption.toStdString();
  EXPECT_EQ(networkName, "North") << "the network lists are loaded after the logon";
  // An empty registry: the report folders lie under the home folder.
  EXPECT_EQ(reportFolders.DesignRun, QDir::homePath() + "/LumeraReport/DesignRun");
  EXPECT_EQ(reportFolders.TemperatureRun, QDir::homePath() + "/LumeraReport/TempRun");
  EXPECT_EQ(reportFolders.Transient, QDir::homePath() + "/LumeraReport/Transient");
  EXPECT_EQ(RegistryLogon("User ID"), user);
  EXPECT_EQ(RegistryLogon("Database name"), database);
  // The whole file is searched as raw bytes instead of asking for one entry, so the password would
  // be found under any name if it were written as plain text.
  const std::string registry = velcor::testing::ReadFileBytes(folders.user / "registry");
  EXPECT_EQ(registry.find(password.toStdString()), std::string::npos) << "no password is stored";

  // The next start offers the user and the database; Cancel ends the start.
  bool offered = false;
  // The second run uses the same folders and so finds the registry that the first one left. Its
  // fields are compared inside the callback, before the dialog goes away.
  EXPECT_FALSE(Run([&](TOracleLogonDialog& dialog) {
    offered = dialog.UserName() == user && dialog.Database() == database &&
              dialog.Password().isEmpty();
    QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
  }));
  // The flag starts as false, so this also fails if the second dialog never appeared. The check
  // that the program did not start could not show that.
  EXPECT_TRUE(offered);
}

// A database the previous release's server-setup made (schema version 4)
// lacks what this program calls: the logon refuses it before any window
// opens, naming what to run, and offers the logon again.
TEST_F(NetworkLogon, ADatabaseOfThePreviousReleasesSchemaIsRefusedNamingServerSetup) {
  // A separate set of databases made from the older schema, with a suffix that keeps its names
  // apart from those SetUp has already created.
  const velcor::testing::ServerDatabases previous(QStringLiteral(VERSION_4_SERVER_SCHEMA), QStringLiteral("_v4"));
  dialogs::testing::SeenMessageBox refusal;
  // Both flags start with the value that fails the test, so a callback that never ran cannot pass
  // unnoticed.
  bool windowShown = true, offeredAgain = false;
  const bool started = Run([&](TOracleLogonDialog& dialog) {
    // The watch for the message box is set before the logon is sent, since the click on OK is what
    // brings the box up. Its callbacks then look at the main window and prepare for the next
    // dialog.
    dialogs::testing::WhenMessageBoxShows(
        {}, platform::ui::IdOk, &refusal,
        [&] {
          // The answer for the second logon dialog is registered while the refusal is being
          // handled, so it is ready when the dialog returns. Cancel ends the start; otherwise the
          // program would go on waiting for a logon.
          WhenModalShows<TOracleLogonDialog>([&](TOracleLogonDialog& again) {
            offeredAgain = true;
            QTest::mouseClick(again.CancelButton, Qt::LeftButton);
          });
        },
        5000, [&] { windowShown = core::VelcorForm && core::VelcorForm->isVisible(); });
    // This must come last in the callback: the click inside it leads to the refusal, and
    // everything that answers it has to be registered by then.
    LogOnAsUser(dialog, previous.Main());
  });
  EXPECT_FALSE(started);
  // The first arg call fills both places marked %1 with the database name, and the second puts in
  // the current version. That version comes from the program's constant, so only the older number
  // 4 is fixed in the text.
  EXPECT_EQ(refusal.text, QStringLiteral("The database %1 holds an older server schema (version 4, this program needs "
                                         "%2): run scripts/server-setup %1 to bring it up to date.")
                              .arg(previous.Main())
                              .arg(oracle::kServerSchemaVersion));
  EXPECT_FALSE(windowShown);
  EXPECT_TRUE(offeredAgain);
}

// An administrator on a database that is not the master one: the caption
// says so, and the units and frequency are the server's settings row.
TEST_F(NetworkLogon, AnAdministratorSeesThePrivilegeAndTheServersSettings) {
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  // The chosen values can be told apart from the starting values of the locals below, so each
  // check shows that the server's row arrived.
  owner.Execute("UPDATE SETTINGS SET UNITS = 'I', F = 60, CABLERESIS = 2, DUCTFILL = 40", {});
  owner.Commit();
  const QString user = Env("VELCOR_PG_ADMIN_LOGIN"), password = Env("VELCOR_PG_ADMIN_PASSWORD");
  QString caption, frequencyPanel;
  bool metric = true;
  int deckFrequency = 0, deckResistanceMethod = 0, ductFill = 0;
  const bool started = Run(
      [&](TOracleLogonDialog& dialog) {
        QTest::keyClicks(dialog.UserNameEdit, user);
        QTest::keyClicks(dialog.PasswordEdit, password);
        dialog.DatabaseComboBox->setCurrentText(databases->Main());
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
      },
      [&] {
        caption = core::VelcorForm->windowTitle();
        metric = core::IsMetricUnits();
        frequencyPanel = core::VelcorForm->FreqPanel->text();
        ductFill = core::VelcorForm->GetDuctFillPercentage();
        // The frequency and resistance method are read through the service the deck writer uses,
        // so the row is followed to the decks as well as to the main window.
        deckFrequency = execution::DeckProgramStateService()->SettingsFrequency();
        deckResistanceMethod = execution::DeckProgramStateService()->SettingsCableResistanceMethod();
      });
  ASSERT_TRUE(started);
  EXPECT_TRUE(caption.contains("[user: " + user + "] [regional level] [administrator privilege]"))
      << caption.toStdString();
  // The run began in metric units, so this shows that UNITS = 'I' on the server took precedence.
  EXPECT_FALSE(metric);
  EXPECT_EQ(frequencyPanel, "Fq= 60");
  EXPECT_EQ(ductFill, 40);
  EXPECT_EQ(deckFrequency, 60);
  EXPECT_EQ(deckResistanceMethod, 2);
}

// Section 1 of network N02 is crossed by feeders of N01 and N02; its window
// is opened by the navigator's command, its one circuit on feeder N01A.
class NetworkSection : public NetworkLogon {
 protected:
  // The base SetUp comes first because it creates the databases. Its skip returns only from that
  // method, so this one has to ask IsSkipped itself; otherwise RunAsOwner would use a null
  // pointer.
  void SetUp() override {
    NetworkLogon::SetUp();
    if (IsSkipped()) return;
    RunAsOwner({QStringLiteral("INSERT INTO NETWORK_NAME VALUES ('N01', 'North'), ('N02', 'South')"),
                QStringLiteral("INSERT INTO SECTION_LOCATION VALUES ('N02', 1, 'N01A'), ('N02', 1, 'N01B'),"
                               " ('N02', 1, 'N02C')")});
  }

  // A window on the section's keys, made and shown by the navigator's
  // commands, with one buried circuit of three cables. (The stored section
  // itself is loaded by the network page, which this program does not have
  // yet: the window is a new one.)
  static execwindow::TExecutionForm* OpenSection() {
    navigator::StudyCommandNeighbours& commands = *navigator::StudyCommandNeighboursService();
    execwindow::TExecutionFormArguments arguments;
    arguments.StudyTitle = QStringLiteral("South");
    arguments.StudyId = QStringLiteral("N02");
    arguments.ExecutionNumber = arguments.NewExecutionNumber = 1;
    arguments.IsNew = true;
    // The window is created, shown and registered through the same service the navigator uses. It
    // must later be released with FreeExecutionWindow, which the tests do before their run ends.
    execwindow::TExecutionForm* window = commands.CreateExecutionWindow(arguments, false);
    commands.ShowExecutionWindow(*window, true);
    commands.RegisterExecutionWindow(*window);
    // Waiting lets the event loop finish opening the window before the tables below are put into
    // it.
    EXPECT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000)) << "the window never opened";
    commands.StudyLabel()->setText(arguments.StudyTitle);  // as the navigator shows an opened study
    using execution::testing::CableRow;
    QVariantList table;
    // Three single-phase rows of circuit 1 lie side by side at -0.2, 0 and 0.2. Appending one list
    // to another joins their elements, so the table becomes one flat list and not a list of rows.
    for (const auto& [phase, x] : {std::pair{"A", -0.2}, std::pair{"B", 0.0}, std::pair{"C", 0.2}}) {
      QVariantList row = CableRow(1, phase, "XLPE1", x, 1.0, 500.0);
      // All three cables get a feeder of network N01 although the study is N02. The difference
      // lets a test tell the circuit's network from the section's.
      row[cable::FeederId] = "N01A";
      row[cable::NetworkId] = "N01";
      table += row;
    }
    // The closing row has a full set of fields, of which only the first is set. Its 0 comes
    // directly after the last cable.
    QVariantList end(kCableFieldCount);
    end[0] = 0;
    window->DirectlyBuriedSpeedButton->setChecked(true);
    window->GeneralData[general::CableTable] = table + end;
    // One design as one item: a braced list around one QVariantList is that
    // list itself under clang, and the deck writer then placed no cable.
    window->CableDesigns = {QVariant(execution::testing::Design("XLPE1"))};
    window->SpecificData = {QVariant(execution::testing::Specific("XLPE1"))};
    return window;
  }
};

TEST_F(NetworkSection, ADeckOfTheSectionNamesTheNetworksOfItsFeeders) {
  std::string titleRecord;
  ASSERT_TRUE(Run([&](TOracleLogonDialog& dialog) { LogOnAsUser(dialog, databases->Main()); },
                  [&] {
                    execwindow::TExecutionForm* window = OpenSection();
                    ASSERT_NE(window, nullptr);
                    // The deck writer of the window's Solve, without the engine's run.
                    execution::TSimulation simulation;
                    // The simulation is not handed a window. It finds the section through the
                    // program's shared state, so OpenSection has to run first and the window must
                    // not be freed until the deck is written.
                    simulation.WriteInputDeck(6, {});
                    const QString deck = execution::DeckFolder(core::VelcorData->CurrentUserId()) + "D8P.TXT";
                    titleRecord = velcor::testing::ReadFileBytes(deck.toStdString());
                    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*window);
                  }));
  // The first record ends at the carriage return. Two feeders of N01 and one of N02 cross the
  // section, and North is still named only once.
  EXPECT_EQ(titleRecord.substr(0, titleRecord.find('\r')), "North, South");
}

TEST_F(NetworkSection, TheTransientGraphNamesTheCircuitsNetwork) {
  QStringList texts;
  ASSERT_TRUE(Run([&](TOracleLogonDialog& dialog) { LogOnAsUser(dialog, databases->Main()); },
                  [&] {
                    execwindow::TExecutionForm* window = OpenSection();
                    ASSERT_NE(window, nullptr);
                    window->GeneralData[general::TransientOption] = 6;
                    // toList gives a copy, so marking the first cable as selected has no effect on
                    // the window until the changed table is stored back.
                    QVariantList table = window->GeneralData[general::CableTable].toList();
                    table[cable::At(0, cable::Selected).index] = 1;
                    window->GeneralData[general::CableTable] = table;
                    window->TransRefCableList = {QStringLiteral("0")};
                    // The results are made by hand so that the graph can be drawn without running
                    // the engine. The first element is left empty, and the second holds a short
                    // series with the pairs 0, 20 and 1, 90.
                    window->TransientResults = {QVariant(), QVariantList{255, QVariantList{0, 20}, QVariantList{1, 90}}};
                    execwindow::TransientResultsWindow& results = *execwindow::TransientResultsWindowService();
                    results.ShowReportWindow(*window);
                    // The service is known only by its interface, so it is cast to the wired form
                    // to reach the graph. Casting to a reference throws if the type is another
                    // one, so no null check is needed.
                    loads::TTransientForm* graph = dynamic_cast<loads::WiredTransientForm&>(results).Form();
                    window->ReportModes.TransientTextMode = false;
                    // The recorder is attached before DrawGraph is called, as it is the drawing
                    // itself that it listens to. The texts are then copied out, because the
                    // recorder ends with the lambda.
                    platform::ui::DrawingRecorder recorder(graph->GraphCanvas());
                    graph->DrawGraph();
                    for (const QString& text : recorder.Texts()) texts << text;
                    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*window);
                  }));
  // The study is South, but the feeder N01A belongs to N01, so the graph must name North.
  EXPECT_TRUE(texts.contains(QStringLiteral("Feeder : N01A  from North"))) << texts.join(" | ").toStdString();
}

// The parameter set chosen for a run sets the transient engine's tolerance,
// iterations and temperature step; a set the server lacks leaves the
// writer's built-in line; a set whose step the engine would refuse is said.
TEST_F(NetworkSection, ADeckTakesTheServersParameterSet) {
  // Set 3 has a step of 2, a tolerance of 0.3 and 40 iterations. Set 4 differs only in its step of
  // 60. No set 5 is stored, which makes it the missing one.
  RunAsOwner({QStringLiteral("INSERT INTO ENGINE_PARAM VALUES (3, 2, 0.3, 40)"),
              QStringLiteral("INSERT INTO ENGINE_PARAM VALUES (4, 60, 0.3, 40)")});
  std::string withSet, withoutSet;
  QString refusal;
  double step = 0.0;
  ASSERT_TRUE(Run([&](TOracleLogonDialog& dialog) { LogOnAsUser(dialog, databases->Main()); },
                  [&] {
                    execwindow::TExecutionForm* window = OpenSection();
                    ASSERT_NE(window, nullptr);
                    const std::string defaults =
                        (execution::DeckFolder(core::VelcorData->CurrentUserId()) + "DFLT1MT.DAT").toStdString();
                    execution::TSimulation simulation;
                    simulation.SetParameterSetIndex(3);
                    simulation.WriteInputDeck(6, {});
                    // Each call of WriteInputDeck writes this same file again, so it is read
                    // before the next call replaces it.
                    withSet = velcor::testing::ReadFileBytes(defaults);
                    step = simulation.TransientStep;
                    // The same simulation is used again on purpose: the values of set 3 must not
                    // linger when the next set is not found.
                    simulation.SetParameterSetIndex(5);
                    simulation.WriteInputDeck(6, {});
                    withoutSet = velcor::testing::ReadFileBytes(defaults);
                    execution::TSimulation refused;
                    refused.SetParameterSetIndex(4);
                    // Catching the refusal here keeps it from leaving the program's loop and lets
                    // the window be freed below. If nothing is thrown, the text stays empty and
                    // the last check fails.
                    try {
                      refused.WriteInputDeck(6, {});
                    } catch (const execution::DeckRefused& error) {
                      refusal = error.Message();
                    }
                    navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*window);
                  }));
  // The 0.3 and 40 come from the stored set, where the built-in line has 0.5 and 25. The step is
  // not compared in this line but through TransientStep, which must be 2.
  EXPECT_EQ(withSet.substr(0, withSet.find('\r')), "0.0  1.0  0.3  40 50000.");
  EXPECT_EQ(step, 2.0);
  EXPECT_EQ(withoutSet.substr(0, withoutSet.find('\r')), "0.0  1.0  0.5  25 50000.");
  EXPECT_TRUE(refusal.contains(QStringLiteral("parameter set 4 has a temperature step (TEMPSTEPS) of 60 deg. C")))
      << refusal.toStdString();
}

}  // namespace
}  // namespace velcor

namespace velcor {
namespace {

// An administrator opens the navigator's Defaults page on the stored
// defaults, and the main window's unit switch converts its X and depth.
TEST_F(NetworkLogon, TheDefaultsPageShowsTheStoredDefaultsAndFollowsTheUnitSwitch) {
  // The stored X is 1, in metres, a value whose conversion to feet is easy to follow.
  RunAsOwner({QStringLiteral("INSERT INTO STUDYHED_DEFAULT (CASEID, INSTTYPE, AMBIENT, RHOS, ALB, AXB, RHOB, DUCTBANK) "
                             "VALUES (0, 1, 27.5, 0.9, 1.2, 1, 0.8, 21)")});
  QString ambient, ductConstruction, x, xLabel;
  bool applyEnabled = true;
  int pageWidth = 0;
  int defaultsItems = 0;
  const bool started = Run(
      [&](TOracleLogonDialog& dialog) {
        QTest::keyClicks(dialog.UserNameEdit, Env("VELCOR_PG_ADMIN_LOGIN"));
        QTest::keyClicks(dialog.PasswordEdit, Env("VELCOR_PG_ADMIN_PASSWORD"));
        dialog.DatabaseComboBox->setCurrentText(databases->Main());
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
      },
      [&] {
        navigator::NavigatorForm->PageControl1->setCurrentIndex(navigator::kDefaultsPage);
        // The cast is not checked at run time, so it relies on the navigator having put the
        // network edition's page in this place.
        auto* page = static_cast<network::TNetworkDefaultsPage*>(navigator::NavigatorForm->DefaultsPage);
        ambient = page->DefaultsGeneralDataAmbientEdit->text();
        ductConstruction = page->DefaultsDuctbankDataDuctbankCB->currentText();
        pageWidth = navigator::NavigatorForm->width();
        defaultsItems = dialogs::NetworkDefaultsService()->NetworkDefaults().size();
        // Run begins in metric units, so the first click changes to feet. The page is read in that
        // state, and a second click returns to metres before the program closes.
        core::VelcorForm->UnitPanelClick();
        x = page->DefaultsDuctbankDataXCentreEdit->text();
        xLabel = page->DefaultsDuctbankDataXCentreLabel->text();
        // Read after the switch but before switching back: converting the shown values must not
        // count as an edit that could be applied.
        applyEnabled = page->DefaultsApplyButton->isEnabled();
        core::VelcorForm->UnitPanelClick();
      });
  ASSERT_TRUE(started);
  EXPECT_EQ(ambient, "27.5");
  EXPECT_EQ(ductConstruction, "Metallic conduit (magnetic)");
  EXPECT_EQ(pageWidth, 745);
  EXPECT_EQ(defaultsItems, 43);
  // One metre is 3.2808 feet, shown with three decimals. The label has to change along with the
  // number, since the number alone does not tell its unit.
  EXPECT_EQ(x, "3.281");
  EXPECT_EQ(xLabel, "X of horizontal centre of ductbank, feet");
  EXPECT_FALSE(applyEnabled);
}

}  // namespace
}  // namespace velcor
