#pragma once
// The transient data dialog: the choice of the transient option (GeneralData
// item 69) and the data of each option (items 70 to 75), edited in place in
// the execution window's record. Seven pages: one per option, then the option
// choice; only the page showing at OK is checked and stored.

#include <QDialog>
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace velcor::core {
class NumericKeyFilter;
}

namespace velcor::loads {

class TransientDataWindow;
struct TransientCircuits;

// A group box of radio buttons answering an item index (-1: none checked).
class TransientRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  // The items fill `columns` columns, each column from the top down.
  TransientRadioGroup(const QString& caption, const QStringList& items, QWidget* parent, int columns = 1);
  int ItemIndex() const;
  void SetItemIndex(int index);
  QString ItemText(int index) const;

 signals:
  void Click();

 private:
  QButtonGroup* buttons_;
};

class TTransientDataForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kOptionPage = 6;
  static constexpr int kNotSaved = -1;

  explicit TTransientDataForm(QWidget* owner = nullptr);

  // Binds the dialog to the window whose record it edits; before the first show.
  void SetExecutionForm(TransientDataWindow& window);
  // The page of item 69 with its option's caption, or the option page.
  void SelectStartPage();

  void FormShow();
  void OkButtonClick();
  void CancelButtonClick() { reject(); }
  void TransientOptionsButtonClick();
  void EditChange();
  void ScaleSolveTempEditExit() { CommonTemperatureExit(1); }
  void TimeSolveTempEditExit() { CommonTemperatureExit(3); }
  void TimeScaleTempEditExit() { CommonTemperatureExit(5); }

  bool CheckTransientData();
  void StoreTransientData();
  // The numeric key filter: true lets `key` into a text.
  static bool IsKeyAllowed(const QString& text, QChar key, bool wholeSelection);

  // The grid fillers, from the option's circuit list and per-circuit lists.
  void FillScaleSolveGrid(const QString& circuits, const QString& participating, const QString& factors,
                          const QString& temperatures);
  void FillTempSolveGrid(const QString& circuits, const QString& factors);
  void FillTimeSolveGrid(const QString& circuits, const QString& factors, const QString& temperatures);
  void FillTempScaleGrid(const QString& circuits, const QString& participating, const QString& factors);
  void FillTimeScaleGrid(const QString& circuits, const QString& factors, const QString& temperatures);
  void FillTempTimeGrid(const QString& circuits, const QString& factors);

  // A key typed into option `option`'s grid, and its release.
  void GridKeyPress(int option, QChar key);
  void GridKeyUp(int option);

  // The data page of an option (1 to 6) and its controls.
  QTableWidget* Grid(int option) const { return grids_.value(option - 1); }
  TransientRadioGroup* ComponentGroup(int option) const { return components_.value(option - 1); }
  QList<QLineEdit*> Edits(int option) const { return edits_.value(option - 1); }
  int CurrentOption() const;  // 0 on the option page

  int SavedOption = kNotSaved;
  bool Modified = false;
  int LeftOption = 0;  // the data page "Transient Options" left, until an option is chosen
  bool Filling = false;

  QStackedWidget* Notebook1;
  TransientRadioGroup* TransientOptionRG;
  TransientRadioGroup* ScaleSolveCompoRadioGroup;
  TransientRadioGroup* TempSolveCompoRadioGroup;
  TransientRadioGroup* TimeSolveCompoRadioGroup;
  TransientRadioGroup* TempScaleCompoRadioGroup;
  TransientRadioGroup* TimeScaleCompoRadioGroup;
  TransientRadioGroup* TempTimeCompoRadioGroup;
  QLineEdit* ScaleSolveTempEdit;
  QLineEdit* ScaleSolveTimeReqEdit;
  QCheckBox* ScaleSolveOneByOneCB;
  QCheckBox* ScaleSolveSimultaneouslyCB;
  QLineEdit* TempSolveTimeReqEdit;
  QLineEdit* TimeSolveTempEdit;
  QLineEdit* TimeSolveRangeFromEdit;
  QLineEdit* TimeSolveRangeToEdit;
  QLineEdit* TimeSolveResolutionEdit;
  QLineEdit* TempScaleTimeEdit;
  QLineEdit* TempScaleScale1Edit;
  QLineEdit* TempScaleScale2Edit;
  QLineEdit* TempScaleResc1Edit;
  QLineEdit* TimeScaleTempEdit;
  QLineEdit* TimeScaleScale1Edit;
  QLineEdit* TimeScaleScale2Edit;
  QLineEdit* TimeScaleResc1Edit;
  QLineEdit* TimeScaleRangt1Edit;
  QLineEdit* TimeScaleRangt2Edit;
  QLineEdit* TimeScaleSrch1Edit;
  QLineEdit* TempTimeRangt1Edit;
  QLineEdit* TempTimeRangt2Edit;
  QLineEdit* TempTimeRest1Edit;
  QTableWidget* ScaleSolveDataStringGrid;
  QTableWidget* TempSolveDataStringGrid;
  QTableWidget* TimeSolveDataStringGrid;
  QTableWidget* TempScaleDataStringGrid;
  QTableWidget* TimeScaleDataStringGrid;
  QTableWidget* TempTimeDataStringGrid;
  QTableWidget* TavoroPrototypeStringGrid;
  QLabel* TavoroProtoypeHeaderLabel;
  QLabel* TavoroProtoypeSubHeaderLabel;
  QLabel* PnfLabel;
  QLabel* FlowsObtainedFromLoadFlowFilesLabel;
  QLabel* FlowsObtainedFromLumeraLabel;
  QGroupBox* TempTimeDataGroup;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* TransientOptionsButton;

 protected:
  void done(int result) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreatePages();
  QWidget* CreateDataPage(int option);
  QVariantList& GeneralData();
  QVariantList OptionData(int option);
  void ShowDataPage(int option);
  void ShowDynamicRatingColumns(bool shown);
  void FillDynamicRatingGrid();
  bool IsDynamicRatingPage() const;
  bool UsesSecondFactor() const;
  void ChooseOption();
  void CommonTemperatureExit(int option);
  void ShowEdits(int option, const QVariantList& data);
  // The desired temperature that every row of the grid shares, in the common-temperature edit.
  void ShowSharedDesiredTemperature(int option);
  bool CheckEdits(int option);
  bool CheckGrid(int option);
  bool CheckScalingFactors(int option);
  bool CheckCells(QTableWidget* grid, int column, bool whole, double minimum, double maximum, bool skipDash);
  bool ReadCellNumber(QTableWidget* grid, int row, int column, double& value);
  bool ReadCellInteger(QTableWidget* grid, int row, int column, int& value);
  bool SayCellHoldsNoNumber(QTableWidget* grid, int row, int column);
  void StoreEdits(int option, QVariantList& data);
  QString Cell(QTableWidget* grid, int row, int column) const;
  void SetCell(QTableWidget* grid, int row, int column, const QString& text);
  void FillFactorGrid(QTableWidget* grid, const QString& circuits, const QString& factors);
  QString ListedFactor(const QStringList& values, int p, int c);
  // Under the grid: the circuits whose load factor lies outside the range
  // allowed, and the factor proposed in its place.
  void ShowProposalNote(int option, const TransientCircuits& circuits);
  // The section's circuit numbers, ascending: the k-th is the lists' circuit k.
  QList<int> SectionCircuitNumbers() const;
  int GridOption(QObject* watched) const;

  TransientDataWindow* window_ = nullptr;
  core::NumericKeyFilter* keys_ = nullptr;
  QList<QTableWidget*> grids_;
  QList<QLabel*> proposalNotes_;
  QList<TransientRadioGroup*> components_;
  QList<QList<QLineEdit*>> edits_;
  bool freshCell_ = true;       // the next key typed into the grid replaces the cell
  bool gridKeyHandled_ = false;  // the last grid key press went to its cell
};

}  // namespace velcor::loads
