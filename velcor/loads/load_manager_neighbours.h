#pragma once
// What the load manager needs of the program around it: the current
// engine's tables and the main window's locates over them, the logon and the
// window's one record lock, other users' change notices, and the navigator
// tree that opened it. The program wires its owners at start; a window used
// before that throws ServiceNotWired.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "velcor/core/wired_service.h"

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTable;
class TRecordLocation;
}  // namespace velcor::tables

namespace velcor::loads {

// The key width of the load, heat-source and day-portion locates.
inline constexpr int kCurveKeyWidth = 10;
// A curve holds at most this many portions.
inline constexpr int kMaxPortions = 7;
// A title as the locates take it, and the start of a portion's list text.
inline constexpr int kCurveTitleWidth = 60;

// What the navigator's tree shows of a saved curve: its top node and one
// child per portion (the portion's list text).
struct CurveNodeUpdate {
  bool newCurve = false;
  QString key;
  QString oldTitle;  // of an existing curve, as loaded
  QString title;
  QStringList portions;
  double largestFactor = 1.0;
};

class LoadManagerNeighbours {
 public:
  virtual ~LoadManagerNeighbours() = default;
  virtual tables::TDBBaseEngine& Engine() = 0;
  // The main window's locates and index orders.
  virtual tables::TRecordLocation& Location() = 0;
  virtual bool IsPexalSystemSelected() = 0;
  virtual bool SharedDatabaseMode() = 0;
  virtual bool IsUserLoggedOn() = 0;
  virtual QString CurrentUserId() = 0;
  // The logged-on user's level for a table: -1 absent, 0 view, 1 full.
  virtual int AccessRightOfDatabase(const QString& tableName) = 0;
  // The window's one record lock ("LOADWIN" or "HEATLIB"): true when it
  // may edit the record, else `holderId` names the user holding it.
  virtual bool LockCurve(const QString& tableName, const QString& key, int recordNumber, QString& holderId) = 0;
  virtual void UnlockCurve() = 0;
  // Another user's live lock on a curve: true with `holderId` its user.
  virtual bool FindCurveLockOwner(const QString& tableName, const QString& key, int recordNumber, QString& holderId) = 0;
  virtual bool CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh) = 0;
  // Closes and opens the engine's tables again (xBase), so other users see a change.
  virtual void ReopenTables() = 0;
  virtual void SetHideDeleted(bool hide) = 0;
  virtual void SetLoadManagerOpen(bool open) = 0;
  // The navigator: the title of the curve node selected in the opening
  // tree (empty when none), the tree after a save, the shape tree after an import.
  virtual QString SelectedCurveTitle() = 0;
  virtual void UpdateCurveTree(const CurveNodeUpdate& update) = 0;
  virtual void AddShapeNode(const QString& title) = 0;
};

core::WiredService<LoadManagerNeighbours>& LoadManagerNeighboursService();
inline LoadManagerNeighbours& LoadNeighbours() { return *LoadManagerNeighboursService(); }

}  // namespace velcor::loads
