#pragma once
// The installation set-up dialog: how many circuits of each kind an
// installation holds, with the temperature (or current) and load factor
// they start with; OK appends one cable-table row per cable or trefoil group
// (cable id "<none>") to the execution window's record. Shown for a new
// set-up or to add cables; created once for the whole run.

#include <QDialog>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velcor::core {
class NumericKeyFilter;
}

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class TMultipleCablesPerPhaseForm;

// Arrangement codes of cables in air whose cables touch.
bool IsTouchingInAirArrangement(int code);

class TSetUpInstallationForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSetUpInstallationForm(QWidget* owner = nullptr);
  ~TSetUpInstallationForm() override;

  // The window the next showing works on.
  void SetExecutionForm(execwindow::TExecutionForm& window) { window_ = &window; }
  void SetNewSetupMode();
  void SetAddMode(int listedCount, int installedCount);
  bool IsAddMode() const { return addMode_; }
  bool CablesWereCreated() const { return cablesCreated_; }
  void GetInAirRowsAndColumns(int& rows, int& columns) const;

  void FormShow();
  void FormClose();
  void GeneralEditChange();
  void ThreePhaseCBClick();
  void TrefoilCBClick();
  void DuctsInTrefoilCBClick();
  void CabInAirButtonClick();
  void ApplyInAirArrangement();
  bool ValidateEntries();
  void OkButtonClick();
  void CancelButtonClick() { reject(); }

  // Counts as the checks and the totals see them.
  int ThreePhaseCableCount() const;
  int TrefoilCableCount() const;
  int TrefoilGroupCount() const;
  int DuctsInTrefoilCableCount() const;
  int TotalNewCables() const;
  int NewDuctsNeeded() const;

  QLineEdit* ThreePhaseEdit;
  QLineEdit* TrefoilEdit;
  QLineEdit* SingleThreeEdit;
  QLineEdit* PipeTypeEdit;
  QLineEdit* SingleOneEdit;
  QLineEdit* DuctsInTrefoilEdit;
  QCheckBox* ThreePhaseCB;
  QCheckBox* TrefoilCB;
  QCheckBox* DuctsInTrefoilCB;
  QLabel* TotalLabel;
  QLabel* MaximumCableLabel;
  QLineEdit* FractionEdit;
  QCheckBox* CablesTouchingCheckBox;
  QLabel* ConductorTemperatureLabel;
  QLabel* ConductorCurrentLabel;
  QLineEdit* CTEdit;
  QLineEdit* LFEdit;
  QPushButton* CabInAirButton;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  // The hidden grids of the three rows with several cables per phase:
  // column 1 of rows 1 to RowCount-1 (cables per phase of each circuit) and
  // the grid's tag (1 while not filled through the cables-per-phase dialog).
  struct HiddenGrid {
    QStringList cells = QStringList(4, QStringLiteral("0"));
    int tag = 1;
    int RowCount() const { return static_cast<int>(cells.size()) + 1; }
  };
  HiddenGrid ThreePhaseStringGrid;
  HiddenGrid TrefoilStringGrid;
  HiddenGrid DuctsInTrefoilStringGrid;
  std::unique_ptr<TMultipleCablesPerPhaseForm> CablesPerPhaseForm;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  execwindow::TExecutionForm& Window() const;
  bool IsCablesInAir() const;
  int CountOf(const QLineEdit* edit) const;
  int GridCableCount(const QCheckBox* box, const QLineEdit* edit, const HiddenGrid& grid, int perUnit) const;
  void ResetTotal();
  void AddToTotal(int n);
  void ShowMaximumCables();
  void UpdateCablesTouching(int n);
  void MultipleCablesPerPhaseClick(QCheckBox* box, QLineEdit* edit, HiddenGrid& grid, bool threePerUnit,
                                   QLineEdit* reference, int offset);
  bool CheckCableCounts();
  void AddRows(QVariantList& table);

  execwindow::TExecutionForm* window_ = nullptr;
  std::array<QLabel*, 6> rowPictures_{};
  QVariantList workingTable_;
  int listedCount_ = 0;
  int installedCount_ = 0;
  bool addMode_ = false;
  bool cablesCreated_ = false;
  bool inAirChosen_ = false;  // the cables-in-air dialog was shown in this showing
};

}  // namespace velcor::dialogs
