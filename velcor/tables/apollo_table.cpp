/*
 * Builds a DBF table's path, opens it and deletes records, running the optional hooks after an
 * open and before a deletion.
 */
#include "velcor/tables/apollo_table.h"

#include "velcor/core/folders.h"

namespace velcor::tables {

QString ApolloTable::FilePath() const {
  return DatabaseName.isEmpty() ? TableName : core::AddTrailingBackslash(DatabaseName) + TableName;
}

void ApolloTable::OpenTable() {
  Open(FilePath().toStdString(),
       Exclusive ? platform::xbase::OpenMode::Exclusive : platform::xbase::OpenMode::Shared);
  if (AfterOpen) AfterOpen(*this);
}

void ApolloTable::DeleteRecord() {
  // The handler runs before the record is marked.
  if (BeforeDelete) BeforeDelete(*this);
  Delete();
}

}  // namespace velcor::tables
