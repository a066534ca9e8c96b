#include "velcor/core/installation_settings.h"

#include <QtCore/QString>

#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "velcor/core/program_folder.h"

namespace velcor::core {

bool ReadNetworkEditionSetting() {
  // The file is looked up like every other: whatever its letter case.
  const std::string file = platform::os::NativePath((ProgramFolder() + QStringLiteral("Velcor.ini")).toStdString());
  const QString edition = QString::fromStdString(platform::os::ReadIniString(file, "Installation", "Edition", ""));
  return edition.compare(QStringLiteral("Network"), Qt::CaseInsensitive) == 0;
}

}  // namespace velcor::core
