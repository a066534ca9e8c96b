// The grants of the shipped schema, through one login of each role.
#include <gtest/gtest.h>

#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "testing/server_databases.h"

namespace velcor::oracle {
namespace {

using platform::sql::OracleSession;
using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

TEST(ServerRoles, EveryRoleReadsAndOnlyTheClientRolesWriteTheClientTables) {
  const QString missing = velcor::testing::ServerEnvironmentMissing();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not set: start scripts/pg-test-cluster";
  ServerDatabases databases;
  const struct {
    ServerLogin login;
    const char* name;
    bool writes;
  } cases[] = {
      {ServerLogin::User, "user", true},
      {ServerLogin::Admin, "admin", true},
      {ServerLogin::Solver, "solver", false},
  };
  for (const auto& role : cases) {
    SCOPED_TRACE(role.name);
    OracleSession session;
    ServerDatabases::LogOn(session, databases.Main(), role.login);
    EXPECT_NO_THROW(session.Execute(QStringLiteral("SELECT * FROM CABLES"), {}));
    bool inserted = true;
    try {
      session.Execute(QStringLiteral("INSERT INTO ANALYSIS_SECTION (COMMANDID) VALUES (1)"), {});
    } catch (const platform::sql::SqlError& error) {
      inserted = false;
      EXPECT_EQ(error.Code(), 1031) << error.Message().toStdString();
    }
    EXPECT_EQ(inserted, role.writes);
    // Nobody but the schema's owner changes the schema.
    EXPECT_THROW(session.Execute(QStringLiteral("DROP TABLE CABLES"), {}), platform::sql::SqlError);
    session.Rollback();
  }
}

// What the solver's imports and copies write, through its own login; the
// password posted with a copy is kept from every other reader.
TEST(ServerRoles, TheSolverWritesStudyCasesAndLibrariesAndAloneReadsAPostedPassword) {
  const QString missing = velcor::testing::ServerEnvironmentMissing();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not set: start scripts/pg-test-cluster";
  ServerDatabases databases;
  OracleSession solver;
  ServerDatabases::LogOn(solver, databases.Main(), ServerLogin::Solver);
  for (const char* statement :
       {"INSERT INTO STUDYHED (IDSTUDY, EXECUNO) VALUES ('N7', 1)", "INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX) VALUES ('N7', 1, 1)",
        "INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB) VALUES ('N7', 1, 'C1')", "INSERT INTO CALCTYPE (IDSTUDY, EXECUNO) VALUES ('N7', 1)",
        "INSERT INTO SECTION (SECTIONID) VALUES (7)", "INSERT INTO PRIMARYLF (SECTIONID) VALUES (7)",
        "INSERT INTO CABLES (IDCAB) VALUES ('C1')", "INSERT INTO DAYWIN (KEYLOAD) VALUES ('L1')",
        "UPDATE CABLES_INST SET DUCTNO = 2 WHERE IDSTUDY = 'N7'"}) {
    SCOPED_TRACE(statement);
    EXPECT_NO_THROW(solver.Execute(QString::fromLatin1(statement), {}));
  }
  solver.Rollback();

  OracleSession user;
  ServerDatabases::LogOn(user, databases.Main(), ServerLogin::User);
  user.Execute(QStringLiteral("INSERT INTO COMMAND_COPYDB (ID, ORACLE_USER, ORACLE_PASSWORD) VALUES (77, 'dest', 's3cret')"), {});
  user.Commit();
  EXPECT_TRUE(user.Execute(QStringLiteral("SELECT ORACLE_PASSWORD FROM COMMAND_COPYDB WHERE ID = 77"), {}).Value(0).isNull());
  try {
    user.Execute(QStringLiteral("SELECT * FROM COMMAND_LOGON"), {});
    ADD_FAILURE() << "a user read the posted passwords";
  } catch (const platform::sql::SqlError& error) {
    EXPECT_EQ(error.Code(), 1031) << error.Message().toStdString();
  }
  // A posted command's only column its poster changes is CANCEL.
  try {
    user.Execute(QStringLiteral("UPDATE COMMAND_COPYDB SET ORACLE_PASSWORD = 'again' WHERE ID = 77"), {});
    ADD_FAILURE() << "a user wrote a password into a posted copy";
  } catch (const platform::sql::SqlError& error) {
    EXPECT_EQ(error.Code(), 1031) << error.Message().toStdString();
  }
  user.Rollback();
  solver.Execute(QStringLiteral("UPDATE COMMAND_COPYDB SET ORACLE_PASSWORD = 'again' WHERE ID = 77"), {});
  solver.Commit();
  EXPECT_TRUE(user.Execute(QStringLiteral("SELECT ORACLE_PASSWORD FROM COMMAND_COPYDB WHERE ID = 77"), {}).Value(0).isNull());
  EXPECT_EQ(solver.Execute(QStringLiteral("SELECT ORACLE_PASSWORD FROM COMMAND_LOGON WHERE TABLENAME = 'COMMAND_COPYDB' AND ID = 77"), {})
                .AsString(0),
            "s3cret");
  EXPECT_NO_THROW(solver.Execute(QStringLiteral("DELETE FROM COMMAND_LOGON WHERE ID = 77"), {}));
  solver.Commit();
}

}  // namespace
}  // namespace velcor::oracle
