/*
 * Describes the two hourly temperature tables and selects one execution's cable rows from them.
 * The catalogues give the base class its column names, keys and types, and the hour accessors
 * reach their column through HourColumn, which checks the hour first. Both selects bind their
 * values and leave the rows to be walked by the caller.
 */
#include "velcor/network/dynamic_rating_temperature_tables.h"

#include <stdexcept>

namespace velcor::network {

using tables::IntegerColumn;
using tables::RealColumn;
using tables::TableCatalogue;
using tables::TextColumn;

// Built at the first call and kept until the program ends, so table objects can hold its address.
// The T family stands for the columns T1 to T24.
const TableCatalogue& Tavoro24HoursCatalogue() {
  static const TableCatalogue catalogue(
      QStringLiteral("TAVORO_TR_24HOURS"),
      {IntegerColumn("EVENTID").Key(), TextColumn("IDSTUDY", 10).Key(), IntegerColumn("EXECUNO").Key(),
       IntegerColumn("CABINDEX").Key(), TextColumn("PHASEID", 10).Key(), RealColumn("TSTART"),
       RealColumn("T").Family(kTavoroHours)});
  return catalogue;
}

const TableCatalogue& TavoroThermalHistoryCatalogue() {
  static const TableCatalogue catalogue(
      QStringLiteral("TAVORO_THERMAL_HISTORY"),
      {TextColumn("IDSTUDY", 10).Key(), IntegerColumn("EXECUNO").Key(), IntegerColumn("CABINDEX").Key(),
       TextColumn("PHASEID", 10).Key(), RealColumn("T").Family(kTavoroHours)});
  return catalogue;
}

QString TDBBaseTableTavoroHourlyTemperatures::HourColumn(int hour) {
  const QString column = tables::FamilyColumnName("T", hour);
  // The name is built before the check so that the message can carry it: hour 25 is refused as
  // T25, hour 0 as T0.
  if (hour < 1 || hour > kTavoroHours)
    throw std::out_of_range("no column " + column.toStdString() + ": the hours are 1 to 24");
  return column;
}

// The id is trimmed so that blanks around it do not spoil the match. The sort keeps the cables
// that share a CABINDEX next to each other, in phase order.
bool TDBOracleTableParvoTavoro24Hrs::SelectEventExecution(int eventId, const QString& idStudy, int execNo) {
  return SelectBound(*this,
                     QStringLiteral("select * from TAVORO_TR_24HOURS WHERE EVENTID = :EVENTID AND IDSTUDY = :IDSTUDY "
                                    "AND EXECUNO = :EXECUNO order by CABINDEX, PHASEID"),
                     {{QStringLiteral("EVENTID"), eventId},
                      {QStringLiteral("IDSTUDY"), idStudy.trimmed()},
                      {QStringLiteral("EXECUNO"), execNo}});
}

// No event is bound: a stored day belongs to the execution alone.
bool TDBOracleTableParvoTavoroThermalHistory::SelectExecutionHistory(const QString& idStudy, int execNo) {
  return SelectBound(*this,
                     QStringLiteral("select * from TAVORO_THERMAL_HISTORY WHERE IDSTUDY = :IDSTUDY AND EXECUNO = "
                                    ":EXECUNO order by CABINDEX, PHASEID"),
                     {{QStringLiteral("IDSTUDY"), idStudy.trimmed()}, {QStringLiteral("EXECUNO"), execNo}});
}

}  // namespace velcor::network
