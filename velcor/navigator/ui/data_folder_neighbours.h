#pragma once
// What the change of data folder needs beyond the navigator's neighbours:
// the logon and the user's presence in a folder, the administrator lock,
// the backend switch and the main window's closing and reopening of every
// table. The program wires its owners at start; a change made before that
// throws ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::navigator {

class DataFolderNeighbours {
 public:
  virtual ~DataFolderNeighbours() = default;
  virtual bool AnyExecutionWindowOpen() = 0;
  virtual void SetDataFolder(const QString& folder) = 0;
  virtual bool IsCommonInstallation() = 0;
  // With one trailing separator.
  virtual QString ProgramFolder() = 0;
  virtual void CloseUserPresence() = 0;
  // Logs the user on to the data folder now set; false when refused.
  virtual bool MultiUserLogon() = 0;
  virtual bool IsAdministratorLockHeld() = 0;
  virtual void CloseAdministratorLock() = 0;
  virtual void OpenAdministratorLock() = 0;
  // The xBase engine becomes current, its tables bound to the data folder.
  virtual void SwitchToXBaseEngine() = 0;
  // `engine` becomes current again, its tables bound to the data folder now
  // set: a refused change takes back the switch to xBase.
  virtual void SwitchBackToEngine(tables::TDBBaseEngine& engine) = 0;
  virtual void CloseAllTables() = 0;
  // The structure check and update of the data folder now set; false once
  // it has told the user it failed.
  virtual bool PrepareDatabaseFolder() = 0;
  // The structure update alone of the data folder now set (an append's
  // source); false once it has told the user it failed.
  virtual bool UpgradeXBaseStructure() = 0;
  // Binds the current engine's tables to the data folder now set.
  virtual void BindEngineTables() = 0;
  // Opens the tables of the data folder now set, with the repairs an xBase
  // folder gets at its opening.
  virtual void OpenDatabases() = 0;
  virtual void UpdateCaption() = 0;
  // Packs the xBase tables and empties the recycle bin.
  virtual void PackDatabase() = 0;
  virtual void SetConvertOldLoadsPending(bool pending) = 0;
};

core::WiredService<DataFolderNeighbours>& DataFolderNeighboursService();

}  // namespace velcor::navigator
