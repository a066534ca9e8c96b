#include "event_analysis.h"

#include <QtCore/QDateTime>
#include <exception>
#include <utility>
#include <vector>

#include "event_analysis_plan.h"
#include "event_reverse_ampacity.h"
#include "event_rows.h"
#include "event_starting_rows.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "run_error_line.h"
#include "velcor/core/server_time.h"

namespace netsolver {
namespace {


QString PhaseName(EventRunPhase phase) {
  return phase == EventRunPhase::PreEvent ? QStringLiteral("pre-event") : QStringLiteral("post-event");
}

qint64 Now() { return velcor::core::DateTimeToServerTime(QDateTime::currentDateTime()); }

EventSectionOutcome RunOnce(const EventSectionRunner& runner, const EventSectionRun& run) {
  try {
    return runner(run);
  } catch (const platform::sql::SqlError&) {
    throw;  // the server, not the section
  } catch (const std::exception& error) {
    return {kEventRunFailed, QString::fromUtf8(error.what()), {}};
  }
}

// The job's last word: how many sections were analysed and how many of them failed.
QString FinalMessage(int eventId, int count, int failed) {
  if (failed == 0) return QStringLiteral("Event %1: %2 section(s) analysed.").arg(eventId).arg(count);
  return QStringLiteral("Event %1: %2 section(s) analysed, %3 failed.").arg(eventId).arg(count).arg(failed);
}

// One section's steps in the order the program's windows take them: the pre-event run
// and its rows, the final run's input, the reverse ampacity, the final run and its rows.
class SectionSteps {
 public:
  SectionSteps(platform::sql::OracleSession& session, const EventPlan& plan, const EventSectionRunner& runner,
               const SectionRunner& steadyState, const EventAnalysisProgress& progress, int number, int count)
      : session_(session),
        plan_(plan),
        runner_(runner),
        steadyState_(steadyState),
        progress_(progress),
        number_(number),
        count_(count) {}

  // False when the user asked to stop; `failures` holds the section's log lines.
  bool Run(const EventSection& section, QStringList& failures) {
    EventSectionResult result;
    result.section = section;
    result.final.parameters = EventRunParameters(plan_.postEvent, plan_.eventHour, plan_.pnfFactor);
    // A method that starts from stored hours needs them before any run.
    StartingTemperatures starting = ReadStartingTemperatures(session_, plan_, section);
    result.startingTemperatures = std::move(starting.byCable);
    if (!starting.missing.isEmpty()) {
      failures << starting.missing;
      result.final.errorCode = kEventRunFailed;
      result.final.serverTime = Now();
      ReplaceFinalRows(session_, plan_, result);
      return true;
    }
    if (plan_.preEventRun) {
      if (!Start(section, PhaseName(EventRunPhase::PreEvent),
                 QStringLiteral("kestw and lornw: pre-event temperatures of section %1").arg(section.sectionId)))
        return false;
      EventRunRows pre;
      pre.parameters = EventRunParameters(plan_.preEvent, plan_.eventHour, plan_.pnfFactor);
      const EventSectionOutcome outcome = RunPhase(section, EventRunPhase::PreEvent, pre.parameters);
      pre.errorCode = outcome.errorCode;
      pre.cables = outcome.errorCode == 0 ? outcome.cables : std::vector<EventCable>{};
      pre.serverTime = Now();
      ReplacePreEventRows(session_, plan_, section, pre);
      if (outcome.errorCode != 0) {
        failures << RunFailure(section, EventRunPhase::PreEvent, outcome);
        // The final run is not made after a failed pre-event run: its status says so.
        if (plan_.postEventRun) {
          result.final.errorCode = outcome.errorCode;
          result.final.serverTime = pre.serverTime;
          ReplaceFinalRows(session_, plan_, result);
        }
        return true;
      }
    }
    if (!plan_.postEventRun) return true;
    // The final run's input gives the event hour of the reverse ampacity's temperatures.
    ReplaceFinalRunInput(session_, plan_, section, result.final.parameters);
    if (plan_.reverseAmpacity) {
      if (!Start(section, QStringLiteral("reverse ampacity"),
                 QStringLiteral("kestw: reverse ampacity of section %1").arg(section.sectionId)))
        return false;
      const QString failure = RunReverseAmpacity(session_, plan_, section, steadyState_);
      if (!failure.isEmpty()) failures << failure;
    }
    if (!Start(section, PhaseName(EventRunPhase::PostEvent),
               QStringLiteral("kestw and lornw: post-event temperatures of section %1").arg(section.sectionId)))
      return false;
    const EventSectionOutcome outcome = RunPhase(section, EventRunPhase::PostEvent, result.final.parameters);
    result.final.errorCode = outcome.errorCode;
    if (outcome.errorCode == 0) result.final.cables = outcome.cables;
    result.final.serverTime = Now();
    ReplaceFinalRows(session_, plan_, result);
    if (outcome.errorCode != 0) failures << RunFailure(section, EventRunPhase::PostEvent, outcome);
    return true;
  }

 private:
  // Before each step: false when the user asked to stop (the job's note written), else the
  // step's message and the engine's text shown.
  bool Start(const EventSection& section, const QString& step, const QString& engineText) {
    if (progress_.job.stopRequested()) {
      progress_.engineMessage(QString());
      progress_.job.note(QStringLiteral("Stopped at the user's request."));
      return false;
    }
    progress_.job.message(
        QStringLiteral("Section %1 of %2: %3 (%4 execution %5), %6")
            .arg(number_)
            .arg(count_)
            .arg(section.sectionId)
            .arg(section.studyId)
            .arg(section.executionNumber)
            .arg(step));
    progress_.engineMessage(engineText);
    return true;
  }

  EventSectionOutcome RunPhase(const EventSection& section, EventRunPhase phase, const QString& parameters) {
    return RunOnce(runner_, {plan_.eventId, plan_.windowMethod, phase, section, parameters});
  }

  static QString RunFailure(const EventSection& section, EventRunPhase phase, const EventSectionOutcome& outcome) {
    return RunErrorLine(QStringLiteral("%1, %2 run").arg(SectionLogName(section), PhaseName(phase)), outcome.errorCode,
                        outcome.errorText);
  }

  platform::sql::OracleSession& session_;
  const EventPlan& plan_;
  const EventSectionRunner& runner_;
  const SectionRunner& steadyState_;
  const EventAnalysisProgress& progress_;
  int number_;
  int count_;
};

}  // namespace

void RunEventAnalysis(platform::sql::OracleSession& session, qint64 commandId, const EventSectionRunner& runner,
                      const SectionRunner& steadyState, const EventAnalysisProgress& progress) {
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
  for (const QString& text : plan.unserved) progress.job.error(text);
  int number = 0;
  int failed = 0;
  for (const EventSection& section : plan.sections) {
    ++number;
    QStringList failures;
    SectionSteps steps(session, plan, runner, steadyState, progress, number, count);
    const bool goOn = steps.Run(section, failures);
    progress.engineMessage(QString());
    // Its log lines follow its rows: the job's log is written and committed on its own.
    for (const QString& failure : failures) progress.job.error(failure);
    if (!failures.isEmpty()) ++failed;
    if (!goOn) return;
  }
  progress.job.message(FinalMessage(plan.eventId, count, failed));
}

}  // namespace netsolver
