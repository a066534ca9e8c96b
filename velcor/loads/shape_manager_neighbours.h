#pragma once
// What the shape manager needs of the program around it: the current
// engine's shape, day-portion and load tables and their positioning, the
// logon and record locks, other users' change notices, the main window's
// historical-load choice, and the navigator's shape tree and load manager.
// The program wires its owners at start; a window used before that throws
// ServiceNotWired.

#include <QtCore/QString>
#include <functional>

#include "velcor/core/wired_service.h"

namespace velcor::tables {
class TDBBaseTable;
class TDBBaseTableShapeWin;
class TDBBaseTableDayWin;
class TDBBaseTableLoadWin;
}  // namespace velcor::tables

namespace velcor::loads {

// The shape table's name in the rights, the width its keys are padded to
// for the locates, and the engine kind without record locks.
inline constexpr char kShapeRightsName[] = "SHAPEWIN";
inline constexpr int kShapeKeyWidth = 10;
inline constexpr int kOracleEngineKind = 2;

class ShapeManagerNeighbours {
 public:
  virtual ~ShapeManagerNeighbours() = default;
  virtual tables::TDBBaseTableShapeWin& ShapeTable() = 0;
  virtual tables::TDBBaseTableDayWin& DayTable() = 0;
  virtual tables::TDBBaseTableLoadWin& LoadTable() = 0;
  // 1 xBase, 2 server, 3 Access.
  virtual int EngineKind() = 0;
  // The main window's positioning: a key or title as the window gives it.
  virtual bool LocateShape(const QString& paddedKey) = 0;
  virtual bool LocateShapeByTitle(const QString& title) = 0;
  virtual bool LocateDayPortionsOfShape(const QString& paddedKey) = 0;
  virtual int ShapeTitleOrder() = 0;
  virtual bool IsPexalSystemSelected() = 0;
  virtual bool SharedDatabaseMode() = 0;
  virtual bool IsUserLoggedOn() = 0;
  virtual QString CurrentUserId() = 0;
  // The logged-on user's level for a table: -1 absent, 0 view, 1 full.
  virtual int AccessRightOfDatabase(const QString& tableName) = 0;
  // The window's one record lock (SHAPEWIN): true when it may edit the
  // record, else `holderId` names the user holding it.
  virtual bool LockShape(const QString& key, int recordNumber, QString& holderId) = 0;
  virtual void UnlockShape() = 0;
  virtual bool FindShapeLockOwner(const QString& key, int recordNumber, QString& holderId) = 0;
  virtual bool CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh) = 0;
  virtual void ReopenShapeTable() = 0;
  virtual void SetHideDeleted(bool hide) = 0;
  virtual void MarkExecutionsUsingShapeModified(const QString& key) = 0;
  virtual void SetShapeManagerOpen(bool open) = 0;
  // The navigator's shape tree and load tree.
  virtual void AddShapeNode(const QString& title) = 0;
  virtual void RenameShapeNode(const QString& oldTitle, const QString& newTitle) = 0;
  virtual void DeleteShapeNode(const QString& title) = 0;
  virtual void MarkLoadTreeOutOfDate() = 0;
  // The load manager, while it edits a load from the navigator's Load page.
  virtual bool LoadManagerEditsLoad() = 0;
  virtual void AddShapeToLoadManager(const QString& title) = 0;
  virtual void RemoveShapeFromLoadManager(const QString& title) = 0;
};

core::WiredService<ShapeManagerNeighbours>& ShapeManagerNeighboursService();

// Every shape row in title order: the title order on xBase, a SELECT of the
// key, title and type on the other engines.
void WalkShapesByTitle(ShapeManagerNeighbours& neighbours,
                       const std::function<void(tables::TDBBaseTableShapeWin& row)>& visit);
void WalkShapesByTitle(tables::TDBBaseTableShapeWin& shapes, int engineKind, int titleOrder,
                       const std::function<void(tables::TDBBaseTableShapeWin& row)>& visit);
inline ShapeManagerNeighbours& ShapeNeighbours() { return *ShapeManagerNeighboursService(); }

}  // namespace velcor::loads
