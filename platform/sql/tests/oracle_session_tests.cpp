// Sessions on the server: logon, commit and rollback, a failed statement that
// spoils nothing else, commit at log-off and the connection check.
#include <QFile>
#include <QTemporaryDir>

#include "platform/sql/pg_service_file.h"
#include "platform/sql/sql_error.h"
#include "server_fixture.h"

using namespace platform::sql;
using platform::sql::test::ServerFixture;

namespace {

// The Oracle number of the error, negative for an error of the call rather than the database.
int ErrorCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SqlError& error) {
    return error.IsDatabaseError() ? error.Code() : -error.Code();
  }
  return 0;
}

int CountRows(OracleSession& on, const QString& table) {
  return on.Execute("select count(*) as N from " + table, {}).AsInteger("N");
}

}  // namespace

TEST_F(ServerFixture, AWrongPasswordAndAStatementWithoutLogonFailWithOracleNumbers) {
  OracleSession other;
  EXPECT_EQ(ErrorCodeOf([&] { LogOn(other, "wrong password"); }), 1017);
  EXPECT_FALSE(other.Connected());
  EXPECT_EQ(ErrorCodeOf([&] { other.Execute("select 'x' from dual", {}); }), -1012);
}

// A server that answers is never reported as one without a listener.
TEST_F(ServerFixture, AnUnknownDatabaseOrLoginIsNamedAsSuchAndNotAsAMissingListener) {
  struct Case {
    const char* user;
    const char* database;
    int number;
    const char* words;
  };
  const QString user = qEnvironmentVariable("VELCOR_PG_USER");
  const QString database = qEnvironmentVariable("VELCOR_PG_DATABASE");
  for (const Case& each : {Case{nullptr, "velcor_no_such_database", 12154, "does not exist"},
                           Case{"velcor_no_such_login", nullptr, 1017, "velcor_no_such_login"}}) {
    OracleSession other;
    other.SetServer(qEnvironmentVariable("VELCOR_PG_HOST"), qEnvironmentVariableIntValue("VELCOR_PG_PORT"));
    other.SetLogon(each.user ? QString::fromLatin1(each.user) : user, qEnvironmentVariable("VELCOR_PG_PASSWORD"),
                   each.database ? QString::fromLatin1(each.database) : database);
    QString text;
    int number = 0;
    try {
      other.LogOn();
    } catch (const SqlError& error) {
      number = error.Code();
      text = error.Message();
    }
    EXPECT_EQ(number, each.number) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String(each.words))) << text.toStdString();
    EXPECT_FALSE(other.Connected());
  }
}

TEST_F(ServerFixture, AFailedStatementLeavesTheSessionAndItsEarlierWorkUsable) {
  const QString table = CreateTable("LOADWIN", "KEYLOAD varchar(10), TITLE varchar(40)");
  Exec(session, "insert into " + table + " (KEYLOAD, TITLE) values ('2', 'Before')");
  EXPECT_EQ(ErrorCodeOf([&] { Exec(session, "select * from " + Unique("NOSUCHTABLE")); }), 942);
  EXPECT_EQ(ErrorCodeOf([&] { Exec(session, "select NOSUCHCOLUMN from " + table); }), 904);
  Exec(session, "insert into " + table + " (KEYLOAD, TITLE) values ('3', 'After')");
  EXPECT_EQ(CountRows(session, table), 2);
  session.Commit();

  OracleSession other;
  LogOn(other);
  EXPECT_EQ(CountRows(other, table), 2);
}

