#pragma once
// The "Copy Tag" dialog: its "&Ok" copies every tagged execution and library
// item of the data folder, with what they use, into the target folder through
// the engine's second table objects. The run's lists and keys live from the
// dialog's creation to its close; closing it closes the target tables and
// removes the temporary indexes.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <memory>
#include <vector>

#include "velcor/tables/apollo_table.h"

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTable;
}  // namespace velcor::tables

namespace velcor::navigator {

class TNavigatorForm;

class TCopyTagfrm : public QDialog {
  Q_OBJECT

 public:
  // `targetFolder` with a trailing separator; `navigator` gives the trees' tags.
  TCopyTagfrm(const QString& targetFolder, TNavigatorForm& navigator);
  ~TCopyTagfrm() override;

  // Whether any node of the six study and library trees shows the tag image.
  static bool AnythingTagged(const TNavigatorForm& navigator);

  void SetNewDatabase(bool value) { NewDatabase = value; }
  void FormActivate();
  void BitBtn3Click();
  void BitBtn2Click();
  void FormClose();
  void CopyTagged();

  QLabel* Label1;
  QLabel* LabelTagPath;
  QPushButton* BitBtn3;
  QPushButton* BitBtn2;

  bool NewDatabase = false;
  bool StudiesTagged = false;
  bool CablesTagged = false;
  bool DuctbanksTagged = false;
  bool HeatSourcesTagged = false;
  bool LoadsTagged = false;
  bool ShapesTagged = false;

  // The run state.
  int CopyAnswer = 6;
  bool CopyDone = false;
  // The highest numbers of the target's keys: loads and shapes are keyed by
  // whole numbers, heat sources by "H" and a whole number.
  QString TargetMaxLoadKey;
  QString TargetMaxShapeKey;
  QString TargetMaxHeatSourceKey;
  QStringList ReplacedStudyIds, ReplacementStudyIds, SkippedStudyIds;
  QStringList CopiedCableIds, CopiedDuctbankIds, CopiedLoadKeys, CopiedShapeKeys, CopiedHeatSourceIds;
  QStringList TempTaggedCables, TempTaggedDuctbanks, TempTaggedLoads, TempTaggedHeatSources;

  // The single-item copies; each answers the item's key in the target, or
  // leaves `key` as it was when a clashing cable or duct bank gets no new one.
  void CopyCable(QString& key);
  void CopyDuctbank(QString& key);
  void CopyLoad(QString& key);
  void CopyHeatSource(QString& key);
  void CopyShape(bool ask, QString& key);
  void CopyStudyExecution(QString& id);

  // The library kinds the single-item copies share one routine for.
  enum class ItemKind { Cable, Ductbank, Load, HeatSource, Shape };

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void OpenTargetTables(bool studies, bool cables, bool heatSources, bool ductbanks, bool shapes, bool loads);
  void OpenTarget(tables::TDBBaseTable* second, tables::TDBBaseTable* current);
  void CloseTargetTables();
  void EmptyTargetDatabase();
  QString MaxKey(ItemKind kind);
  // A key of the kind's form that no target row (nor day portion) uses,
  // above the run's maximum, which it becomes.
  QString NextFreeKey(ItemKind kind);

  void CopyTaggedStudies();
  void CopyTaggedLibrary(tables::TDBBaseTable& source, ItemKind kind);
  void CopyTaggedShapes();

  void CopyItem(ItemKind kind, bool ask, QString& key);
  void CopyDayPortions(const QString& sourceKey, const QString& targetKey, bool overwrite);
  void ClearTemporaryTag(ItemKind kind);
  bool AskOverwrite(ItemKind kind, const QString& title);
  bool SameCurveInBoth(const QString& sourceKey, const QString& targetKey);

  void CopyExecutionSpacing(const QString& s, int x, int e, bool overwrite, int n, const QString& targetId);
  void CopyExecutionCalcType(const QString& s, int x, int e, bool overwrite, int n, const QString& targetId);
  void CopyExecutionCableInstallation(const QString& s, int x, int e, bool overwrite, int n, const QString& targetId);
  void CopyExecutionTransient(const QString& s, int x, int e, bool overwrite, int n, const QString& targetId);
  void CopyExecutionStudyCables(const QString& s, int x, int e, bool overwrite, int n, const QString& targetId);
  void CopyExecutionCableRows(tables::TDBBaseTable& source, tables::TDBBaseTable& target, const QString& s, int x,
                              int e, bool overwrite, int n, const QString& targetId, bool studyCables,
                              const QStringList& notCopied);
  void CopyExecutionMultipleLayers(const QString& s, int x, int e, bool overwrite, int n, const QString& targetId);
  void RemoveExecutionRows(tables::TDBBaseTable& target, const QString& s, int e);
  QString CopyUsedCable(const QString& idCab, bool tagForCopy);

  bool IsXBase() const;
  tables::TDBBaseEngine& Engine() const;
  void TemporaryIndex(tables::TDBBaseTable& target, const char* file, const char* key);
  void DeleteTargetFiles(const QStringList& names) const;

  QString TargetFolder;
  TNavigatorForm& Navigator;
  // The xBase components the second objects were given for the run.
  struct TargetBinding {
    tables::TDBBaseTable* table;
    std::unique_ptr<tables::ApolloTable> component;
  };
  std::vector<TargetBinding> TargetTables;
  bool Closed = false;
};

}  // namespace velcor::navigator
