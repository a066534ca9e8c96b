#include "event_analysis_plan.h"

#include <QtCore/QDateTime>
#include <algorithm>

#include "bound_values.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "velcor/core/number_format.h"
#include "velcor/core/server_time.h"

namespace netsolver {
namespace {

using platform::sql::OracleSession;
using platform::sql::RowSet;

constexpr double kDayHours = 24.0;
// The hourly rows need a row at every whole hour at least.
constexpr double kLongestStep = 1.0;
constexpr int kParameterDecimals = 2;

QString MethodName(int method) {
  switch (method) {
    case 1001: return QStringLiteral("stored-thermal approach, first event");
    case 1002: return QStringLiteral("stored-thermal approach, cascade event");
    case 1003: return QStringLiteral("continuous approach, first event");
    case 1004: return QStringLiteral("continuous approach, cascade event");
    default: return QStringLiteral("unknown");
  }
}

int IntegerOf(const RowSet& row, const char* column) { return row.Value(QString::fromLatin1(column)).toInt(); }

// A range the engine can run: a time range of positive length from 0 on,
// a positive step; what it is refused with otherwise.
QString RangeProblem(const EventTimeRange& range) {
  if (range.from < 0.0 || range.to <= range.from || range.resolution <= 0.0)
    return QStringLiteral("The command's transient simulation range (TR_MINTIME %1, TR_MAXTIME %2, TR_TIME_RESOLUTION %3) "
                          "is no time range of the event.")
        .arg(velcor::core::FormatNumber(range.from, kParameterDecimals),
             velcor::core::FormatNumber(range.to, kParameterDecimals),
             velcor::core::FormatNumber(range.resolution, kParameterDecimals));
  return {};
}

}  // namespace

int MethodOfFlags(const EventCommandFlags& f) {
  if (f.continuous == 1) return 1003;
  if (f.thermalOffline == 1 || f.thermalReverseAmpacity == 1 || f.thermalTransient == 1)
    return f.thermalCascade == 1 ? 1002 : 1001;
  if (f.tavoroTransient != 1) return 0;
  if (f.cascade != 1) return kRigorousFirstEvent;
  return f.extendedTime == 1 ? kRigorousCascadeEvent : 1004;
}

QString EventRunParameters(const EventTimeRange& range, int eventHour, double pnfFactor) {
  using velcor::core::FormatNumber;
  return QStringLiteral("%1,%2,%3,%4,%5,%6,%7h00")
      .arg(range.componentType)
      .arg(FormatNumber(range.from, kParameterDecimals), FormatNumber(range.to, kParameterDecimals),
           FormatNumber(range.resolution, kParameterDecimals))
      .arg(eventHour)
      .arg(FormatNumber(pnfFactor, kParameterDecimals))
      .arg(eventHour, 2, 10, QLatin1Char('0'));
}

EventPlan PlanEventAnalysis(OracleSession& session, int commandId) {
  EventPlan plan;
  plan.commandId = commandId;
  const RowSet command = session.Execute(
      QStringLiteral("SELECT USERID, EVENTID, CALC_EXTENDED_TIME, CALC_REVERSE_AMPACITY, CALC_TAVORO_TRANSIENT, ET_MINTIME, ET_MAXTIME, "
                     "CALC_THERMAL_OFFLINE, CALC_THERMAL_REVERSE_AMPACITY, CALC_THERMAL_TRANSIENT, CONTINUOUSMETHOD, "
                     "CASCADE_EVENT, THERMAL_CASCADE_EVENT, ET_COMPONENTTYPE, ET_TIME_RESOLUTION, TR_COMPONENTTYPE, "
                     "TR_MINTIME, TR_MAXTIME, TR_TIME_RESOLUTION, PNF_FACTOR "
                     "FROM TAVORO_COMMAND_ANALYSIS WHERE ID = :ID"),
      Bound({{"ID", commandId}}));
  if (command.RecordCount() == 0) {
    plan.refused << QStringLiteral("The command %1 is no longer on the server.").arg(commandId);
    return plan;
  }
  plan.userId = command.AsString(QStringLiteral("USERID")).trimmed();
  plan.eventId = IntegerOf(command, "EVENTID");
  const EventCommandFlags flags{IntegerOf(command, "CALC_EXTENDED_TIME"),
                                IntegerOf(command, "CALC_TAVORO_TRANSIENT"),
                                IntegerOf(command, "CASCADE_EVENT"),
                                IntegerOf(command, "CALC_THERMAL_OFFLINE"),
                                IntegerOf(command, "CALC_THERMAL_REVERSE_AMPACITY"),
                                IntegerOf(command, "CALC_THERMAL_TRANSIENT"),
                                IntegerOf(command, "THERMAL_CASCADE_EVENT"),
                                IntegerOf(command, "CONTINUOUSMETHOD")};
  plan.method = MethodOfFlags(flags);
  const QVariant pnf = command.Value(QStringLiteral("PNF_FACTOR"));
  plan.pnfFactor = pnf.isNull() ? 1.0 : pnf.toDouble();
  plan.postEvent = {IntegerOf(command, "TR_COMPONENTTYPE"), command.AsFloat(QStringLiteral("TR_MINTIME")),
                    command.AsFloat(QStringLiteral("TR_MAXTIME")),
                    command.AsFloat(QStringLiteral("TR_TIME_RESOLUTION"))};
  // The extended-time simulation's day (its range starts after the days of history the user
  // asked, a day long), its component when it gives one, its step when finer than an hour;
  // without a day of range, the first day.
  const int extendedComponent = IntegerOf(command, "ET_COMPONENTTYPE");
  const double extendedFrom = command.AsFloat(QStringLiteral("ET_MINTIME"));
  const double extendedTo = command.AsFloat(QStringLiteral("ET_MAXTIME"));
  const double extendedStep = command.AsFloat(QStringLiteral("ET_TIME_RESOLUTION"));
  const double dayStart = extendedFrom >= 0.0 && extendedTo - extendedFrom >= kDayHours ? extendedFrom : 0.0;
  plan.preEvent = {extendedComponent > 0 ? extendedComponent : plan.postEvent.componentType, dayStart,
                   dayStart + kDayHours, extendedStep > 0.0 && extendedStep < kLongestStep ? extendedStep : kLongestStep};

  const RowSet event = session.Execute(
      QStringLiteral("SELECT NETWORKID, TIME_OF_EVENT, PARENT_EVENTID FROM TAVORO_EVENT WHERE EVENTID = :EVENTID"),
      Bound({{"EVENTID", plan.eventId}}));
  if (event.RecordCount() == 0) {
    plan.refused << QStringLiteral("Event %1 is not recorded on this database.").arg(plan.eventId);
    session.Commit();
    return plan;
  }
  plan.networkId = event.AsString(0).trimmed();
  plan.eventHour = velcor::core::ServerTimeToDateTime(event.Value(1).toLongLong()).time().hour();
  plan.parentEventId = event.AsInteger(2);

  if (plan.method == 0)
    plan.refused << QStringLiteral("The command asks no simulation of event %1 (a post-event flows request): "
                                   "this solver does not compute load flows.")
                        .arg(plan.eventId);
  else if (plan.method != kRigorousFirstEvent && plan.method != kRigorousCascadeEvent)
    plan.refused << QStringLiteral("The simulation method %1 (%2) is not served by this solver; it serves the "
                                   "rigorous approach (999 first event, 1000 cascade event).")
                        .arg(plan.method)
                        .arg(MethodName(plan.method));
  const QString rangeProblem = RangeProblem(plan.postEvent);
  if (!rangeProblem.isEmpty()) plan.refused << rangeProblem;
  // The hours following the event come from the same run.
  plan.postEvent.to = std::max(plan.postEvent.to, plan.postEvent.from + kDayHours - kLongestStep);
  plan.postEvent.resolution = std::min(plan.postEvent.resolution, kLongestStep);

  const RowSet sections = session.Execute(
      QStringLiteral("SELECT SECTIONID, IDSTUDY, EXECUNO FROM SECTION_INT WHERE TRIM(IDSTUDY) = :NETWORKID "
                     "ORDER BY EXECUNO"),
      Bound({{"NETWORKID", plan.networkId}}));
  session.Commit();
  for (RowSet rows = sections; !rows.Eof(); rows.MoveBy(1))
    plan.sections.push_back({rows.AsInteger(0), rows.AsString(1).trimmed(), rows.AsInteger(2)});
  if (plan.sections.empty())
    plan.refused << QStringLiteral("Network %1 of event %2 has no sections on this database.")
                        .arg(plan.networkId)
                        .arg(plan.eventId);
  return plan;
}

}  // namespace netsolver
