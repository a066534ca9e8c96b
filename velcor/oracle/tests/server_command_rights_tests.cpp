// A command belongs to the login that posted it: its id is one the poster's
// session drew, its detail rows and password are the poster's and go with
// it, the solver only moves it on. Attacks by one login on another's jobs,
// with the program's own statements (the draw of an id, the detail rows,
// the command row, its deletion) and the role each needs.
#include <gtest/gtest.h>

#include <QtCore/QString>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"
#include "testing/server_databases.h"
#include "velcor/oracle/server_schema.h"
#include "velcor/oracle/tests/server_database_suite.h"

namespace velcor::oracle {
namespace {

using platform::sql::OracleSession;
using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

class CommandRights : public ServerDatabaseSuite {
 protected:
  void SetUp() override {
    if (const std::string missing = MissingServer(); !missing.empty()) GTEST_SKIP() << missing;
    ServerDatabases::LogOn(owner, databases->Main());
  }

  // A program login's session deletes as the program's do, through the server's function.
  static void LogOn(OracleSession& session, ServerLogin login) {
    ServerDatabases::LogOn(session, databases->Main(), login);
    if (login != ServerLogin::Solver && login != ServerLogin::Solver2)
      session.SetDeleteFunction(QString::fromLatin1(kDeleteRowsFunction));
  }

  // The program's draw of a new command's id.
  static int Draw(OracleSession& session, const QString& table) {
    const int id = session.Execute(QStringLiteral("SELECT %1_SEQ.NEXTVAL INTO :ID FROM DUAL").arg(table), {}).AsInteger(0);
    session.Commit();
    return id;
  }
  // The id the table's sequence gives out next, as anyone reading it sees it.
  static int NextId(OracleSession& session, const QString& table) {
    const int id = session.Execute(QStringLiteral("SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END "
                                                  "FROM %1_SEQ").arg(table),
                                   {})
                       .AsInteger(0);
    session.Commit();
    return id;
  }
  // Whether the statement went through (committed) or was refused.
  static bool Runs(OracleSession& session, const QString& statement) {
    try {
      session.Execute(statement, {});
      session.Commit();
      return true;
    } catch (const platform::sql::SqlError&) {
      session.Rollback();
      return false;
    }
  }
  int Count(const QString& table, const QString& where) {
    owner.Rollback();
    return owner.Execute(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), {}).AsInteger(0);
  }
  QString Text(const QString& select) {
    owner.Rollback();
    return owner.Execute(select, {}).AsString(0);
  }

