// The server engine's table objects on a database of this program with the
// shipped schema, logged on as a login in velcor_user as a person is.
#include <gtest/gtest.h>

#include <memory>

#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/message_answerer.h"
#include "testing/server_databases.h"
#include "velcor/oracle/tests/server_database_suite.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/sql_state.h"

namespace velcor::oracle {
namespace {

using platform::sql::OracleSession;
using platform::sql::RowSet;
using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

// Two sessions share the main database in each test: the engine writes through the main data
// module's session, and the observer reads from outside, so it shows what was really committed.
// The engine depends on the global data modules, so they are created before it and freed after it.
class ServerTables : public ServerDatabaseSuite {
 protected:
  void SetUp() override {
    // A skip here leaves the engine null, and gtest still runs TearDown, which takes that as its
    // sign to do nothing.
    if (const std::string missing = MissingServer(); !missing.empty()) GTEST_SKIP() << missing;
    CreateOracleDataModules();
    ServerDatabases::LogOn(OracleDataModule->MainSession, databases->Main(), ServerLogin::User);
    engine = std::make_unique<TOracleEngine>(*OracleDataModule, *SynchronizeOracleDataModule, *TavoroOracleDataModule);
    ServerDatabases::LogOn(observer, databases->Main());
  }

  void TearDown() override {
    // Null when SetUp skipped: no modules to free and no observer logged on to clean up with.
    if (!engine) return;
    // The engine was built on the modules, so it goes before they do.
    engine.reset();
    FreeOracleDataModules();
    // This state is shared beyond a single engine; a default one keeps a test from inheriting what
    // the test before it left.
    tables::SharedSqlState() = tables::SqlState();
    // The observer does the cleaning because the engine and its modules are gone by now. A test
    // that writes to a further table of the main database must add it here.
    for (const char* table : {"LOADWIN", "SHAPEWIN", "CABLES_INST", "STUDYHED"}) Run(observer, QStringLiteral("DELETE FROM ") + table);
    observer.Commit();
  }

  static RowSet Run(OracleSession& session, const QString& statement) { return session.Execute(statement, {}); }
  // What another session sees: the committed rows only.
  RowSet Committed(const QString& statement) {
    // Ending the observer's own transaction lets the next select see the latest commits. It also
    // drops whatever the observer has not committed, so a test that prepares rows through it must
    // commit them first.
    observer.Rollback();
    return Run(observer, statement);
  }

