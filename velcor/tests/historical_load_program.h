#pragma once
// The running program in historical-load mode on the private cluster
// (scripts/pg-test-cluster): the historical-load tables made by the schema
// script's statements in a database of the cluster, the program pointed at
// it, and the client's password file holding the password of the cluster's
// user login, which the registry never holds. Seeding is the test's own.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QFile>
#include <QStringList>
#include <QTest>
#include <filesystem>
#include <memory>

#include "platform/os/ini_file.h"
#include "platform/os/registry.h"
#include "platform/sql/oracle_session.h"
#include "testing/server_databases.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/historical/historical_columns.h"
#include "velcor/historical/ui/pexal_launch_panel.h"
#include "velcor/historical/ui/pexal_system_page.h"
#include "velcor/historical/ui/pexal_system_solve_form.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/tests/program_session.h"

namespace velcor::testing {

inline QString ClusterValue(const char* name) { return qEnvironmentVariable(name); }

// "Solve for all loads" of every connected execution from the page's
// "&Solve...", the log shown at the end kept; false without the page's panel.
// The run has `runMs` to reach its log.
inline bool SolveForAllLoadsOfAllExecutions(historical::TPexalSystemPage& page, QStringList& logLines,
                                            int runMs = 30000) {
  using dialogs::testing::WhenModalShows;
  auto* panel = page.findChild<historical::TPexalLaunchPanel*>();
  if (!panel) return false;
  panel->PexalLaunchSolveForAllLoadsRB->setChecked(true);
  WhenModalShows<historical::TPexalSystemSolveForm>(
      [](historical::TPexalSystemSolveForm& dialog) {
        QTest::mouseClick(dialog.AllExecutionsRB, Qt::LeftButton);
        QTest::mouseClick(dialog.SolveButton, Qt::LeftButton);
      },
      5000);
  WhenModalShows<network::TErrorLogForm>(
      [&logLines](network::TErrorLogForm& log) {
        logLines = log.LogLines();
        log.reject();
      },
      runMs);
  QTest::mouseClick(panel->PexalSystemSolveButton, Qt::LeftButton);
  return true;
}

class HistoricalLoadProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = ServerEnvironmentMissing();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not set: start scripts/pg-test-cluster";
    databases = std::make_unique<ServerDatabases>();
    ServerDatabases::LogOn(owner, databases->Main());
    for (const QString& statement : historical::HistoricalSchemaStatements()) owner.Execute(statement, {});
    owner.Commit();
    const std::string ini = (folders.program / "Velcor.ini").string();
    platform::os::WriteIniString(ini, "Server", "Host", ClusterValue("VELCOR_PG_HOST").toStdString());
    platform::os::WriteIniString(ini, "Server", "Port", ClusterValue("VELCOR_PG_PORT").toStdString());
    const std::filesystem::path pgpass = folders.user / "pgpass";
    {
      QFile file(QString::fromStdString(pgpass.string()));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QStringLiteral("*:*:%1:%2:%3\n")
                     .arg(databases->Main(), ClusterValue("VELCOR_PG_USER_LOGIN"), ClusterValue("VELCOR_PG_USER_PASSWORD"))
                     .toUtf8());
      file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    setenv("PGPASSFILE", pgpass.c_str(), 1);
    platform::os::Registry registry;
    registry.WriteString("Software\\Quom\\VelcorPexal\\Logon\\User ID", "", ClusterValue("VELCOR_PG_USER_LOGIN").toStdString());
    registry.WriteString("Software\\Quom\\VelcorPexal\\Logon\\Database name", "", databases->Main().toStdString());
  }
  void TearDown() override { unsetenv("PGPASSFILE"); }

  QStringList Column(const QString& select) {
    const platform::sql::RowSet rows = owner.Execute(select, {});
    QStringList values;
    for (platform::sql::RowSet copy = rows; !copy.Eof(); copy.MoveBy(1)) values << copy.AsString(0);
    return values;
  }

  ProgramFolders folders;
  std::unique_ptr<ServerDatabases> databases;
  platform::sql::OracleSession owner;
};

}  // namespace velcor::testing
