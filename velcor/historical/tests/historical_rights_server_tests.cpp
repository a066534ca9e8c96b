// What a program login may do to the historical-load database: it reads the
// recorded loads and changes a load's status, never the list itself; it
// deletes results only through the server's delete function, within that
// function's closed lists, and can lock no table in SHARE mode or stronger.

#include <gtest/gtest.h>

#include <functional>

#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "velcor/historical/historical_columns.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/historical_result_tables.h"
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

// A lock this strong would hold every other user's historical page until
// the login's transaction ends.
TEST_F(HistoricalRights, NoProgramLoginLocksAHistoricalTableInShareModeOrStronger) {
  for (const ServerLogin login : {ServerLogin::User, ServerLogin::Admin}) {
    platform::sql::OracleSession session;
    ServerDatabases::LogOn(session, database, login);
    for (const HistoricalTableColumns* table : HistoricalTables())
      for (const char* mode : {"SHARE UPDATE EXCLUSIVE", "SHARE", "SHARE ROW EXCLUSIVE", "EXCLUSIVE", "ACCESS EXCLUSIVE"}) {
        const QString statement = QStringLiteral("LOCK TABLE %1 IN %2 MODE").arg(table->table, mode);
        SCOPED_TRACE(statement.toStdString());
        try {
          session.Execute(statement, {});
          ADD_FAILURE() << "a program login locked a historical table";
        } catch (const platform::sql::SqlError& error) {
          EXPECT_EQ(error.Code(), 1031) << error.Message().toStdString();
        }
        session.Rollback();
      }
  }
}

// Rows of every result table: load L1 on the 15th and 16th of study S1 and
// on the 16th of S2, load L2 on the 17th of S1, all of execution 1.
class HistoricalDeletes : public HistoricalDatabase {
 protected:
  void SetUp() override {
    HistoricalDatabase::SetUp();
    if (IsSkipped()) return;
    for (const char* table : {"PEXAL_RESULTS_PER_DAY", "PEXAL_RESULTS_PER_YEAR", "PEXAL_FINAL_RESULTS",
                              "PEXAL_INITIALRUN_DATA", "PEXAL_24HR_RESULTS"}) {
      const QString date = DateColumn(table);
      owner->Run(QStringLiteral("INSERT INTO %1 (LOAD_ID, %2IDSTUDY, EXECUNO) SELECT l, %3s, 1 FROM (VALUES "
                                "('L1', '1996-01-15', 'S1'), ('L1', '1996-01-16', 'S1'), ('L1', '1996-01-16', 'S2'), "
                                "('L2', '1996-01-17', 'S1')) AS r(l, d, s)")
                     .arg(QString::fromLatin1(table), date.isEmpty() ? QString() : date + QStringLiteral(", "),
                          date.isEmpty() ? QString() : QStringLiteral("d::timestamp, ")));
    }
    owner->Run(QStringLiteral("INSERT INTO SIMULATION VALUES ('1996-01-17')"));
  }
  // The table's date column; none in the final results, whose rows keep no day.
  static QString DateColumn(const char* table) {
    const QString name = QString::fromLatin1(table);
    if (name == QLatin1String("PEXAL_FINAL_RESULTS")) return {};
    return name == QLatin1String("PEXAL_RESULTS_PER_YEAR") ? QStringLiteral("YEAR") : QStringLiteral("READ_DATE");
  }
  // The rows left, as "load day study" (the day of the month, or "-").
  QStringList Left(const char* table) {
    const QString date = DateColumn(table);
    return Rows(QStringLiteral("SELECT LOAD_ID || ' ' || %2 || ' ' || IDSTUDY FROM %1 ORDER BY 1")
                    .arg(QString::fromLatin1(table),
                         date.isEmpty() ? QStringLiteral("'-'") : QStringLiteral("to_char(%1, 'DD')").arg(date)));
  }
};

QDateTime Day(int day) { return DayStart(QDate(1996, 1, day)); }

