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
      session.Execute(QStringLiteral("INSERT INTO CABLES (IDCAB) VALUES ('C1')"), {});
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

}  // namespace
}  // namespace velcor::oracle