TEST_F(ServerFixture, ATransactionRolledBackAfterAFailureInItsMiddleLeavesNoTrace) {
  const QString table = CreateTable("CALCTYPE", "IDSTUDY varchar(10), EXECUNO integer, PRIMARY KEY (IDSTUDY, EXECUNO)");
  Exec(session, "insert into " + table + " values ('S1', 1)");
  session.Commit();
  Exec(session, "insert into " + table + " values ('S1', 2)");
  Exec(session, "update " + table + " set EXECUNO = 10 where EXECUNO = 1");
  EXPECT_EQ(ErrorCodeOf([&] { Exec(session, "insert into " + table + " values ('S1', 2)"); }), 1);
  session.Rollback();

  const RowSet rows = Exec(session, "select EXECUNO from " + table);
  ASSERT_EQ(rows.RecordCount(), 1);
  EXPECT_EQ(rows.AsInteger("execuno"), 1);
  OracleSession other;
  LogOn(other);
  EXPECT_EQ(CountRows(other, table), 1);
}

TEST_F(ServerFixture, NothingIsCommittedUntilCommitOrLogOffAndTheSessionLogsOnAgain) {
  const QString table = CreateTable("SETTINGS", "UNITS char(1)");
  OracleSession other;
  LogOn(other);
  Exec(session, "insert into " + table + " values ('M')");
  EXPECT_EQ(CountRows(other, table), 0);
  session.LogOff();
  EXPECT_FALSE(session.Connected());
  EXPECT_EQ(CountRows(other, table), 1);
  session.LogOn();
  EXPECT_EQ(CountRows(session, table), 1);
}

TEST_F(ServerFixture, TheConnectionCheckFindsALostSessionAndLogsItOnAgain) {
  EXPECT_EQ(session.CheckConnection(false), ConnectionCheck::Works);
  const auto killSession = [this] { EndSession(session); };
  killSession();
  EXPECT_EQ(session.CheckConnection(false), ConnectionCheck::Lost);
  EXPECT_FALSE(session.Connected());
  EXPECT_EQ(session.CheckConnection(true), ConnectionCheck::Reestablished);
  killSession();
  EXPECT_NE(ErrorCodeOf([&] { Exec(session, "select 'x' from dual"); }), 0);
  EXPECT_EQ(session.CheckConnection(true), ConnectionCheck::Reestablished);
  EXPECT_EQ(Exec(session, "select 'x' as X from dual").AsString("X"), "x");
}

// A database that names a service of the service file is reached through the
// service's host, port and database; any other name is a database on the server
// set by SetServer (here a port nothing listens on).
TEST_F(ServerFixture, AServiceNameLogsOnThroughTheServiceFileAndAnyOtherNameThroughTheServer) {
  QTemporaryDir folder;
  const QString file = folder.filePath("pg_service.conf");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(QStringLiteral("# services of this test\n[other]\nhost=nowhere\n\n  [velcor test]  \nhost=%1\nport=%2\ndbname=%3\n")
                .arg(qEnvironmentVariable("VELCOR_PG_HOST"), qEnvironmentVariable("VELCOR_PG_PORT"),
                     qEnvironmentVariable("VELCOR_PG_DATABASE"))
                .toUtf8());
  out.close();
  const QByteArray before = qgetenv("PGSERVICEFILE");
  qputenv("PGSERVICEFILE", file.toUtf8());
  EXPECT_EQ(PgServiceNames(), QStringList({"other", "velcor test"}));

  OracleSession other;
  other.SetServer(qEnvironmentVariable("VELCOR_PG_HOST"), 1);
  other.SetLogon(qEnvironmentVariable("VELCOR_PG_USER"), qEnvironmentVariable("VELCOR_PG_PASSWORD"), "velcor test");
  EXPECT_EQ(ErrorCodeOf([&] { other.LogOn(); }), 0);
  EXPECT_TRUE(other.Connected());
  other.LogOff();
  other.SetLogon(qEnvironmentVariable("VELCOR_PG_USER"), qEnvironmentVariable("VELCOR_PG_PASSWORD"),
                 qEnvironmentVariable("VELCOR_PG_DATABASE"));
  EXPECT_NE(ErrorCodeOf([&] { other.LogOn(); }), 0);
  other.SetLogon(qEnvironmentVariable("VELCOR_PG_USER"), "wrong password", "velcor test");
  EXPECT_EQ(ErrorCodeOf([&] { other.LogOn(); }), 1017);

  if (before.isNull()) qunsetenv("PGSERVICEFILE");
  else qputenv("PGSERVICEFILE", before);
}

