// The network edition as a person starts it: the logon dialog before the main
// window, on a server database of the private cluster.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/os/ini_file.h"
#include "platform/os/registry.h"
#include "platform/sql/oracle_session.h"
#include "testing/server_databases.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/units.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/ui/oracle_logon_dialog.h"
#include "velcor/tests/program_session.h"

namespace velcor {
namespace {

using dialogs::testing::WhenModalShows;
using oracle::TOracleLogonDialog;

QString Env(const char* name) { return qEnvironmentVariable(name); }

class NetworkLogon : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = velcor::testing::ServerEnvironmentMissing();
    if (!missing.isEmpty())
      GTEST_SKIP() << missing.toStdString() << " is not set: start the test cluster with scripts/pg-test-cluster";
    databases = std::make_unique<velcor::testing::ServerDatabases>();
    const std::string ini = (folders.program / "Velcor.ini").string();
    platform::os::WriteIniString(ini, "Installation", "Edition", "Network");
    platform::os::WriteIniString(ini, "Server", "Host", Env("VELCOR_PG_HOST").toStdString());
    platform::os::WriteIniString(ini, "Server", "Port", Env("VELCOR_PG_PORT").toStdString());
  }

  // Runs the program, answering its logon dialog with `answer`; true when
  // the program started (its windows exist and its loop ran).
  bool Run(std::function<void(TOracleLogonDialog&)> answer, std::function<void()> whileRunning = {}) {
    core::SetMetricUnits(true);
    WhenModalShows<TOracleLogonDialog>(std::move(answer), 20000);
    velcor::testing::StartWatchdog(120);
    bool started = false;
    WiredProgramHooks hooks;
    hooks.Started = [&] {
      started = true;
      if (whileRunning) whileRunning();
      if (core::VelcorForm) core::VelcorForm->close();
    };
    EXPECT_EQ(RunWiredProgram(hooks), 0);
    return started;
  }

  static QString RegistryLogon(const char* entry) {
    return QString::fromStdString(
        platform::os::Registry().ReadString(std::string("Software\\Quom\\Lumera\\Logon\\") + entry, "").value_or(""));
  }

  velcor::testing::ProgramFolders folders;
  std::unique_ptr<velcor::testing::ServerDatabases> databases;  // with the shipped schema
};

// A person in the role velcor_user logs on to a database that server-setup's
// schema made.
TEST_F(NetworkLogon, TheLogonNameIsTheCurrentUserAndTheLogonIsOfferedAgainWithoutItsPassword) {
  const QString user = Env("VELCOR_PG_USER_LOGIN"), password = Env("VELCOR_PG_USER_PASSWORD");
  const QString database = databases->Main();
  {
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, database);
    owner.Execute(QStringLiteral("INSERT INTO NETWORK_NAME VALUES ('N01', 'North')"), {});
    owner.Commit();
  }
  QString currentUser, caption, networkName;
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
      });
  ASSERT_TRUE(started);
  EXPECT_EQ(currentUser, user);
  EXPECT_TRUE(caption.contains("[user: " + user + "] [regional level] [user privilege]")) << caption.toStdString();
  EXPECT_EQ(networkName, "North") << "the network lists are loaded after the logon";
  EXPECT_EQ(RegistryLogon("User ID"), user);
  EXPECT_EQ(RegistryLogon("Database name"), database);
  const std::string registry = velcor::testing::ReadFileBytes(folders.user / "registry");
  EXPECT_EQ(registry.find(password.toStdString()), std::string::npos) << "no password is stored";

  // The next start offers the user and the database; Cancel ends the start.
  bool offered = false;
  EXPECT_FALSE(Run([&](TOracleLogonDialog& dialog) {
    offered = dialog.UserName() == user && dialog.Database() == database &&
              dialog.Password().isEmpty();
    QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(offered);
}

// An administrator on a database that is not the master one: the caption
// says so, and the units and frequency are the server's settings row.
TEST_F(NetworkLogon, AnAdministratorSeesThePrivilegeAndTheServersSettings) {
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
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
        deckFrequency = execution::DeckProgramStateService()->SettingsFrequency();
        deckResistanceMethod = execution::DeckProgramStateService()->SettingsCableResistanceMethod();
      });
  ASSERT_TRUE(started);
  EXPECT_TRUE(caption.contains("[user: " + user + "] [regional level] [administrator privilege]"))
      << caption.toStdString();
  EXPECT_FALSE(metric);
  EXPECT_EQ(frequencyPanel, "Fq= 60");
  EXPECT_EQ(ductFill, 40);
  EXPECT_EQ(deckFrequency, 60);
  EXPECT_EQ(deckResistanceMethod, 2);
}

// The deck of a server section takes its transient engine settings from the
// parameter set chosen for the run, as ENGINE_PARAM holds it.
TEST_F(NetworkLogon, TheDeckWriterFindsTheServersParameterSets) {
  {
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
    owner.Execute(QStringLiteral("INSERT INTO ENGINE_PARAM VALUES (3, 2, 0.3, 40)"), {});
    owner.Commit();
  }
  bool foundThree = false, foundFive = true;
  double tolerance = 0.0, unused = 0.0;
  int iterations = 0, temperatureSteps = 0, unusedCount = 0;
  const bool started = Run(
      [&](TOracleLogonDialog& dialog) {
        QTest::keyClicks(dialog.UserNameEdit, Env("VELCOR_PG_USER_LOGIN"));
        QTest::keyClicks(dialog.PasswordEdit, Env("VELCOR_PG_USER_PASSWORD"));
        dialog.DatabaseComboBox->setCurrentText(databases->Main());
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
      },
      [&] {
        const execution::DeckProgramState& program = *execution::DeckProgramStateService();
        foundThree = program.FindParameterSet(3, tolerance, iterations, temperatureSteps);
        foundFive = program.FindParameterSet(5, unused, unusedCount, unusedCount);
      });
  ASSERT_TRUE(started);
  EXPECT_TRUE(foundThree);
  EXPECT_DOUBLE_EQ(tolerance, 0.3);
  EXPECT_EQ(iterations, 40);
  EXPECT_EQ(temperatureSteps, 2);
  EXPECT_FALSE(foundFive) << "a missing set leaves the writer its built-in line";
}

}  // namespace
}  // namespace velcor
