#pragma once
// The shape manager in the running program: its neighbours answered by the
// application data object, the main window, the open execution windows and
// the navigator, and the navigator's Shape page wired to open it.

#include "velcor/core/data/record_locks.h"
#include "velcor/loads/shape_manager_neighbours.h"

namespace velcor::core {
class TVelcorData;
class TVelcorForm;
}  // namespace velcor::core

namespace velcor::navigator {
class TNavigatorForm;
}

namespace velcor::loads {

class ProgramShapeManagerNeighbours : public ShapeManagerNeighbours {
 public:
  ProgramShapeManagerNeighbours(core::TVelcorData& data, core::TVelcorForm& mainWindow);
  tables::TDBBaseTableShapeWin& ShapeTable() override;
  tables::TDBBaseTableDayWin& DayTable() override;
  tables::TDBBaseTableLoadWin& LoadTable() override;
  int EngineKind() override;
  bool LocateShape(const QString& paddedKey) override;
  bool LocateShapeByTitle(const QString& title) override;
  bool LocateDayPortionsOfShape(const QString& paddedKey) override;
  int ShapeTitleOrder() override;
  bool IsPexalSystemSelected() override;
  bool SharedDatabaseMode() override;
  bool IsUserLoggedOn() override;
  QString CurrentUserId() override;
  int AccessRightOfDatabase(const QString& tableName) override;
  bool LockShape(const QString& key, int recordNumber, QString& holderId) override;
  void UnlockShape() override;
  bool FindShapeLockOwner(const QString& key, int recordNumber, QString& holderId) override;
  bool CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh) override;
  void ReopenShapeTable() override;
  void SetHideDeleted(bool hide) override;
  void MarkExecutionsUsingShapeModified(const QString& key) override;
  void SetShapeManagerOpen(bool open) override;
  void AddShapeNode(const QString& title) override;
  void RenameShapeNode(const QString& oldTitle, const QString& newTitle) override;
  void DeleteShapeNode(const QString& title) override;
  void MarkLoadTreeOutOfDate() override;
  bool LoadManagerEditsLoad() override;
  void AddShapeToLoadManager(const QString& title) override;
  void RemoveShapeFromLoadManager(const QString& title) override;

 private:
  core::TVelcorData& data_;
  core::TVelcorForm& mainWindow_;
  core::RecordLockHandle ShapeLockFile;
};

// Wires the neighbours for the life of the object and gives the navigator's
// Shape page the manager (New and Edit) and its tree of shape titles.
class WiredShapeManager {
 public:
  WiredShapeManager(core::TVelcorData& data, core::TVelcorForm& mainWindow);
  ~WiredShapeManager();
  WiredShapeManager(const WiredShapeManager&) = delete;
  WiredShapeManager& operator=(const WiredShapeManager&) = delete;
  // Once the navigator exists.
  void NavigatorCreated(navigator::TNavigatorForm& navigator);

 private:
  ProgramShapeManagerNeighbours neighbours_;
  core::TVelcorForm& mainWindow_;
};

}  // namespace velcor::loads