// A session that has only read holds nothing while it idles: its transaction
// ended with the read. A write or a row lock keeps its transaction, and every
// read after it, until Commit or Rollback.
TEST_F(ServerFixture, AReadEndsItsTransactionWhileAWriteOrARowLockKeepsItsUntilTheEnd) {
  const QString table = CreateTable("held", "ID INTEGER");
  Exec(session, "insert into " + table + " values (1)");
  session.Commit();
  OracleSession observer;
  LogOn(observer);
  const int pid = session.Execute(QStringLiteral("select pg_backend_pid() as PID from dual"), {}).AsInteger("PID");
  const auto state = [&] {
    ParameterList bound;
    bound.Add(QStringLiteral("PID"), ParameterType::Integer, 0, pid);
    return observer.Execute(QStringLiteral("select state || '/' || (select count(*) from pg_locks l where l.pid = "
                                           "a.pid and l.locktype = 'relation') as S from pg_stat_activity a where "
                                           "a.pid = :PID"),
                            bound)
        .AsString("S");
  };
  EXPECT_EQ(state(), "idle/0");
  EXPECT_EQ(CountRows(session, table), 1);
  EXPECT_EQ(state(), "idle/0");

  Exec(session, "insert into " + table + " values (2)");
  EXPECT_EQ(CountRows(session, table), 2);  // a read after the write stays inside its transaction
  EXPECT_TRUE(state().startsWith("idle in transaction/")) << state().toStdString();
  EXPECT_EQ(CountRows(observer, table), 1);
  session.Rollback();
  EXPECT_EQ(state(), "idle/0");
  EXPECT_EQ(CountRows(observer, table), 1);

  // A row locked by a read stays locked until the session ends its work.
  Exec(session, "select ID from " + table + " where ID = 1 for update");
  EXPECT_TRUE(state().startsWith("idle in transaction/"));
  EXPECT_NE(ErrorCodeOf([&] { Exec(observer, "select ID from " + table + " where ID = 1 for update nowait"); }), 0);
  observer.Rollback();
  session.Commit();
  EXPECT_EQ(ErrorCodeOf([&] { Exec(observer, "select ID from " + table + " where ID = 1 for update nowait"); }), 0);
  observer.Rollback();
  observer.LogOff();
}

// A statement with bound values is prepared once a session and run again
// with new values; a table changed under it is read with its new columns; a
// read through a function that writes keeps its transaction, as a row lock does.
TEST_F(ServerFixture, AStatementIsPreparedOnceAndStaysRightWhenItsTableChangesOrItsReadWrites) {
  const QString table = CreateTable("prepared", "ID INTEGER, NAME varchar(10)");
  for (int id = 1; id <= 3; ++id) {
    ParameterList row;
    row.Add("ID", ParameterType::Integer, 0, id);
    row.Add("NAME", ParameterType::Text, 0, QStringLiteral("n%1").arg(id));
    Exec(session, "insert into " + table + " values (:ID, :NAME)", row);
  }
  session.Commit();
  const QString read = "select * from " + table + " where ID = :ID";
  const auto readRow = [&](int id) {
    ParameterList key;
    key.Add("ID", ParameterType::Integer, 0, id);
    return Exec(session, read, key);
  };
  for (int id = 1; id <= 3; ++id) EXPECT_EQ(readRow(id).AsString("NAME"), QStringLiteral("n%1").arg(id));
  const auto preparedCount = [&](const QString& text) {
    ParameterList like;
    like.Add("TEXT", ParameterType::Text, 0, "%" + text + "%");
    return Exec(session, "select count(*) as N from pg_prepared_statements where statement like :TEXT", like)
        .AsInteger("N");
  };
  EXPECT_EQ(preparedCount("from " + table + " where"), 1);

  OracleSession other;
  LogOn(other);
  Exec(other, "alter table " + table + " add column EXTRA integer default 7");
  other.Commit();
  RowSet changed = readRow(2);
  EXPECT_EQ(changed.AsString("NAME"), "n2");
  EXPECT_EQ(changed.AsInteger("EXTRA"), 7);
  // Inside a transaction too, where the stale plan is undone alone.
  const QString held = CreateTable("held", "ID INTEGER");
  Exec(session, "insert into " + held + " values (1)");
  Exec(other, "alter table " + table + " drop column EXTRA");
  other.Commit();
  changed = readRow(3);
  EXPECT_EQ(changed.AsString("NAME"), "n3");
  EXPECT_EQ(changed.FieldCount(), 2);
  EXPECT_EQ(CountRows(session, held), 1);
  session.Commit();
  EXPECT_EQ(CountRows(other, held), 1);

  // A function that writes, called by a select: its write is kept for Commit.
  const QString writer = Unique("writer");
  Exec(session, QStringLiteral("create function %1() returns integer language sql as "
                               "'update %2 set NAME = ''written'' where ID = 1 returning ID'")
                    .arg(writer, table));
  session.Commit();
  dropOnExit.prepend("FUNCTION IF EXISTS " + writer + "()");
  Exec(session, "select " + writer + "() as W");
  EXPECT_EQ(CountRows(other, table + " where NAME = 'written'"), 0);
  session.Commit();
  EXPECT_EQ(CountRows(other, table + " where NAME = 'written'"), 1);
  other.LogOff();
}

