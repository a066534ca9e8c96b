#pragma once
// The load manager in the running program: its neighbours answered by the
// application data object, the main window and the navigator, and the
// navigator's Load and Heat source pages wired to open it.

#include <QtCore/QPointer>

#include "velcor/core/data/record_locks.h"
#include "velcor/loads/load_manager_neighbours.h"
#include "velcor/navigator/ui/navigator_form.h"

class QTreeWidget;

namespace velcor::core {
class TVelcorData;
class TVelcorForm;
}  // namespace velcor::core

namespace velcor::loads {

class ProgramLoadManagerNeighbours : public LoadManagerNeighbours {
 public:
  ProgramLoadManagerNeighbours(core::TVelcorData& data, core::TVelcorForm& mainWindow);
  tables::TDBBaseEngine& Engine() override;
  tables::TRecordLocation& Location() override;
  bool IsPexalSystemSelected() override;
  bool SharedDatabaseMode() override;
  bool IsUserLoggedOn() override;
  QString CurrentUserId() override;
  int AccessRightOfDatabase(const QString& tableName) override;
  bool LockCurve(const QString& tableName, const QString& key, int recordNumber, QString& holderId) override;
  void UnlockCurve() override;
  bool FindCurveLockOwner(const QString& tableName, const QString& key, int recordNumber, QString& holderId) override;
  bool CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh) override;
  void ReopenTables() override;
  void SetHideDeleted(bool hide) override;
  void SetLoadManagerOpen(bool open) override;
  QString SelectedCurveTitle() override;
  // The navigator's pages are filled again with their records; another tree
  // gets the curve node's text and its portions'.
  void UpdateCurveTree(const CurveNodeUpdate& update) override;
  void AddShapeNode(const QString& title) override;

  // The tree that opened the window.
  void SetSourceTree(QTreeWidget* tree) { sourceTree_ = tree; }

 private:
  core::TVelcorData& data_;
  core::TVelcorForm& mainWindow_;
  core::RecordLockHandle LoadLockFile;
  QPointer<QTreeWidget> sourceTree_;
};

// Wires the neighbours for the life of the object and gives the navigator's
// Load and Heat source pages the manager (New and Edit) and their trees.
class WiredLoadManager {
 public:
  WiredLoadManager(core::TVelcorData& data, core::TVelcorForm& mainWindow);
  ~WiredLoadManager();
  WiredLoadManager(const WiredLoadManager&) = delete;
  WiredLoadManager& operator=(const WiredLoadManager&) = delete;
  void NavigatorCreated(navigator::TNavigatorForm& navigator);

 private:
  void Open(navigator::TNavigatorForm& navigator, navigator::NavigatorPage page, bool newCurve);

  ProgramLoadManagerNeighbours neighbours_;
  core::TVelcorForm& mainWindow_;
};

}  // namespace velcor::loads
