#pragma once
// A test suite on this program's own server databases (main and synchronise
// side, with the shipped schema), made once per suite; each test is skipped
// when the private cluster's environment is missing.

#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <memory>
#include <string>

#include "platform/sql/oracle_session.h"
#include "platform/ui/message_answerer.h"
#include "testing/server_databases.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/tables/sql_state.h"

namespace velcor::oracle {

class ServerDatabaseSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (velcor::testing::ServerEnvironmentMissing().isEmpty()) databases = new velcor::testing::ServerDatabases();
  }
  static void TearDownTestSuite() {
    delete databases;
    databases = nullptr;
  }
  // Why the suite's tests cannot run; empty when the cluster is there.
  static std::string MissingServer() {
    const QString missing = velcor::testing::ServerEnvironmentMissing();
    return missing.isEmpty() ? std::string() : missing.toStdString() + " is not set: start scripts/pg-test-cluster";
  }

  static inline velcor::testing::ServerDatabases* databases = nullptr;
};

// The server engine on the main database and on a second one as the
// synchronise side, both logged on as a velcor_user login, with an owner's
// session on each to look at what is committed; the given tables are
// emptied on both sides after each test.
class ServerEngineOnBothSides : public ServerDatabaseSuite {
 protected:
  explicit ServerEngineOnBothSides(QStringList tablesToEmpty) : tablesToEmpty_(std::move(tablesToEmpty)) {}

  void SetUp() override {
    if (const std::string missing = MissingServer(); !missing.empty()) GTEST_SKIP() << missing;
    CreateOracleDataModules();
    using velcor::testing::ServerDatabases;
    using velcor::testing::ServerLogin;
    ServerDatabases::LogOn(OracleDataModule->MainSession, databases->Main(), ServerLogin::User);
    ServerDatabases::LogOn(SynchronizeOracleDataModule->MainSessionToSynchronizeWith, databases->Synchronise(),
                           ServerLogin::User);
    engine = std::make_unique<TOracleEngine>(*OracleDataModule, *SynchronizeOracleDataModule, *TavoroOracleDataModule);
    ServerDatabases::LogOn(observer, databases->Main());
    ServerDatabases::LogOn(master, databases->Synchronise());
  }

  void TearDown() override {
    if (!engine) return;
    engine.reset();
    FreeOracleDataModules();
    tables::SharedSqlState() = tables::SqlState();
    for (platform::sql::OracleSession* session : {&observer, &master}) {
      session->Rollback();
      for (const QString& table : tablesToEmpty_) Run(*session, QStringLiteral("DELETE FROM ") + table);
      session->Commit();
    }
  }

  static platform::sql::RowSet Run(platform::sql::OracleSession& session, const QString& statement) {
    return session.Execute(statement, {});
  }
  static void Insert(platform::sql::OracleSession& session, const QString& statement) {
    Run(session, statement);
    session.Commit();
  }
  // What another session sees: the committed rows only.
  static platform::sql::RowSet Committed(platform::sql::OracleSession& session, const QString& statement) {
    session.Rollback();
    return Run(session, statement);
  }
  platform::sql::RowSet Main(const QString& statement) { return Committed(observer, statement); }

  std::unique_ptr<TOracleEngine> engine;
  platform::sql::OracleSession observer;
  platform::sql::OracleSession master;
  platform::ui::MessageAnswerer answerer;

 private:
  QStringList tablesToEmpty_;
};

}  // namespace velcor::oracle
