#pragma once
// The navigator's neighbours under test: the study tables of one engine in a
// temporary folder, and the logon's answers, locks and open windows that each
// test sets.

#include <map>

#include "velcor/core/current_engine.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/execution/tests/engine_study_tables.h"
#include "velcor/navigator/ui/navigator_neighbours.h"

namespace velcor::navigator::testing {

class TestNeighbours : public NavigatorNeighbours, public execution::testing::EngineStudyTables {
 public:
  explicit TestNeighbours(int kind) : EngineStudyTables(kind) {
    core::SetCurrentEngineKind(kind == tables::XBaseKind ? core::EngineKind::XBase : core::EngineKind::Access);
    NavigatorNeighboursService().Wire(this);
    drawing::InstallationFeaturesService().Wire(&features);
  }
  ~TestNeighbours() override {
    drawing::InstallationFeaturesService().Wire(nullptr);
    NavigatorNeighboursService().Wire(nullptr);
    core::SetCurrentEngineKind(core::EngineKind::XBase);
  }

  // One study row.
  void StoreStudy(const QString& id, int execuNo, const QString& title, bool tagged = false) {
    tables::TDBBaseTableStudy& study = *engine->Study;
    study.Append();
    study.SetIdStudy(id);
    study.SetExecuNo(execuNo);
    study.SetStudyTitle(title);
    study.SetExecuTitle(title + QStringLiteral(" run ") + QString::number(execuNo));
    study.SetTag(tagged);
    ASSERT_TRUE(study.Post());
  }

  tables::TDBBaseEngine* Engine() override { return engine.get(); }
  tables::TRecordLocation& Location() override { return location; }
  QString DataFolder() override { return FolderText(); }
  bool StartFailed() override { return false; }
  bool SharedDatabaseMode() override { return shared; }
  int AccessRightOfDatabase(const QString& name) override { return rights.count(name) ? rights[name] : -1; }
  bool FindRecordLockOwner(const QString& table, const QString& key, int, QString& holder) override {
    const auto lock = locks.find(table + u'|' + key);
    if (lock == locks.end()) return false;
    holder = lock->second;
    return true;
  }
  bool CheckTableChangedByOthers(tables::TDBBaseTable&, bool refresh) override {
    const bool was = changedByOthers;
    if (refresh) changedByOthers = false;
    return was;
  }
  bool IsMasterDatabase() override { return true; }
  bool IsPexalSystemSelected() override { return false; }
  execwindow::TExecutionForm* FindExecutionWindow(const QString& id, int execuNo) override {
    return openWindow && id == openStudy && execuNo == openExecution ? openWindow : nullptr;
  }
  int MainFormWidth() override { return 1024; }
  int MainFormHeight() override { return 768; }

  drawing::InstallationDrawing features;
  bool shared = false;
  std::map<QString, int> rights;
  std::map<QString, QString> locks;  // "STUDYHED|<study id><execution number>" -> holder
  bool changedByOthers = false;
  execwindow::TExecutionForm* openWindow = nullptr;
  QString openStudy;
  int openExecution = 0;
};

}  // namespace velcor::navigator::testing
