#include "analysis_plan.h"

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

platform::sql::ParameterList CommandId(int id) {
  platform::sql::ParameterList list;
  list.Add(QStringLiteral("ID"), platform::sql::ParameterType::Integer, 0, id);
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

}  // namespace

AnalysisPlan PlanSectionAnalysis(platform::sql::OracleSession& session, int commandId) {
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
  SectionRunKey common;
  common.caseId = command.AsInteger(QStringLiteral("CASEID"));
  common.loadTypeId = command.AsInteger(QStringLiteral("LOADTYPEID"));

  platform::sql::ParameterList parameters = CommandId(commandId);
  parameters.Add(QStringLiteral("BASECASE"), platform::sql::ParameterType::Text, 0, velcor::network::kBaseCaseTag);
  platform::sql::RowSet rows = session.Execute(kAskedSections, parameters);
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) {
    if (rows.Value(QStringLiteral("IDSTUDY")).isNull()) {
      plan.unknown << QStringLiteral("Section %1 was not found.").arg(rows.AsInteger(QStringLiteral("SECTIONID")));
      continue;
    }
    SectionRun run;
    run.sectionId = rows.AsInteger(QStringLiteral("SECTIONID"));
    run.key = common;
    run.key.studyId = rows.AsString(QStringLiteral("IDSTUDY")).trimmed();
    run.key.executionNumber = rows.AsInteger(QStringLiteral("EXECUNO"));
    if (design) {
      SectionRun designRun = run;
      designRun.run = RunKind::Design;
      designRun.key.contingencyTag = velcor::network::kBaseCaseTag;
      designRun.key.percentTemperature = rows.AsInteger(QStringLiteral("PCTTEMP"));
      plan.runs.push_back(designRun);
    }
    if (contingencyRuns.empty()) continue;
    if (rows.Value(QStringLiteral("TAG")).isNull()) {
      plan.unknown << QStringLiteral("Contingency %1 of section %2 was not found.")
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
  plan.unknown.removeDuplicates();
  return plan;
}

}  // namespace netsolver
