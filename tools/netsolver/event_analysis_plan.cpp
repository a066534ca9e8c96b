/*
 * Reads a command row and its event and settles what the section runs need before the first one
 * starts: the method, the runs to make, their time ranges and the sections in execution order. The
 * method comes first, because the ranges, the starting hours and the reverse ampacity hang on it.
 * Reasons to do nothing collect in one list, which the caller logs before it ends the job; a
 * request that can't be served goes into another, and the rest still runs.
 */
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
constexpr int kDayHoursCount = 24;
// The hourly rows need a row at every whole hour at least.
constexpr double kLongestStep = 1.0;
constexpr int kParameterDecimals = 2;

int IntegerOf(const RowSet& row, const char* column) { return row.Value(QString::fromLatin1(column)).toInt(); }

// A range the engine can run: a time range of positive length from 0 on,
// a positive step; what it is refused with otherwise.
QString RangeProblem(const EventTimeRange& range, const QString& prefix) {
  // The end must lie beyond the start: 0 to 24 by 1 passes, while 5 to 5 is refused, and so is a
  // step of 0.
  if (range.from < 0.0 || range.to <= range.from || range.resolution <= 0.0)
    return QStringLiteral("The command's transient simulation range (%4MINTIME %1, %4MAXTIME %2, %4TIME_RESOLUTION %3) "
                          "is no time range of the event.")
        .arg(velcor::core::FormatNumber(range.from, kParameterDecimals),
             velcor::core::FormatNumber(range.to, kParameterDecimals),
             velcor::core::FormatNumber(range.resolution, kParameterDecimals), prefix);
  return {};
}

// One of the command's four-column ranges (ET_, TR_, TH_OL_, TH_TR_).
EventTimeRange RangeOf(const RowSet& command, const QString& prefix) {
  return {command.Value(prefix + QStringLiteral("COMPONENTTYPE")).toInt(),
          command.AsFloat(prefix + QStringLiteral("MINTIME")), command.AsFloat(prefix + QStringLiteral("MAXTIME")),
          command.AsFloat(prefix + QStringLiteral("TIME_RESOLUTION"))};
}

// The day of a history range: its range starts after the days of history the
// user asked, a day long; without a day of range, the first day. Its
// component when it gives one, its step when finer than an hour.
EventTimeRange DayOf(const EventTimeRange& range, int otherComponent) {
  // The start counts only when the range spans a full day: 48 to 120 gives the day 48 to 72, while
  // 48 to 60 is too short and gives 0 to 24.
  const double dayStart = range.from >= 0.0 && range.to - range.from >= kDayHours ? range.from : 0.0;
  // A step of 0.5 is kept; 0 or 2 becomes 1, so the step is never longer than an hour.
  return {range.componentType > 0 ? range.componentType : otherComponent, dayStart, dayStart + kDayHours,
          range.resolution > 0.0 && range.resolution < kLongestStep ? range.resolution : kLongestStep};
}

int HourOfServerTime(const QVariant& serverTime) {
  return velcor::core::ServerTimeToDateTime(serverTime.toLongLong()).time().hour();
}

}  // namespace

QString SectionLogName(const EventSection& section) {
  return QStringLiteral("Section %1 (%2 execution %3)")
      .arg(section.sectionId)
      .arg(section.studyId)
      .arg(section.executionNumber);
}

// Only the value 1 sets a flag, and the order of the tests settles a command with several:
// continuous wins over the thermal flags, and these over the transient one. With transient and
// cascade set, extended time gives the rigorous cascade, its absence the continuous one. 0 means
// that no simulation was asked.
int MethodOfFlags(const EventCommandFlags& f) {
  if (f.continuous == 1) return kContinuousFirstEvent;
  if (f.thermalOffline == 1 || f.thermalReverseAmpacity == 1 || f.thermalTransient == 1)
    return f.thermalCascade == 1 ? kStoredThermalCascadeEvent : kStoredThermalFirstEvent;
  if (f.tavoroTransient != 1) return 0;
  if (f.cascade != 1) return kRigorousFirstEvent;
  return f.extendedTime == 1 ? kRigorousCascadeEvent : kContinuousCascadeEvent;
}

// Columns count from 1, so without a parent hour 0 is column 1. With a parent the column follows
// the hours since its event, across midnight if need be: parent at 22 and event at 3 give 27 - 22
// + 1 = 6. Equal hours give 1, and the result stays within 1 to 24.
int StartingHourColumn(const EventPlan& plan) {
  if (plan.start != EventStart::ParentEventHours) return plan.eventHour + 1;
  const int hour = plan.eventHour < plan.parentEventHour ? plan.eventHour + kDayHoursCount : plan.eventHour;
  return hour - plan.parentEventHour + 1;
}

// The event hour goes in twice, plain and padded to two digits: hour 5 has its own field "5" and
// ends the text with "05h00". RunEventAnalysis hands the same text to the runner and to the
// functions that replace the rows, so a change of format reaches both.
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

