#pragma once
// The Utilities page over a real xBase data folder: the program around the
// change of folder (a data folder that moves, a presence that follows the
// logon, the main window's table work counted), a private registry and
// folders for targets.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <filesystem>

#include "platform/os/registry.h"
#include "platform/ui/message_answerer.h"
#include "platform/xbase/table.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/navigator/ui/data_folder_neighbours.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"
#include "velcor/navigator/ui/unfinished_copy.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/undelete_table.h"

namespace velcor::navigator::testing {

using platform::ui::IdNo;
using platform::ui::IdYes;

inline constexpr const char* kKey = core::kDataFolderRegistryKey;

// The program around the change: a data folder that moves, a presence
// that follows the logon, and the main window's table work counted.
class FolderNeighbours : public TestNeighbours, public DataFolderNeighbours {
 public:
  FolderNeighbours() : TestNeighbours(tables::XBaseKind) {
    dataFolder = FolderText() + u'/';
    presence = dataFolder;
    // The recycle bin, which the study tables' fixture leaves out.
    platform::xbase::Table::Create((folder.Path() / "UNDELETE.DBF").string(),
                                   tables::DbfFields(tables::UndeleteCatalogue()));
    bin.DatabaseName = FolderText();
    bin.TableName = QStringLiteral("UNDELETE.DBF");
    engine->TableObject(engine->Undelete)->SetXBaseApolloTableConnect(&bin);
    engine->TableObject(engine->Undelete)->Open();
    // The heat-source library under the name a data folder gives it.
    platform::xbase::Table::Create((folder.Path() / "HEATLIB.DBF").string(),
                                   tables::DbfFields(*engine->TableObject(engine->HeatSource)->Catalogue()));
    heatLib.DatabaseName = FolderText();
    heatLib.TableName = QStringLiteral("HEATLIB.DBF");
    tables::TDBBaseTable* heatSources = engine->TableObject(engine->HeatSource);
    heatSources->Close();
    heatSources->SetXBaseApolloTableConnect(&heatLib);
    heatSources->Open();
    std::filesystem::remove(folder.Path() / "HEATSRCLIB.DBF");
    DataFolderNeighboursService().Wire(this);
  }
  ~FolderNeighbours() override { DataFolderNeighboursService().Wire(nullptr); }

  QString DataFolder() override { return dataFolder; }
  bool AnyExecutionWindowOpen() override { return executionWindowOpen; }
  void SetDataFolder(const QString& f) override { dataFolder = f; }
  bool IsCommonInstallation() override { return false; }
  QString ProgramFolder() override { return QString::fromStdString(program.Path().string()) + u'/'; }
  void CloseUserPresence() override {
    if (presence == dataFolder) presence.clear();
  }
  bool MultiUserLogon() override {
    ++logons;
    if (logonAnswer) presence = dataFolder;
    return logonAnswer;
  }
  bool IsAdministratorLockHeld() override { return false; }
  void CloseAdministratorLock() override {}
  void OpenAdministratorLock() override {}
  void SwitchToXBaseEngine() override {}
  void SwitchBackToEngine(tables::TDBBaseEngine&) override {}
  void CloseAllTables() override { ++closes; }
  bool PrepareDatabaseFolder() override { return prepareAnswer; }
  bool UpgradeXBaseStructure() override {
    upgradedFolders << dataFolder;
    return upgradeAnswer;
  }
  void BindEngineTables() override {}
  void OpenDatabases() override { ++opens; }
  void UpdateCaption() override {}
  void PackDatabase() override { ++packs; }
  void SetConvertOldLoadsPending(bool) override {}

  tables::ApolloTable bin;
  tables::ApolloTable heatLib;
  velcor::testing::TempFolder program;
  QString dataFolder;
  QString presence;
  bool executionWindowOpen = false;
  bool logonAnswer = true;
  bool prepareAnswer = true;
  bool upgradeAnswer = true;
  QStringList upgradedFolders;
  int logons = 0, closes = 0, opens = 0, packs = 0;
};

class UtilitiesFixture : public ::testing::Test {
 protected:
  UtilitiesFixture() {
    setenv("VELCOR_REGISTRY_FILE", (registryFolder.Path() / "registry").c_str(), 1);
    platform::os::Registry registry;
    registry.CreateKey(kKey);
    registry.WriteString(kKey, "01/02/20 10:00:00", neighbours.dataFolder.toStdString());
    registry.WriteString(kKey, "", neighbours.dataFolder.toStdString());
    form.PageControl1->setCurrentIndex(kUtilitiesPage);
    form.PageControl1Change();
  }
  ~UtilitiesFixture() override { unsetenv("VELCOR_REGISTRY_FILE"); }

  QString Target(const char* name) const { return QString::fromStdString((targets.Path() / name).string()); }
  void ChangeTo(const QString& folder) {
    form.PathComboBox->setEditText(folder);
    form.ChangeCurrentDirectoryApplyButton->click();
  }
  // A complete copy of the current database, as a backup writes it.
  QString CompleteFolder(const char* name) {
    const QString folder = Target(name);
    QDir().mkpath(folder);
    form.BackupDatabase(folder, true, false);
    return folder + u'/';
  }
 public:
  // The files of a folder, upper-cased and sorted.
  static QStringList Files(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files);
    for (QString& name : names) name = name.toUpper();
    names.sort();
    return names;
  }
 protected:
  static std::vector<QString> RecordedFolders() {
    const platform::os::Registry registry;
    std::vector<QString> folders;
    for (const std::string& name : registry.ValueNames(kKey))
      if (!name.empty()) folders.push_back(QString::fromStdString(*registry.ReadString(kKey, name)));
    return folders;
  }
  static QString DefaultFolder() {
    return QString::fromStdString(platform::os::Registry().ReadString(kKey, "").value_or(""));
  }

  velcor::testing::TempFolder registryFolder;
  velcor::testing::TempFolder targets;
  FolderNeighbours neighbours;
  platform::ui::MessageAnswerer answers;
  TNavigatorForm form;
};

// Runs `command` in a child process that dies right after the `step`-th table
// or item it writes, as a kill or a power cut stops the program; true when
// the command ended before that step.
inline bool RunKilledAfterStep(int step, const std::function<void()>& command) {
  const pid_t child = fork();
  if (child == 0) {
    int written = 0;
    SetFolderWriteStepHook([&] {
      if (++written == step) _exit(9);
    });
    command();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "step " << step;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline const QStringList kTwelveTables = {"ALSSS.DBF",   "CABLES.DBF",  "CALCTYPE.DBF", "DAYWIN.DBF",
                                   "DUCTLIB.DBF", "HEATLIB.DBF", "LOADWIN.DBF",  "SHAPEWIN.DBF",
                                   "STUDCAB.DBF", "STUDYHED.DBF", "TRANSIEN.DBF", "UNDELETE.DBF"};
// What the twelve tables are on disk: the transient table keeps a memo file.
inline const QStringList kTableFiles = {"ALSSS.DBF",   "CABLES.DBF",   "CALCTYPE.DBF", "DAYWIN.DBF",  "DUCTLIB.DBF",
                                        "HEATLIB.DBF", "LOADWIN.DBF",  "SHAPEWIN.DBF", "STUDCAB.DBF", "STUDYHED.DBF",
                                        "TRANSIEN.DBF", "TRANSIEN.DBT", "UNDELETE.DBF"};

}  // namespace velcor::navigator::testing
