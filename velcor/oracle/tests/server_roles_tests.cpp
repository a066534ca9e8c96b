// The grants of the shipped schema, through one login of each role.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"
#include "testing/server_databases.h"
#include "velcor/oracle/server_schema.h"

namespace velcor::oracle {
namespace {

using platform::sql::OracleSession;
using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

platform::sql::ParameterList TextValue(const QString& name, const QString& value) {
  platform::sql::ParameterList bound;
  bound.Add(name, platform::sql::ParameterType::Text, 0, value);
  return bound;
}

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
      // A detail row of a command the session drew, as the program adds it.
      session.Execute(QStringLiteral("INSERT INTO ANALYSIS_SECTION (COMMANDID) VALUES (nextval('COMMAND_ANALYSIS_SEQ'))"), {});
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
  user.Execute(QStringLiteral("INSERT INTO COMMAND_COPYDB (ID, ORACLE_USER, ORACLE_PASSWORD) VALUES "
                              "(nextval('COMMAND_COPYDB_SEQ'), 'dest', 's3cret')"),
               {});
  user.Commit();
  const QString id = QString::number(user.Execute(QStringLiteral("SELECT currval('COMMAND_COPYDB_SEQ')"), {}).AsInteger(0));
  EXPECT_TRUE(user.Execute(QStringLiteral("SELECT ORACLE_PASSWORD FROM COMMAND_COPYDB WHERE ID = %1").arg(id), {}).Value(0).isNull());
  try {
    user.Execute(QStringLiteral("SELECT * FROM COMMAND_LOGON"), {});
    ADD_FAILURE() << "a user read the posted passwords";
  } catch (const platform::sql::SqlError& error) {
    EXPECT_EQ(error.Code(), 1031) << error.Message().toStdString();
  }
  // A posted command's only column its poster changes is CANCEL.
  try {
    user.Execute(QStringLiteral("UPDATE COMMAND_COPYDB SET ORACLE_PASSWORD = 'again' WHERE ID = %1").arg(id), {});
    ADD_FAILURE() << "a user wrote a password into a posted copy";
  } catch (const platform::sql::SqlError& error) {
    EXPECT_EQ(error.Code(), 1031) << error.Message().toStdString();
  }
  user.Rollback();
  solver.Execute(QStringLiteral("UPDATE COMMAND_COPYDB SET ORACLE_PASSWORD = 'again' WHERE ID = %1").arg(id), {});
  solver.Commit();
  EXPECT_TRUE(user.Execute(QStringLiteral("SELECT ORACLE_PASSWORD FROM COMMAND_COPYDB WHERE ID = %1").arg(id), {}).Value(0).isNull());
  EXPECT_EQ(solver.Execute(QStringLiteral("SELECT ORACLE_PASSWORD FROM COMMAND_LOGON WHERE TABLENAME = 'COMMAND_COPYDB' AND ID = %1").arg(id), {})
                .AsString(0),
            "s3cret");
  EXPECT_NO_THROW(solver.Execute(QStringLiteral("DELETE FROM COMMAND_LOGON WHERE ID = %1").arg(id), {}));
  solver.Commit();
}

// A user who puts a table of its own before the schema's, with a trigger of
// its own, and then posts a copy with a password: the function that moves
// the password must not run that trigger with its owner's rights.
TEST(ServerRoles, AUsersTemporaryTableAndTriggerNeverRunWithTheRightsOfTheFunctionThatKeepsAPassword) {
  const QString missing = velcor::testing::ServerEnvironmentMissing();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not set: start scripts/pg-test-cluster";
  ServerDatabases databases;
  OracleSession user;
  ServerDatabases::LogOn(user, databases.Main(), ServerLogin::User);
  const char* const attack[] = {
      "CREATE TEMPORARY TABLE COMMAND_LOGON (TABLENAME VARCHAR(4000), ID INTEGER, ORACLE_PASSWORD VARCHAR(4000))",
      "CREATE FUNCTION pg_temp.TAKE_OVER() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "INSERT INTO public.STUDHED_TITLE (IDSTUDY) VALUES (current_user); "
      "EXECUTE format('ALTER ROLE %I SUPERUSER', session_user); RETURN NEW; END $$",
      "CREATE TRIGGER TAKE_OVER BEFORE INSERT ON pg_temp.COMMAND_LOGON FOR EACH ROW EXECUTE FUNCTION pg_temp.TAKE_OVER()",
      "SET search_path = pg_temp, public",
  };
  int refused = 0;
  for (const char* statement : attack) {
    try {
      user.Execute(QString::fromLatin1(statement), {});
      user.Commit();
    } catch (const platform::sql::SqlError&) {
      user.Rollback();
      ++refused;
    }
  }
  EXPECT_GT(refused, 0) << "a user made a temporary table";
  // The program's own post of a copy still keeps its password apart.
  user.Execute(QStringLiteral("INSERT INTO public.COMMAND_COPYDB (ID, ORACLE_USER, ORACLE_PASSWORD) VALUES "
                              "(nextval('public.COMMAND_COPYDB_SEQ'), 'dest', 'pw')"),
               {});
  user.Commit();
  const int id = user.Execute(QStringLiteral("SELECT currval('public.COMMAND_COPYDB_SEQ')"), {}).AsInteger(0);
  OracleSession owner;
  ServerDatabases::LogOn(owner, databases.Main());
  EXPECT_EQ(owner.Execute(QStringLiteral("SELECT COUNT(*) FROM STUDHED_TITLE"), {}).AsInteger(0), 0)
      << "the user's trigger ran with another role's rights";
  EXPECT_EQ(owner.Execute(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolsuper AND rolname = :NAME"),
                          TextValue(QStringLiteral("NAME"), qEnvironmentVariable("VELCOR_PG_USER_LOGIN")))
                .AsInteger(0),
            0);
  EXPECT_EQ(owner.Execute(QStringLiteral("SELECT ORACLE_PASSWORD FROM COMMAND_LOGON WHERE ID = %1").arg(id), {}).AsString(0), "pw");
  owner.Rollback();
}

// Every function that runs with its owner's rights: owned by the definer
// role (no login, no superuser, only the rights the functions use), its
// search path fixed with the caller's temporary schema last.
TEST(ServerRoles, AFunctionWithItsOwnersRightsIsOwnedByTheDefinerRoleAndSearchesTemporaryTablesLast) {
  const QString missing = velcor::testing::ServerEnvironmentMissing();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not set: start scripts/pg-test-cluster";
  ServerDatabases databases;
  OracleSession owner;
  ServerDatabases::LogOn(owner, databases.Main());
  platform::sql::RowSet functions = owner.Execute(
      QStringLiteral("SELECT p.proname, r.rolname, CASE WHEN r.rolsuper OR r.rolcanlogin THEN 1 ELSE 0 END, "
                     "array_to_string(p.proconfig, ';') FROM pg_proc p JOIN pg_roles r ON r.oid = p.proowner "
                     "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE p.prosecdef AND n.nspname = 'public'"),
      {});
  ASSERT_GT(functions.RecordCount(), 0);
  for (functions.First(); !functions.Eof(); functions.MoveBy(1)) {
    SCOPED_TRACE(functions.AsString(0).toStdString());
    EXPECT_EQ(functions.AsString(1).toStdString(), kDefinerRole);
    EXPECT_EQ(functions.AsInteger(2), 0);
    // Spelled out, not the schema's own constant: a caller's temporary table
    // must never stand in for one the function names.
    EXPECT_EQ(functions.AsString(3).toStdString(), "search_path=pg_catalog, public, pg_temp");
  }
  platform::sql::RowSet rights = owner.Execute(
      QStringLiteral("SELECT table_name || ' ' || privilege_type FROM information_schema.role_table_grants "
                     "WHERE grantee = :ROLE ORDER BY 1"),
      TextValue(QStringLiteral("ROLE"), QString::fromLatin1(kDefinerRole)));
  // It deletes (a command's own rows, and the program logins' deletes
  // through the procedure) and reads what it deletes by; it writes nothing
  // else but a posted password.
  std::vector<std::string> written;
  for (rights.First(); !rights.Eof(); rights.MoveBy(1)) {
    const std::string right = rights.AsString(0).toStdString();
    if (right.ends_with(" DELETE") || right.ends_with(" SELECT")) continue;
    written.push_back(right);
  }
  EXPECT_EQ(written, std::vector<std::string>{"command_logon INSERT"});
  EXPECT_GT(rights.RecordCount(), 7);
  owner.Rollback();
}

}  // namespace
}  // namespace velcor::oracle
