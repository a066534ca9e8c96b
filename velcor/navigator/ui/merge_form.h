#pragma once
// The "Append" dialog: which item kinds of another database of the same
// backend are merged into the current one, and the merge itself. Items
// already in the target are not duplicated; a taken key gets a new one and
// the links between appended items follow it.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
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
  QLabel* StudiesNote;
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

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OpenSourceTables();
  void CloseSourceTables();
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
  bool SameLoadInBothDatabases(const QString& sourceKey, const QString& targetKey);

  tables::TDBBaseEngine& Engine() const;

  QString SourceFolder;
  QStringList SourceLoadKeys;
  QStringList SourceHeatSourceKeys;
  // The xBase components of the source tables, with the object each one
  // was bound to before.
  struct SourceBinding {
    tables::TDBBaseTable* table;
    std::unique_ptr<tables::ApolloTable> component;
  };
  std::vector<SourceBinding> SourceTables;
};

}  // namespace velcor::navigator
