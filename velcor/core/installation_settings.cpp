/*
 * Reads the edition and the server address from the settings file on each call, keeping nothing in
 * memory, and puts defaults in place of missing or unusable values.
 */
#include "velcor/core/installation_settings.h"

#include <QtCore/QString>

#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "velcor/core/program_folder.h"

namespace velcor::core {

namespace {

// The file is looked up like every other: whatever its letter case.
std::string SettingsFile() {
  return platform::os::NativePath((ProgramFolder() + QStringLiteral("Velcor.ini")).toStdString());
}

}  // namespace

bool ReadNetworkEditionSetting() {
  const QString edition =
      QString::fromStdString(platform::os::ReadIniString(SettingsFile(), "Installation", "Edition", ""));
  // A missing entry reads as the empty text and so means standalone; "network" and "NETWORK" count
  // like "Network".
  return edition.compare(QStringLiteral("Network"), Qt::CaseInsensitive) == 0;
}

ServerAddress ReadServerSetting() {
  const std::string file = SettingsFile();
  ServerAddress server;
  server.Host = QString::fromStdString(platform::os::ReadIniString(file, "Server", "Host", ""));
  if (server.Host.isEmpty()) server.Host = QStringLiteral("localhost");
  server.Port = platform::os::ReadIniInteger(file, "Server", "Port", 5432);
  // Catches numbers that are present but no valid TCP port: 0 or 70000 becomes 5432.
  if (server.Port <= 0 || server.Port > 65535) server.Port = 5432;
  return server;
}

}  // namespace velcor::core
