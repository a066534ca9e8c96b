#include "velcor/core/data/oracle_logon_settings.h"

#include "platform/os/registry.h"

namespace velcor::core {
namespace {

constexpr const char* kLogonKey = "Software\\Quom\\Lumera\\Logon";

std::string SubkeyOf(const char* name) { return std::string(kLogonKey) + '\\' + name; }

QString ReadDefaultValue(const platform::os::Registry& registry, const char* subkey) {
  return QString::fromStdString(registry.ReadString(SubkeyOf(subkey), "").value_or(""));
}

}  // namespace

TOracleLogonSettings ReadOracleLogonSettings() {
  const platform::os::Registry registry;
  TOracleLogonSettings logon;
  logon.UserName = ReadDefaultValue(registry, "User ID");
  logon.Database = ReadDefaultValue(registry, "Database name");
  return logon;
}

void WriteOracleLogonSettings(const TOracleLogonSettings& logon) {
  platform::os::Registry registry;
  registry.WriteString(SubkeyOf("User ID"), "", logon.UserName.toStdString());
  registry.WriteString(SubkeyOf("Database name"), "", logon.Database.toStdString());
}

}  // namespace velcor::core
