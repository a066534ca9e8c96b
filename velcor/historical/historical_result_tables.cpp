/*
 * Holds the SQL of the five result tables: per day, per year, final, initial-run and hourly. The
 * Select methods build a statement with its values bound by name, run it and return a bool. Append
 * and the Delete variants only prepare a statement whose placeholders are still without values, so
 * the caller sets the columns afterwards and finishes with Post. Day and year conditions are
 * half-open date ranges built by shared helpers, and each range text belongs with the helper that
 * supplies its bindings. The totals queries condense days into years and years into one final
 * figure.
 */
#include "velcor/historical/historical_result_tables.h"

#include <QtCore/QStringList>

#include "velcor/core/short_date_format.h"
#include "velcor/historical/historical_dates.h"

namespace velcor::historical {
namespace {

using T = HistoricalColumnType;
using Variables = QList<QPair<QString, HistoricalColumnType>>;

// Name and type pairs without values, for the prepared deletes. The names must match the
// placeholders in the where texts below.
const Variables kFromDay = {{QStringLiteral("READ_DATE"), T::Date}};
const Variables kExecution = {{QStringLiteral("IDSTUDY"), T::Text}, {QStringLiteral("EXECUNO"), T::Integer}};
// Has to stay below the two lists it joins, because the constants of one source file are
// initialised from top to bottom.
const Variables kExecutionFromDay = kFromDay + kExecution;

const QString kWhereFromDay = QStringLiteral(" where READ_DATE >= :READ_DATE");
const QString kWhereExecution = QStringLiteral("where IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO");
const QString kWhereExecutionFromDay =
    QStringLiteral(" where READ_DATE >= :READ_DATE AND IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO");

HistoricalBinding LoadBinding(const QString& loadId) { return {QStringLiteral("LOAD_ID"), T::Text, loadId.trimmed()}; }
HistoricalBinding CableBinding(int cabIndex) { return {QStringLiteral("CABINDEX"), T::Integer, cabIndex}; }

// A day of the short date format.
QDate ShortDateDay(const QString& text) { return core::StrToDate(text); }

// The rows of one day, given "YYYY/MM/DD".
HistoricalBindings DayOf(const QDate& day) {
  // The end is the start of the next day and is excluded, so a row with a time of day still
  // belongs to its day. For 2024/12/31 the range runs from 31 December 2024 up to, but not
  // including, 1 January 2025.
  return {{QStringLiteral("DAY"), T::Date, DayStart(day)}, {QStringLiteral("NEXT_DAY"), T::Date, DayStart(day.addDays(1))}};
}
// Goes with DayOf, which binds DAY and NEXT_DAY; a statement using one needs the other.
const QString kOneDay = QStringLiteral("READ_DATE >= :DAY AND READ_DATE < :NEXT_DAY");

// A year "YYYY" as the range of its YEAR dates.
HistoricalBindings YearOf(const QDate& first) {
  // Adding a calendar year instead of a number of days keeps leap years right: 1 January 2024
  // gives 1 January 2025 as the excluded end.
  return {{QStringLiteral("YEAR_START"), T::Date, DayStart(first)},
          {QStringLiteral("NEXT_YEAR"), T::Date, DayStart(first.addYears(1))}};
}
const QString kOneYear = QStringLiteral("YEAR >= :YEAR_START AND YEAR < :NEXT_YEAR");

}  // namespace

// PEXAL_RESULTS_PER_DAY

bool TDBOracleTablePexalResultsPerLoadsPerCablesPerDay::SelectLoad(const QString& loadId) {
  return Select({QStringLiteral("Select * from PEXAL_RESULTS_PER_DAY WHERE LOAD_ID = :LOAD_ID")}, {LoadBinding(loadId)});
}

bool TDBOracleTablePexalResultsPerLoadsPerCablesPerDay::SelectLoadDay(const QString& loadId, const QString& day) {
  const QDate date = DayFromYearFirst(day);
  // A text that is no year-first day returns false before a statement is built.
  if (!date.isValid()) return false;
  HistoricalBindings bindings = DayOf(date);
  QString where = kOneDay;
  // A blank load id drops the load condition, which selects the day's rows of all loads. The
  // placeholder and its binding are added together so that the statement and its variables stay in
  // step.
  if (!loadId.trimmed().isEmpty()) {
    where = QStringLiteral("LOAD_ID = :LOAD_ID AND ") + where;
    bindings.append(LoadBinding(loadId));
  }
  return Select({QStringLiteral("Select * from PEXAL_RESULTS_PER_DAY WHERE ") + where}, bindings);
}

bool TDBOracleTablePexalResultsPerLoadsPerCablesPerDay::SelectCable(const QString& select, const QString& loadId,
                                                                    int cabIndex, const QString& phaseId,
                                                                    const QString& fromDay, const QString& toDay) {
  // WHERE is attached directly to the caller's text, so `select` must end in white space. The two
  // callers end theirs with a blank and a line break.
  QStringList lines = {select +
                       QStringLiteral("WHERE LOAD_ID = :LOAD_ID AND CABINDEX = :CABINDEX AND PHASEID = :PHASEID")};
  HistoricalBindings bindings = {LoadBinding(loadId), CableBinding(cabIndex),
                                 {QStringLiteral("PHASEID"), T::Text, phaseId}};
  // An empty FromDay means no period, whatever ToDay says.
  if (!fromDay.isEmpty()) {
    bindings.append({QStringLiteral("FROM_DAY"), T::Date, DayStart(ShortDateDay(fromDay))});
    // With no last day the period is open-ended and takes in everything from the first day on.
    if (toDay.isEmpty()) {
      lines << QStringLiteral(" AND READ_DATE >= :FROM_DAY");
    } else {
      lines << QStringLiteral(" AND READ_DATE >= :FROM_DAY AND READ_DATE < :AFTER_TO_DAY");
      // The last day is included by comparing with the start of the day after it: a period from 1
      // March to 3 March becomes READ_DATE < 4 March and covers three days.
      bindings.append({QStringLiteral("AFTER_TO_DAY"), T::Date, DayStart(ShortDateDay(toDay).addDays(1))});
    }
  }
  return Select(lines, bindings);
}

bool TDBOracleTablePexalResultsPerLoadsPerCablesPerDay::SelectLoadCablePeriod(const QString& loadId, int cabIndex,
                                                                              const QString& phaseId,
                                                                              const QString& fromDay,
                                                                              const QString& toDay) {
  return SelectCable(QStringLiteral("Select * from PEXAL_RESULTS_PER_DAY "), loadId, cabIndex, phaseId, fromDay, toDay);
}

bool TDBOracleTablePexalResultsPerLoadsPerCablesPerDay::SelectLoadDayCable(const QString& loadId, const QString& day,
                                                                           int cabIndex) {
  // The day is read in the short date format here, whereas SelectLoadDay expects it year first;
  // the two texts are not interchangeable.
  HistoricalBindings bindings = DayOf(ShortDateDay(day));
  // Bindings carry their placeholder names, so their order here need not follow the order in the
  // statement.
  bindings << LoadBinding(loadId) << CableBinding(cabIndex);
  return Select({QStringLiteral("Select * from PEXAL_RESULTS_PER_DAY WHERE LOAD_ID = :LOAD_ID AND ") + kOneDay +
                 QStringLiteral(" AND CABINDEX = :CABINDEX")},
                bindings);
}

bool TDBOracleTablePexalResultsPerLoadsPerCablesPerDay::SelectLoadCablePeriodTotals(const QString& loadId,
                                                                                    int cabIndex,
                                                                                    const QString& phaseId,
                                                                                    const QString& fromDay,
                                                                                    const QString& toDay) {
  // Without a GROUP BY the aggregates give one row for the whole period, and their values are null
  // when no day matches. The aliases are the column names that the totals getters read, so both
  // must change together.
  return SelectCable(QStringLiteral("Select MAX(PEAK_TEMP) as MAX_PEAK_TEMP, MAX(PEAK_AMPS) as MAX_PEAK_AMPS,"
                                    "SUM(TIME_EXCEED_NR_TEMP) as TOTAL_NR,\n"
                                    "SUM(TIME_EXCEED_EM_TEMP) as TOTAL_EM from PEXAL_RESULTS_PER_DAY\n"),
                     loadId, cabIndex, phaseId, fromDay, toDay);
}

bool TDBOracleTablePexalResultsPerLoadsPerCablesPerDay::SelectYearTotalsPerCable() {
  // Condenses daily rows into yearly ones: peaks take the maximum and hours the sum. Two days with
  // peaks of 60 and 75 and 2 and 3 hours above the normal temperature give a MAX_PEAK_TEMP of 75
  // and a TOTAL_NR of 5. Study and execution are in the grouping, so separate executions are not
  // mixed. YEAR comes back as text, which GetYear reads.
  return Select({QStringLiteral("Select LOAD_ID,TO_CHAR(READ_DATE, 'YYYY') as YEAR,IDSTUDY,EXECUNO,CABINDEX,PHASEID,"
                                "MAX(PEAK_TEMP) as MAX_PEAK_TEMP, MAX(PEAK_AMPS) as MAX_PEAK_AMPS,"),
                 QStringLiteral("SUM(TIME_EXCEED_NR_TEMP) as TOTAL_NR,SUM(TIME_EXCEED_EM_TEMP) as TOTAL_EM from "
                                "PEXAL_RESULTS_PER_DAY GROUP BY TO_CHAR(READ_DATE, 'YYYY'),LOAD_ID,IDSTUDY,"),
                 QStringLiteral("EXECUNO,CABINDEX,PHASEID")});
}

void TDBOracleTablePexalResultsPerLoadsPerCablesPerDay::Append() {
  // SQL pairs the column list with the VALUES list by position, so a new column goes in the same
  // place in both.
  PrepareInsert({QStringLiteral("insert into PEXAL_RESULTS_PER_DAY "),
                 QStringLiteral("(LOAD_ID,READ_DATE,IDSTUDY,EXECUNO,CABINDEX,PHASEID,PEAK_TEMP,PEAK_AMPS,"
                                "TIME_EXCEED_NR_TEMP,TIME_EXCEED_EM_TEMP)"),
                 QStringLiteral("VALUES (:LOAD_ID,:READ_DATE,:IDSTUDY,:EXECUNO,:CABINDEX,:PHASEID,:PEAK_TEMP,:PEAK_AMPS,"
                                ":TIME_EXCEED_NR_TEMP,:TIME_EXCEED_EM_TEMP)")});
}

void TDBOracleTablePexalResultsPerLoadsPerCablesPerDay::DeleteWhere() {
  // Needs IDSTUDY and EXECUNO set afterwards; it covers all days and loads of that execution.
  Prepare({QStringLiteral("DELETE FROM PEXAL_RESULTS_PER_DAY"), u' ' + kWhereExecution}, kExecution);
}

void TDBOracleTablePexalResultsPerLoadsPerCablesPerDay::DeleteWhere2() {
  // Has no study or load condition, so it takes the rows of all executions from READ_DATE on, that
  // day included. Delete of this table forwards here, whereas Delete of the other result tables
  // empties them.
  Prepare({QStringLiteral("DELETE FROM PEXAL_RESULTS_PER_DAY"), kWhereFromDay}, kFromDay);
}

void TDBOracleTablePexalResultsPerLoadsPerCablesPerDay::DeleteWhere3() {
  // Limits the deletion from a day on to one execution, leaving the later days of other executions
  // in place.
  Prepare({QStringLiteral("DELETE FROM PEXAL_RESULTS_PER_DAY"), kWhereExecutionFromDay}, kExecutionFromDay);
}

// PEXAL_RESULTS_PER_YEAR

bool TDBOracleTablePexalResultsPerLoadsPerCablesPerYear::SelectLoad(const QString& loadId) {
  return Select({QStringLiteral("Select * from PEXAL_RESULTS_PER_YEAR WHERE LOAD_ID = :LOAD_ID")}, {LoadBinding(loadId)});
}

bool TDBOracleTablePexalResultsPerLoadsPerCablesPerYear::SelectLoadYear(const QString& loadId, const QString& year) {
  const QDate first = FirstDayOfYear(year);
  // An unreadable year returns false without a query.
  if (!first.isValid()) return false;
  // YEAR is a date column, so the year is matched as a range: "2023" selects from 1 January 2023
  // up to, but not including, 1 January 2024.
  return Select({QStringLiteral("Select * from PEXAL_RESULTS_PER_YEAR WHERE LOAD_ID = :LOAD_ID AND ") + kOneYear},
                YearOf(first) << LoadBinding(loadId));
}

bool TDBOracleTablePexalResultsPerLoadsPerCablesPerYear::SelectLoadCable(const QString& loadId, int cabIndex) {
  // There is no phase condition, so single-core cables that share a CABINDEX come back together,
  // for all their years and executions.
  return Select({QStringLiteral("Select * from PEXAL_RESULTS_PER_YEAR WHERE LOAD_ID = :LOAD_ID AND CABINDEX = :CABINDEX")},
                {LoadBinding(loadId), CableBinding(cabIndex)});
}

bool TDBOracleTablePexalResultsPerLoadsPerCablesPerYear::SelectLoadYearCable(const QString& loadId, const QString& year,
                                                                             int cabIndex) {
  const QDate first = FirstDayOfYear(year);
  if (!first.isValid()) return false;
  // Phase and execution are left open here too, so one load, year and cable can still give several
  // rows.
  return Select({QStringLiteral("Select * from PEXAL_RESULTS_PER_YEAR WHERE LOAD_ID = :LOAD_ID AND ") + kOneYear +
                 QStringLiteral(" AND CABINDEX = :CABINDEX")},
                YearOf(first) << LoadBinding(loadId) << CableBinding(cabIndex));
}

bool TDBOracleTablePexalResultsPerLoadsPerCablesPerYear::SelectTotalsPerCable() {
  // Works on the yearly rows, so these must be complete before the totals are taken. The maximum
  // of yearly maxima and the sum of yearly sums equal the figures over all days: years with peaks
  // of 70 and 82 and 10 and 4 hours give 82 and 14.
  return Select({QStringLiteral("Select LOAD_ID,IDSTUDY,EXECUNO,CABINDEX,PHASEID,MAX(PEAK_TEMP) as MAX_PEAK_TEMP,"),
                 QStringLiteral("MAX(PEAK_AMPS) as MAX_PEAK_AMPS, SUM(TIME_EXCEED_NR_TEMP) as TOTAL_NR,"),
                 QStringLiteral("SUM(TIME_EXCEED_EM_TEMP) as TOTAL_EM from PEXAL_RESULTS_PER_YEAR GROUP BY LOAD_ID,IDSTUDY,"),
                 QStringLiteral("EXECUNO,CABINDEX,PHASEID")});
}

void TDBOracleTablePexalResultsPerLoadsPerCablesPerYear::Append() {
  // YEAR is written as a date, not as the "YYYY" text that the yearly totals query returns, so the
  // caller has to convert it.
  PrepareInsert({QStringLiteral("insert into PEXAL_RESULTS_PER_YEAR (LOAD_ID,YEAR,IDSTUDY,EXECUNO,CABINDEX,"),
                 QStringLiteral("PHASEID,PEAK_TEMP,PEAK_AMPS,TIME_EXCEED_NR_TEMP,TIME_EXCEED_EM_TEMP)"),
                 QStringLiteral("VALUES (:LOAD_ID,:YEAR,:IDSTUDY,:EXECUNO,:CABINDEX,"),
                 QStringLiteral(":PHASEID,:PEAK_TEMP,:PEAK_AMPS,:TIME_EXCEED_NR_TEMP,:TIME_EXCEED_EM_TEMP)")});
}

void TDBOracleTablePexalResultsPerLoadsPerCablesPerYear::Delete() {
  // Without a condition the statement takes the whole table, and so it has no variables to set.
  Prepare({QStringLiteral("DELETE FROM PEXAL_RESULTS_PER_YEAR")}, {});
}

void TDBOracleTablePexalResultsPerLoadsPerCablesPerYear::DeleteWhere() {
  Prepare({QStringLiteral("DELETE FROM PEXAL_RESULTS_PER_YEAR"), kWhereExecution}, kExecution);
}

void TDBOracleTablePexalResultsPerLoadsPerCablesPerYear::DeleteWhere2() {
  // Covers one load in all its executions. The comparison includes the bound date, so 1 January
  // 2023 removes a row dated that day and the later years, and keeps 2022.
  Prepare({QStringLiteral("DELETE FROM PEXAL_RESULTS_PER_YEAR"), QStringLiteral("where LOAD_ID = :LOAD_ID AND YEAR >= :YEAR")},
          {{QStringLiteral("LOAD_ID"), T::Text}, {QStringLiteral("YEAR"), T::Date}});
}

// PEXAL_FINAL_RESULTS

bool TDBOracleTablePexalFinalResultsPerLoadsPerCables::SelectLoad(const QString& loadId) {
  return Select({QStringLiteral("Select * from PEXAL_FINAL_RESULTS WHERE LOAD_ID = :LOAD_ID")}, {LoadBinding(loadId)});
}

bool TDBOracleTablePexalFinalResultsPerLoadsPerCables::FindLoadExecutionCable(const QString& loadId,
                                                                              const QString& idStudy, int execuNo,
                                                                              int cabIndex) {
  // PHASEID is not part of the search, so the phases of a circuit sharing one CABINDEX can give
  // more than one row.
  return Select({QStringLiteral("Select * from PEXAL_FINAL_RESULTS WHERE LOAD_ID = :LOAD_ID AND IDSTUDY = :IDSTUDY "
                                "AND EXECUNO = :EXECUNO AND CABINDEX = :CABINDEX")},
                {LoadBinding(loadId), {QStringLiteral("IDSTUDY"), T::Text, idStudy.trimmed()},
                 {QStringLiteral("EXECUNO"), T::Integer, execuNo}, CableBinding(cabIndex)});
}

// The comparison only chooses the statement; the hours are a bound whole
// number, so a text that is none selects nothing.
bool TDBOracleTablePexalFinalResultsPerLoadsPerCables::SelectByExceedance(const char* column, const QString& comparison,
                                                                          const QString& hours) {
  // A column name cannot be a bound variable, so it is put into the statement as text. The callers
  // pass fixed literals, and it must stay that way.
  const QString name = QString::fromLatin1(column);
  const QString order = QStringLiteral(" ORDER BY %1 DESC").arg(name);
  // Both texts must be blank to get all rows. With only the hours blank, the conversion below
  // fails and nothing is selected.
  if (comparison.trimmed().isEmpty() && hours.trimmed().isEmpty())
    return Select({QStringLiteral("Select * from PEXAL_FINAL_RESULTS") + order});
  bool isNumber = false;
  // Blanks around the number are accepted, but "12.5" or "ten" is not a whole number and ends in
  // false.
  const int threshold = hours.trimmed().toInt(&isNumber);
  if (!isNumber) return false;
  // "more" with "100" gives "> :HOURS" and any other comparison gives "< :HOURS". A row with
  // exactly 100 hours is in neither selection.
  const QString sign = comparison == QLatin1String("more") ? QStringLiteral(">") : QStringLiteral("<");
  return Select({QStringLiteral("Select * from PEXAL_FINAL_RESULTS WHERE %1 %2 :HOURS").arg(name, sign) + order},
                {{QStringLiteral("HOURS"), T::Integer, threshold}});
}

bool TDBOracleTablePexalFinalResultsPerLoadsPerCables::SelectByNormalExceedance(const QString& comparison,
                                                                                const QString& hours) {
  // Only the column differs from the emergency variant; it decides both the filter and the sort
  // order.
  return SelectByExceedance("TIME_EXCEED_NR_TEMP", comparison, hours);
}

bool TDBOracleTablePexalFinalResultsPerLoadsPerCables::SelectByEmergencyExceedance(const QString& comparison,
                                                                                   const QString& hours) {
  return SelectByExceedance("TIME_EXCEED_EM_TEMP", comparison, hours);
}

void TDBOracleTablePexalFinalResultsPerLoadsPerCables::Append() {
  // Stores the normal and emergency temperatures beside the peak, so a final row can be judged
  // without looking up its limits elsewhere.
  PrepareInsert({QStringLiteral("insert into PEXAL_FINAL_RESULTS (LOAD_ID,IDSTUDY,EXECUNO,CABINDEX,PHASEID,"),
                 QStringLiteral("NORMAL_TEMP,EMERGENCY_TEMP,PEAK_TEMP,PEAK_AMPS,TIME_EXCEED_NR_TEMP,TIME_EXCEED_EM_TEMP)"),
                 QStringLiteral("VALUES (:LOAD_ID,:IDSTUDY,:EXECUNO,:CABINDEX,:PHASEID,"),
                 QStringLiteral(":NORMAL_TEMP,:EMERGENCY_TEMP,:PEAK_TEMP,:PEAK_AMPS,:TIME_EXCEED_NR_TEMP,"
                                ":TIME_EXCEED_EM_TEMP)")});
}

void TDBOracleTablePexalFinalResultsPerLoadsPerCables::Delete() {
  // A final row has no date column, so it cannot be deleted from a day on; that is why
  // DeleteWhere2 and DeleteWhere3 of this table also end up here.
  Prepare({QStringLiteral("DELETE FROM PEXAL_FINAL_RESULTS")}, {});
}

void TDBOracleTablePexalFinalResultsPerLoadsPerCables::DeleteWhere() {
  // The one delete of this table that leaves the other executions' final rows in place.
  Prepare({QStringLiteral("DELETE FROM PEXAL_FINAL_RESULTS"), kWhereExecution}, kExecution);
}

// PEXAL_INITIALRUN_DATA

bool TDBOracleTablePexalInitialRunDataPerLoadsPerCablesPerDay::SelectExecutionDay(const QString& day,
                                                                                  const QString& idStudy,
                                                                                  int execuNo) {
  // The day is month first here, unlike the year-first days of the per-day and hourly tables:
  // "03/04/2024" is 4 March.
  const QDate date = DayFromMonthFirst(day);
  if (!date.isValid()) return false;
  // The rows carry no cable or phase, so a reader can match them to cables only by position. The
  // ORDER BY is therefore part of the result's meaning, and the reader has to walk its cables in
  // the same CABINDEX and PHASEID order.
  return Select({QStringLiteral("Select AMPS,SCALING_FACTOR from PEXAL_INITIALRUN_DATA WHERE IDSTUDY = :IDSTUDY AND "
                                "EXECUNO = :EXECUNO AND ") +
                 kOneDay + QStringLiteral(" ORDER BY CABINDEX,PHASEID")},
                DayOf(date) << HistoricalBinding{QStringLiteral("IDSTUDY"), T::Text, idStudy.trimmed()}
                            << HistoricalBinding{QStringLiteral("EXECUNO"), T::Integer, execuNo});
}

void TDBOracleTablePexalInitialRunDataPerLoadsPerCablesPerDay::Append() {
  // Writes the identifying columns that SelectExecutionDay filters and sorts by, along with the
  // two values it returns.
  PrepareInsert({QStringLiteral("insert into PEXAL_INITIALRUN_DATA (LOAD_ID,READ_DATE,IDSTUDY,EXECUNO,CABINDEX,"),
                 QStringLiteral("PHASEID,AMPS,SCALING_FACTOR)"),
                 QStringLiteral("VALUES (:LOAD_ID,:READ_DATE,:IDSTUDY,:EXECUNO,:CABINDEX,"),
                 QStringLiteral(":PHASEID,:AMPS,:SCALING_FACTOR)")});
}

void TDBOracleTablePexalInitialRunDataPerLoadsPerCablesPerDay::Delete() {
  // Empties the table, unlike Delete of the per-day table, which keeps the days before READ_DATE.
  Prepare({QStringLiteral("DELETE FROM PEXAL_INITIALRUN_DATA")}, {});
}

void TDBOracleTablePexalInitialRunDataPerLoadsPerCablesPerDay::DeleteWhere() {
  Prepare({QStringLiteral("DELETE FROM PEXAL_INITIALRUN_DATA "), kWhereExecution}, kExecution);
}

void TDBOracleTablePexalInitialRunDataPerLoadsPerCablesPerDay::DeleteWhere2() {
  // These rows carry a READ_DATE, so they can be cut off at the same day as the per-day results.
  Prepare({QStringLiteral("DELETE FROM PEXAL_INITIALRUN_DATA "), kWhereFromDay}, kFromDay);
}

void TDBOracleTablePexalInitialRunDataPerLoadsPerCablesPerDay::DeleteWhere3() {
  Prepare({QStringLiteral("DELETE FROM PEXAL_INITIALRUN_DATA "), kWhereExecutionFromDay}, kExecutionFromDay);
}

// PEXAL_24HR_RESULTS

bool TDBOracleTablePexal24hrResults::SelectLoadHour(const QString& loadId, const QString& day) {
  const QDate date = DayFromYearFirst(day);
  if (!date.isValid()) return false;
  // Compared for equality, not as a range, so a row is found only when its READ_DATE is exactly
  // the start of the day. Whoever appends hourly rows has to bind the date without a time of day.
  const HistoricalBinding midnight{QStringLiteral("DAY"), T::Date, DayStart(date)};
  // For any load, the distinct text folds all matching rows into one, since they share the same
  // READ_DATE: rows of 5 March 2024 give the single value "2024/03/05/00".
  if (loadId.trimmed().isEmpty())
    return Select({QStringLiteral("Select distinct(TO_CHAR(READ_DATE, 'YYYY/MM/DD/HH24')) from PEXAL_24HR_RESULTS "
                                  "WHERE READ_DATE = :DAY")},
                  {midnight});
  // The load id is already fixed by the condition, so distinct leaves at most one row; the query
  // tells whether results exist, not what they are.
  return Select({QStringLiteral("Select distinct(LOAD_ID) from PEXAL_24HR_RESULTS WHERE LOAD_ID = :LOAD_ID AND "
                                "READ_DATE = :DAY")},
                {LoadBinding(loadId), midnight});
}

void TDBOracleTablePexal24hrResults::Append() {
  // One row holds a whole day, with an hour in each of T1 to T24. SetT builds the same names from
  // the hour, so SetT(13, value) fills :T13, and an hour outside 1 to 24 has no placeholder here.
  PrepareInsert({QStringLiteral("insert into PEXAL_24HR_RESULTS (LOAD_ID,READ_DATE,IDSTUDY,EXECUNO,CABINDEX,"),
                 QStringLiteral("PHASEID,PEAK_TEMP,T1,T2,T3,T4,T5,T6,T7,T8,T9,T10,T11,T12,T13,T14,T15,T16,T17,"),
                 QStringLiteral("T18,T19,T20,T21,T22,T23,T24)"),
                 QStringLiteral("VALUES (:LOAD_ID,:READ_DATE,:IDSTUDY,:EXECUNO,:CABINDEX,"),
                 QStringLiteral(":PHASEID,:PEAK_TEMP,:T1,:T2,:T3,:T4,:T5,:T6,:T7,:T8,:T9,:T10,:T11,:T12,:T13,:T14,"),
                 QStringLiteral(":T15,:T16,:T17,:T18,:T19,:T20,:T21,:T22,:T23,:T24)")});
}

void TDBOracleTablePexal24hrResults::Delete() { Prepare({QStringLiteral("DELETE FROM PEXAL_24HR_RESULTS")}, {}); }

void TDBOracleTablePexal24hrResults::DeleteWhere() {
  // Removes whole days of one execution, since the 24 hours share a row.
  Prepare({QStringLiteral("DELETE FROM PEXAL_24HR_RESULTS "), kWhereExecution}, kExecution);
}

void TDBOracleTablePexal24hrResults::DeleteWhere2() {
  // Cuts off at a day for all executions; a bound READ_DATE at the start of a day takes that day's
  // row as well.
  Prepare({QStringLiteral("DELETE FROM PEXAL_24HR_RESULTS "), kWhereFromDay}, kFromDay);
}

void TDBOracleTablePexal24hrResults::DeleteWhere3() {
  // Combines both limits, so it needs READ_DATE, IDSTUDY and EXECUNO set before it is carried out.
  Prepare({QStringLiteral("DELETE FROM PEXAL_24HR_RESULTS "), kWhereExecutionFromDay}, kExecutionFromDay);
}

}  // namespace velcor::historical
