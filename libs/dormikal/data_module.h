#pragma once
// The data module of the logon: the five user administration tables of one
// server location. Opening errors travel up as the table engine's own errors.

#include <QString>

#include "platform/xbase/table.h"

namespace dormikal {

class TData {
 public:
  TData();
  ~TData();  // closes every table
  TData(const TData&) = delete;
  TData& operator=(const TData&) = delete;

  // ADMIN (shared, read-only), USERS and ACCESS with their indexes, COMMONDB and COMMONEX (shared).
  void OpenTables(const QString& folder);
  // Opens the table with its index; a missing index is built first (the table then open
  // exclusively), and the table is opened again shared with the new index in use.
  void OpenUsersTable(const QString& folder);
  void OpenAccessTable(const QString& folder);
  void OpenCommonDbTable(const QString& folder);
  void OpenCommonExecTable(const QString& folder);

  void CloseTables();
  void CloseUsersTable();
  void CloseAccessTable();
  void CloseCommonDbTable();
  void CloseCommonExecTable();

  // Reopens ADMIN writable and puts the stored password into its first record;
  // when that fails the record is left as it was.
  void StoreAdministratorPassword(const QString& storedPassword);

  platform::xbase::Table AdminTable;
  platform::xbase::Table UsersTable;
  platform::xbase::Table AccessTable;
  platform::xbase::Table CommonDbTable;
  platform::xbase::Table CommonExecTable;
};

}  // namespace dormikal
