/*
 * Builds the SQL for the recorded hourly currents, the loads' info rows and the last simulated
 * day, and hands it to the base table class with typed bindings. Day and month arguments come in
 * as text and are parsed first; an invalid one returns false without running a query. A select
 * leaves its rows on the object, to be walked with Eof and MoveBy, so another select on the same
 * object replaces them. Edit and Append only prepare a statement: the fields are set afterwards
 * and Post completes the write.
 */
#include "velcor/historical/historical_load_tables.h"

#include "platform/sql/oracle_query.h"
#include "velcor/historical/historical_dates.h"

namespace velcor::historical {
namespace {

using T = HistoricalColumnType;

// A day is every reading from its midnight to the next.
HistoricalBindings DayBindings(const QDate& day) {
  // The second bound is excluded: 03/31/2020 covers 03/31 00:00 up to, but not including, 04/01
  // 00:00, so a reading at 23:00 counts and the next midnight belongs to the following day.
  return {{QStringLiteral("DAY"), T::Date, DayStart(day)}, {QStringLiteral("NEXT_DAY"), T::Date, DayStart(day.addDays(1))}};
}

// The placeholder names must match those in DayBindings. The column is compared without a
// conversion around it, which lets an index on READ_DATE serve the range.
const QString kDayRange = QStringLiteral("READ_DATE >= :DAY AND READ_DATE < :NEXT_DAY");

}  // namespace

QString TDBBaseTablePexalHistoricalLoadData::GetMyDateText() const {
  const QString text = Text("MYDATE");
  // "2020/03/07" becomes "03/07/2020". Text that is already month first has its first slash at
  // position 2, and "2020/03/07/14" is longer than ten characters, so both are returned unchanged.
  if (text.size() == 10 && text.indexOf(u'/') == 4) return text.mid(5, 2) + u'/' + text.mid(8, 2) + u'/' + text.left(4);
  return text;
}

bool TDBOracleTablePexalHistoricalLoadData::SelectReadings(const QString& loadId, const QString& day) {
  const QDate date = DayFromMonthFirst(day);
  if (!date.isValid()) return false;
  HistoricalBindings bindings = DayBindings(date);
  bindings.append({QStringLiteral("LOAD_ID"), T::Text, loadId});
  return Select({QStringLiteral("SELECT LOAD_ID, TO_CHAR(READ_DATE, 'YYYY/MM/DD/HH24') as mydate, AMPS FROM HISTLOAD_DATA "
                                "where LOAD_ID = :LOAD_ID AND ") +
                     kDayRange + QStringLiteral(" order by READ_DATE")},
                bindings);
}

// Both 23 and 25 readings give false. The count leaves the table at its end even on success, so a
// caller that wants the readings must select them again.
bool TDBOracleTablePexalHistoricalLoadData::SelectLoadDayHours(const QString& loadId, const QString& day) {
  if (!SelectReadings(loadId, day)) return false;
  int count = 0;
  for (; !Eof(); MoveBy(1)) ++count;
  return count == 24;
}

bool TDBOracleTablePexalHistoricalLoadData::SelectLoadDayHoursOrMonthDays(const QString& loadId,
                                                                          const QString& dayOrMonth) {
  if (!loadId.isEmpty()) return SelectReadings(loadId, dayOrMonth);
  const QDate month = FirstDayOfMonth(dayOrMonth);
  if (!month.isValid()) return false;
  // The hour test lists a day only if it has a reading in the hour from midnight; a day read from
  // 01:00 on is left out. NEXT_DAY is here the first day of the next month, so "02/2020" covers
  // 02/01 up to 03/01.
  return Select({QStringLiteral("SELECT distinct TO_CHAR(READ_DATE, 'MM/DD/YYYY') COLLATE \"C\" as mydate FROM HISTLOAD_DATA "
                                "where READ_DATE >= :DAY AND READ_DATE < :NEXT_DAY AND EXTRACT(HOUR FROM READ_DATE) = 0 "
                                "order by 1")},
                {{QStringLiteral("DAY"), T::Date, DayStart(month)},
                 {QStringLiteral("NEXT_DAY"), T::Date, DayStart(month.addMonths(1))}});
}

bool TDBOracleTablePexalHistoricalLoadData::SelectDayLoads(const QString& day) {
  const QDate date = DayFromMonthFirst(day);
  if (!date.isValid()) return false;
  return Select({QStringLiteral("SELECT DISTINCT LOAD_ID COLLATE \"C\" as LOAD_ID FROM HISTLOAD_DATA where ") + kDayRange +
                 QStringLiteral(" ORDER BY 1")},
                DayBindings(date));
}

// The format and alias become part of the SQL text, so they must be fixed literals as in the
// callers below; the load id is bound. Sorting is by text, which matches date order for
// "YYYY/MM/DD" but puts "01/2021" before "12/2020". An empty order means ascending.
bool TDBOracleTablePexalHistoricalLoadData::SelectDistinct(const QString& format, const QString& alias,
                                                           const QString& loadId, const QString& order) {
  const QString select = QStringLiteral("SELECT distinct TO_CHAR(READ_DATE, '%1') COLLATE \"C\" as %2 FROM HISTLOAD_DATA")
                             .arg(format, alias);
  if (loadId.isEmpty()) return Select({select + QStringLiteral(" order by 1 ") + order});
  return Select({select + QStringLiteral(" where LOAD_ID = :LOAD_ID order by 1 ") + order},
                {{QStringLiteral("LOAD_ID"), T::Text, loadId}});
}

bool TDBOracleTablePexalHistoricalLoadData::SelectDaysFrom(const QString& loadId, const QString& fromDay) {
  if (fromDay.isEmpty()) return SelectDistinct(QStringLiteral("YYYY/MM/DD"), QStringLiteral("mydate"), loadId, {});
  const QDate from = DayFromEither(fromDay);
  if (!from.isValid()) return false;
  HistoricalBindings bindings = {{QStringLiteral("FROM_DAY"), T::Date, DayStart(from)}};
  QString where = QStringLiteral("READ_DATE >= :FROM_DAY");
  // The condition and its binding are added together, so the statement has a value for each
  // placeholder it contains and no spare one.
  if (!loadId.isEmpty()) {
    where += QStringLiteral(" AND LOAD_ID = :LOAD_ID");
    bindings.append({QStringLiteral("LOAD_ID"), T::Text, loadId});
  }
  return Select({QStringLiteral("SELECT distinct TO_CHAR(READ_DATE, 'YYYY/MM/DD') COLLATE \"C\" as mydate FROM HISTLOAD_DATA "
                                "where ") +
                     where + QStringLiteral(" order by 1")},
                bindings);
}

bool TDBOracleTablePexalHistoricalLoadData::SelectDaysDescending(const QString& loadId) {
  return SelectDistinct(QStringLiteral("YYYY/MM/DD"), QStringLiteral("mydate"), loadId, QStringLiteral("DESC"));
}

bool TDBOracleTablePexalHistoricalLoadData::SelectMonths(const QString& loadId) {
  return SelectDistinct(QStringLiteral("MM/YYYY"), QStringLiteral("month"), loadId, {});
}

bool TDBOracleTablePexalHistoricalLoadData::SelectYears(const QString& loadId) {
  return SelectDistinct(QStringLiteral("YYYY"), QStringLiteral("year"), loadId, {});
}

// Takes a single day, not a month: all readings in the range format to the same text, so the
// result has at most one row.
bool TDBOracleTablePexalHistoricalLoadData::SelectMonthDays(const QString& day) {
  const QDate date = DayFromMonthFirst(day);
  if (!date.isValid()) return false;
  return Select({QStringLiteral("SELECT distinct TO_CHAR(READ_DATE, 'MM/DD/YYYY') as mydate FROM HISTLOAD_DATA where ") +
                 kDayRange},
                DayBindings(date));
}

// The first row is FirstDay itself (the callers pass a day the table holds);
// each of the next six must be the day after the one before.
bool TDBOracleTablePexalHistoricalLoadData::SelectDaysOfPeriod(const QString& firstDay) {
  // Only the year-first form passes here, although SelectDaysFrom would take either.
  const QDate first = DayFromYearFirst(firstDay);
  if (!first.isValid() || !SelectDaysFrom({}, firstDay)) return false;
  QDate expected = first.addDays(1);
  MoveBy(1);
  for (int i = 1; i <= 6; ++i) {
    // GetMyDateText turns the selected year-first day into the month-first form parsed here. From
    // "2020/02/27" the rows must be 02/28, 02/29, 03/01, 03/02, 03/03 and 03/04; a gap or an early
    // end of the rows gives false.
    if (Eof() || DayFromMonthFirst(GetMyDateText()) != expected) return false;
    expected = expected.addDays(1);
    MoveBy(1);
  }
  return true;
}

bool TDBOracleTablePexalHistoricalLoadInfo::FindLoad(const QString& loadId) {
  return Select({QStringLiteral("Select * from HISTLOAD_INFO WHERE LOAD_ID = :LOAD_ID")},
                {{QStringLiteral("LOAD_ID"), T::Text, loadId.trimmed()}});
}

bool TDBOracleTablePexalHistoricalLoadInfo::SelectAllLoads() {
  return Select({QStringLiteral("Select * from HISTLOAD_INFO ORDER BY NAME")});
}

// Only the statement and the types of its two parameters are set up here. Both SetLoadId and
// SetStatus are needed before Post, as LOAD_ID picks the row; the name in that row is not touched.
void TDBOracleTablePexalHistoricalLoadInfo::Edit() {
  Prepare({QStringLiteral("update HISTLOAD_INFO"), QStringLiteral("SET STATUS = :STATUS"),
           QStringLiteral("where LOAD_ID = :LOAD_ID")},
          {{QStringLiteral("LOAD_ID"), T::Text}, {QStringLiteral("STATUS"), T::Character}});
}

bool TDBOracleTablePexalLastSimulationInfo::OpenAll() { return Select({QStringLiteral("Select * from SIMULATION")}); }

void TDBOracleTablePexalLastSimulationInfo::Append() {
  PrepareInsert({QStringLiteral("insert into SIMULATION "), QStringLiteral("(LAST_SIMULATION_DATE)"),
                 QStringLiteral("VALUES (:LAST_SIMULATION_DATE)")});
}

// Without a WHERE clause this clears the whole table. Append adds a row beside those already
// there, so keeping a single last day means deleting before appending.
void TDBOracleTablePexalLastSimulationInfo::Delete() { Prepare({QStringLiteral("DELETE FROM SIMULATION")}, {}); }

}  // namespace velcor::historical
