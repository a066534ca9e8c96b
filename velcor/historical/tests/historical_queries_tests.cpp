// The historical-load queries on a seeded database: the tests of a complete
// day and week, the lists of days, months and loads, the exceedance lists,
// and values that reach the server bound, never as statement text.
#include <gtest/gtest.h>

#include "platform/sql/parameter_list.h"
#include "platform/sql/sql_error.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/historical_result_tables.h"
#include "velcor/historical/tests/historical_database.h"

namespace velcor::historical::testing {
namespace {

// Runs the table objects' queries against the seeded readings and checks which rows come back, in
// what order, and what an ill-formed value does. A test calls a Select method, whose bool tells
// whether there are rows, then reads the current row or walks the rest with All. Tests share one
// table object for several queries, so each result has to be read before the next Select. Extra
// rows come through Record or the owner's session, since the program's role may only read the
// recorded loads.
class HistoricalQueries : public HistoricalDatabase {
 protected:
  TDBBaseTablePexalHistoricalLoadData& Readings() { return *engine->PexalHistoricalLoadData; }

  // The texts a getter gives for every row of the current result.
  template <class Table, class Getter>
  static QStringList All(Table& table, Getter get) {
    // The walk starts at the current row and ends at Eof without going back, so each list needs a
    // fresh Select before it.
    QStringList values;
    for (; !table.Eof(); table.MoveBy(1)) values << (table.*get)();
    return values;
  }
};

// The answer is a plain yes or no: a short day, an unknown day and an ill-formed value all give
// false and no error.
TEST_F(HistoricalQueries, ADayIsCompleteWithExactly24Readings) {
  const struct {
    const char* load;
    const char* day;
    bool complete;
  } cases[] = {{"L1", "01/15/1996", true},
               {"L2", "01/16/1996", false},   // 23 readings
               {"L1", "01/20/1996", false},   // none
               {"L1 ", "01/15/1996", false},  // the id is compared as given
               {"L1", "1996/01/15", false}};  // not "MM/DD/YYYY"
  for (const auto& c : cases)
    EXPECT_EQ(Readings().SelectLoadDayHours(QString::fromLatin1(c.load), QString::fromLatin1(c.day)), c.complete)
        << c.load << " " << c.day;
}

TEST_F(HistoricalQueries, DaysMonthsAndLoadsComeInTheirTextOrder) {
  // These 1995 readings set text order apart from time order: months sort as "MM/YYYY", so 01/1996
  // comes before 02/1995.
  Record(QStringLiteral("L1"), QStringLiteral("1995-01-10"), 1, 1);
  Record(QStringLiteral("L2"), QStringLiteral("1995-02-10"), 1, 1);
  TDBBaseTablePexalHistoricalLoadData& readings = Readings();
  // An empty load id means all loads. With "L1" below, 02/1995 drops out, as only L2 has a reading
  // then.
  ASSERT_TRUE(readings.SelectMonths({}));
  EXPECT_EQ(All(readings, &TDBBaseTablePexalHistoricalLoadData::GetMonth),
            (QStringList{"01/1995", "01/1996", "02/1995"}));
  ASSERT_TRUE(readings.SelectMonths(QStringLiteral("L1")));
  EXPECT_EQ(All(readings, &TDBBaseTablePexalHistoricalLoadData::GetMonth), (QStringList{"01/1995", "01/1996"}));
  ASSERT_TRUE(readings.SelectYears({}));
  EXPECT_EQ(All(readings, &TDBBaseTablePexalHistoricalLoadData::GetYear), (QStringList{"1995", "1996"}));
  ASSERT_TRUE(readings.SelectDayLoads(QStringLiteral("01/16/1996")));
  EXPECT_EQ(All(readings, &TDBBaseTablePexalHistoricalLoadData::GetLoadId), (QStringList{"L1", "L2"}));
  // Days given either way are the same day; the text is turned round.
  for (const char* from : {"01/16/1996", "1996/01/16"}) {
    ASSERT_TRUE(readings.SelectDaysFrom(QStringLiteral("L1"), QString::fromLatin1(from))) << from;
    EXPECT_EQ(All(readings, &TDBBaseTablePexalHistoricalLoadData::GetMyDateText),
              (QStringList{"01/16/1996", "01/17/1996"}))
        << from;
  }
  ASSERT_TRUE(readings.SelectDaysDescending(QStringLiteral("L2")));
  EXPECT_EQ(readings.GetMyDateText(), QStringLiteral("01/17/1996"));
  // The days of a month with a reading at hour 00.
  ASSERT_TRUE(readings.SelectLoadDayHoursOrMonthDays({}, QStringLiteral("02/1995")));
  EXPECT_EQ(All(readings, &TDBBaseTablePexalHistoricalLoadData::GetMyDateText), (QStringList{"02/10/1995"}));
  // The form of the second argument picks the query: "02/1995" listed the days of a month, a whole
  // date lists the hours of that day. GetMyDate then holds the hour, "00" on the first row.
  ASSERT_TRUE(readings.SelectLoadDayHoursOrMonthDays(QStringLiteral("L1"), QStringLiteral("01/15/1996")));
  EXPECT_EQ(readings.GetMyDate(), QStringLiteral("00"));
  EXPECT_DOUBLE_EQ(readings.GetAmps(), 100.0);
  EXPECT_TRUE(readings.SelectMonthDays(QStringLiteral("01/17/1996")));
  EXPECT_FALSE(readings.SelectMonthDays(QStringLiteral("01/18/1996")));
}

TEST_F(HistoricalQueries, AWeekIsCompleteWhenTheSixDaysAfterTheFirstHaveReadings) {
  TDBBaseTablePexalHistoricalLoadData& readings = Readings();
  // The seed already covers the 15th to the 17th, so this reaches the 20th. The week from the 15th
  // needs the 16th to the 21st.
  for (const char* day : {"1996-01-18", "1996-01-19", "1996-01-20"}) Record(QStringLiteral("L1"), QString::fromLatin1(day), 24, 100);
  // The last recorded day is the first plus five.
  EXPECT_FALSE(readings.SelectDaysOfPeriod(QStringLiteral("1996/01/15")));
  Record(QStringLiteral("L1"), QStringLiteral("1996-01-21"), 24, 100);
  EXPECT_TRUE(readings.SelectDaysOfPeriod(QStringLiteral("1996/01/15")));
  // The half-open range takes in every hour of the 17th, and it names no load because the week
  // query takes none. One missing day in the middle is enough to fail the week.
  owner->Run(QStringLiteral("DELETE FROM HISTLOAD_DATA WHERE READ_DATE >= '1996-01-17' AND READ_DATE < '1996-01-18'"));
  EXPECT_FALSE(readings.SelectDaysOfPeriod(QStringLiteral("1996/01/15")));
}

TEST_F(HistoricalQueries, ValuesAreBoundNotPasted) {
  TDBBaseTablePexalHistoricalLoadData& readings = Readings();
  // Pasted into the statement, this text would make the condition true for every row; bound, it is
  // just a day that no reading has.
  EXPECT_FALSE(readings.SelectDayLoads(QStringLiteral("01/15/1996' OR '1'='1")));
  EXPECT_FALSE(readings.SelectMonths(QStringLiteral("x' OR LOAD_ID <> 'x")));
  // Trimmed in the queries that trim, as given elsewhere.
  EXPECT_TRUE(engine->PexalHistoricalLoadInfo->FindLoad(QStringLiteral("L1 ")));
  EXPECT_FALSE(engine->PexalHistoricalLoadInfo->FindLoad(QStringLiteral("L1' OR '1'='1")));
  EXPECT_FALSE(readings.SelectDaysFrom(QStringLiteral("L1 "), {}));
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM HISTLOAD_INFO")), QStringList{"3"});
}

TEST_F(HistoricalQueries, ExceedanceListsCompareWithABoundNumberOfHours) {
  // L1 has 5 normal and 30 emergency hours, L2 has 20 and 1. With "more" and 10, normal gives L2
  // (20) and emergency L1 (30); "less" gives the opposite pair. With no limit both come, the
  // larger hours first.
  owner->Run(QStringLiteral("INSERT INTO PEXAL_FINAL_RESULTS (LOAD_ID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, "
                            "TIME_EXCEED_NR_TEMP, TIME_EXCEED_EM_TEMP) VALUES ('L1', '10', 3, 1, 'A', 5, 30), "
                            "('L2', '10', 3, 2, 'B', 20, 1)"));
  TDBBaseTablePexalFinalResultsPerLoadsPerCables& final = *engine->PexalFinalResultsPerLoadsPerCables;
  const struct {
    const char* comparison;
    const char* hours;
    QStringList normal;
    QStringList emergency;
  } cases[] = {{"", " ", {"L2", "L1"}, {"L1", "L2"}},
               {"more", "10", {"L2"}, {"L1"}},
               {"More", "10", {"L1"}, {"L2"}},  // anything but "more" is "less"
               {"more", "", {}, {}},
               {"more", "10 OR 1=1", {}, {}}};
  for (const auto& c : cases) {
    const QString comparison = QString::fromLatin1(c.comparison);
    const QString hours = QString::fromLatin1(c.hours);
    QStringList normal;
    // A false answer leaves the list empty, so hours that are blank after "more", or not a number,
    // must match nothing rather than everything.
    if (final.SelectByNormalExceedance(comparison, hours)) normal = All(final, &TDBBaseTablePexalFinalResultsPerLoadsPerCables::GetLoadId);
    EXPECT_EQ(normal, c.normal) << c.comparison << "/" << c.hours;
    QStringList emergency;
    if (final.SelectByEmergencyExceedance(comparison, hours))
      emergency = All(final, &TDBBaseTablePexalFinalResultsPerLoadsPerCables::GetLoadId);
    EXPECT_EQ(emergency, c.emergency) << c.comparison << "/" << c.hours;
  }
}

TEST_F(HistoricalQueries, AnInsertWritesNullIntoTheColumnsNotSet) {
  TDBBaseTablePexalResultsPerLoadsPerCablesPerDay& perDay = *engine->PexalResultsPerLoadsPerCablesPerDay;
  perDay.Append();
  perDay.SetLoadId(QStringLiteral("L1"));
  perDay.SetReadDate(DayStart(QDate(2000, 1, 2)));
  ASSERT_TRUE(perDay.Post());
  ASSERT_TRUE(perDay.SelectLoadDay(QStringLiteral(" L1"), QStringLiteral("2000/01/02")));
  // Nulls read back as an empty text and zeros, so these getters do not tell a null from a stored
  // 0.
  EXPECT_EQ(perDay.GetIdStudy(), QString());
  EXPECT_EQ(perDay.GetExecuNo(), 0);
  EXPECT_EQ(perDay.GetPeakTemp(), 0.0);
  EXPECT_EQ(perDay.GetReadDate(), DayStart(QDate(2000, 1, 2)));
  // Delete from a day with no day set deletes nothing.
  perDay.Delete();
  ASSERT_TRUE(perDay.Post());
  // Post succeeded though no row matched; the row inserted above is still the only one.
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM PEXAL_RESULTS_PER_DAY")), QStringList{"1"});
  // The other two where variants of the final table empty it.
  owner->Run(QStringLiteral("INSERT INTO PEXAL_FINAL_RESULTS (LOAD_ID) VALUES ('L1')"));
  engine->PexalFinalResultsPerLoadsPerCables->DeleteWhere3();
  ASSERT_TRUE(engine->PexalFinalResultsPerLoadsPerCables->Post());
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM PEXAL_FINAL_RESULTS")), QStringList{"0"});
}

TEST_F(HistoricalQueries, TheProgramsRoleMayOnlyReadTheRecordedLoads) {
  EXPECT_THROW(module->MainSession.Execute(QStringLiteral("DELETE FROM HISTLOAD_DATA"), {}), platform::sql::SqlError);
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM HISTLOAD_DATA")), QStringList{"143"});
}

// A logged-on program holds no lock on the recorded loads between its reads,
// so their owner can reload them while clients are logged on.
TEST_F(HistoricalQueries, ALoggedOnProgramLetsTheOwnerReloadTheReadings) {
  ASSERT_TRUE(Readings().SelectLoadDayHours(QStringLiteral("L1"), QStringLiteral("01/15/1996")));
  engine->PexalHistoricalLoadInfo->SelectAllLoads();
  // ACCESS EXCLUSIVE conflicts even with the lock a plain SELECT keeps until its transaction ends.
  // Had the reads above left a transaction open, the owner would wait two seconds and then fail.
  // SET LOCAL works only inside the BEGIN and COMMIT, and its timeout ends with them.
  EXPECT_NO_THROW(owner->Run(QStringLiteral("BEGIN; SET LOCAL lock_timeout = '2s'; "
                                            "LOCK TABLE HISTLOAD_DATA, HISTLOAD_INFO IN ACCESS EXCLUSIVE MODE; COMMIT")));
}

}  // namespace
}  // namespace velcor::historical::testing
