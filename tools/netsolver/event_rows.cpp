#include "event_rows.h"

#include <algorithm>
#include <cmath>

#include "bound_values.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "section_rows.h"
#include "velcor/network/contingency_table.h"

namespace netsolver {
namespace {

using platform::sql::OracleSession;

constexpr int kHours = 24;
// The load types the dynamic-rating readers ask: 0 the rigorous approach's initial
// temperatures, 1 the event's input and the final simulation's section report.
constexpr int kMaximaLoadType = 0;
constexpr int kEventInputLoadType = 1;

// "T1,...,T24", or with `prefix` ":" their binds.
QString HourNames(const QString& prefix = QString()) {
  QStringList names;
  for (int hour = 1; hour <= kHours; ++hour) names << QStringLiteral("%1T%2").arg(prefix).arg(hour);
  return names.join(QLatin1Char(','));
}

// T1 .. T24: the curve at `first`, `first` + 1 ... hours.
void BindHours(platform::sql::ParameterList& bound, const TemperatureCurve& curve, double first) {
  for (int hour = 1; hour <= kHours; ++hour) {
    const QVariant value = TemperatureAtHour(curve, first + hour - 1);
    bound.Add(QStringLiteral("T%1").arg(hour), platform::sql::ParameterType::Float, 0, value);
  }
}

void BindKey(platform::sql::ParameterList& bound, const EventSection& section, const EventCable& cable) {
  bound.Add(QStringLiteral("IDSTUDY"), platform::sql::ParameterType::Text, 0, section.studyId);
  bound.Add(QStringLiteral("EXECUNO"), platform::sql::ParameterType::Integer, 0, section.executionNumber);
  bound.Add(QStringLiteral("CABINDEX"), platform::sql::ParameterType::Integer, 0, cable.cableNumber);
  bound.Add(QStringLiteral("PHASEID"), platform::sql::ParameterType::Text, 0, cable.phaseId);
}

SectionResults MaximaOf(const EventSectionResult& result) {
  SectionResults results;
  results.general = {{QStringLiteral("INPUTPARAM"), result.postEventParameters},
                     {QStringLiteral("ENGINE_PARAM_INDEX"), 0}};
  for (const EventCable& cable : result.postEvent)
    results.cables.push_back({{QStringLiteral("CABINDEX"), cable.cableNumber},
                              {QStringLiteral("PHASEID"), cable.phaseId},
                              {QStringLiteral("MAXTIME"), cable.maxTime},
                              {QStringLiteral("MAXTEMP"), cable.maxTemperature},
                              {QStringLiteral("MAXETEMP"), cable.emergencyTemperature},
                              {QStringLiteral("PCTOVER_MAXETEMP"), cable.percentOver},
                              {QStringLiteral("SECONDARY"), cable.secondary}});
  return results;
}

void WriteHourlyRows(OracleSession& session, const EventPlan& plan, const EventSectionResult& result) {
  const EventSection& s = result.section;
  // Each day is replaced only by the run that computes it: a method without a pre-event run
  // keeps the stored thermal history it may start from.
  if (plan.preEventRun)
    session.Execute(QStringLiteral("DELETE FROM TAVORO_THERMAL_HISTORY WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO"),
                    Bound({{"IDSTUDY", s.studyId}, {"EXECUNO", s.executionNumber}}));
  if (plan.postEventRun)
    session.Execute(QStringLiteral("DELETE FROM TAVORO_TR_24HOURS WHERE EVENTID = :EVENTID AND IDSTUDY = :IDSTUDY AND "
                                 "EXECUNO = :EXECUNO"),
                  Bound({{"EVENTID", plan.eventId}, {"IDSTUDY", s.studyId}, {"EXECUNO", s.executionNumber}}));
  // The day's hours: Tn at its hour n - 1, where the window reads the event's hour (its hour + 1).
  for (const EventCable& cable : result.preEvent) {
    platform::sql::ParameterList bound;
    BindKey(bound, s, cable);
    BindHours(bound, cable.curve, plan.preEvent.from);
    session.Execute(QStringLiteral("INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY,EXECUNO,CABINDEX,PHASEID,%1) "
                                   "VALUES (:IDSTUDY,:EXECUNO,:CABINDEX,:PHASEID,%2)")
                        .arg(HourNames(), HourNames(QStringLiteral(":"))),
                    bound);
  }
  // The hours from the event on: Tn n - 1 hours after it, where a cascade event reads its
  // parent's (its hour - the parent's + 1); TSTART the temperature the event starts from: the
  // stored one its method starts from, else the curve's first row.
  for (const EventCable& cable : result.postEvent) {
    platform::sql::ParameterList bound;
    bound.Add(QStringLiteral("EVENTID"), platform::sql::ParameterType::Integer, 0, plan.eventId);
    BindKey(bound, s, cable);
    QVariant start = cable.curve.empty() ? QVariant() : QVariant(cable.curve.front().second);
    if (plan.start != EventStart::PostEventCurve) {
      const auto stored = result.startingTemperatures.find(cable.cableNumber);
      start = stored == result.startingTemperatures.end() ? QVariant() : QVariant(stored->second);
    }
    bound.Add(QStringLiteral("TSTART"), platform::sql::ParameterType::Float, 0, start);
    BindHours(bound, cable.curve, plan.postEvent.from + plan.postEventShift);
    session.Execute(QStringLiteral("INSERT INTO TAVORO_TR_24HOURS (EVENTID,IDSTUDY,EXECUNO,CABINDEX,PHASEID,TSTART,%1) "
                                   "VALUES (:EVENTID,:IDSTUDY,:EXECUNO,:CABINDEX,:PHASEID,:TSTART,%2)")
                        .arg(HourNames(), HourNames(QStringLiteral(":"))),
                    bound);
  }
}

void WriteRanking(OracleSession& session, const EventPlan& plan, const EventSectionResult& result) {
  session.Execute(QStringLiteral("DELETE FROM TAVORO_SECTION_RANKING WHERE EVENTID = :EVENTID AND SECTIONID = :SECTIONID"),
                  Bound({{"EVENTID", plan.eventId}, {"SECTIONID", result.section.sectionId}}));
  const std::optional<SectionExposure> exposure = ExposureOf(result.postEvent);
  if (!exposure) return;
  session.Execute(QStringLiteral("INSERT INTO TAVORO_SECTION_RANKING (EVENTID, SECTIONID, THERMAL_MARGIN, PCTOVER) "
                                 "VALUES (:EVENTID, :SECTIONID, :THERMAL_MARGIN, :PCTOVER)"),
                  Bound({{"EVENTID", plan.eventId},
                         {"SECTIONID", result.section.sectionId},
                         {"THERMAL_MARGIN", exposure->thermalMargin},
                         {"PCTOVER", exposure->percentOver}}));
}

}  // namespace

std::optional<SectionExposure> ExposureOf(const std::vector<EventCable>& postEvent) {
  std::optional<double> margin;
  std::optional<double> percent;
  for (const EventCable& cable : postEvent) {
    if (!cable.maxTemperature.isValid() || !cable.emergencyTemperature.isValid() || !cable.percentOver.isValid())
      continue;
    const double m = cable.emergencyTemperature.toDouble() - cable.maxTemperature.toDouble();
    margin = margin ? std::min(*margin, m) : m;
    percent = percent ? std::max(*percent, cable.percentOver.toDouble()) : cable.percentOver.toDouble();
  }
  if (!margin) return std::nullopt;
  return SectionExposure{static_cast<int>(std::lround(*margin)), static_cast<int>(std::lround(*percent))};
}

void ReplaceEventSectionRows(OracleSession& session, const EventPlan& plan, const EventSectionResult& result) {
  if (!plan.postEventRun) {
    // The stored thermal history alone: no event's maxima, status or ranking.
    ReplaceSectionRows(session, {}, [&] { WriteHourlyRows(session, plan, result); });
    return;
  }
  SectionRunKey key{plan.eventId, kMaximaLoadType, velcor::network::kBaseCaseTag,
                    result.section.studyId, result.section.executionNumber, 0, result.postEventParameters};
  SectionRunKey input = key;
  input.loadTypeId = kEventInputLoadType;
  const SectionStatus status{result.errorCode, result.serverTime, plan.userId};
  SectionResults maxima = MaximaOf(result);
  SectionResults sameMaxima = maxima;
  ReplaceSectionRows(session,
                     {{RunKind::TransientOption6, key, status, std::move(maxima)},
                      {RunKind::TransientOption6, input, status, std::move(sameMaxima)}},
                     [&] {
                       WriteHourlyRows(session, plan, result);
                       WriteRanking(session, plan, result);
                     });
}

}  // namespace netsolver
