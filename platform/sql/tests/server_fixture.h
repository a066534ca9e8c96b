#pragma once
// Tests on the private PostgreSQL cluster (scripts/pg-test-cluster). They read
// VELCOR_PG_HOST, VELCOR_PG_PORT, VELCOR_PG_USER, VELCOR_PG_PASSWORD and
// VELCOR_PG_DATABASE and skip when these are not set. Each test program names its
// tables after its process id, so tests running side by side never meet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QString>
#include <QStringList>

#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "qstring_printer.h"

namespace platform::sql::test {

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"VELCOR_PG_HOST", "VELCOR_PG_PORT", "VELCOR_PG_USER", "VELCOR_PG_PASSWORD", "VELCOR_PG_DATABASE"})
      if (qEnvironmentVariableIsEmpty(name))
        GTEST_SKIP() << name << " is not set: start the test cluster with scripts/pg-test-cluster (scripts/test does)";
    LogOn(session);
  }

  void TearDown() override {
    if (dropOnExit.isEmpty()) return;
    if (session.Connected()) session.Rollback();  // its locks would hold up the drops
    OracleSession cleaner;
    LogOn(cleaner);
    for (const QString& object : dropOnExit) Exec(cleaner, "DROP " + object);
    cleaner.LogOff();
  }

  static void LogOn(OracleSession& target, const QString& password = qEnvironmentVariable("VELCOR_PG_PASSWORD")) {
    target.SetServer(qEnvironmentVariable("VELCOR_PG_HOST"), qEnvironmentVariableIntValue("VELCOR_PG_PORT"));
    target.SetLogon(qEnvironmentVariable("VELCOR_PG_USER"), password, qEnvironmentVariable("VELCOR_PG_DATABASE"));
    target.LogOn();
  }

  // A table of this test, dropped at the end; name is the table's own part.
  QString CreateTable(const QString& name, const QString& columns) {
    const QString table = Unique(name);
    Exec(session, QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns));
    session.Commit();
    dropOnExit << "TABLE IF EXISTS " + table;
    return table;
  }

  QString CreateSequence(const QString& name) {
    const QString sequence = Unique(name);
    Exec(session, "CREATE SEQUENCE " + sequence);
    session.Commit();
    dropOnExit << "SEQUENCE IF EXISTS " + sequence;
    return sequence;
  }

  static QString Unique(const QString& name) { return QStringLiteral("T%1_%2").arg(getpid()).arg(name); }

  static RowSet Exec(OracleSession& on, const QString& statement, const ParameterList& variables = {}) {
    return on.Execute(statement, variables);
  }

  // Ends the session's connection on the server, as a server restart would.
  static void EndSession(OracleSession& victim) {
    const int pid = Exec(victim, "select pg_backend_pid() as PID").AsInteger("PID");
    OracleSession killer;
    LogOn(killer);
    ParameterList variables;
    variables.Add("PID", ParameterType::Integer, 0, pid);
    Exec(killer, "select pg_terminate_backend(:PID, 5000)", variables);
  }

  OracleSession session{"MainSession"};
  QStringList dropOnExit;
};

}  // namespace platform::sql::test
