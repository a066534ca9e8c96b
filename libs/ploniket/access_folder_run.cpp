// The folder run's side of the tables of Access databases.
#include <memory>
#include <string>

#include "libs/ploniket/access_table_rebuild.h"
#include "libs/ploniket/upd_dbf_engine.h"

namespace ploniket {

bool UpdDbfEngine::accessTableOpen() const { return access_ && access_->active(); }

UpdDbfEngine::AccessOpen UpdDbfEngine::openAccessTable(const std::string& databasePath, const std::string& table) {
  if (!access_) access_ = std::make_unique<AccessTableRebuild>();
  switch (access_->openTable(databasePath, table, descriptions_, fieldIndexes_)) {
    case AccessTableRebuild::Opened::Yes:
      return AccessOpen::Opened;
    case AccessTableRebuild::Opened::TableMissing:
      return AccessOpen::TableMissing;
    case AccessTableRebuild::Opened::Failed:
      break;
  }
  return AccessOpen::Failed;
}

long UpdDbfEngine::accessRecordCount() { return accessTableOpen() ? access_->recordCount() : -1; }

int UpdDbfEngine::openTemporaryAccessRecordset() { return accessTableOpen() ? access_->openTemporaryRecordset() : 0; }

void UpdDbfEngine::closeAccessTableDefs() {
  if (access_) access_->closeTableDefs();
}

}  // namespace ploniket