// A session with a lock timeout gives up a lock another session holds with
// ORA-00054, also once it was logged on again after losing its connection.
TEST_F(ServerFixture, ALockTimeoutEndsTheWaitForAnotherSessionsLockAndOutlivesALostConnection) {
  const QString table = CreateTable("CALCTYPE", "IDSTUDY varchar(10)");
  Exec(session, "insert into " + table + " values ('S1')");
  session.Commit();
  OracleSession holder;
  LogOn(holder);
  Exec(holder, "select * from " + table + " for update");
  session.SetLockTimeout(200);
  LogOn(session);
  for (int logon = 0; logon < 2; ++logon) {
    SCOPED_TRACE(logon);
    EXPECT_EQ(ErrorCodeOf([&] { Exec(session, "update " + table + " set IDSTUDY = 'S2'"); }), 54);
    EXPECT_EQ(session.LockWaitFailures(), logon + 1);
    EndSession(session);
    EXPECT_EQ(session.CheckConnection(true), ConnectionCheck::Reestablished);
  }
  holder.Rollback();
  EXPECT_EQ(ErrorCodeOf([&] { Exec(session, "update " + table + " set IDSTUDY = 'S2'"); }), 0);
  EXPECT_EQ(ErrorCodeOf([&] { Exec(session, "select * from " + table + "_MISSING"); }), 942);
  EXPECT_EQ(session.LockWaitFailures(), 2) << "only waits for a lock are counted";
}

// While reads are held, a read asked again with the same values gives the
// rows it gave first, whatever another session committed since; other values
// are read anew, and a write or the end of the hold lets them go.
TEST_F(ServerFixture, HeldReadsGiveTheirFirstRowsUntilTheSessionWritesOrLetsThemGo) {
  const QString table = CreateTable("SETTINGS", "UNITS char(1)");
  Exec(session, "insert into " + table + " values ('M')");
  session.Commit();
  OracleSession other;
  LogOn(other);
  const QString read = "select UNITS from " + table;
  const auto count = [&](const char* units) {
    ParameterList bound;
    bound.Add("UNITS", ParameterType::Text, 0, QString::fromLatin1(units));
    return Exec(session, "select count(*) as N from " + table + " where UNITS = :UNITS", bound).AsInteger("N");
  };
  {
    const HeldReads held(session);
    EXPECT_EQ(Exec(session, read).AsString("UNITS"), "M");
    EXPECT_EQ(count("M"), 1);
    Exec(other, "update " + table + " set UNITS = 'I'");
    other.Commit();
    EXPECT_EQ(Exec(session, read).AsString("UNITS"), "M");
    EXPECT_EQ(count("M"), 1);
    EXPECT_EQ(count("I"), 1) << "other values are read anew";
    Exec(session, "insert into " + table + " values ('X')");
    session.Rollback();
    EXPECT_EQ(Exec(session, read).AsString("UNITS"), "I") << "a write lets them go";
    Exec(other, "update " + table + " set UNITS = 'M'");
    other.Commit();
    EXPECT_EQ(Exec(session, read).AsString("UNITS"), "I");
  }
  EXPECT_EQ(Exec(session, read).AsString("UNITS"), "M");
  other.LogOff();
}

