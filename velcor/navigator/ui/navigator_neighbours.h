#pragma once
// What the navigator needs of the program around it: the current engine's
// tables and their positioning, the logon (shared mode, the user's level for
// a table, record locks), other users' change notices, the main window's
// historical-load choice and its execution windows. The program wires its
// owners at start; a navigator used before that throws ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/current_engine.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/wired_service.h"

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTable;
class TRecordLocation;
}  // namespace velcor::tables

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::drawing {
class CableDetailSource;
}

namespace velcor::navigator {

class NavigatorNeighbours {
 public:
  virtual ~NavigatorNeighbours() = default;
  // The current engine (nullptr while none is open) and the main window's
  // positioning of its tables.
  virtual tables::TDBBaseEngine* Engine() = 0;
  virtual tables::TRecordLocation& Location() = 0;
  virtual QString DataFolder() = 0;
  // Makes `folder` the data folder of the program's data object.
  virtual void SetDataFolder(const QString& folder) = 0;
  virtual bool StartFailed() = 0;
  virtual bool SharedDatabaseMode() = 0;
  // The logged-on user's level for a table of the rights string: 0 no right,
  // 1 full right, -1 when the table is absent from the rights.
  virtual int AccessRightOfDatabase(const QString& tableName) = 0;
  // Whether a running program holds a lock of the record; `holderId` its user.
  virtual bool FindRecordLockOwner(const QString& tableName, const QString& key, int recordNumber,
                                   QString& holderId) = 0;
  // Another user changed the table since this user last looked; with
  // `refresh` the notice is marked seen and the table reopened.
  virtual bool CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh) = 0;
  virtual bool IsMasterDatabase() = 0;
  virtual bool IsPexalSystemSelected() = 0;
  // This user's window of an execution, nullptr when it is not open.
  virtual execwindow::TExecutionForm* FindExecutionWindow(const QString& idStudy, int execuNo) = 0;
  // The main window's size, for the installation preview's scale.
  virtual int MainFormWidth() = 0;
  virtual int MainFormHeight() = 0;
  // Closes and reopens the data folder's tables after a library table of
  // the xBase engine was changed in place.
  virtual void ReopenDatabases() = 0;
  // Whether the data folder's old load table awaits conversion; the report
  // is cleared as it is read.
  virtual bool TakeOldLoadsPending() = 0;
  // The wording of the cable preview's legend.
  virtual const drawing::CableDetailSource& CableDetailTexts() = 0;
};

core::WiredService<NavigatorNeighbours>& NavigatorNeighboursService();

// A library row's key as its lock holder wrote it, whatever the engine.
inline QString LibraryLockKey(const QString& key) { return core::LeftJustify(key.trimmed(), 10); }

// The xBase engine changes library rows in place and needs its tables reopened.
inline bool IsXBaseEngine() { return core::CurrentEngineKind() == core::EngineKind::XBase; }

}  // namespace velcor::navigator
