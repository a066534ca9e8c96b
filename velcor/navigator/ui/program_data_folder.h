/*
 * Lets the folder change work through an interface while the live program objects do the work.
 * ProgramNavigator creates the one instance when the main window exists, wires it to its service
 * and unwires it on destruction.
 */
#pragma once
// The change of data folder's neighbours in the running program: the
// application data object, its logon and the main window.

#include "velcor/navigator/ui/data_folder_neighbours.h"

namespace velcor::core {
class TVelcorData;
class TVelcorForm;
}  // namespace velcor::core

namespace velcor::navigator {

class ProgramDataFolderNeighbours : public DataFolderNeighbours {
 public:
  // Both objects are kept by reference and must outlive this one.
  ProgramDataFolderNeighbours(core::TVelcorData& data, core::TVelcorForm& mainWindow)
      : data_(data), mainWindow_(mainWindow) {}
  bool AnyExecutionWindowOpen() override;
  void SetDataFolder(const QString& folder) override;
  bool IsCommonInstallation() override;
  QString ProgramFolder() override;
  void CloseUserPresence() override;
  bool MultiUserLogon() override;
  bool IsAdministratorLockHeld() override;
  void CloseAdministratorLock() override;
  void OpenAdministratorLock() override;
  // Takes no engine, since the data object holds the xBase one; the way back needs the engine
  // named by the caller.
  void SwitchToXBaseEngine() override;
  void SwitchBackToEngine(tables::TDBBaseEngine& engine) override;
  void CloseAllTables() override;
  bool PrepareDatabaseFolder() override;
  bool UpgradeXBaseStructure() override;
  void BindEngineTables() override;
  void OpenDatabases() override;
  void UpdateCaption() override;
  void PackDatabase() override;
  void SetConvertOldLoadsPending(bool pending) override;

 private:
  core::TVelcorData& data_;
  core::TVelcorForm& mainWindow_;
};

}  // namespace velcor::navigator
