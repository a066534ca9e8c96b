#include "velcor/core/data/oracle_logon_settings.h"

#include "platform/os/registry.h"

namespace velcor::core {
namespace {

constexpr const char* kLogonKey = "Software\\Quom\\Lumera\\Logon";
constexpr const char* kHistoricalLoadLogonKey = "Software\\Quom\\VelcorPexal\\Logon";
constexpr const char* kSynchronizeLogonKey = "Software\\Quom\\Lumera\\Synchronize Logon";

std::string SubkeyOf(const char* key, const char* name) { return std::string(key) + '\\' + name; }

QString ReadDefaultValue(const platform::os::Registry& registry, const char* key, const char* subkey) {
  return QString::fromStdString(registry.ReadString(SubkeyOf(key, subkey), "").value_or(""));
}

TOracleLogonSettings ReadLogonSettings(const char* key) {
  const platform::os::Registry registry;
  TOracleLogonSettings logon;
  logon.UserName = ReadDefaultValue(registry, key, "User ID");
  logon.Database = ReadDefaultValue(registry, key, "Database name");
  return logon;
}

void WriteLogonSettings(const char* key, const TOracleLogonSettings& logon) {
  platform::os::Registry registry;
  registry.WriteString(SubkeyOf(key, "User ID"), "", logon.UserName.toStdString());
  registry.WriteString(SubkeyOf(key, "Database name"), "", logon.Database.toStdString());
}

}  // namespace

TOracleLogonSettings ReadOracleLogonSettings() { return ReadLogonSettings(kLogonKey); }
void WriteOracleLogonSettings(const TOracleLogonSettings& logon) { WriteLogonSettings(kLogonKey, logon); }

TOracleLogonSettings ReadHistoricalLoadLogonSettings() { return ReadLogonSettings(kHistoricalLoadLogonKey); }
void WriteHistoricalLoadLogonSettings(const TOracleLogonSettings& logon) {
  WriteLogonSettings(kHistoricalLoadLogonKey, logon);
}

TOracleLogonSettings ReadSynchronizeLogonSettings() { return ReadLogonSettings(kSynchronizeLogonKey); }
void WriteSynchronizeLogonSettings(const TOracleLogonSettings& logon) {
  WriteLogonSettings(kSynchronizeLogonKey, logon);
  // Kept for readers of the key; a password never goes to the registry.
  platform::os::Registry().WriteString(SubkeyOf(kSynchronizeLogonKey, "Password"), "", "");
}

}  // namespace velcor::core
