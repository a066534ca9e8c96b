/*
 * Turns the cables of an event's runs into database rows: option-6 maxima, exposure times, 24
 * hourly temperatures and the section's ranking. The pre-event run also replaces the section's
 * thermal history, the final run the hours after the event and the ranking; both pass that work to
 * ReplaceSectionRows as a callback beside their option-6 rows. The final run's input text can also
 * be stored alone, with its own commit. Hourly columns are read off each cable's curve, by clock
 * hour for the history and by hours from the event for the rest.
 */
#include "event_rows.h"

#include <algorithm>
#include <cmath>

#include "bound_values.h"
#include "event_starting_rows.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "section_rows.h"
#include "velcor/core/exceeding_intervals.h"
#include "velcor/network/contingency_table.h"

namespace netsolver {
namespace {

using platform::sql::OracleSession;

// Sizes the column lists and the binds alike, so each T column named in an INSERT has its value,
// and it is the modulus of the clock day.
constexpr int kHours = 24;
constexpr int kOptionSix = 6;

// "T1,...,T24", or with `prefix` ":" their binds.
QString HourNames(const QString& prefix = QString()) {
  // With ":" the list reads ":T1,:T2,...,:T24", matching the names the two bind functions add
  // without the colon.
  QStringList names;
  for (int hour = 1; hour <= kHours; ++hour) names << QStringLiteral("%1T%2").arg(prefix).arg(hour);
  return names.join(QLatin1Char(','));
}

// T1 .. T24: the curve at `first`, `first` + 1 ... hours.
void BindHours(platform::sql::ParameterList& bound, const TemperatureCurve& curve, double first) {
  // T1 is the curve at `first` itself, so with `first` 24 the columns run from hour 24 to hour 47.
  for (int hour = 1; hour <= kHours; ++hour) {
    const QVariant value = TemperatureAtHour(curve, first + hour - 1);
    bound.Add(QStringLiteral("T%1").arg(hour), platform::sql::ParameterType::Float, 0, value);
  }
}

// T1 .. T24 by clock hour: Tn the curve at the day's time of clock hour n - 1,
// the curve's time 0 falling on clock hour `clockHourAtZero`.
void BindClockHours(platform::sql::ParameterList& bound, const TemperatureCurve& curve, double dayStart,
                    int clockHourAtZero) {
  // Rounded, not cut, so a start a hair below a whole hour still counts as that hour. Only the
  // hour matching uses it; the curve is read from the unrounded start.
  const int dayStartHour = static_cast<int>(std::lround(dayStart));
  for (int hour = 1; hour <= kHours; ++hour) {
    // With time 0 at clock hour 7 and the day starting at 24, T8 gets (7 - 7 - 24) % 24 = 0 and is
    // read at 24. T1 gets -31 % 24 = -7, then 17, and is read at 41, which is clock hour 0 again.
    // The added 24 is needed because % keeps the sign of a negative left side.
    const int offset = (((hour - 1 - clockHourAtZero - dayStartHour) % kHours) + kHours) % kHours;
    const QVariant value = TemperatureAtHour(curve, dayStart + offset);
    bound.Add(QStringLiteral("T%1").arg(hour), platform::sql::ParameterType::Float, 0, value);
  }
}

void BindKey(platform::sql::ParameterList& bound, const EventSection& section, const EventCable& cable) {
  // These names must match the placeholders of both hourly INSERTs. The phase is bound as the
  // engine gave it, while KeyOf trims it for lookups.
  bound.Add(QStringLiteral("IDSTUDY"), platform::sql::ParameterType::Text, 0, section.studyId);
  bound.Add(QStringLiteral("EXECUNO"), platform::sql::ParameterType::Integer, 0, section.executionNumber);
  bound.Add(QStringLiteral("CABINDEX"), platform::sql::ParameterType::Integer, 0, cable.cableNumber);
  bound.Add(QStringLiteral("PHASEID"), platform::sql::ParameterType::Text, 0, cable.phaseId);
}

// A cable's time at or above its emergency temperature along its curve, in all and per
// interval, as the engine counts it in a network study; no rows for a cable never there.
void AddExposure(SectionResults& results, const EventCable& cable) {
  // Without a limit there is nothing to exceed; read as a number it would be 0 and count nearly
  // the whole curve as exposure.
  if (!cable.emergencyTemperature.isValid()) return;
  const double emergency = cable.emergencyTemperature.toDouble();
  QList<QPointF> points;
  for (const auto& [time, temperature] : cable.curve) points << QPointF(time, temperature);
  const QList<velcor::core::ExceedingInterval> intervals = velcor::core::ExceedingIntervals(points, emergency, false);
  if (intervals.isEmpty()) return;
  double total = 0;
  int number = 0;
  // Intervals from 2 to 5 and from 8 to 9.5 give rows 1 and 2 with 3 and 1.5 hours, and a total of
  // 4.5.
  for (const velcor::core::ExceedingInterval& interval : intervals) {
    total += interval.end - interval.start;
    results.exposureIntervals.push_back({{QStringLiteral("CABINDEX"), cable.cableNumber},
                                         {QStringLiteral("PHASEID"), cable.phaseId},
                                         {QStringLiteral("INTERVAL"), ++number},
                                         {QStringLiteral("START_TIME"), interval.start},
                                         {QStringLiteral("END_TIME"), interval.end},
                                         {QStringLiteral("TOTAL_TIME"), interval.end - interval.start}});
  }
  results.exposureTotals.push_back({{QStringLiteral("CABINDEX"), cable.cableNumber},
                                    {QStringLiteral("PHASEID"), cable.phaseId},
                                    {QStringLiteral("EMERGENCY_TEMP"), emergency},
                                    {QStringLiteral("EXPOSURE_TIME"), total},
                                    {QStringLiteral("SECONDARY"), cable.secondary}});
}

SectionResults MaximaOf(const EventRunRows& run) {
  SectionResults results;
  // Filled before the cables, so a run without cables still carries its input text.
  results.general = {{QStringLiteral("INPUTPARAM"), run.parameters}, {QStringLiteral("ENGINE_PARAM_INDEX"), 0}};
  for (const EventCable& cable : run.cables) {
    results.cables.push_back({{QStringLiteral("CABINDEX"), cable.cableNumber},
                              {QStringLiteral("PHASEID"), cable.phaseId},
                              {QStringLiteral("MAXTIME"), cable.maxTime},
                              {QStringLiteral("MAXTEMP"), cable.maxTemperature},
                              {QStringLiteral("MAXETEMP"), cable.emergencyTemperature},
                              {QStringLiteral("PCTOVER_MAXETEMP"), cable.percentOver},
                              {QStringLiteral("SECONDARY"), cable.secondary}});
    AddExposure(results, cable);
  }
  return results;
}

SectionRows OptionSixRows(const EventPlan& plan, const EventSection& section, int loadType, const EventRunRows& run) {
  // The load type tells the pre-event rows from the final ones under the same event and section.
  // The percent is 0 here, where the reverse-ampacity run puts its own.
  return {RunKind::TransientOption6,
          {plan.eventId, loadType, velcor::network::kBaseCaseTag, section.studyId, section.executionNumber, 0,
           run.parameters},
          {run.errorCode, run.serverTime, plan.userId},
          MaximaOf(run)};
}

// The day's clock hours: Tn at clock hour n - 1, where the window reads the event's hour (its
// hour + 1), whatever clock hour the pre-event curve starts at. Replaced only by the run that
// computes it: a method without a pre-event run keeps the stored thermal history it may start from.
void WriteThermalHistory(OracleSession& session, const EventPlan& plan, const EventSection& s,
                         const std::vector<EventCable>& cables) {
  // The key has no event: a section holds one stored day, that of the last pre-event run written.
  // Clearing all its cables first also drops those the new run no longer has.
  session.Execute(QStringLiteral("DELETE FROM TAVORO_THERMAL_HISTORY WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO"),
                  Bound({{"IDSTUDY", s.studyId}, {"EXECUNO", s.executionNumber}}));
  for (const EventCable& cable : cables) {
    platform::sql::ParameterList bound;
    BindKey(bound, s, cable);
    BindClockHours(bound, cable.curve, plan.preEvent.from, plan.preEventClockHour);
    session.Execute(QStringLiteral("INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY,EXECUNO,CABINDEX,PHASEID,%1) "
                                   "VALUES (:IDSTUDY,:EXECUNO,:CABINDEX,:PHASEID,%2)")
                        .arg(HourNames(), HourNames(QStringLiteral(":"))),
                    bound);
  }
}

// The hours from the event on: Tn n - 1 hours after it, where a cascade event reads its
// parent's (its hour - the parent's + 1); TSTART the temperature the event starts from: the
// stored one its method starts from, else the curve's first row.
void WriteHoursAfterTheEvent(OracleSession& session, const EventPlan& plan, const EventSectionResult& result) {
  const EventSection& s = result.section;
  // Keyed by event as well, so replacing one event's hours leaves those of a parent event in place
  // for its cascade events.
  session.Execute(QStringLiteral("DELETE FROM TAVORO_TR_24HOURS WHERE EVENTID = :EVENTID AND IDSTUDY = :IDSTUDY AND "
                                 "EXECUNO = :EXECUNO"),
                  Bound({{"EVENTID", plan.eventId}, {"IDSTUDY", s.studyId}, {"EXECUNO", s.executionNumber}}));
  for (const EventCable& cable : result.final.cables) {
    platform::sql::ParameterList bound;
    bound.Add(QStringLiteral("EVENTID"), platform::sql::ParameterType::Integer, 0, plan.eventId);
    BindKey(bound, s, cable);
    // An empty curve gives a null TSTART, and front() must not be called on it.
    QVariant start = cable.curve.empty() ? QVariant() : QVariant(cable.curve.front().second);
    // The stored temperature replaces the curve's first row outright: a cable without one gets a
    // null TSTART, not the curve's value.
    if (plan.start != EventStart::PostEventCurve) {
      const std::optional<double> stored = StartingTemperatureOf(result.startingTemperatures, KeyOf(cable));
      start = stored ? QVariant(*stored) : QVariant();
    }
    bound.Add(QStringLiteral("TSTART"), platform::sql::ParameterType::Float, 0, start);
    // The shift skips the pre-event day when it is part of the same run: from 0 with a shift of
    // 24, T1 is read at 24, the event itself.
    BindHours(bound, cable.curve, plan.postEvent.from + plan.postEventShift);
    session.Execute(QStringLiteral("INSERT INTO TAVORO_TR_24HOURS (EVENTID,IDSTUDY,EXECUNO,CABINDEX,PHASEID,TSTART,%1) "
                                   "VALUES (:EVENTID,:IDSTUDY,:EXECUNO,:CABINDEX,:PHASEID,:TSTART,%2)")
                        .arg(HourNames(), HourNames(QStringLiteral(":"))),
                    bound);
  }
}

void WriteRanking(OracleSession& session, const EventPlan& plan, const EventSectionResult& result) {
  // Deleted before the exposure is known, so a section that has none keeps no ranking from an
  // earlier run.
  session.Execute(QStringLiteral("DELETE FROM TAVORO_SECTION_RANKING WHERE EVENTID = :EVENTID AND SECTIONID = :SECTIONID"),
                  Bound({{"EVENTID", plan.eventId}, {"SECTIONID", result.section.sectionId}}));
  const std::optional<SectionExposure> exposure = ExposureOf(result.final.cables);
  if (!exposure) return;
  session.Execute(QStringLiteral("INSERT INTO TAVORO_SECTION_RANKING (EVENTID, SECTIONID, THERMAL_MARGIN, PCTOVER) "
                                 "VALUES (:EVENTID, :SECTIONID, :THERMAL_MARGIN, :PCTOVER)"),
                  Bound({{"EVENTID", plan.eventId},
                         {"SECTIONID", result.section.sectionId},
                         {"THERMAL_MARGIN", exposure->thermalMargin},
                         {"PCTOVER", exposure->percentOver}}));
}

}  // namespace

// The section's worst case: the smallest margin below the emergency temperature and the largest
// percent over it, which may come from different cables. Cables at 90 of 100 and 97 of 105 have
// margins 10 and 8, so 8 is kept. A negative margin means a cable above its limit.
std::optional<SectionExposure> ExposureOf(const std::vector<EventCable>& postEvent) {
  std::optional<double> margin;
  std::optional<double> percent;
  for (const EventCable& cable : postEvent) {
    // A cable lacking one of the three values is left out whole, so margin and percent are set
    // together and testing the margin alone is enough below.
    if (!cable.maxTemperature.isValid() || !cable.emergencyTemperature.isValid() || !cable.percentOver.isValid())
      continue;
    const double m = cable.emergencyTemperature.toDouble() - cable.maxTemperature.toDouble();
    margin = margin ? std::min(*margin, m) : m;
    percent = percent ? std::max(*percent, cable.percentOver.toDouble()) : cable.percentOver.toDouble();
  }
  if (!margin) return std::nullopt;
  // Rounded after the comparison, so cables are ranked on their exact values; a margin of 7.5 is
  // stored as 8, one of -0.4 as 0.
  return SectionExposure{static_cast<int>(std::lround(*margin)), static_cast<int>(std::lround(*percent))};
}

void ReplacePreEventRows(OracleSession& session, const EventPlan& plan, const EventSection& section,
                         const EventRunRows& run) {
  // The callback holds references to this call's arguments, so it can only be run before
  // ReplaceSectionRows returns.
  ReplaceSectionRows(session, {OptionSixRows(plan, section, kPreEventLoadType, run)},
                     [&] { WriteThermalHistory(session, plan, section, run.cables); });
}

void ReplaceFinalRunInput(OracleSession& session, const EventPlan& plan, const EventSection& section,
                          const QString& parameters) {
  // Builds a fresh list for each statement: the INSERT adds two binds to its own, and the DELETE
  // must have the six key values alone.
  const auto key = [&] {
    return Bound({{"CASEID", plan.eventId},
                  {"LOADTYPEID", kFinalLoadType},
                  {"CONTINGID", velcor::network::kBaseCaseTag},
                  {"IDSTUDY", section.studyId},
                  {"EXECUNO", section.executionNumber},
                  {"TR_OPTION", kOptionSix}});
  };
  const QString where = QStringLiteral("CASEID = :CASEID AND LOADTYPEID = :LOADTYPEID AND CONTINGID = :CONTINGID AND "
                                       "IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO AND TR_OPTION = :TR_OPTION");
  session.Execute(QStringLiteral("DELETE FROM TR_INPUT_PARAM WHERE ") + where, key());
  platform::sql::ParameterList bound = key();
  bound.Add(QStringLiteral("INPUTPARAM"), platform::sql::ParameterType::Text, 0, parameters);
  bound.Add(QStringLiteral("ENGINE_PARAM_INDEX"), platform::sql::ParameterType::Integer, 0, 0);
  session.Execute(QStringLiteral("INSERT INTO TR_INPUT_PARAM (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, "
                                 "TR_OPTION, INPUTPARAM, ENGINE_PARAM_INDEX) VALUES (:CASEID, :LOADTYPEID, :CONTINGID, "
                                 ":IDSTUDY, :EXECUNO, :TR_OPTION, :INPUTPARAM, :ENGINE_PARAM_INDEX)"),
                  bound);
  // One commit covers both statements, so other sessions see the old input text or the new one,
  // not a gap between them.
  session.Commit();
}

void ReplaceFinalRows(OracleSession& session, const EventPlan& plan, const EventSectionResult& result) {
  // Hours and ranking come from the same final run as the option-6 rows, so the three describe one
  // set of curves.
  ReplaceSectionRows(session, {OptionSixRows(plan, result.section, kFinalLoadType, result.final)}, [&] {
    WriteHoursAfterTheEvent(session, plan, result);
    WriteRanking(session, plan, result);
  });
}

}  // namespace netsolver
