#include "event_analysis.h"

#include <QtCore/QDateTime>
#include <exception>
#include <utility>
#include <vector>

#include "event_analysis_plan.h"
#include "event_rows.h"
#include "event_starting_rows.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "velcor/core/server_time.h"

namespace netsolver {
namespace {

// A section that cannot be opened or run: its error, not the job's end.
constexpr int kRunFailed = -1;

QString PhaseName(EventRunPhase phase) {
  return phase == EventRunPhase::PreEvent ? QStringLiteral("pre-event") : QStringLiteral("post-event");
}

EventSectionOutcome RunOnce(const EventSectionRunner& runner, const EventSectionRun& run) {
  try {
    return runner(run);
  } catch (const platform::sql::SqlError&) {
    throw;  // the server, not the section
  } catch (const std::exception& error) {
    return {kRunFailed, QString::fromUtf8(error.what()), {}};
  }
}

}  // namespace

void RunEventAnalysis(platform::sql::OracleSession& session, int commandId, const EventSectionRunner& runner,
                      const EventAnalysisProgress& progress) {
  const EventPlan plan = PlanEventAnalysis(session, commandId);
  if (!plan.refused.isEmpty()) {
    for (const QString& text : plan.refused) progress.job.error(text);
    return;
  }
  const int count = static_cast<int>(plan.sections.size());
  progress.job.note(QStringLiteral("Event %1 of network %2, method %3: found %4 section(s).")
                        .arg(plan.eventId)
                        .arg(plan.networkId)
                        .arg(plan.method)
                        .arg(count));
  int number = 0;
  for (const EventSection& section : plan.sections) {
    ++number;
    EventSectionResult result;
    result.section = section;
    result.postEventParameters = EventRunParameters(plan.postEvent, plan.eventHour, plan.pnfFactor);
    QString failure;
    std::vector<EventRunPhase> phases;
    if (plan.preEventRun) phases.push_back(EventRunPhase::PreEvent);
    if (plan.postEventRun) phases.push_back(EventRunPhase::PostEvent);
    // A method that starts from stored hours needs them before any run.
    StartingTemperatures starting = ReadStartingTemperatures(session, plan, section);
    if (!starting.missing.isEmpty()) {
      result.errorCode = kRunFailed;
      failure = starting.missing;
      phases.clear();
    }
    result.startingTemperatures = std::move(starting.byCable);
    for (const EventRunPhase phase : phases) {
      if (progress.job.stopRequested()) {
        progress.engineMessage(QString());
        progress.job.note(QStringLiteral("Stopped at the user's request."));
        return;
      }
      progress.job.message(QStringLiteral("Section %1 of %2: %3 (%4 execution %5), %6")
                               .arg(number)
                               .arg(count)
                               .arg(section.sectionId)
                               .arg(section.studyId)
                               .arg(section.executionNumber)
                               .arg(PhaseName(phase)));
      progress.engineMessage(QStringLiteral("kestw and lornw: %1 temperatures of section %2")
                                 .arg(PhaseName(phase))
                                 .arg(section.sectionId));
      const EventTimeRange& range = phase == EventRunPhase::PreEvent ? plan.preEvent : plan.postEvent;
      const EventSectionOutcome outcome =
          RunOnce(runner, {plan.eventId, plan.windowMethod, phase, section,
                           EventRunParameters(range, plan.eventHour, plan.pnfFactor)});
      if (outcome.errorCode != 0) {
        result.errorCode = outcome.errorCode;
        failure = QStringLiteral("Section %1 (%2 execution %3), %4 run: error %5. %6")
                      .arg(section.sectionId)
                      .arg(section.studyId)
                      .arg(section.executionNumber)
                      .arg(PhaseName(phase))
                      .arg(outcome.errorCode)
                      .arg(outcome.errorText)
                      .trimmed();
        break;
      }
      (phase == EventRunPhase::PreEvent ? result.preEvent : result.postEvent) = outcome.cables;
    }
    progress.engineMessage(QString());
    result.serverTime = velcor::core::DateTimeToServerTime(QDateTime::currentDateTime());
    ReplaceEventSectionRows(session, plan, result);
    // Its log line follows its rows: the job's log is written and committed on its own.
    if (!failure.isEmpty()) progress.job.error(failure);
  }
  progress.job.message(QStringLiteral("Event %1: %2 section(s) analysed.").arg(plan.eventId).arg(count));
}

}  // namespace netsolver
