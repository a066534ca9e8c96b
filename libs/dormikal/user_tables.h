#pragma once
// The five user administration tables of a server location: their files,
// indexes and fields. The library reads them; the administration tool writes them.

#include <string>
#include <vector>

#include "platform/xbase/field.h"

namespace dormikal {

inline constexpr const char* kAdminFile = "ADMIN.DBF";
inline constexpr const char* kUsersFile = "USERS.DBF";
inline constexpr const char* kAccessFile = "ACCESS.DBF";
inline constexpr const char* kCommonDbFile = "COMMONDB.DBF";
inline constexpr const char* kCommonExecFile = "COMMONEX.DBF";

inline constexpr const char* kUsersIndexFile = "USERS.NTX";
inline constexpr const char* kUsersIndexKey = "UPPER(USERID)";
inline constexpr const char* kAccessIndexFile = "ACCESS.NTX";
inline constexpr const char* kAccessIndexKey = "PROGID+UPPER(USERID)";

// Widths fixed by the ACCESS seek key.
inline constexpr int kUserIdWidth = 15;
inline constexpr int kProgramIdWidth = 2;

std::vector<platform::xbase::FieldDef> AdminFields();
std::vector<platform::xbase::FieldDef> UsersFields();
std::vector<platform::xbase::FieldDef> AccessFields();
std::vector<platform::xbase::FieldDef> CommonFields();

// Writes the five empty tables and the two indexes into an existing folder.
void CreateUserTables(const std::string& folder);

}  // namespace dormikal
