/*
 * Deletes a network's earlier results for one case from three tables and commits the deletes
 * together. Each statement runs on its own table's object from the engine, and the outcomes are
 * gathered into one result.
 */
#include "velcor/network/event_network_results.h"

#include "platform/sql/oracle_session.h"
#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/network_table.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/oracle_sessions.h"

namespace velcor::network {

bool ClearEventNetworkResults(tables::TDBBaseEngine& engine, int caseId, const QString& networkId) {
  // One set of bound values serves all three statements; the network id is matched against the
  // IDSTUDY column.
  const BoundValues keys{{QStringLiteral("CASEID"), caseId}, {QStringLiteral("IDSTUDY"), networkId}};
  bool cleared = ExecBound(*engine.SSReportStatusDRun,
                           QStringLiteral("DELETE FROM SS_STATUS_AMP WHERE CASEID = :CASEID AND LOADTYPEID = 2 "
                                          "AND IDSTUDY = :IDSTUDY"),
                           keys);
  // ExecBound stands left of the && so that it runs even after an earlier failure; the other way
  // round, short-circuiting would skip it.
  cleared = ExecBound(*engine.TrReportStatus,
                      QStringLiteral("DELETE FROM TR_STATUS WHERE CASEID = :CASEID AND LOADTYPEID = 0 "
                                     "AND IDSTUDY = :IDSTUDY"),
                      keys) && cleared;
  cleared = ExecBound(*engine.TrInputParam,
                      QStringLiteral("DELETE FROM TR_INPUT_PARAM WHERE CASEID = :CASEID AND LOADTYPEID = 0 "
                                     "AND IDSTUDY = :IDSTUDY"),
                      keys) && cleared;
  // The commit does not depend on the result, so deletes that worked are kept when another failed.
  // Without a connected main session it is skipped.
  if (platform::sql::OracleSession* session = tables::OracleMainSession(); session && session->Connected())
    session->Commit();
  return cleared;
}

}  // namespace velcor::network
