#include "analysis_plan.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "velcor/network/contingency_table.h"

namespace netsolver {
namespace {

platform::sql::ParameterList CommandId(qint64 id) {
  platform::sql::ParameterList list;
  list.Add(QStringLiteral("ID"), platform::sql::ParameterType::Integer64, 0, id);
  return list;
}

// The asked sections with their network, number and contingency tag; NULL
// where the server has no such section or contingency.
const QString kAskedSections = QStringLiteral(
    "SELECT a.SECTIONID, i.IDSTUDY, i.EXECUNO, a.CONTINGENCYID, a.PCTTEMP, "
    "CASE WHEN a.CONTINGENCYID = 0 THEN :BASECASE ELSE c.CONTINGENCYTAG END AS TAG "
    "FROM ANALYSIS_SECTION a LEFT JOIN SECTION_INT i ON i.SECTIONID = a.SECTIONID "
    "LEFT JOIN CONTINGENCY c ON c.CONTINGENCYID = a.CONTINGENCYID WHERE a.COMMANDID = :ID "
    "UNION ALL "
    "SELECT i.SECTIONID, i.IDSTUDY, i.EXECUNO, n.CONTINGENCYID, n.PCTTEMP, "
    "CASE WHEN n.CONTINGENCYID = 0 THEN :BASECASE ELSE c.CONTINGENCYTAG END AS TAG "
    "FROM ANALYSIS_NETWORK n JOIN SECTION_INT i ON i.IDSTUDY = n.NETWORKID "
    "LEFT JOIN CONTINGENCY c ON c.CONTINGENCYID = n.CONTINGENCYID WHERE n.COMMANDID = :ID "
    "ORDER BY 1, 4, 5");

// A value of the command's texts: "NULL" when there is none.
QString Shown(const QVariant& value) {
  return value.isNull() ? QStringLiteral("NULL") : QLatin1Char('"') + value.toString() + QLatin1Char('"');
}

// Option 1 asks a component type and a time in hours, option 6 a component
// type, the start and end of a time range and its resolution (the
// dynamic-rating editions add a field): numbers, the time and the
// resolution above 0.
bool AreTransientParameters(const QString& text, int option) {
  const QStringList parts = text.split(QLatin1Char(','));
  const qsizetype fields = option == 1 ? 2 : 4;
  if (parts.size() < fields) return false;
  QList<double> values;
  for (const QString& part : parts) {
    bool number = false;
    values << part.trimmed().toDouble(&number);  // C format, whatever the locale
    if (!number) return false;
  }
  return values.at(fields - 1) > 0.0;
}

}  // namespace

// In the plan's order when sorted as text: network, section, kind,
// contingency, percentage.
QString RunKeyOf(const SectionRun& run) {
  return QStringList{run.key.studyId, QStringLiteral("%1").arg(run.key.executionNumber, 6, 10, QLatin1Char('0')),
                     QString::number(static_cast<int>(run.run)), run.key.contingencyTag,
                     QStringLiteral("%1").arg(run.key.percentTemperature, 4, 10, QLatin1Char('0'))}
      .join(QLatin1Char('\t'));
}

SectionRunKey InitiationRunKeyOf(const SectionRunKey& transient) {
  SectionRunKey key = transient;
  key.contingencyTag = velcor::network::kBaseCaseTag;
  key.percentTemperature = 0;
  key.transientParameters.clear();
  return key;
}

void LeaveOutSolvedRuns(platform::sql::OracleSession& session, qint64 commandId, AnalysisPlan& plan) {
  const platform::sql::RowSet command = session.Execute(
      QStringLiteral("SELECT FORCESOLVE, DEBUGMODE FROM COMMAND_ANALYSIS WHERE ID = :ID"), CommandId(commandId));
  // A debug job is asked for its debug files: it solves whatever it names.
  if (command.RecordCount() == 0 || command.AsInteger(0) == 1 || command.AsInteger(1) == 1) return;
  std::erase_if(plan.runs, [&](const SectionRun& run) { return IsSolved(session, run.run, run.key); });
}

AnalysisPlan PlanSectionAnalysis(platform::sql::OracleSession& session, qint64 commandId) {
  AnalysisPlan plan;
  const platform::sql::RowSet command = session.Execute(
      QStringLiteral("SELECT CASEID, LOADTYPEID, ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, ASK_TRANSIENT_OPTION_1, "
                     "ASK_TRANSIENT_OPTION_6, INPUTPARAM_OPT1, INPUTPARAM_OPT6 FROM COMMAND_ANALYSIS WHERE ID = :ID"),
      CommandId(commandId));
  if (command.RecordCount() == 0) return plan;
  // Steady-state runs are asked under load type 2 only, transient ones under any other.
  const bool steadyState = command.AsInteger(QStringLiteral("LOADTYPEID")) == kSteadyStateLoadType;
  const bool design = steadyState && command.AsInteger(QStringLiteral("ASK_STEADYSTATE_AMP")) == 1;
  const bool temperature = steadyState && command.AsInteger(QStringLiteral("ASK_STEADYSTATE_TEMP")) == 1;
  // Each transient option asked is run per contingency, as a temperature run is.
  std::vector<std::pair<RunKind, QString>> contingencyRuns;
  if (temperature) contingencyRuns.emplace_back(RunKind::Temperature, QString());
  if (!steadyState && command.AsInteger(QStringLiteral("ASK_TRANSIENT_OPTION_1")) == 1)
    contingencyRuns.emplace_back(RunKind::TransientOption1, command.AsString(QStringLiteral("INPUTPARAM_OPT1")).trimmed());
  if (!steadyState && command.AsInteger(QStringLiteral("ASK_TRANSIENT_OPTION_6")) == 1)
    contingencyRuns.emplace_back(RunKind::TransientOption6, command.AsString(QStringLiteral("INPUTPARAM_OPT6")).trimmed());
  if (command.Value(QStringLiteral("CASEID")).isNull()) {
    plan.refused << QStringLiteral("The command names no case (CASEID is NULL): nothing was solved.");
    return plan;
  }
  // Parameters that are no values refuse their option.
  std::erase_if(contingencyRuns, [&](const std::pair<RunKind, QString>& entry) {
    const int option = TransientOptionOf(entry.first);
    if (option == 0 || AreTransientParameters(entry.second, option)) return false;
    const QVariant posted =
        command.Value(option == 1 ? QStringLiteral("INPUTPARAM_OPT1") : QStringLiteral("INPUTPARAM_OPT6"));
    plan.refused << QStringLiteral("The transient option %1 parameters %2 are not %3: option %1 was not solved.")
                        .arg(option)
                        .arg(Shown(posted),
                             option == 1 ? QStringLiteral("a component type and a time in hours")
                                         : QStringLiteral("a component type, a time range and its resolution in hours"));
    return true;
  });
  SectionRunKey common;
  common.caseId = command.AsInteger(QStringLiteral("CASEID"));
  common.loadTypeId = command.AsInteger(QStringLiteral("LOADTYPEID"));

  platform::sql::ParameterList parameters = CommandId(commandId);
  parameters.Add(QStringLiteral("BASECASE"), platform::sql::ParameterType::Text, 0, velcor::network::kBaseCaseTag);
  platform::sql::RowSet rows = session.Execute(kAskedSections, parameters);
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) {
    if (rows.Value(QStringLiteral("IDSTUDY")).isNull()) {
      plan.refused << QStringLiteral("Section %1 was not found.").arg(rows.AsInteger(QStringLiteral("SECTIONID")));
      continue;
    }
    SectionRun run;
    run.sectionId = rows.AsInteger(QStringLiteral("SECTIONID"));
    run.key = common;
    run.key.studyId = rows.AsString(QStringLiteral("IDSTUDY")).trimmed();
    run.key.executionNumber = rows.AsInteger(QStringLiteral("EXECUNO"));
    const QVariant percentage = rows.Value(QStringLiteral("PCTTEMP"));
    const bool percentageAsked = !percentage.isNull() && rows.AsInteger(QStringLiteral("PCTTEMP")) > 0;
    // A job asking both runs posts its design rows at their percentages and
    // its temperature rows (the contingencies') at 0: a row at 0 is then a
    // temperature row, not a design run at no percentage.
    const bool temperatureRow = temperature && !percentage.isNull() && rows.AsInteger(QStringLiteral("PCTTEMP")) == 0;
    if (design && !percentageAsked && !temperatureRow) {
      plan.refused << QStringLiteral("Section %1: a design run at %2 % of the design temperature is no run, the "
                                     "percentage is not above 0.")
                          .arg(run.sectionId)
                          .arg(percentage.isNull() ? QStringLiteral("NULL") : percentage.toString());
    } else if (design && percentageAsked) {
      SectionRun designRun = run;
      designRun.run = RunKind::Design;
      designRun.key.contingencyTag = velcor::network::kBaseCaseTag;
      designRun.key.percentTemperature = rows.AsInteger(QStringLiteral("PCTTEMP"));
      plan.runs.push_back(designRun);
    }
    if (contingencyRuns.empty()) continue;
    if (rows.Value(QStringLiteral("TAG")).isNull()) {
      plan.refused << QStringLiteral("Contingency %1 of section %2 was not found.")
                          .arg(rows.AsInteger(QStringLiteral("CONTINGENCYID")))
                          .arg(run.sectionId);
      continue;
    }
    run.contingencyId = rows.AsInteger(QStringLiteral("CONTINGENCYID"));
    run.key.contingencyTag = rows.AsString(QStringLiteral("TAG"));
    for (const auto& [kind, parameters] : contingencyRuns) {
      SectionRun contingencyRun = run;
      contingencyRun.run = kind;
      contingencyRun.key.transientParameters = parameters;
      plan.runs.push_back(contingencyRun);
    }
  }
  const auto order = [](const SectionRun& r) {
    return std::make_tuple(r.key.studyId, r.key.executionNumber, r.run, r.key.contingencyTag,
                           r.key.percentTemperature);
  };
  std::sort(plan.runs.begin(), plan.runs.end(),
            [&](const SectionRun& a, const SectionRun& b) { return order(a) < order(b); });
  plan.runs.erase(std::unique(plan.runs.begin(), plan.runs.end(),
                              [&](const SectionRun& a, const SectionRun& b) { return order(a) == order(b); }),
                  plan.runs.end());
  plan.refused.removeDuplicates();
  return plan;
}

}  // namespace netsolver
