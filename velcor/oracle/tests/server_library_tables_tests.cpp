// The library tables of the server engine copied from the main database to
// the synchronise one, as the synchronisation copies them, and read back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/sql/oracle_session.h"
#include "platform/ui/message_answerer.h"
#include "testing/server_databases.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/oracle/tests/server_engine_suite.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/sql_state.h"
#include "velcor/tables/transien_table.h"

namespace velcor::oracle {
namespace {

using platform::sql::OracleSession;
using platform::sql::RowSet;
using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

// Each copy goes from a main object of the engine to its Sync twin, or once the other way. The
// synchronise side is not logged on in SetUp: the tests that need it do so themselves, because one
// of them first wants a source that fails.
class ServerLibraryTables : public ServerEngineSuite {
 protected:
  ServerLibraryTables()
      : ServerEngineSuite({"LOADWIN", "DAYWIN", "SHAPEWIN", "DUCTLIB", "HEATSRCLIB", "TRANSIEN"}) {}
  // The source object's current row: the one row of a select on the main database.
  static void Select(tables::TDBBaseTable& source, const QString& statement) {
    source.SetSQL(statement);
    // A failed assertion ends this helper only; the calling test goes on.
    ASSERT_TRUE(source.ExecSQLFindsRows()) << statement.toStdString();
  }
  // Another name for the base class's observer, not a session of its own.
  OracleSession& main = observer;
};

// One library table: a copied text and number, its main object and its copy.
struct LibraryCopy {
  const char* table;
  const char* key;
  const char* text;
  const char* number;
  // The tables have different types, so a row of the list holds two functions: one gives the
  // source as the common base class, for the select, and the other makes the typed copy call.
  std::function<tables::TDBBaseTable&(TOracleEngine&)> source;
  std::function<void(TOracleEngine&, const QString&)> copy;
};

// In each library NEW is missing from the target and OLD is there with stale values, so one pass
// takes both the inserting and the updating path of KeyExists.
TEST_F(ServerLibraryTables, KeyExistsInsertsANewKeyTaggedFAndKeepsTheTagOfAKnownOne) {
  // Has to come before the copies, because the Sync objects work through this session.
  LogOnMaster();
  const std::vector<LibraryCopy> libraries = {
      {"LOADWIN", "KEYLOAD", "KEY5_DATA", "BASEAMPS", [](TOracleEngine& e) -> tables::TDBBaseTable& { return *e.LoadWin; },
       [](TOracleEngine& e, const QString& key) { e.LoadWinSync->KeyExists(e.LoadWin, key); }},
      {"SHAPEWIN", "KEYSHAPE", "TITLE", "LOADFACT", [](TOracleEngine& e) -> tables::TDBBaseTable& { return *e.ShapeWin; },
       [](TOracleEngine& e, const QString& key) { e.ShapeWinSync->KeyExists(e.ShapeWin, key); }},
      {"DUCTLIB", "DUCTBANKID", "DUCTBANK", "DUPIINDI",
       [](TOracleEngine& e) -> tables::TDBBaseTable& { return *e.Ductbank; },
       [](TOracleEngine& e, const QString& key) { e.DuctbankSync->KeyExists(e.Ductbank, key); }},
      {"HEATSRCLIB", "HEATSRC_ID", "ALTERED_ON", "HEORTE",
       [](TOracleEngine& e) -> tables::TDBBaseTable& { return *e.HeatSource; },
       [](TOracleEngine& e, const QString& key) { e.HeatSourceSync->KeyExists(e.HeatSource, key); }},
  };
  for (const LibraryCopy& library : libraries) {
    SCOPED_TRACE(library.table);
    const QString table = QLatin1String(library.table);
    const QString key = QLatin1String(library.key);
    const QString columns = QStringLiteral("(%1, TAG, %2, %3)").arg(key, library.text, library.number);
    // Both source rows are tagged T, so the F of the inserted row cannot have come from the
    // source.
    Insert(main, "INSERT INTO " + table + " " + columns + " VALUES ('NEW', 'T', 'copied', 7), ('OLD', 'T', 'again', 8)");
    Insert(master, "INSERT INTO " + table + " " + columns + " VALUES ('OLD', 'T', 'stale', 1)");
    for (const char* copied : {"NEW", "OLD"}) {
      // The copy is given the source object and a key, and the values come from that object's
      // current row, so the row is selected first.
      Select(library.source(*engine), "Select * from " + table + " WHERE " + key + " = '" + copied + "'");
      library.copy(*engine, QLatin1String(copied));
    }
    const RowSet rows = Committed(master, QStringLiteral("SELECT %1, TAG, %2, %3 FROM %4 ORDER BY %1")
                                              .arg(key, library.text, library.number, table));
    ASSERT_EQ(rows.RecordCount(), 2);
    // Key, tag and text are joined for one comparison: NEW, F and copied.
    EXPECT_EQ(rows.AsString(0) + rows.AsString(1) + rows.AsString(2), "NEWFcopied");
    EXPECT_EQ(rows.AsFloat(3), 7.0);
    RowSet old = rows;
    old.MoveBy(1);
    // The tag is still T, while the text went from stale to again and the number from 1 to 8.
    EXPECT_EQ(old.AsString(0) + old.AsString(1) + old.AsString(2), "OLDTagain");
    EXPECT_EQ(old.AsFloat(3), 8.0);
  }
  EXPECT_EQ(answerer.Count(), 0u);
}

TEST_F(ServerLibraryTables, ACopiedShapeKeepsItsPointsTypeAndLoadFactor) {
  LogOnMaster();
  QStringList names = {"KEYSHAPE", "SHAPETYPE", "LOADFACT"};
  QStringList values = {"'S1'", "2", "0.625"};
  for (int n = 0; n < tables::kShapeSteps; ++n) {
    names << QStringLiteral("T%1").arg(n) << QStringLiteral("I%1").arg(n);
    values << QString::number(n + 1) << QString::number(0.5 + n / 100.0);
  }
  Insert(main, "INSERT INTO SHAPEWIN (" + names.join(',') + ") VALUES (" + values.join(',') + ")");
  Select(*engine->ShapeWin, QStringLiteral("Select * from SHAPEWIN"));
  engine->ShapeWinSync->KeyExists(engine->ShapeWin, QStringLiteral("S1"));
  const RowSet row = Committed(master, "SELECT " + names.join(',') + " FROM SHAPEWIN");
  ASSERT_EQ(row.RecordCount(), 1);
  // Starts at 1 because item 0 is the quoted key, not a number. The select was built from the same
  // list of names, so column i belongs to value i.
  for (int i = 1; i < names.size(); ++i) EXPECT_DOUBLE_EQ(row.AsFloat(i), values[i].toDouble()) << names[i].toStdString();
}

TEST_F(ServerLibraryTables, CopyLoadRowsReplacesTheLoadsPortionsOrKeepsThemWhenTheSourceFails) {
  // Gives each portion as one text, shape/factor/order/tag, in order of ORDER_NO.
  const auto portions = [&](const QString& key) {
    QStringList found;
    RowSet rows = Committed(master, "SELECT KEYSHAPE, SF, ORDER_NO, TAG FROM DAYWIN WHERE KEYLOAD = '" + key +
                                        "' ORDER BY ORDER_NO");
    for (; !rows.Eof(); rows.MoveBy(1))
      found << rows.AsString(0) + "/" + rows.AsString(1) + "/" + rows.AsString(2) + "/" + rows.AsString(3);
    return found;
  };
  // Both loads have an old portion in the target. L1 will get new ones from the source, L2 has
  // none there.
  Insert(master, QStringLiteral("INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO, TAG) VALUES "
                             "('L1', 'OLD', 9, '0', 'T'), ('L2', 'OLD', 9, '0', 'T')"));
  // The synchronise session is not logged on yet: its select fails.
  Insert(main, QStringLiteral("INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO) VALUES ('KEEP', 'X', 1, '0')"));
  // This copy runs the other way, from the synchronise database to the main one, because the
  // session not yet logged on has to be the source.
  engine->DayWin->CopyLoadRows(engine->DayWinSync, QStringLiteral("KEEP"));
  // The portion is still there, so a source that cannot be read costs the target nothing.
  EXPECT_EQ(Committed(main, QStringLiteral("SELECT * FROM DAYWIN WHERE KEYLOAD = 'KEEP'")).RecordCount(), 1);
  // Forgets any message from the failed select, so that the count at the end covers the later
  // steps only.
  answerer.Clear();

  // Not earlier, since the copy above depends on this session being logged off.
  LogOnMaster();
  Insert(main, QStringLiteral("INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO) VALUES "
                           "('L1', 'B', 0.5, '1'), ('L1', 'A', 1.5, '0')"));
  engine->DayWinSync->CopyLoadRows(engine->DayWin, QStringLiteral("L1"));
  // The portions were inserted in the order 1, 0 and are read back sorted. The source rows were
  // given no tag; the copies have F.
  EXPECT_EQ(portions("L1"), (QStringList{"A/1.5/0/F", "B/0.5/1/F"}));
  // L2 has no portion in the source, but this time the select succeeds, so the old portion is
  // removed and nothing replaces it.
  engine->DayWinSync->CopyLoadRows(engine->DayWin, QStringLiteral("L2"));
  EXPECT_EQ(portions("L2"), QStringList());

  // Deleting one portion deletes the load's every portion.
  engine->DayWinSync->Delete();
  engine->DayWinSync->SetKeyLoad(QStringLiteral("L1"));
  ASSERT_TRUE(engine->DayWinSync->Post());
  EXPECT_EQ(portions("L1"), QStringList());
  EXPECT_EQ(answerer.Count(), 0u);
}

TEST_F(ServerLibraryTables, HeatSourceLocateComparesBothKeysUpperCased) {
  Insert(main, QStringLiteral("INSERT INTO HEATSRCLIB (HEATSRC_ID, TITLE) VALUES ('HS1', 'steam'), ('hs2', 'oil')"));
  tables::TDBBaseTableHeatSource& sources = *engine->HeatSource;
  // hs1 against the stored HS1 tests the key's side and HS2 against the stored hs2 the column's
  // side. The middle case adds blanks around the key, which do not matter.
  const std::pair<const char*, const char*> cases[] = {{"hs1", "steam"}, {" HS1 ", "steam"}, {"HS2", "oil"}};
  for (const auto& [key, title] : cases) {
    ASSERT_TRUE(sources.Locate(QLatin1String(key))) << key;
    EXPECT_EQ(sources.GetTitle(), title);
  }
  // HS begins both stored keys, so this shows that whole keys are compared.
  EXPECT_FALSE(sources.Locate(QStringLiteral("HS")));
  EXPECT_FALSE(sources.Locate(QStringLiteral("' OR ''='")));
}

TEST_F(ServerLibraryTables, TransientRowsReadOnlyWhatTheClassCarriesAndPostWritesNothing) {
  // The columns the class does not carry are filled with values other than 0 or empty, so that the
  // defaults read below cannot have come from the row.
  Insert(main, QStringLiteral("INSERT INTO TRANSIEN (IDSTUDY, EXECUNO, TAG, TIMEREQ, COMTYP, SOLVTYPOP1, PARTICDATA, "
                           "IDLOAD1, FACT1, TOG1) VALUES ('N1', 2, 'T', 4.5, 3, 1, '1,2', 'L1', 0.8, 1)"));
  tables::TDBBaseTableTransien& transient = *engine->Transien;
  transient.SetSQL(QStringLiteral("Select * from TRANSIEN"));
  ASSERT_TRUE(transient.ExecSQLFindsRows());
  EXPECT_EQ(transient.GetIdStudy(), "N1");
  EXPECT_EQ(transient.GetExecuNo(), 2);
  EXPECT_TRUE(transient.GetTag());
  EXPECT_EQ(transient.GetTimeReq(), 4.5);
  EXPECT_EQ(transient.GetComtyp(), 3);
  // From here on the getters give 0 or an empty text although the row holds 1, '1,2', L1, 0.8 and
  // 1.
  EXPECT_EQ(transient.GetSolvTypOp1(), 0);
  EXPECT_EQ(transient.GetParticData(), "");
  EXPECT_EQ(transient.GetIdLoad(1), "");
  EXPECT_EQ(transient.GetFact(1), 0.0);
  EXPECT_EQ(transient.GetTog(1), 0);
  // The row for N1 and 2 exists, yet Locate does not find it; the test reaches it by a select of
  // its own.
  EXPECT_FALSE(transient.Locate(QStringLiteral("N1"), 2));

  // An append would add a row, an edit would change the time and a delete would remove the row, so
  // the final check of one row at 4.5 covers all three.
  const std::vector<std::function<void()>> writes = {[&] { transient.Append(); }, [&] { transient.Edit(); },
                                                     [&] { transient.Delete(); }};
  for (const auto& prepare : writes) {
    prepare();
    transient.SetIdStudy(QStringLiteral("N1"));
    transient.SetExecuNo(2);
    transient.SetTimeReq(9.0);
    // Post reports success although nothing is written, so for this class a true result is no
    // proof of a stored row.
    EXPECT_TRUE(transient.Post());
  }
  const RowSet rows = Committed(main, QStringLiteral("SELECT TIMEREQ FROM TRANSIEN"));
  ASSERT_EQ(rows.RecordCount(), 1);
  EXPECT_EQ(rows.AsFloat(0), 4.5);
}

}  // namespace
}  // namespace velcor::oracle
