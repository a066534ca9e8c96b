/*
 * Gives each test a live server engine over a seeded database, and skips the test when the
 * server's environment is not set. The database is created and seeded once per suite, while the
 * data modules, the engine and the message answerer are made anew for each test. Rows a test
 * commits therefore stay for the tests after it, and a test that changes shared rows has to put
 * them back. The engine works through the user login, and the helpers that change or check data
 * open a separate owner session and commit before they return.
 */
#pragma once
// A database of the shipped schema seeded with a small network system, and
// the server engine on it logged on as a login in velcor_user: two
// boroughs, three networks (N03 being imported), five sections, feeders of
// N01 crossing a section of N02, contingencies and load flows.

#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <memory>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "platform/ui/message_answerer.h"
#include "testing/server_databases.h"
#include "velcor/core/server_time.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/tables/sql_state.h"

namespace velcor::network {

// Statements run in list order, and neighbouring literals without a comma between them form one
// statement. Tests also pick a statement by its index: at(3) is the NETWORKCASE insert, so adding
// a statement before it would break them.
inline const QStringList kSeedRows = {
    "INSERT INTO BOROUGH_NAME VALUES ('B1', 'Manhattan'), ('B2', 'Bronx')",
    "INSERT INTO NETWORK_BOROUGH VALUES ('N01', 'B1'), ('N02', 'B1'), ('N03', 'B2')",
    "INSERT INTO NETWORK_NAME VALUES ('N01', 'North'), ('N02', 'South'), ('N03', 'East')",
    "INSERT INTO NETWORKCASE VALUES ('N01', 'd1', 1700000000, 0, 2, 0), ('N02', 'd2', 1700000000, 1700003600, 2, NULL),"
    " ('N03', 'd3', 0, 0, 1, 1)",
    "INSERT INTO FEEDER_LOCATION VALUES ('N01A', 'B1', 'N01', 2), ('N01B', 'B1', 'N01', 2), ('N02C', 'B1', 'N02', 1)",
    "INSERT INTO SECTION_LOCATION VALUES ('N01', 1, 'N01A'), ('N01', 2, 'N01B'), ('N02', 1, 'N01A'),"
    " ('N02', 1, 'N01B'), ('N02', 1, 'N02C'), ('N03', 1, 'N0XZ')",
    "INSERT INTO SECTION VALUES (101, 'A', 'B'), (102, 'B', 'C'), (103, 'C', 'D'), (104, 'D', 'E'), (105, 'E', 'F')",
    "INSERT INTO SECTION_INT VALUES (101, 'N01', 1, 0), (102, 'N01', 2, 0), (103, 'N02', 1, 0), (104, 'N02', 2, 0),"
    " (105, 'N03', 1, 0)",
    "INSERT INTO CONTINGENCY VALUES (2, 'N02', '[BASE-CASE]'), (3, 'N02', '#N02-F1'), (4, 'N01', '#N01-F2')",
    "INSERT INTO PRIMARYLF VALUES (103, 2, 'N02C', 'L1', 'L2', 'N02', 'B1', 120, 0, 0, 0, 2),"
    " (103, 2, 'N02C', 'L0', 'L1', 'N02', 'B1', 100, 0, 0, 0, 1), (103, 3, 'N02C', 'L0', 'L1', 'N02', 'B1', 0.5, 0, 0, 0, 1)",
    "INSERT INTO SECONDARYLF VALUES (103, 2, 1, 'N02', 2, 300, 0, 0, 0), (104, 2, 1, 'N02', 1, 0.2, 0, 0, 0)",
    "INSERT INTO CABLESEG VALUES (103, 1, 'N02', 7, 3, 3, 'PH1', 1, 1, 'NT1'), (103, 2, 'N02', 8, 0, 1, 'PH2', 1, 1, 'NT1')",
    "INSERT INTO LOAD_ESTIMATES VALUES ('PH1', 55.5)",
};

class NetworkServer : public ::testing::Test {
 protected:
  // Without the environment the pointer stays null, which a derived suite has to check before it
  // adds rows of its own.
  static void SetUpTestSuite() {
    if (!velcor::testing::ServerEnvironmentMissing().isEmpty()) return;
    databases = new velcor::testing::ServerDatabases();
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
    for (const QString& statement : kSeedRows) owner.Execute(statement, {});
    owner.Commit();
  }
  static void TearDownTestSuite() {
    delete databases;
    databases = nullptr;
  }

  // The skip leaves only this function, so a derived SetUp goes on after calling it and must test
  // the engine for null. The modules come before the logon and the engine, because the engine is
  // built on references to them.
  void SetUp() override {
    const QString missing = velcor::testing::ServerEnvironmentMissing();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not set: start scripts/pg-test-cluster";
    core::ServerTimeZoneService().Wire(&zone);
    oracle::CreateOracleDataModules();
    velcor::testing::ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(),
                                            velcor::testing::ServerLogin::User);
    engine = std::make_unique<oracle::TOracleEngine>(*oracle::OracleDataModule, *oracle::SynchronizeOracleDataModule,
                                                     *oracle::TavoroOracleDataModule);
  }

  // This also runs after a skipped SetUp, where there is no engine and nothing to undo. The engine
  // goes before the modules it refers to, and the shared SQL state is reset so that nothing of it
  // reaches the next test.
  void TearDown() override {
    if (!engine) return;
    engine.reset();
    oracle::FreeOracleDataModules();
    tables::SharedSqlState() = tables::SqlState();
    core::ServerTimeZoneService().Wire(nullptr);
  }

  // Runs statements as the owner and commits them.
  static void RunAsOwner(const QStringList& statements) {
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
    for (const QString& statement : statements) owner.Execute(statement, {});
    owner.Commit();
  }
  // Runs one statement as the owner, commits it and gives its rows.
  static platform::sql::RowSet Owner(const QString& statement) {
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
    // The rows are returned by value, so the caller keeps them after the session has ended.
    platform::sql::RowSet rows = owner.Execute(statement, {});
    owner.Commit();
    return rows;
  }

  // A select (or any statement) run as the owner and committed: what a
  // second session sees.
  static platform::sql::RowSet OwnerRows(const QString& statement) {
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
    platform::sql::RowSet rows = owner.Execute(statement, {});
    owner.Commit();
    return rows;
  }

  // Static, so one database serves the whole suite; null means that no server is available.
  static inline velcor::testing::ServerDatabases* databases = nullptr;
  std::unique_ptr<oracle::TOracleEngine> engine;
  platform::ui::MessageAnswerer answerer;
  // The time zone service is given this member's address, so TearDown unwires it before the
  // fixture is destroyed.
  core::NoServerTimeZone zone;
};

}  // namespace velcor::network
