#pragma once
// A program folder, a second folder for the data and a registry of their own
// for each test of start-up; the run-wide settings start from their defaults.

#include <cstdlib>
#include <string>

#include <QtCore/QString>

#include "platform/os/files.h"
#include "platform/os/registry.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/core/editions.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/short_date_format.h"
#include "velcor/tables/shipped/shipped_library_tables.h"

namespace velcor::core {

// An existing file of a test folder, whatever the letter case of its name.
inline bool Exists(const velcor::testing::TempFolder& folder, const std::string& name) {
  return platform::os::FileExists((folder / name).string());
}

struct StartFolders {
  velcor::testing::TempFolder program{"velcor-program"};
  velcor::testing::TempFolder data{"velcor-data"};
  velcor::testing::TempFolder user{"velcor-registry"};

  StartFolders() {
    setenv("VELCOR_REGISTRY_FILE", (user / "registry").c_str(), 1);
    SetProgramFolder(ProgramFolderText());
    SetNetworkEdition(false);
    CommonInstallation = false;
    SharedDatabaseMode = false;
    ComparisonVersions.clear();
    SetApplicationTitle(QStringLiteral("Velcor for Windows"));
    SetShortDateFormat(QStringLiteral("mm/dd/yy"));
    // Shipped in every program folder: the library tables a new data folder
    // copies and the system database the Access engine opens.
    tables::WriteShippedLibraryTables(ProgramFolderText());
  }
  ~StartFolders() { unsetenv("VELCOR_REGISTRY_FILE"); }

  QString ProgramFolderText() const { return QString::fromStdString(program.Path().string()) + "/"; }
  QString DataFolderText() const { return QString::fromStdString(data.Path().string()) + "/"; }

  void StoreDataFolder(const QString& folder) const {
    platform::os::Registry().WriteString(kDataFolderRegistryKey, "", folder.toStdString());
  }
  QString StoredDataFolder() const {
    return QString::fromStdString(platform::os::Registry().ReadString(kDataFolderRegistryKey, "").value_or(""));
  }
};

}  // namespace velcor::core