  OracleSession owner;
};

// Alice prepares rows under the id the sequence gives out next, as her own
// command's, and deletes the command; bob's job under that id holds only
// what bob posted. Her own deleted command leaves no row behind either.
TEST_F(CommandRights, AUsersPreparedDetailRowsNeverJoinAnotherUsersNextJob) {
  OracleSession alice;
  OracleSession bob;
  LogOn(alice, ServerLogin::User);
  LogOn(bob, ServerLogin::User2);
  const struct {
    const char* command;
    const char* detail;
    const char* values;
  } jobs[] = {{"COMMAND_ANALYSIS", "ANALYSIS_SECTION", "(%1, %2, 0, 0)"},
              {"COMMAND_COPYDB", "COPYDB_NETWORK", "(%1, 'N%2')"}};
  for (const auto& job : jobs) {
    SCOPED_TRACE(job.command);
    const QString command = QString::fromLatin1(job.command);
    const QString detail = QString::fromLatin1(job.detail);
    const int next = NextId(alice, command);
    EXPECT_FALSE(Runs(alice, QStringLiteral("INSERT INTO %1 (ID, STATUS, CANCEL) VALUES (%2, 'WAIT', 0)").arg(command).arg(next)));
    for (int row = 1; row <= 5; ++row)
      EXPECT_FALSE(Runs(alice, QStringLiteral("INSERT INTO %1 VALUES %2").arg(detail, QString::fromLatin1(job.values).arg(next).arg(900 + row))));
    Runs(alice, QStringLiteral("DELETE FROM %1 WHERE ID = %2").arg(command).arg(next));

    const int id = Draw(bob, command);
    EXPECT_EQ(id, next);
    ASSERT_TRUE(Runs(bob, QStringLiteral("INSERT INTO %1 VALUES %2").arg(detail, QString::fromLatin1(job.values).arg(id).arg(7))));
    ASSERT_TRUE(Runs(bob, QStringLiteral("INSERT INTO %1 (ID, STATUS, CANCEL) VALUES (%2, 'WAIT', 0)").arg(command).arg(id)));
    EXPECT_EQ(Count(detail, QStringLiteral("COMMANDID = %1").arg(id)), 1);
    // Nobody else adds rows to bob's job, an administrator neither.
    OracleSession admin;
    LogOn(admin, ServerLogin::Admin);
    EXPECT_FALSE(Runs(alice, QStringLiteral("INSERT INTO %1 VALUES %2").arg(detail, QString::fromLatin1(job.values).arg(id).arg(8))));
    EXPECT_FALSE(Runs(admin, QStringLiteral("INSERT INTO %1 VALUES %2").arg(detail, QString::fromLatin1(job.values).arg(id).arg(9))));
    EXPECT_EQ(Count(detail, QStringLiteral("COMMANDID = %1").arg(id)), 1);
    // Once read, the program deletes its command: its rows go with it.
    ASSERT_TRUE(Runs(bob, QStringLiteral("DELETE FROM %1 WHERE ID = %2").arg(command).arg(id)));
    EXPECT_EQ(Count(detail, QStringLiteral("COMMANDID = %1").arg(id)), 0);
  }
  // A copy deleted before a solver took it leaves no password.
  const int copy = Draw(alice, QStringLiteral("COMMAND_COPYDB"));
  ASSERT_TRUE(Runs(alice, QStringLiteral("INSERT INTO COMMAND_COPYDB (ID, STATUS, CANCEL, ORACLE_USER, ORACLE_PASSWORD) "
                                         "VALUES (%1, 'WAIT', 0, 'dest', 'typed')").arg(copy)));
  EXPECT_EQ(Count(QStringLiteral("COMMAND_LOGON"), QStringLiteral("ID = %1").arg(copy)), 1);
  ASSERT_TRUE(Runs(alice, QStringLiteral("DELETE FROM COMMAND_COPYDB WHERE ID = %1").arg(copy)));
  EXPECT_EQ(Count(QStringLiteral("COMMAND_LOGON"), QStringLiteral("ID = %1").arg(copy)), 0);
}

// Alice takes the next hundred ids without drawing them: refused, and the
// next post of bob (or of the program) goes through.
TEST_F(CommandRights, IdsTakenAheadAreRefusedAndNeverFailAnotherPost) {
  OracleSession alice;
  OracleSession bob;
  LogOn(alice, ServerLogin::User);
  LogOn(bob, ServerLogin::User2);
  for (const char* table : {"COMMAND_ANALYSIS", "COMMAND_COPYDB", "TAVORO_COMMAND_ANALYSIS", "TAVORO_COMMAND_LOADEVENT"}) {
    SCOPED_TRACE(table);
    const QString command = QString::fromLatin1(table);
    const int next = NextId(alice, command);
    EXPECT_FALSE(Runs(alice, QStringLiteral("INSERT INTO %1 (ID, STATUS, CANCEL) SELECT g, 'WAIT', 0 FROM "
                                            "generate_series(%2, %3) g").arg(command).arg(next).arg(next + 99)));
    EXPECT_FALSE(Runs(alice, QStringLiteral("INSERT INTO %1 (ID, STATUS, CANCEL) VALUES (%2, 'WAIT', 0)").arg(command).arg(next)));
    // An id alice drew earlier is no longer hers to post under once she drew another.
    const int earlier = Draw(alice, command);
    Draw(alice, command);
    EXPECT_FALSE(Runs(alice, QStringLiteral("INSERT INTO %1 (ID, STATUS, CANCEL) VALUES (%2, 'WAIT', 0)").arg(command).arg(earlier)));
    const int id = Draw(bob, command);
    EXPECT_TRUE(Runs(bob, QStringLiteral("INSERT INTO %1 (ID, STATUS, CANCEL) VALUES (%2, 'WAIT', 0)").arg(command).arg(id)));
    EXPECT_EQ(Count(command, QStringLiteral("ID >= %1").arg(next)), 1);
  }
}

// The cleaning of every result follows a loss-factor change, which only
// administrators make: a user can neither draw its id nor post it.
TEST_F(CommandRights, OnlyAnAdministratorPostsTheCleaningOfEveryResult) {
  const QString cleaning = QStringLiteral(
      "INSERT INTO COMMAND_MAINTENANCE (ID, TIMESTAMP, USERID, OPTIMIZE, STATUS, CANCEL, NBERRORS, MESSAGE, MAINTENANCE, "
      "CLEANRESULTS) VALUES (%1, 0, 'CLEANRESULTS', 0, 'WAIT', 0, 0, NULL, 0, 1)");
  OracleSession user;
  LogOn(user, ServerLogin::User);
  EXPECT_THROW(user.Execute(QStringLiteral("SELECT COMMAND_MAINTENANCE_SEQ.NEXTVAL INTO :ID FROM DUAL"), {}),
               platform::sql::SqlError);
  user.Rollback();
  OracleSession admin;
  LogOn(admin, ServerLogin::Admin);
  const int id = Draw(admin, QStringLiteral("COMMAND_MAINTENANCE"));
  EXPECT_FALSE(Runs(user, cleaning.arg(id + 1)));
  EXPECT_TRUE(Runs(admin, cleaning.arg(id)));
  EXPECT_EQ(Count(QStringLiteral("COMMAND_MAINTENANCE"), QStringLiteral("CLEANRESULTS = 1")), 1);
  // The program's mark of the request stays.
  EXPECT_EQ(Text(QStringLiteral("SELECT USERID FROM COMMAND_MAINTENANCE WHERE ID = %1").arg(id)), "CLEANRESULTS");
}

// The solver's jobs move a command's status, error count and messages and
// clear its password; nothing else of a command is the solver's.
TEST_F(CommandRights, TheSolverMovesACommandOnAndNeitherPostsNorDeletesNorRewritesOne) {
  OracleSession user;
  LogOn(user, ServerLogin::User);
  const int id = Draw(user, QStringLiteral("COMMAND_ANALYSIS"));
  ASSERT_TRUE(Runs(user, QStringLiteral("INSERT INTO COMMAND_ANALYSIS (ID, CASEID, STATUS, CANCEL, FORCESOLVE) "
                                        "VALUES (%1, 4, 'WAIT', 0, 0)").arg(id)));
  OracleSession solver;
  LogOn(solver, ServerLogin::Solver);
  for (const char* moves : {"STATUS = 'IN-PROGRESS'", "STATUS = 'ENGINE', MESSAGE = 'Solving', ENGINE_MESSAGE = 'Solving'",
                            "STATUS = 'DONE', NBERRORS = 0"}) {
    SCOPED_TRACE(moves);
    EXPECT_TRUE(Runs(solver, QStringLiteral("UPDATE COMMAND_ANALYSIS SET %1 WHERE ID = %2").arg(QString::fromLatin1(moves)).arg(id)));
  }
  EXPECT_TRUE(Runs(solver, QStringLiteral("UPDATE COMMAND_COPYDB SET STATUS = 'IN-PROGRESS', ORACLE_PASSWORD = NULL "
                                          "WHERE ID = %1").arg(id)));
  for (const char* attack : {"UPDATE COMMAND_ANALYSIS SET CASEID = 5 WHERE ID = %1",
                             "UPDATE COMMAND_ANALYSIS SET FORCESOLVE = 1 WHERE ID = %1",
                             "UPDATE COMMAND_ANALYSIS SET USERID = 'someone' WHERE ID = %1",
                             "UPDATE COMMAND_ANALYSIS SET CANCEL = 1 WHERE ID = %1",
                             "DELETE FROM COMMAND_ANALYSIS WHERE ID = %1",
                             "INSERT INTO COMMAND_ANALYSIS (ID, STATUS) VALUES (%1 + 1000, 'WAIT')",
                             "INSERT INTO COMMAND_MAINTENANCE (ID, STATUS, CLEANRESULTS) VALUES (%1 + 1000, 'WAIT', 1)",
                             "DELETE FROM ANALYSIS_SECTION WHERE COMMANDID = %1"}) {
    SCOPED_TRACE(attack);
    EXPECT_FALSE(Runs(solver, QString::fromLatin1(attack).arg(id)));
  }
  EXPECT_EQ(Text(QStringLiteral("SELECT CASEID || '/' || FORCESOLVE || '/' || CANCEL || '/' || STATUS FROM COMMAND_ANALYSIS "
                                "WHERE ID = %1").arg(id)),
            "4/0/0/DONE");
}

// USERID names the posting login, whatever the client writes into it.
TEST_F(CommandRights, ACommandsUserIdIsThePostingLogin) {
  OracleSession alice;
  LogOn(alice, ServerLogin::User);
  const QString bob = qEnvironmentVariable("VELCOR_PG_USER2_LOGIN");
  for (const char* table : {"COMMAND_ANALYSIS", "COMMAND_COPYDB", "TAVORO_COMMAND_ANALYSIS", "TAVORO_COMMAND_LOADEVENT"}) {
    SCOPED_TRACE(table);
    const QString command = QString::fromLatin1(table);
    const int id = Draw(alice, command);
    ASSERT_TRUE(Runs(alice, QStringLiteral("INSERT INTO %1 (ID, USERID, STATUS, CANCEL) VALUES (%2, '%3', 'WAIT', 0)")
                                .arg(command).arg(id).arg(bob.toUpper())));
    EXPECT_EQ(Text(QStringLiteral("SELECT USERID FROM %1 WHERE ID = %2").arg(command).arg(id)),
              qEnvironmentVariable("VELCOR_PG_USER_LOGIN"));
  }
}

// The database's owner (a superuser, as the README's setup makes it, and so a
// member of every role) is no program login: its command keeps the USERID
// it was given.
TEST_F(CommandRights, AnOwnersCommandKeepsItsUserId) {
  for (const char* table : {"COMMAND_ANALYSIS", "COMMAND_IMPORT", "COMMAND_COPYDB", "TAVORO_COMMAND_ANALYSIS"}) {
    SCOPED_TRACE(table);
    const QString command = QString::fromLatin1(table);
    const int id = Draw(owner, command);
    ASSERT_TRUE(Runs(owner, QStringLiteral("INSERT INTO %1 (ID, USERID, STATUS, CANCEL) VALUES (%2, 'U1', 'WAIT', 0)")
                                .arg(command)
                                .arg(id)));
    EXPECT_EQ(Text(QStringLiteral("SELECT USERID FROM %1 WHERE ID = %2").arg(command).arg(id)), "U1");
  }
}

// A table-level UPDATE or DELETE right lets a login lock the table in every
// mode: program logins hold neither on any server table, so SHARE mode and
// stronger are refused them wherever the solver's jobs read or write.
TEST_F(CommandRights, ProgramLoginsLockNoTableInShareModeOrStronger) {
  const char* modes[] = {"ROW SHARE", "SHARE UPDATE EXCLUSIVE", "SHARE", "SHARE ROW EXCLUSIVE", "EXCLUSIVE",
                         "ACCESS EXCLUSIVE"};
  for (ServerLogin login : {ServerLogin::User, ServerLogin::Admin}) {
    OracleSession session;
    LogOn(session, login);
    for (const ServerTable& entry : velcor::oracle::ServerTables())
      for (const char* mode : modes)
        EXPECT_FALSE(Runs(session, QStringLiteral("LOCK TABLE %1 IN %2 MODE").arg(entry.catalogue().TableName(),
                                                                                  QLatin1String(mode))))
            << entry.catalogue().TableName().toStdString() << " " << mode;
  }
}

// The program's deletes go through the server's function, with the rights of
// the login that calls it: rows of its tables, its own commands (any command
// for an administrator); never an administrators' table for a user, another
// user's command, or a delete the program never writes.
TEST_F(CommandRights, TheProgramsDeletesGoThroughTheServersFunctionWithItsLoginsRights) {
  OracleSession alice;
  OracleSession bob;
  OracleSession admin;
  LogOn(alice, ServerLogin::User);
  LogOn(bob, ServerLogin::User2);
  LogOn(admin, ServerLogin::Admin);
  ASSERT_TRUE(Runs(owner, "INSERT INTO STUDYHED (IDSTUDY, EXECUNO) VALUES ('P207', 1), ('P207', 2)"));
  EXPECT_TRUE(Runs(alice, "DELETE FROM STUDYHED WHERE IDSTUDY = 'P207' AND EXECUNO = 1"));
  EXPECT_EQ(Count("STUDYHED", "IDSTUDY = 'P207'"), 1);
  EXPECT_FALSE(Runs(alice, "DELETE FROM STUDYHED WHERE IDSTUDY LIKE 'P20%'"));
  EXPECT_FALSE(Runs(alice, "DELETE FROM STUDYHED_DEFAULT WHERE CASEID = 1"));
  EXPECT_FALSE(Runs(alice, "DELETE FROM ANALYSIS_SECTION"));
  EXPECT_EQ(Count("STUDYHED", "IDSTUDY = 'P207'"), 1);

  const int id = Draw(bob, QStringLiteral("COMMAND_ANALYSIS"));
  ASSERT_TRUE(Runs(bob, QStringLiteral("INSERT INTO COMMAND_ANALYSIS (ID, STATUS, CANCEL) VALUES (%1, 'WAIT', 0)").arg(id)));
  EXPECT_TRUE(Runs(alice, QStringLiteral("DELETE FROM COMMAND_ANALYSIS WHERE ID = %1").arg(id)));
  EXPECT_EQ(Count("COMMAND_ANALYSIS", QStringLiteral("ID = %1").arg(id)), 1) << "another user's command stays";
  EXPECT_TRUE(Runs(admin, QStringLiteral("DELETE FROM COMMAND_ANALYSIS WHERE ID = %1").arg(id)));
  EXPECT_EQ(Count("COMMAND_ANALYSIS", QStringLiteral("ID = %1").arg(id)), 0);
  EXPECT_TRUE(Runs(admin, "DELETE FROM STUDYHED_DEFAULT WHERE CASEID = 1"));
}

// The settings are one row: an administrator changes it, nobody removes it
// or adds a second.
TEST_F(CommandRights, TheSettingsKeepTheirSingleRow) {
  OracleSession admin;
  LogOn(admin, ServerLogin::Admin);
  EXPECT_FALSE(Runs(admin, QStringLiteral("DELETE FROM SETTINGS")));
  EXPECT_FALSE(Runs(admin, QStringLiteral("INSERT INTO SETTINGS (UNITS, F, CABLERESIS, DUCTFILL) VALUES ('I', 60, 2, 80)")));
  EXPECT_EQ(Count(QStringLiteral("SETTINGS"), QStringLiteral("1 = 1")), 1);
  admin.Execute(QStringLiteral("UPDATE SETTINGS SET F = 60"), {});
  admin.Rollback();
}

}  // namespace
}  // namespace velcor::oracle
