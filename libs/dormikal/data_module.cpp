#include "libs/dormikal/data_module.h"

#include "libs/dormikal/text_routines.h"
#include "libs/dormikal/user_tables.h"
#include "platform/os/files.h"
#include "platform/xbase/xbase_error.h"

namespace dormikal {
namespace {

void OpenShared(platform::xbase::Table& table, const QString& folder, const char* file, bool readOnly) {
  table.SetDatabaseName(folder.toStdString());
  table.SetTableName(file);
  table.SetExclusive(false);
  table.SetReadOnly(readOnly);
  table.Open();
}

void OpenIndexed(platform::xbase::Table& table, const QString& folder, const char* file, const char* indexFile,
                 const char* indexKey) {
  const std::string indexPath = PathInFolder(folder, QString::fromLatin1(indexFile)).toStdString();
  const bool indexed = platform::os::FileExists(indexPath);
  table.SetDatabaseName(folder.toStdString());
  table.SetTableName(file);
  table.SetReadOnly(false);
  table.SetExclusive(!indexed);
  table.Open();
  if (!indexed) {
    table.CreateIndex(indexPath, indexKey);
    table.Close();
    table.SetExclusive(false);
    table.Open();
  }
  table.OpenIndex(indexPath);
}

void CloseWithIndexes(platform::xbase::Table& table) {
  if (!table.Active()) return;
  table.CloseIndexes();
  table.Close();
}

}  // namespace

TData::TData() = default;

TData::~TData() {
  try {
    CloseTables();
  } catch (const platform::xbase::XBaseError&) {
    // Read-only work: nothing is lost when a close fails at the end of the logon.
  }
}

void TData::OpenTables(const QString& folder) {
  OpenShared(AdminTable, folder, kAdminFile, true);
  OpenUsersTable(folder);
  OpenAccessTable(folder);
  OpenCommonDbTable(folder);
  OpenCommonExecTable(folder);
}

void TData::OpenUsersTable(const QString& folder) {
  OpenIndexed(UsersTable, folder, kUsersFile, kUsersIndexFile, kUsersIndexKey);
}

void TData::OpenAccessTable(const QString& folder) {
  OpenIndexed(AccessTable, folder, kAccessFile, kAccessIndexFile, kAccessIndexKey);
}

void TData::OpenCommonDbTable(const QString& folder) { OpenShared(CommonDbTable, folder, kCommonDbFile, false); }

void TData::OpenCommonExecTable(const QString& folder) {
  OpenShared(CommonExecTable, folder, kCommonExecFile, false);
}

void TData::CloseTables() {
  AdminTable.Close();
  CloseUsersTable();
  CloseAccessTable();
  CloseCommonDbTable();
  CloseCommonExecTable();
}

void TData::CloseUsersTable() { CloseWithIndexes(UsersTable); }
void TData::CloseAccessTable() { CloseWithIndexes(AccessTable); }
void TData::CloseCommonDbTable() { CommonDbTable.Close(); }
void TData::CloseCommonExecTable() { CommonExecTable.Close(); }

void TData::StoreAdministratorPassword(const QString& storedPassword) {
  AdminTable.Close();
  AdminTable.SetReadOnly(false);
  AdminTable.Open();
  AdminTable.First();
  if (AdminTable.Eof()) throw platform::xbase::XBaseError("The ADMIN table holds no administrator record");
  AdminTable.Edit();
  try {
    AdminTable.SetFieldAsString("PASSWORD", storedPassword.toStdString());
    AdminTable.Post();
  } catch (...) {
    // The logon failed: the record keeps its stored password, also when the table closes later.
    AdminTable.Cancel();
    throw;
  }
}

}  // namespace dormikal
