#include "libs/dormikal/user_tables.h"

#include "libs/dormikal/stored_password.h"
#include "platform/os/paths.h"
#include "platform/xbase/table.h"

namespace dormikal {

using platform::xbase::FieldDef;

std::vector<FieldDef> AdminFields() {
  return {{"NAME", 'C', 40, 0}, {"PASSWORD", 'C', kStoredPasswordWidth, 0}};
}

std::vector<FieldDef> UsersFields() {
  return {{"USERID", 'C', kUserIdWidth, 0},
          {"USERNAME", 'C', 40, 0},
          {"PASSWORD", 'C', kStoredPasswordWidth, 0},
          {"CHECKCODE", 'C', 20, 0}};
}

std::vector<FieldDef> AccessFields() {
  return {{"PROGID", 'C', kProgramIdWidth, 0},
          {"USERID", 'C', kUserIdWidth, 0},
          {"DBNAME", 'C', 20, 0},
          {"ACCESS", 'C', 5, 0}};
}

std::vector<FieldDef> CommonFields() { return {{"NAME", 'C', 40, 0}}; }

void CreateUserTables(const std::string& folder) {
  const std::string base = platform::os::AddTrailingSeparator(folder);
  platform::xbase::Table::Create(base + kAdminFile, AdminFields());
  platform::xbase::Table::Create(base + kUsersFile, UsersFields());
  platform::xbase::Table::Create(base + kAccessFile, AccessFields());
  platform::xbase::Table::Create(base + kCommonDbFile, CommonFields());
  platform::xbase::Table::Create(base + kCommonExecFile, CommonFields());
  platform::xbase::Table users;
  users.Open(base + kUsersFile, platform::xbase::OpenMode::Exclusive);
  users.CreateIndex(base + kUsersIndexFile, kUsersIndexKey);
  platform::xbase::Table access;
  access.Open(base + kAccessFile, platform::xbase::OpenMode::Exclusive);
  access.CreateIndex(base + kAccessIndexFile, kAccessIndexKey);
}

}  // namespace dormikal