// All or nothing, a failed statement undoes the whole transaction and the
// session goes on; outside it a failure is undone alone again. A statement
// committed alone is seen by others at once, and refused while work is open.
TEST_F(ServerFixture, AllOrNothingWorkIsUndoneWholeAndAStatementCommittedAloneStands) {
  const QString table = CreateTable("CALCTYPE", "EXECUNO integer PRIMARY KEY, NAME varchar(10)");
  Exec(session, "insert into " + table + " values (1, 'one')");
  session.Commit();
  {
    const AllOrNothing whole(session);
    Exec(session, "insert into " + table + " values (2, 'two')");
    Exec(session, "update " + table + " set NAME = 'changed'");
    EXPECT_EQ(ErrorCodeOf([&] { Exec(session, "insert into " + table + " values (1, 'again')"); }), 1);
    EXPECT_EQ(CountRows(session, table), 1);
    EXPECT_EQ(CountRows(session, table + " where NAME = 'one'"), 1);
  }
  Exec(session, "insert into " + table + " values (3, 'three')");
  EXPECT_EQ(ErrorCodeOf([&] { Exec(session, "insert into " + table + " values (1, 'again')"); }), 1);
  EXPECT_EQ(CountRows(session, table), 2);
  session.Commit();

  OracleSession other;
  LogOn(other);
  int changed = 0;
  session.ExecuteCommitted("update " + table + " set NAME = 'alone' where EXECUNO = 3", {}, &changed);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(CountRows(other, table + " where NAME = 'alone'"), 1);
  EXPECT_EQ(ErrorCodeOf([&] { session.ExecuteCommitted("insert into " + table + " values (3, 'again')", {}); }), 1);
  Exec(session, "insert into " + table + " values (4, 'four')");
  EXPECT_THROW(session.ExecuteCommitted("update " + table + " set NAME = 'x'", {}), std::logic_error);
  session.Rollback();
  EXPECT_EQ(CountRows(other, table), 2);
  other.LogOff();
}

// A mode held by a caller stays on while work it calls holds the same mode
// and lets it go: reads stay held, the transaction stays all or nothing.
TEST_F(ServerFixture, AnInnerHeldReadsOrAllOrNothingLeavesTheOuterOneOn) {
  const QString table = CreateTable("CALCTYPE", "EXECUNO integer PRIMARY KEY, NAME varchar(10)");
  Exec(session, "insert into " + table + " values (1, 'one')");
  session.Commit();
  OracleSession other;
  LogOn(other);
  const QString read = "select NAME from " + table + " where EXECUNO = 1";
  {
    const HeldReads outer(session);
    { const HeldReads inner(session); }
    EXPECT_EQ(Exec(session, read).AsString("NAME"), "one");
    Exec(other, "update " + table + " set NAME = 'changed'");
    other.Commit();
    EXPECT_EQ(Exec(session, read).AsString("NAME"), "one") << "still held after the inner hold ended";
  }
  EXPECT_EQ(Exec(session, read).AsString("NAME"), "changed");
  {
    const AllOrNothing outer(session);
    Exec(session, "insert into " + table + " values (2, 'two')");
    { const AllOrNothing inner(session); }
    EXPECT_EQ(ErrorCodeOf([&] { Exec(session, "insert into " + table + " values (1, 'again')"); }), 1);
    EXPECT_EQ(CountRows(session, table), 1) << "the whole transaction undone";
  }
  other.LogOff();
}
