/*
 * Reads in one query the temperatures stored for a section at the event's starting hour, keyed by
 * cable row and phase, and later picks one cable's value out of that map without going back to the
 * database.
 */
#include "event_starting_rows.h"

#include "bound_values.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"

namespace netsolver {

StartingTemperatures ReadStartingTemperatures(platform::sql::OracleSession& session, const EventPlan& plan,
                                              const EventSection& section) {
  StartingTemperatures found;
  // This start needs no stored hours, so both the map and `missing` stay empty: an empty map alone
  // does not mean failure.
  if (plan.start == EventStart::PostEventCurve) return found;
  const bool history = plan.start == EventStart::ThermalHistory;
  // The column is a number of ours from 1 to 24, never a text from outside.
  const QString column = QStringLiteral("T%1").arg(StartingHourColumn(plan));
  const QString table = history ? QStringLiteral("TAVORO_THERMAL_HISTORY") : QStringLiteral("TAVORO_TR_24HOURS");
  const QString ofEvent = history ? QString() : QStringLiteral(" AND EVENTID = :EVENTID");
  // EVENTID is bound only when the clause naming it is in the text, so the two choices must change
  // together. A null hour is filtered out here, leaving its cable absent from the map.
  const platform::sql::RowSet rows = session.Execute(
      QStringLiteral("SELECT CABINDEX, PHASEID, %1 FROM %2 WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO%3 AND %1 IS "
                     "NOT NULL ORDER BY CABINDEX, PHASEID")
          .arg(column, table, ofEvent),
      history ? Bound({{"IDSTUDY", section.studyId}, {"EXECUNO", section.executionNumber}})
              : Bound({{"IDSTUDY", section.studyId},
                       {"EXECUNO", section.executionNumber},
                       {"EVENTID", plan.parentEventId}}));
  session.Commit();
  for (platform::sql::RowSet r = rows; !r.Eof(); r.MoveBy(1))
    found.byCable[{r.AsInteger(0), r.AsString(1).trimmed()}] = r.AsFloat(2);
  // One row is enough to count as found; a cable still lacking its own shows up only in
  // StartingTemperatureOf.
  if (!found.byCable.empty()) return found;
  const QString where = SectionLogName(section);
  found.missing = history ? QStringLiteral("%1 has no stored thermal history at the event hour (%2 of "
                                           "TAVORO_THERMAL_HISTORY): solve its stored thermal history first.")
                                .arg(where, column)
                          : QStringLiteral("%1 has no 24-hour temperatures of its parent event %2 at the event hour (%3 "
                                           "of TAVORO_TR_24HOURS): analyse the parent event first.")
                                .arg(where)
                                .arg(plan.parentEventId)
                                .arg(column);
  return found;
}

std::optional<double> StartingTemperatureOf(const std::map<EventCableKey, double>& stored, const EventCableKey& cable) {
  if (const auto exact = stored.find(cable); exact != stored.end()) return exact->second;
  // An empty phase sorts before any other, so this lands on the row's first entry.
  const auto first = stored.lower_bound({cable.first, QString()});
  if (first == stored.end() || first->first.first != cable.first) return std::nullopt;
  // A second entry makes the choice ambiguous. With only (3, A) stored, asking for (3, B) gives
  // A's value; with A and B stored, asking for (3, C) gives none.
  const auto next = std::next(first);
  if (next != stored.end() && next->first.first == cable.first) return std::nullopt;
  return first->second;
}

}  // namespace netsolver
