/*
 * Opens a transaction according to the kind of the engine's study table: directly on an Access
 * connection, or on the server by holding back the table objects' commits. If a transaction or a
 * hold is already in place, both pointers stay null and this object's Commit and destructor do
 * nothing, so the outer one decides.
 */
#include "velcor/tables/study_tables_transaction.h"

#include "platform/sql/access_connection.h"
#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/table_kind.h"

namespace velcor::tables {

StudyTablesTransaction::StudyTablesTransaction(TDBBaseEngine& engine) {
  TDBBaseTable* study = engine.Study;
  if (study && study->GetKind() == AccessKind && study->ADODataSet && !study->ADODataSet->InTransaction()) {
    connection_ = study->ADODataSet;
    connection_->BeginTransaction();
  } else if (study && study->GetKind() == OracleKind && study->OracleDataSet && !CommitsHeld()) {
    session_ = &SessionToCommit(study->OracleDataSet->Session());
    HoldCommits(true);
  }
}

StudyTablesTransaction::~StudyTablesTransaction() {
  if (connection_ && connection_->InTransaction()) connection_->RollbackTransaction();
  if (session_) {
    // Released before the rollback, so that a rollback that throws cannot leave later commits held
    // back.
    HoldCommits(false);
    try {
      if (session_->Connected()) session_->Rollback();
    } catch (...) {
      // A lost session has nothing left to undo.
    }
  }
}

void StudyTablesTransaction::Commit() {
  if (connection_) connection_->CommitTransaction();
  if (session_) {
    HoldCommits(false);
    platform::sql::OracleSession* session = session_;
    session_ = nullptr;
    session->Commit();
  }
}

}  // namespace velcor::tables
