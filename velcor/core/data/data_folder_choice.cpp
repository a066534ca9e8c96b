// The data folder: the registry's "Path", or the program folder on a first
// run and whenever the stored folder holds no database.
#include <QtCore/QDate>
#include <QtCore/QLocale>

#include "platform/os/registry.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/data/velcor_data.h"

namespace velcor::core {

void TVelcorData::ChooseDataFolder() {
  platform::os::Registry registry;
  registry.CreateKey(kVelcorRegistryKey);
  const QString stored = QString::fromStdString(registry.ReadString(kDataFolderRegistryKey, "").value_or(""));
  const QString programFolder = ProgramFolder();
  if (stored.isEmpty()) {
    // First run. The main window sets the program's own date format later,
    // so this name is in the operating system's.
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    registry.WriteString(kDataFolderRegistryKey, today.toStdString(), programFolder.toStdString());
    registry.WriteString(kDataFolderRegistryKey, "", programFolder.toStdString());
    DataFolder = programFolder;
  } else if (!HasDatabaseFiles(stored)) {
    registry.WriteString(kDataFolderRegistryKey, "", programFolder.toStdString());
    DataFolder = programFolder;
  } else {
    DataFolder = stored;
  }
}

}  // namespace velcor::core
