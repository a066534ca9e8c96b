#include "velcor/tables/study_tables_transaction.h"

#include "platform/sql/access_connection.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::tables {

StudyTablesTransaction::StudyTablesTransaction(TDBBaseEngine& engine) {
  TDBBaseTable* study = engine.Study;
  if (study && study->GetKind() == AccessKind && study->ADODataSet && !study->ADODataSet->InTransaction()) {
    connection_ = study->ADODataSet;
    connection_->BeginTransaction();
  }
}

StudyTablesTransaction::~StudyTablesTransaction() {
  if (connection_ && connection_->InTransaction()) connection_->RollbackTransaction();
}

void StudyTablesTransaction::Commit() {
  if (connection_) connection_->CommitTransaction();
}

}  // namespace velcor::tables