EventPlan PlanEventAnalysis(OracleSession& session, qint64 commandId) {
  EventPlan plan;
  plan.commandId = commandId;
  const RowSet command = session.Execute(
      QStringLiteral("SELECT USERID, EVENTID, CALC_EXTENDED_TIME, CALC_REVERSE_AMPACITY, CALC_TAVORO_TRANSIENT, ET_MINTIME, ET_MAXTIME, "
                     "CALC_THERMAL_OFFLINE, CALC_THERMAL_REVERSE_AMPACITY, CALC_THERMAL_TRANSIENT, CONTINUOUSMETHOD, "
                     "CASCADE_EVENT, THERMAL_CASCADE_EVENT, ET_COMPONENTTYPE, ET_TIME_RESOLUTION, TR_COMPONENTTYPE, "
                     "TR_MINTIME, TR_MAXTIME, TR_TIME_RESOLUTION, PNF_FACTOR, "
                     "TH_OL_COMPONENTTYPE, TH_OL_MINTIME, TH_OL_MAXTIME, TH_OL_TIME_RESOLUTION, "
                     "TH_TR_COMPONENTTYPE, TH_TR_MINTIME, TH_TR_MAXTIME, TH_TR_TIME_RESOLUTION "
                     "FROM TAVORO_COMMAND_ANALYSIS WHERE ID = :ID"),
      Bound({{"ID", commandId}}));
  if (command.RecordCount() == 0) {
    plan.refused << QStringLiteral("The command %1 is no longer on the server.").arg(commandId);
    return plan;
  }
  plan.userId = command.AsString(QStringLiteral("USERID")).trimmed();
  plan.eventId = IntegerOf(command, "EVENTID");
  // The values go in by position and are all integers, so a swapped pair would still compile and
  // pick a wrong method: keep the order of the struct's fields.
  const EventCommandFlags flags{IntegerOf(command, "CALC_EXTENDED_TIME"),
                                IntegerOf(command, "CALC_TAVORO_TRANSIENT"),
                                IntegerOf(command, "CASCADE_EVENT"),
                                IntegerOf(command, "CALC_THERMAL_OFFLINE"),
                                IntegerOf(command, "CALC_THERMAL_REVERSE_AMPACITY"),
                                IntegerOf(command, "CALC_THERMAL_TRANSIENT"),
                                IntegerOf(command, "THERMAL_CASCADE_EVENT"),
                                IntegerOf(command, "CONTINUOUSMETHOD")};
  plan.method = MethodOfFlags(flags);
  // A row without a factor counts as 1; a stored 0 stays 0.
  const QVariant pnf = command.Value(QStringLiteral("PNF_FACTOR"));
  plan.pnfFactor = pnf.isNull() ? 1.0 : pnf.toDouble();
  // The ranges each method's runs take, as the program posts them per method.
  const EventTimeRange transient = RangeOf(command, QStringLiteral("TR_"));
  const EventTimeRange extended = RangeOf(command, QStringLiteral("ET_"));
  QString postPrefix = QStringLiteral("TR_");
  switch (plan.method) {
    case kStoredThermalFirstEvent:
    case kStoredThermalCascadeEvent:
      // Offline takes precedence over the other two thermal flags. It switches the final run off,
      // and with it the range check further down.
      if (flags.thermalOffline == 1) {
        // Solve for the stored thermal history: the day alone, no event.
        const EventTimeRange history = RangeOf(command, QStringLiteral("TH_OL_"));
        plan.preEvent = DayOf(history, history.componentType);
        plan.postEventRun = false;
        break;
      }
      postPrefix = QStringLiteral("TH_TR_");
      plan.postEvent = RangeOf(command, postPrefix);
      plan.preEventRun = false;
      plan.start = plan.method == kStoredThermalFirstEvent ? EventStart::ThermalHistory : EventStart::ParentEventHours;
      break;
    case kContinuousFirstEvent:
      // The window opens it with the extended-time range, which it moves a day on: the
      // pre-event day runs first, then the event from the range's start.
      postPrefix = QStringLiteral("ET_");
      plan.postEvent = {extended.componentType > 0 ? extended.componentType : transient.componentType, extended.from,
                        extended.to, extended.resolution};
      plan.postEventShift = kDayHours;
      plan.preEventRun = false;
      break;
    case kContinuousCascadeEvent:
      plan.postEvent = transient;
      plan.preEventRun = false;
      plan.start = EventStart::ParentEventHours;
      break;
    // Both rigorous methods come here, and so does 0, which is refused further down. The pre-event
    // day is taken from the extended-time range, with the transient range's component when that
    // one gives none.
    default:
      plan.postEvent = transient;
      plan.preEvent = DayOf(extended, transient.componentType);
      break;
  }
  // The span is tested on the numeric order of the method constants, as are the reverse ampacity
  // and the pre-event clock hour below: renumbering them would change all three.
  plan.windowMethod = plan.method >= kRigorousCascadeEvent && plan.method <= kContinuousFirstEvent
                          ? plan.method
                          : kRigorousFirstEvent;
  // The reverse ampacity solves for the temperatures the event leaves (the extended-time
  // maxima, the parent's or the stored history's hour): the continuous approach and the
  // stored thermal history alone have none to solve for.
  const bool reverseAsked = IntegerOf(command, "CALC_REVERSE_AMPACITY") == 1 || flags.thermalReverseAmpacity == 1;
  const bool reverseServed = plan.method >= kRigorousFirstEvent && plan.method <= kStoredThermalCascadeEvent &&
                             flags.thermalOffline != 1;
  plan.reverseAmpacity = reverseAsked && reverseServed;
  // Method 0 gets no such line, because the whole command is refused for it.
  if (reverseAsked && !reverseServed && plan.method != 0)
    plan.unserved << QStringLiteral("The command asks a reverse ampacity of event %1 with method %2%3, which has no "
                                    "event temperatures to solve it for: no reverse ampacity is computed.")
                         .arg(plan.eventId)
                         .arg(plan.method)
                         .arg(flags.thermalOffline == 1 ? QStringLiteral(" (stored thermal history alone)") : QString());

  const RowSet event = session.Execute(
      QStringLiteral("SELECT NETWORKID, TIME_OF_EVENT, PARENT_EVENTID FROM TAVORO_EVENT WHERE EVENTID = :EVENTID"),
      Bound({{"EVENTID", plan.eventId}}));
  if (event.RecordCount() == 0) {
    plan.refused << QStringLiteral("Event %1 is not recorded on this database.").arg(plan.eventId);
    session.Commit();
    return plan;
  }
  plan.networkId = event.AsString(0).trimmed();
  plan.eventHour = HourOfServerTime(event.Value(1));
  plan.preEventClockHour = plan.method > kRigorousCascadeEvent ? 0 : plan.eventHour;
  plan.parentEventId = event.AsInteger(2);
  // The parent's hour is needed only to find the column of its stored hours. The query leaves
  // event 0 out, so a parent number of 0 is refused even if such a row exists.
  if (plan.start == EventStart::ParentEventHours) {
    const RowSet parent = session.Execute(
        QStringLiteral("SELECT TIME_OF_EVENT FROM TAVORO_EVENT WHERE EVENTID = :EVENTID AND EVENTID <> 0"),
        Bound({{"EVENTID", plan.parentEventId}}));
    if (parent.RecordCount() == 0)
      plan.refused << QStringLiteral("Event %1 is a cascade event (method %2) whose parent event %3 is not recorded "
                                     "on this database.")
                          .arg(plan.eventId)
                          .arg(plan.method)
                          .arg(plan.parentEventId);
    else
      plan.parentEventHour = HourOfServerTime(parent.Value(0));
  }

  if (plan.method == 0)
    plan.refused << QStringLiteral("The command asks no simulation of event %1 (a post-event flows request): "
                                   "this solver does not compute load flows.")
                        .arg(plan.eventId);
  else if (plan.postEventRun) {
    // The check has to see the range as it was posted: the widening below would turn an empty
    // range 5 to 5 into 5 to 28 and let it through.
    const QString rangeProblem = RangeProblem(plan.postEvent, postPrefix);
    if (!rangeProblem.isEmpty()) plan.refused << rangeProblem;
  }
  // The hours following the event come from the same run.
  plan.postEvent.to = std::max(plan.postEvent.to, plan.postEvent.from + kDayHours - kLongestStep);
  // Together with the moved end, 0 to 10 by 2 is run as 0 to 23 by 1, while 0 to 48 by 0.25 stays
  // as it is.
  plan.postEvent.resolution = std::min(plan.postEvent.resolution, kLongestStep);

  // A network's sections are those whose study carries its name; both sides are trimmed, so
  // padding in either column doesn't matter. The caller runs them in the order read here.
  const RowSet sections = session.Execute(
      QStringLiteral("SELECT SECTIONID, IDSTUDY, EXECUNO FROM SECTION_INT WHERE TRIM(IDSTUDY) = :NETWORKID "
                     "ORDER BY EXECUNO"),
      Bound({{"NETWORKID", plan.networkId}}));
  session.Commit();
  // The loop moves a copy because the result itself is const; columns go by position into section,
  // study and execution number.
  for (RowSet rows = sections; !rows.Eof(); rows.MoveBy(1))
    plan.sections.push_back({rows.AsInteger(0), rows.AsString(1).trimmed(), rows.AsInteger(2)});
  if (plan.sections.empty())
    plan.refused << QStringLiteral("Network %1 of event %2 has no sections on this database.")
                        .arg(plan.networkId)
                        .arg(plan.eventId);
  return plan;
}

}  // namespace netsolver
