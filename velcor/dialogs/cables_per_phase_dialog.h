#pragma once
// The number of cables per phase of each circuit of one row of the set-up
// dialog: a grid of circuit numbers and counts, a running total of the new
// cables, and OK only while every circuit has at least two cables per phase.

#include <QDialog>
#include <QStringList>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;

namespace velcor::dialogs {

// The grid's own key rule: digits only, and nothing in the first column.
bool IsGridDigitKey(int column, QChar key);

class TMultipleCablesPerPhaseForm : public QDialog {
  Q_OBJECT

 public:
  explicit TMultipleCablesPerPhaseForm(QWidget* owner = nullptr);

  void SetThreePhaseMode() { threePerUnit_ = true; }
  void SetDuctsInTrefoilMode() { threePerUnit_ = true; }
  void SetTrefoilMode() { threePerUnit_ = false; }
  void SetCurrentTotal(int total);
  void ShowTotal(int n);

  // The grid as the set-up dialog fills and reads it: row 0 holds the
  // titles, rows 1 to RowCount-1 one circuit each; column 1 the count.
  int RowCount() const;
  void SetRowCount(int rows);
  QString Cell(int column, int row) const;
  void SetCell(int column, int row, const QString& text);
  int GridTag = 1;  // 1: values come fresh and are reset

  void FormShow();
  void StringGrid1SetEditText(int column, int row, const QString& text);
  void OkButtonClick() { accept(); }
  void CancelButtonClick() { reject(); }

  QTableWidget* StringGrid1;
  QLabel* TotalLabel;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int PerUnit() const { return threePerUnit_ ? 3 : 1; }
  int TitleWidth(int column) const;

  bool threePerUnit_ = true;
  int currentTotal_ = 0;
  int oldSum_ = 0;
};

}  // namespace velcor::dialogs
