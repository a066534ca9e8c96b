/*
 * Solves one section's design run with the steady-state runner it is given, stores status and
 * results under the event's key, and only then chooses the log line. Rows are therefore written
 * for a failed run as well.
 */
#include "event_reverse_ampacity.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <exception>

#include "analysis_plan.h"
#include "platform/sql/sql_error.h"
#include "run_error_line.h"
#include "section_rows.h"
#include "velcor/core/server_time.h"
#include "velcor/network/contingency_table.h"

namespace netsolver {

QString RunReverseAmpacity(platform::sql::OracleSession& session, const EventPlan& plan, const EventSection& section,
                           const SectionRunner& steadyState) {
  SectionRun run;
  run.run = RunKind::Design;
  run.sectionId = section.sectionId;
  run.key = {plan.eventId,           kSteadyStateLoadType,     velcor::network::kBaseCaseTag, section.studyId,
             section.executionNumber, kReverseAmpacityPercent, {}};
  run.eventMethod = plan.windowMethod;
  run.parentEventId = plan.parentEventId;
  SectionOutcome outcome;
  // Calling an empty std::function would throw, so a missing runner becomes an ordinary section
  // error with its own text.
  if (!steadyState) {
    outcome = {kEventRunFailed, QStringLiteral("this solver runs no steady-state engine."), {}, {}, {}};
  } else {
    try {
      outcome = steadyState(run);
    } catch (const platform::sql::SqlError&) {
      // Leaves before any row is written; other standard exceptions become the section's outcome
      // and are stored.
      throw;  // the server, not the section
    } catch (const std::exception& error) {
      outcome = {kEventRunFailed, QString::fromUtf8(error.what()), {}, {}, {}};
    }
  }
  const SectionStatus status{outcome.errorCode, velcor::core::DateTimeToServerTime(QDateTime::currentDateTime()),
                             plan.userId};
  ReplaceSectionRows(session, RunKind::Design, run.key, status, outcome.results);
  QStringList collapsed;
  for (const ColumnValues& cable : outcome.results.cables) {
    const QVariant ampacity = ColumnOf(cable, QStringLiteral("AMPACITY"));
    // An ampacity without a value is skipped, as it would read as 0 and count as collapsed. 1.0
    // counts, 1.001 does not.
    if (ampacity.isValid() && ampacity.toDouble() < kNotConvergedAmpacity)
      collapsed << ColumnOf(cable, QStringLiteral("CABINDEX")).toString();
  }
  // Tested before the error code, so a run that ended with code 0 can still return a line.
  if (!collapsed.isEmpty())
    return QStringLiteral("%1, reverse ampacity: not converged (cable %2 at 1 A).")
        .arg(SectionLogName(section), collapsed.join(QStringLiteral(", ")));
  if (outcome.errorCode == 0) return {};
  return RunErrorLine(SectionLogName(section) + QStringLiteral(", reverse ampacity"), outcome.errorCode,
                      outcome.errorText);
}

}  // namespace netsolver
