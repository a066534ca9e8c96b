#pragma once
// Server tests through the program's server engine: the data modules with
// the main session logged on as a person is, the engine on them, and two
// owner sessions that look at the main and the synchronise database. Each
// test leaves the tables it names empty.

#include <QtCore/QString>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/sql/oracle_session.h"
#include "platform/ui/message_answerer.h"
#include "testing/server_databases.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/oracle/tests/server_database_suite.h"
#include "velcor/tables/sql_state.h"

namespace velcor::oracle {

class ServerEngineSuite : public ServerDatabaseSuite {
 protected:
  // The tables emptied after each test, on both databases.
  explicit ServerEngineSuite(std::initializer_list<const char*> tables) : tables_(tables) {}

  void SetUp() override {
    if (const std::string missing = MissingServer(); !missing.empty()) GTEST_SKIP() << missing;
    CreateOracleDataModules();
    velcor::testing::ServerDatabases::LogOn(OracleDataModule->MainSession, databases->Main(),
                                            velcor::testing::ServerLogin::User);
    engine = std::make_unique<TOracleEngine>(*OracleDataModule, *SynchronizeOracleDataModule, *TavoroOracleDataModule);
    velcor::testing::ServerDatabases::LogOn(observer, databases->Main());
    velcor::testing::ServerDatabases::LogOn(master, databases->Synchronise());
  }

  void TearDown() override {
    if (!engine) return;
    engine.reset();
    FreeOracleDataModules();
    tables::SharedSqlState() = tables::SqlState();
    for (platform::sql::OracleSession* session : {&observer, &master}) {
      session->Rollback();
      for (const char* table : tables_) Run(*session, QStringLiteral("DELETE FROM ") + table);
      session->Commit();
    }
  }

  void LogOnMaster() {
    velcor::testing::ServerDatabases::LogOn(SynchronizeOracleDataModule->MainSessionToSynchronizeWith,
                                            databases->Synchronise(), velcor::testing::ServerLogin::User);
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
  platform::sql::OracleSession observer;  // the main database
  platform::sql::OracleSession master;    // the synchronise database
  platform::ui::MessageAnswerer answerer;

 private:
  std::vector<const char*> tables_;
};

}  // namespace velcor::oracle