// Each delete the program issues, run by the program's table object on its
// session of a program login: exactly the rows it names go.
TEST_F(HistoricalDeletes, EveryDeleteOfTheProgramRemovesExactlyItsRowsAsAProgramLogin) {
  auto& perDay = *engine->PexalResultsPerLoadsPerCablesPerDay;
  auto& perYear = *engine->PexalResultsPerLoadsPerCablesPerYear;
  auto& final = *engine->PexalFinalResultsPerLoadsPerCables;
  auto& initial = *engine->PexalInitialRunDataPerLoadsPerCablesPerDay;
  auto& hourly = *engine->Pexal24hrResults;
  struct Case {
    const char* table;
    std::function<void()> run;
    QStringList left;
  };
  const Case cases[] = {
      {"PEXAL_RESULTS_PER_DAY",
       [&] { perDay.DeleteWhere3(); perDay.SetReadDate(Day(16)); perDay.SetIdStudy(QStringLiteral("S1")); perDay.SetExecuNo(1); perDay.Post(); },
       {"L1 15 S1", "L1 16 S2"}},
      {"PEXAL_24HR_RESULTS", [&] { hourly.DeleteWhere2(); hourly.SetReadDate(Day(16)); hourly.Post(); }, {"L1 15 S1"}},
      {"PEXAL_INITIALRUN_DATA",
       [&] { initial.DeleteWhere(); initial.SetIdStudy(QStringLiteral("S1")); initial.SetExecuNo(1); initial.Post(); },
       {"L1 16 S2"}},
      {"PEXAL_RESULTS_PER_YEAR",
       [&] { perYear.DeleteWhere2(); perYear.SetLoadId(QStringLiteral("L1")); perYear.SetYear(Day(16)); perYear.Post(); },
       {"L1 15 S1", "L2 17 S1"}},
      {"PEXAL_FINAL_RESULTS", [&] { final.Delete(); final.Post(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    c.run();
    EXPECT_EQ(Left(c.table), c.left);
  }
  engine->PexalLastSimulationInfo->Delete();
  engine->PexalLastSimulationInfo->Post();
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM SIMULATION")), QStringList{QStringLiteral("0")});
}

// A login that calls the function itself, as an attacker would: a table off
// its list, names, operators and array shapes that are not plain, a value
// that tries to close its quote, the solver's login, a temporary table put
// before the schema's. Each is refused or matches nothing; no row goes.
TEST_F(HistoricalDeletes, TheDeleteFunctionRefusesWhatItsClosedListsDoNotHoldAndBindsEveryValue) {
  platform::sql::OracleSession user;
  ServerDatabases::LogOn(user, database, ServerLogin::User);
  const auto call = [&](const QString& arguments) {
    return user.Execute(QStringLiteral("SELECT VELCOR_DELETE_HISTORICAL_ROWS(%1)").arg(arguments), {}).AsInteger(0);
  };
  const char* const refused[] = {
      "'HISTLOAD_INFO', ARRAY['LOAD_ID'], ARRAY['='], ARRAY['L1']",
      "'HISTLOAD_DATA', ARRAY[]::text[], ARRAY[]::text[], ARRAY[]::text[]",
      "'pg_catalog.pg_class', ARRAY[]::text[], ARRAY[]::text[], ARRAY[]::text[]",
      "'PEXAL_FINAL_RESULTS; DELETE FROM HISTLOAD_INFO', ARRAY[]::text[], ARRAY[]::text[], ARRAY[]::text[]",
      "'PEXAL_FINAL_RESULTS', ARRAY['LOAD_ID = LOAD_ID OR true --'], ARRAY['='], ARRAY['L1']",
      "'PEXAL_FINAL_RESULTS', ARRAY['NAME'], ARRAY['='], ARRAY['L1']",
      "'PEXAL_FINAL_RESULTS', ARRAY[NULL], ARRAY['='], ARRAY['L1']",
      "'PEXAL_FINAL_RESULTS', ARRAY['LOAD_ID'], ARRAY['<>'], ARRAY['L9']",
      "'PEXAL_FINAL_RESULTS', ARRAY['LOAD_ID'], ARRAY['IS NOT'], ARRAY[NULL]",
      "'PEXAL_FINAL_RESULTS', ARRAY['LOAD_ID'], ARRAY['>= '''' OR true OR LOAD_ID ='], ARRAY['L9']",
      "'PEXAL_FINAL_RESULTS', ARRAY['LOAD_ID'], ARRAY[NULL], ARRAY['L1']",
      "'PEXAL_FINAL_RESULTS', ARRAY['LOAD_ID'], ARRAY[]::text[], ARRAY['L1']",
      "'PEXAL_FINAL_RESULTS', ARRAY['LOAD_ID'], ARRAY['>='], ARRAY[]::text[]",
      "'PEXAL_FINAL_RESULTS', ARRAY[]::text[], ARRAY['>='], ARRAY['L1']",
  };
  for (const char* arguments : refused) {
    SCOPED_TRACE(arguments);
    EXPECT_THROW(call(QString::fromLatin1(arguments)), platform::sql::SqlError);
    user.Rollback();
  }
  EXPECT_EQ(call(QStringLiteral("'PEXAL_FINAL_RESULTS', ARRAY['LOAD_ID'], ARRAY['='], ARRAY['L1'' OR ''1'' = ''1']")), 0);
  user.Commit();
  platform::sql::OracleSession solver;
  ServerDatabases::LogOn(solver, database, ServerLogin::Solver);
  EXPECT_THROW(solver.Execute(QStringLiteral("SELECT VELCOR_DELETE_HISTORICAL_ROWS('SIMULATION', ARRAY[]::text[], "
                                             "ARRAY[]::text[], ARRAY[]::text[])"),
                              {}),
               platform::sql::SqlError);
  solver.Rollback();
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM PEXAL_FINAL_RESULTS")), QStringList{QStringLiteral("4")});
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM SIMULATION")), QStringList{QStringLiteral("1")});
  // A temporary table of the same name before the schema's on the caller's
  // path (if the login may make one) does not take the schema's place.
  try {
    user.Execute(QStringLiteral("CREATE TEMPORARY TABLE PEXAL_FINAL_RESULTS (LOAD_ID text)"), {});
    user.Execute(QStringLiteral("INSERT INTO pg_temp.PEXAL_FINAL_RESULTS VALUES ('L1')"), {});
    user.Commit();
  } catch (const platform::sql::SqlError&) {
    user.Rollback();
  }
  user.Execute(QStringLiteral("SET search_path = pg_temp, public"), {});
  EXPECT_EQ(call(QStringLiteral("'PEXAL_FINAL_RESULTS', ARRAY['LOAD_ID'], ARRAY['='], ARRAY['L1']")), 3);
  user.Commit();
  EXPECT_EQ(Left("PEXAL_FINAL_RESULTS"), QStringList{QStringLiteral("L2 - S1")});
}

}  // namespace
}  // namespace velcor::historical::testing
