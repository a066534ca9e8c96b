// What a program login may do to the list of recorded loads: it reads it and
// changes a load's status (in service or not), never the list itself.

#include <gtest/gtest.h>

#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "velcor/historical/tests/historical_database.h"

namespace velcor::historical::testing {
namespace {

using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

using HistoricalRights = HistoricalDatabase;

TEST_F(HistoricalRights, AProgramLoginChangesOnlyTheStatusOfARecordedLoad) {
  for (const ServerLogin login : {ServerLogin::User, ServerLogin::Admin}) {
    platform::sql::OracleSession session;
    ServerDatabases::LogOn(session, database, login);
    EXPECT_NO_THROW(session.Execute(QStringLiteral("UPDATE HISTLOAD_INFO SET STATUS = 'I' WHERE LOAD_ID = 'L1'"), {}));
    session.Commit();
    // A status is "I", "S" or "D".
    EXPECT_THROW(session.Execute(QStringLiteral("UPDATE HISTLOAD_INFO SET STATUS = 'X' WHERE LOAD_ID = 'L1'"), {}),
                 platform::sql::SqlError);
    session.Rollback();
    for (const char* statement : {"UPDATE HISTLOAD_INFO SET NAME = 'renamed' WHERE LOAD_ID = 'L1'",
                                  "UPDATE HISTLOAD_INFO SET LOAD_ID = 'L9' WHERE LOAD_ID = 'L1'",
                                  "DELETE FROM HISTLOAD_INFO WHERE LOAD_ID = 'L2'",
                                  "INSERT INTO HISTLOAD_INFO (LOAD_ID, NAME, STATUS) VALUES ('L4', 'new', 'S')"}) {
      SCOPED_TRACE(statement);
      try {
        session.Execute(QString::fromLatin1(statement), {});
        ADD_FAILURE() << "a program login changed the list of recorded loads";
      } catch (const platform::sql::SqlError& error) {
        EXPECT_EQ(error.Code(), 1031) << error.Message().toStdString();
      }
      session.Rollback();
    }
  }
  EXPECT_EQ(Rows(QStringLiteral("SELECT LOAD_ID || ' ' || NAME || ' ' || STATUS FROM HISTLOAD_INFO ORDER BY LOAD_ID")),
            (QStringList{QStringLiteral("L1 Feeder one I"), QStringLiteral("L2  D"), QStringLiteral("L3 Feeder three I")}));
}

}  // namespace
}  // namespace velcor::historical::testing
