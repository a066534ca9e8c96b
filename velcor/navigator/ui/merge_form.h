#pragma once
// The "Append" dialog: which item kinds of another database of the same
// backend are merged into the current one, and the merge itself. Items
// already in the target are not duplicated; a taken key gets a new one and
// the links between appended items follow it.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <memory>
#include <vector>

#include "velcor/tables/apollo_table.h"

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTable;
}  // namespace velcor::tables

namespace velcor::navigator {

class TMergeForm : public QDialog {
  Q_OBJECT

 public:
  // `sourceFolder`: the folder of the database appended from.
  TMergeForm(const QString& sourceFolder, QWidget* owner);
  ~TMergeForm() override;

  void FormActivate();
  void StudiesCheckClick();
  void OkButtonClick();
  void Button2Click();

  QProgressBar* Gauge;
  QCheckBox* StudiesCheck;
  QCheckBox* CablesCheck;
  QCheckBox* DuctbanksCheck;
  QCheckBox* HeatSourcesCheck;
  QCheckBox* LoadsCheck;
  QCheckBox* ShapesCheck;
  QPushButton* OkButton;
  QPushButton* Button2;

  // The run's counters, read by the summary.
  int AppendedExecutions = 0;
  int AppendedCables = 0;
  int AppendedDuctbanks = 0;
  int AppendedHeatSources = 0;
  int AppendedLoads = 0;
  int AppendedShapes = 0;

  QString HighestLoadKey;
  QString HighestShapeKey;
  QString HighestHeatSourceKey;
  // The cables appended under another id: source id, new id, new title (one
  // blank when not editable), new comments.
  struct CableIdChangeLists {
    QStringList sourceIds, newIds, newTitles, newComments;
  };
  CableIdChangeLists CableIdChanges;
  // A source key and the target key it was appended or found under.
  struct KeyMapLists {
    QStringList sourceKeys, targetKeys;
  };
  KeyMapLists LoadKeyMap;
  KeyMapLists ShapeKeyMap;
  // Heat sources appended under a new key or found identical under another.
  KeyMapLists HeatSourceKeyMap;
  // Duct banks appended under a new id and name or found under another id:
  // source id, target id, target name.
  struct DuctbankMapLists {
    QStringList sourceIds, targetIds, targetNames;
  };
  DuctbankMapLists DuctbankMap;
  // A source study id and the id it is appended under; one blank when the
  // user refused the study.
  KeyMapLists StudyIdChanges;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OpenSourceTables();
  // Opens `source` over the source folder's table of `target`'s name.
  void OpenSourceTable(tables::TDBBaseTable& source, tables::TDBBaseTable& target);
  void CloseSourceTables();
  // An xBase source lacking load tables gets the missing ones empty, and
  // its old load table converted into them.
  void PrepareSourceLoadTables();
  // An older xBase source brought to the current tables first; false when
  // the update failed or was cancelled (it has told the user).
  bool UpgradeSource();
  void ReadHighestKeys();
  void StartKind(const QString& caption, int count);

  void AppendCables();
  void AppendCable();
  void AppendLoads();
  void AppendLoad();
  void AppendHeatSources();
  void AppendHeatSource();
  void AppendDayPortions(const QString& sourceKey, const QString& newKey);
  void AppendShapes();
  QString AppendShape();
  void AppendDuctbanks();
  void AppendDuctbank();
  void PrepareSourceIndex(tables::TDBBaseTable& table, const char* file, const char* expression, int option,
                          bool always);
  void PrepareSourceIndexes();

  // Studies and their executions (navigator_append_studies.cpp).
  void AppendStudies();
  void AppendStudyExecution(QString& targetId);
  bool AppendStudyCables(const QString& sourceId, int sourceNo, int targetNo, const QString& targetId);
  void AppendCalcType(const QString& sourceId, int sourceNo, int targetNo, const QString& targetId,
                      bool changedCables);
  void AppendCablesInstallation(const QString& sourceId, int sourceNo, int targetNo, const QString& targetId,
                                bool changedCables);
  void AppendTransient(const QString& sourceId, int sourceNo, int targetNo, const QString& targetId);
  void AppendSpacing(const QString& sourceId, int sourceNo, int targetNo, const QString& targetId,
                     bool changedCables);
  void AppendMultipleLayers(const QString& sourceId, int sourceNo, int targetNo, const QString& targetId);
  void AppendStudyRow(const QString& targetId, int targetNo);
  void GatherTargetExecutions(const QString& targetId);
  QString NewCableId(const QString& sourceId) const;

  tables::TDBBaseEngine& Engine() const;

  QString SourceFolder;
  QStringList SourceLoadKeys;
  QStringList SourceHeatSourceKeys;
  // One run of the study append: source studies matched to a target study
  // by title, the executions of the target study being filled (numbers and
  // titles, in order) and the target id of the previous execution.
  KeyMapLists StudyTitleMatches;
  QList<int> CurrentExecutionNumbers;
  QStringList CurrentExecutionTitles;
  QString LastStudyId;
  // The xBase components of the source tables, with the object each one
  // was bound to before.
  struct SourceBinding {
    tables::TDBBaseTable* table;
    std::unique_ptr<tables::ApolloTable> component;
  };
  std::vector<SourceBinding> SourceTables;
};

}  // namespace velcor::navigator
