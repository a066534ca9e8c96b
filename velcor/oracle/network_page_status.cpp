/*
 * Binds the status row lookup to one engine's table objects, so that the page can call it without
 * knowing the engine.
 */
#include "velcor/oracle/network_page_status.h"

#include "velcor/network/analysis_status_tables.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::oracle {

TStatusTables EngineStatusTables(tables::TDBBaseEngine& engine) {
  return {*engine.SSReportStatusDRun, *engine.SSReportStatusTemp, *engine.TrReportStatus};
}

network::StatusRowLocator EngineStatusRowLocator(tables::TDBBaseEngine& engine) {
  // The engine is held by reference and must outlive the locator; its table objects are fetched
  // anew at each call.
  return [&engine](int kind, int caseId, int loadTypeId, const QString& networkId, const QString& contingId,
                   int execuNo) {
    TStatusTables tables = EngineStatusTables(engine);
    return LocateStatusRow(tables, kind, caseId, loadTypeId, networkId, contingId, execuNo);
  };
}

}  // namespace velcor::oracle