  std::unique_ptr<TOracleEngine> engine;
  OracleSession observer;
  // Collects the messages shown while a statement fails, so that a test can count and read them.
  platform::ui::MessageAnswerer answerer;
};

TEST_F(ServerTables, AppendAndPostWithoutSettersStoreNullsButAnFTag) {
  engine->LoadWin->Append();
  EXPECT_TRUE(engine->LoadWin->Post()) << engine->LoadWin->GetLastError().toStdString();
  const RowSet row = Committed(QStringLiteral("SELECT * FROM LOADWIN"));
  ASSERT_EQ(row.RecordCount(), 1);
  // Every column of the table is checked, so a column added to the schema with a default of its
  // own would fail here.
  for (int i = 0; i < row.FieldCount(); ++i) {
    const QString name = row.FieldName(i).toUpper();
    if (name == "TAG")
      EXPECT_EQ(row.AsString(i), "F");
    else
      EXPECT_TRUE(row.Value(i).isNull()) << name.toStdString() << " holds " << row.AsString(i).toStdString();
  }
  // Read back through the object: NULL reads as empty; no count once the session is gone.
  engine->LoadWin->SetSQL(QStringLiteral("SELECT * FROM LOADWIN"));
  ASSERT_TRUE(engine->LoadWin->ExecSQL());
  EXPECT_EQ(engine->LoadWin->GetTitle(), "");
  EXPECT_EQ(engine->LoadWin->GetBaseAmps(), 0.0);
  EXPECT_EQ(engine->LoadWin->RecCount(), 1);
  // The same result set counted one row just before; without its session the object answers 0.
  OracleDataModule->MainSession.LogOff();
  EXPECT_EQ(engine->LoadWin->RecCount(), 0);
}

TEST_F(ServerTables, ANullSetterAfterEditStoresNullAndUnsetColumnsKeepTheirValues) {
  tables::TDBBaseTableLoadWin& loads = *engine->LoadWin;
  loads.Append();
  loads.SetKeyLoad(QStringLiteral("L1"));
  loads.SetTitle(QStringLiteral("first"));
  loads.SetSysName(QStringLiteral("north"));
  ASSERT_TRUE(loads.Post());
  // Edit turns the next Post into a change of the row whose key is set, which is why the key is
  // given again although it stays the same.
  loads.Edit();
  loads.SetKeyLoad(QStringLiteral("L1"));
  // A null value set on purpose differs from a column not set at all: SYS_NAME goes from "north"
  // to NULL, while TITLE, not mentioned after Edit, keeps "first".
  loads.SetColumnValue(QStringLiteral("SYS_NAME"), QVariant());
  ASSERT_TRUE(loads.Post()) << loads.GetLastError().toStdString();
  const RowSet row = Committed(QStringLiteral("SELECT TITLE, SYS_NAME FROM LOADWIN WHERE KEYLOAD = 'L1'"));
  ASSERT_EQ(row.RecordCount(), 1);
  EXPECT_EQ(row.AsString(0), "first");
  EXPECT_TRUE(row.Value(1).isNull());
}

// The installation rows are written anew, never edited: a load factor equal to
// the row's default is NULL, whatever was set before.
TEST_F(ServerTables, ALoadFactorBackToItsDefaultIsStoredAsNull) {
  tables::TDBBaseTableCablesInstallation& cables = *engine->CablesInstallation;
  // The last argument, 0.5, is the default that the load factors below are measured against.
  cables.SetLoadFactorDefaults(false, 0.0, 0.5);
  for (int index : {1, 2}) {
    cables.Append();
    cables.SetIdStudy(QStringLiteral("N1"));
    cables.SetExecuNo(1);
    cables.SetCabIndex(index);
    cables.SetLoadFactor(0.7);
    // The second setter decides. Row 1 goes from 0.7 to 0.5, equal to the default, and is stored
    // as NULL; row 2 goes from 0.7 to 0.8 and is stored as 0.8.
    cables.SetLoadFactor(index == 1 ? 0.5 : 0.8);
    ASSERT_TRUE(cables.Post()) << cables.GetLastError().toStdString();
  }
  RowSet rows = Committed(QStringLiteral("SELECT LOADFAC FROM CABLES_INST ORDER BY CABINDEX"));
  ASSERT_EQ(rows.RecordCount(), 2);
  EXPECT_TRUE(rows.Value(0).isNull()) << rows.AsString(0).toStdString();
  // The rows are ordered by CABINDEX, so one step on is the row with index 2.
  rows.MoveBy(1);
  EXPECT_DOUBLE_EQ(rows.AsFloat(0), 0.8);
}

TEST_F(ServerTables, EditOnAKeyWithoutARowChangesNothingAndAnswersTrue) {
  tables::TDBBaseTableShapeWin& shapes = *engine->ShapeWin;
  shapes.Append();
  shapes.SetKeyShape(QStringLiteral("S1"));
  shapes.SetTitle(QStringLiteral("kept"));
  ASSERT_TRUE(shapes.Post());
  shapes.Edit();
  shapes.SetKeyShape(QStringLiteral("NONE"));
  shapes.SetTitle(QStringLiteral("lost"));
  // True says that the statement ran, not that a row was changed: no row has the key NONE, and
  // this is no error. A caller that needs to know must look for the row itself.
  EXPECT_TRUE(shapes.Post());
  EXPECT_EQ(shapes.GetLastError(), "");
  const RowSet rows = Committed(QStringLiteral("SELECT KEYSHAPE, TITLE FROM SHAPEWIN"));
  ASSERT_EQ(rows.RecordCount(), 1);
  EXPECT_EQ(rows.AsString(1), "kept");
}

TEST_F(ServerTables, ADeleteRunOnOneObjectIsCommittedByAnothersPost) {
  Run(observer, QStringLiteral("INSERT INTO SHAPEWIN (KEYSHAPE, TAG) VALUES ('GONE', 'F')"));
  // Without this commit the main session could not see the row, and the rollback in Committed
  // would discard it.
  observer.Commit();
  tables::TDBBaseTable& loads = *engine->LoadWin;
  // A table object runs whatever statement it is given, here one on the table of another object.
  loads.SetSQL(QStringLiteral("DELETE FROM SHAPEWIN WHERE KEYSHAPE = :KEYSHAPE"));
  loads.BindSQLParameter(QStringLiteral("KEYSHAPE"), QStringLiteral("GONE"));
  // ExecSQL leaves the delete in the open transaction of the main session, so the observer still
  // finds the row.
  ASSERT_TRUE(loads.ExecSQL()) << loads.GetLastError().toStdString();
  EXPECT_EQ(Committed(QStringLiteral("SELECT * FROM SHAPEWIN")).RecordCount(), 1);  // not yet committed

  engine->ShapeWin->Append();
  engine->ShapeWin->SetKeyShape(QStringLiteral("NEW"));
  // Both objects work on the main session, so the commit of this Post takes the waiting delete
  // along with its own insert. The observer then finds NEW and no longer GONE.
  ASSERT_TRUE(engine->ShapeWin->Post());
  const RowSet rows = Committed(QStringLiteral("SELECT KEYSHAPE FROM SHAPEWIN"));
  ASSERT_EQ(rows.RecordCount(), 1);
  EXPECT_EQ(rows.AsString(0), "NEW");
}

TEST_F(ServerTables, AFailingPostAnswersFalseWithItsErrorAndTheNextStatementRuns) {
  tables::TDBBaseTableLoadWin& loads = *engine->LoadWin;
  for (int i = 0; i < 2; ++i) {
    loads.Append();
    loads.SetKeyLoad(QStringLiteral("TWICE"));
    loads.SetTitle(QStringLiteral("try %1").arg(i));
    // The first round stores the key; the second breaks the unique key and must answer false.
    EXPECT_EQ(loads.Post(), i == 0);
  }
  // ORA-00001 is Oracle's code for a violated unique constraint.
  EXPECT_TRUE(loads.GetLastError().startsWith("ORA-00001")) << loads.GetLastError().toStdString();
  ASSERT_EQ(answerer.Count(), 2u);  // the server's message, then the statement
  EXPECT_EQ(answerer.Messages()[0].text, loads.GetLastError());

  loads.Append();
  loads.SetKeyLoad(QStringLiteral("NEXT"));
  EXPECT_TRUE(loads.Post()) << loads.GetLastError().toStdString();
  // A successful Post empties the error of the one before, so the text always belongs to the
  // latest statement.
  EXPECT_EQ(loads.GetLastError(), "");
  // Two rows: TWICE from the first round, and NEXT.
  EXPECT_EQ(Committed(QStringLiteral("SELECT * FROM LOADWIN")).RecordCount(), 2);
}

TEST_F(ServerTables, ASynchroniseCopyFailsBeforeItsLogonAndWritesTheMasterAfterIt) {
  tables::TDBBaseTable& study = *engine->StudySync;
  study.SetSQL(QStringLiteral("SELECT * FROM STUDYHED"));
  // The two calls report a missing logon differently: ExecSQL answers false and keeps the error
  // text, while Post lets the SqlError through to the caller.
  EXPECT_FALSE(study.ExecSQL());
  EXPECT_TRUE(study.GetLastError().startsWith("ORA-01012")) << study.GetLastError().toStdString();
  study.Append();
  try {
    study.Post();
    // Reached only when Post did not throw.
    ADD_FAILURE() << "a post on the synchronise session before its logon";
  } catch (const platform::sql::SqlError& error) {
    EXPECT_EQ(error.Code(), 1012);
  }

  // The engine is not rebuilt: its StudySync object works as soon as the session under it is
  // logged on.
  ServerDatabases::LogOn(SynchronizeOracleDataModule->MainSessionToSynchronizeWith, databases->Synchronise(),
                         ServerLogin::User);
  engine->StudySync->Append();
  engine->StudySync->SetIdStudy(QStringLiteral("MASTER"));
  engine->StudySync->SetExecuNo(1);
  ASSERT_TRUE(engine->StudySync->Post()) << engine->StudySync->GetLastError().toStdString();
  OracleSession master;
  ServerDatabases::LogOn(master, databases->Synchronise());
  EXPECT_EQ(Run(master, QStringLiteral("SELECT * FROM STUDYHED WHERE IDSTUDY = 'MASTER'")).RecordCount(), 1);
  // The row went to the synchronise database alone; the main one stays empty.
  EXPECT_EQ(Committed(QStringLiteral("SELECT * FROM STUDYHED")).RecordCount(), 0);
  // TearDown cleans the main database only, so the row written to the synchronise database is
  // removed here.
  Run(master, QStringLiteral("DELETE FROM STUDYHED"));
  master.Commit();
}

}  // namespace
}  // namespace velcor::oracle
