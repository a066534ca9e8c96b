#pragma once
// What the application data object needs of the modules around it: the
// multi-user logon and presence, the change notices, the data-folder
// preparation, the main window's reopening of tables, the server engines and
// the shared images. Each is a hook so that start-up wires in the real module
// and tests put in their own; StandInServices gives the behaviour for the
// modules that are not there yet.

#include <QtCore/QString>
#include <functional>
#include <memory>

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::core {

class TVelcorData;

struct TVelcorDataServices {
  // Multi-user logon and presence.
  std::function<bool()> MultiUserLogon;
  // The working folder the logon asked to copy and use, or empty.
  std::function<QString()> NewWorkingDirectory;
  std::function<void()> CloseUserPresence;
  std::function<QString()> GetCurrentUserId;
  std::function<bool()> IsAdministratorLockHeld;

  // Change notices: the file (full path) written anew with ",none,"; and
  // whether notices of a table are unseen by this user, marking them seen.
  std::function<void(const QString& noticeFile)> WriteNoneNotice;
  std::function<bool(const QString& tableFile, bool markSeen)> MarkChangeNoticesSeen;

  // Data-folder preparation; false stops the start.
  std::function<bool(TVelcorData& data, bool atStart)> PrepareDatabaseFolder;

  // The main window's reopening of the current engine's tables.
  std::function<void()> OpenDatabases;
  std::function<void()> ReopenShapeTable;
  std::function<void()> ReopenStudyTables;

  // The server engines: the main one and the historical-load one.
  std::function<std::unique_ptr<tables::TDBBaseEngine>()> CreateOracleEngine;
  std::function<std::unique_ptr<tables::TDBBaseEngine>()> CreatePexalEngine;

  // Fills the shared image lists and cursors (a window library matter).
  std::function<void()> FillImagesAndCursors;
};

// The modules not built yet: a logon that is refused (so a shared folder
// runs on the program folder and a common installation does not start), no
// presence, notices written as files, a preparation that points the xBase
// components at their folders, no reopening, empty server engines, no images.
TVelcorDataServices StandInServices();

}  // namespace velcor::core
