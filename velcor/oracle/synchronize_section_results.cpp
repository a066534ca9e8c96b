// The synchronise data module's clean-up of a section copied to the master database.
#include <stdexcept>
#include <string>
#include <utility>

#include "velcor/core/data/velcor_data.h"
#include "velcor/network/ampacity_temperature_tables.h"
#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/network_table.h"
#include "velcor/network/steady_state_report_tables.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::oracle {

// Resolves the current engine and hands over to the overload below. Program data that does not
// exist and data without an engine both end in the same logic_error, before any table is touched.
void TSynchronizeOracleDataModule::DeleteSectionSteadyStateResults(const network::TParvoSectionInfo& section) const {
  tables::TDBBaseEngine* engine = core::VelcorData ? core::VelcorData->CurrentEngine : nullptr;
  if (!engine) throw std::logic_error("a section's results are deleted through the current engine, and there is none");
  DeleteSectionSteadyStateResults(*engine, section);
}

// Deletes one section's rows, those of one study and one execution number, from five result and
// status tables, then commits once. An exception on the way leaves before the commit.
void TSynchronizeOracleDataModule::DeleteSectionSteadyStateResults(tables::TDBBaseEngine& engine,
                                                                   const network::TParvoSectionInfo& section) const {
  // Pairs each synchronise table object, whose query runs the statement, with the server table
  // name the statement needs.
  const std::pair<tables::TDBBaseTable*, const char*> targets[] = {
      {engine.SSReportAmpTempForDRunSync, "SS_RPT_AMPTEMP_FOR_AMP"},
      {engine.SSReportAmpTempForTempRunSync, "SS_RPT_AMPTEMP_FOR_TEMP"},
      {engine.SSReportGeneralDRunSync, "SS_RPT_AMP"},
      {engine.SSReportStatusDRunSync, "SS_STATUS_AMP"},
      {engine.SSReportStatusTempSync, "SS_STATUS_TEMP"}};
  // All five are checked before the first DELETE, so a missing copy throws with nothing deleted
  // yet rather than halfway through the list.
  for (const auto& [table, name] : targets)
    if (!table) throw std::logic_error("the engine has no synchronise copy of " + std::string(name));
  // The same two values serve every statement, since each of the five tables is filtered on the
  // same two columns.
  const network::BoundValues sectionValues = {{QStringLiteral("IDSTUDY"), section.GetIdStudy()},
                                              {QStringLiteral("EXECUNO"), section.GetExecuNo()}};
  // The table name is put into the text because SQL cannot bind an identifier; it comes only from
  // the fixed list above, while the section's values are bound.
  for (const auto& [table, name] : targets)
    network::ExecBound(
        *table,
        QStringLiteral("DELETE FROM %1 WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO").arg(QLatin1String(name)),
        sectionValues);
  // Every copy is on the synchronise session: one commit covers the five.
  engine.SSReportStatusTempSync->Commit();
}

}  // namespace velcor::oracle
