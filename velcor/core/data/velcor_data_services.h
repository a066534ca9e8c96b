#pragma once
// What the application data object needs of the modules around it, one
// interface per neighbour: the multi-user logon and presence, the change
// notices, the data-folder preparation, the main window's reopening of
// tables, the server engines and the shared images. Start-up wires each
// into TVelcorDataServices (RunVelcor); a service used before it is wired
// throws ServiceNotWired naming it.

#include <QtCore/QString>
#include <memory>

#include "velcor/core/wired_service.h"

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::core {

class TVelcorData;

class MultiUserLogonService {
 public:
  virtual ~MultiUserLogonService() = default;
  virtual bool MultiUserLogon() = 0;
  // The working folder the logon asked to copy and use, or empty.
  virtual QString NewWorkingDirectory() = 0;
  virtual void CloseUserPresence() = 0;
  virtual QString GetCurrentUserId() = 0;
  virtual bool IsAdministratorLockHeld() = 0;
  virtual bool IsUserLoggedOn() = 0;
  // The user's access level of a database of the rights (1: create, edit
  // and delete); -1 when the rights do not name it.
  virtual int AccessRightOfDatabase(const QString& databaseName) = 0;
};

class ChangeNoticeService {
 public:
  virtual ~ChangeNoticeService() = default;
  // The notice file (full path) written anew with ",none,".
  virtual void WriteNoneNotice(const QString& noticeFile) = 0;
  // Whether notices of a table are unseen by this user, marking them seen.
  virtual bool MarkChangeNoticesSeen(const QString& tableFile, bool markSeen) = 0;
};

class DataFolderPreparation {
 public:
  virtual ~DataFolderPreparation() = default;
  // False stops the start.
  virtual bool PrepareDatabaseFolder(TVelcorData& data, bool atStart) = 0;
  // The structure update of the data folder alone; false once it has told the user it failed.
  virtual bool UpgradeXBaseStructure(TVelcorData& data, bool atStart) = 0;
};

// The main window's reopening of the current engine's tables.
class TableReopening {
 public:
  virtual ~TableReopening() = default;
  virtual void OpenDatabases() = 0;
  virtual void ReopenShapeTable() = 0;
  virtual void ReopenStudyTables() = 0;
};

// The server engines: the main one and the historical-load one.
class ServerEngineFactory {
 public:
  virtual ~ServerEngineFactory() = default;
  virtual std::unique_ptr<tables::TDBBaseEngine> CreateOracleEngine() = 0;
  virtual std::unique_ptr<tables::TDBBaseEngine> CreatePexalEngine() = 0;
};

// Fills the shared image lists and cursors (a window library matter).
class ImageResources {
 public:
  virtual ~ImageResources() = default;
  virtual void FillImagesAndCursors() = 0;
};

struct TVelcorDataServices {
  WiredService<MultiUserLogonService> Logon{"MultiUserLogonService"};
  WiredService<ChangeNoticeService> Notices{"ChangeNoticeService"};
  WiredService<DataFolderPreparation> Preparation{"DataFolderPreparation"};
  WiredService<TableReopening> Reopening{"TableReopening"};
  WiredService<ServerEngineFactory> ServerEngines{"ServerEngineFactory"};
  WiredService<ImageResources> Images{"ImageResources"};
};

}  // namespace velcor::core
