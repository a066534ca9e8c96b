#pragma once
// The cable filter editor: builds a filter on the cable library from the
// number of cores, a voltage and a conductor-area condition and construction
// elements, shows it as readable text and as an xBase condition, counts the
// cables it selects and keeps named filters in CABFLTR.

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;

namespace velcor::tables {
class TDBBaseTableCableFilter;
class TDBBaseTableCables;
class TDBBaseTableSizeDef;
}  // namespace velcor::tables

namespace velcor::libraries {

// The tables the editor works on; the size tables may be absent.
struct CableFilterTables {
  tables::TDBBaseTableCableFilter* filters = nullptr;
  tables::TDBBaseTableCables* cables = nullptr;
  tables::TDBBaseTableSizeDef* pipeSizes = nullptr;
  tables::TDBBaseTableSizeDef* lpofSizes = nullptr;
  tables::TDBBaseTableSizeDef* extrudedSizes = nullptr;
};

// The main window's filter panel, which a deleted filter leaves.
class CableFilterPanel {
 public:
  virtual ~CableFilterPanel() = default;
  virtual bool IsShown() = 0;
  virtual QStringList Names() = 0;
  virtual int SelectedIndex() = 0;
  virtual void Close() = 0;
  virtual void RemoveName(int index) = 0;
};

class TCableFilterForm : public QDialog {
  Q_OBJECT

 public:
  TCableFilterForm(const CableFilterTables& tables, CableFilterPanel* panel, QWidget* owner = nullptr);

  // Before showing: the applied readable text, the condition in force on the
  // cable table and the unit system ("M" or "I") of the text.
  void SetCurrentFilter(const QString& view, const QString& sqlCondition, const QString& unit);
  QString GetFilterText() const;
  QString GetFilterCondition() const { return CurrentCondition; }

  void FormShow();
  void BuildFilter();
  void ParseFilterView(const QString& view, const QString& unit);
  void ClearFilter();
  void AddElementsClick();
  void RemoveElementsClick();
  void RemoveAllElementsClick();
  void FilterListCBChange();
  void PreviousClick();
  void NextClick();
  void SaveClick();
  void SaveAsNewClick();
  void ApplyAndSaveClick();
  void DeleteClick();
  // Shows "%d cable(s) found"; -1 when the condition cannot be used.
  int TestFilterClick();

  QComboBox* FilterListCB;
  QPushButton* PreviousButton;
  QPushButton* NextButton;
  QPushButton* DeleteButton;
  QLineEdit* FilterNameEdit;
  QRadioButton* OneCoreRB;
  QRadioButton* ThreeCoreRB;
  QRadioButton* BothRB;
  QCheckBox* VoltageCB;
  QComboBox* VoltageOperatorRG;
  QLineEdit* VoltageValueCB;
  QLabel* VoltageToLabel;
  QLineEdit* VoltageValueToCB;
  QCheckBox* CondAreaCB;
  QComboBox* CondAreaOperatorRG;
  QLineEdit* CondAreaValueCB;
  QLabel* CondAreaUnitLabel;
  QLabel* CondAreaToLabel;
  QLineEdit* CondAreaValueToCB;
  QLabel* CondAreaToUnitLabel;
  QComboBox* CondAreaAWGListCB;
  QComboBox* CondAreaToAWGListCB;
  QListWidget* FilterElementsLB;
  QListWidget* FilterElementsSelectedLB;
  QPushButton* AddButton;
  QPushButton* RemoveButton;
  QPushButton* RemoveAllButton;
  QPlainTextEdit* FilterMemo;
  QPushButton* TestButton;
  QPushButton* SaveButton;
  QPushButton* SaveAsNewButton;
  QPushButton* ApplyAndSaveButton;
  QPushButton* ApplyButton;
  QPushButton* CloseButton;

  // Parallel to the selected elements: the column and the condition of each.
  QStringList FilterVariableSelected;
  QStringList FilterDataSelected;
  // Parallel to the element list: the column of a heading, the code of a value.
  QStringList FilterData;

  QString CurrentCondition;
  QString CurrentView;
  QString CurrentSqlCondition;
  QString CurrentUnit;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void FillElementList();
  void FillSizeLists();
  void OperatorChanged();
  void SizeLineChosen(QComboBox* list, QLineEdit* edit);
  bool LocateFilter(const QString& name);
  bool NameIsGiven();
  void WriteFilterRow();
  void RewriteLocatedFilter();
  void DeleteLocatedFilter();
  void LoadSelectedFilter();
  void UpdateStepButtons();
  void ResetControls(bool emptyText);
  bool IsMetric() const;

  CableFilterTables tables_;
  CableFilterPanel* panel_;
  bool building_ = false;
};

}  // namespace velcor::libraries
