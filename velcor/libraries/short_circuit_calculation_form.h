#pragma once
// The short-circuit dialog of one cable design: per metallic component a
// current or a final temperature, the initial temperature and the duration;
// Calculate writes one deck per ticked component and runs the steady-state
// engine hidden through the engine-run window, collecting each component's
// part of the engine's report. OK stores the entries in items 115 to 119 of
// the dialog's copy of the record, which the caller takes back.

#include <QDialog>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <chrono>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace velcor::execution {
class TCalculationForm;
}

namespace velcor::libraries {

// Component row numbers (record item 114 + n, report heading).
enum ShortCircuitComponent : int {
  ScConductor = 1,
  ScSheath = 2,
  ScSheathReinforcement = 3,
  ScConcentricNeutral = 4,
  ScArmour = 5
};

// The engine's code of a component row number.
int EngineComponentCode(int componentRow);

class TShortCircuitCalculationForm : public QDialog {
  Q_OBJECT

 public:
  // `workFolder` is where the engine runs (with a trailing separator).
  TShortCircuitCalculationForm(execution::TCalculationForm& calculation, QString workFolder,
                               QWidget* owner = nullptr);
  ~TShortCircuitCalculationForm() override;

  void SetCableRecord(const QVariantList& record);
  QVariantList CableRecord;

  // Working rows 1..5 (index 0..4): row number, current, final, initial, time, flag.
  std::array<QStringList, 5> ComponentRows;
  QStringList ReportLines;
  // Components whose run failed during the last Calculate, by name.
  QStringList FailedComponents;

  // A run that passes this is ended and counted as failed.
  std::chrono::milliseconds RunTimeout{std::chrono::minutes(5)};
  // Tests answer the save dialog here; empty: the file dialog is shown.
  std::function<QString(const QString& folder, const QString& lastName)> AskSaveFileName;
  // The folder the save dialog starts in.
  QString SaveFolder;

  QTableWidget* StringGrid;
  std::array<QCheckBox*, 5> CheckBoxes;  // CheckBox1..CheckBox5, over grid rows 1..5
  QPlainTextEdit* ReportMemo;
  QLabel* ProgressBarLabel1;
  QLabel* ProgressBarLabel2;
  QProgressBar* ProgressBar;
  QPushButton* CalculateButton;
  QPushButton* DefaultButton;
  QPushButton* EnterPipeDataButton;
  QPushButton* SaveButton;
  QPushButton* PrintButton;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  void FormShow();
  void ApplyDefaultFinalTemperatures();
  void InitGrid();
  void FillComponentRows(bool resetLinks);
  void UpdateCalculateButton();
  bool ValidateGrid();
  void CalculateButtonClick();
  void RunShortCircuitComponents();
  // False when the component failed (no run, time-out, no status or an error code).
  bool RunEngineForComponent(int componentRow);
  // False when the status file is missing or holds an error code.
  bool ReadComponentReport(int componentRow, const QString& reportPath, QStringList& lines);
  void OkButtonClick();
  void StoreGridInRecord();
  void DefaultButtonClick();
  void EnterPipeDataButtonClick();
  void SaveButtonClick();
  void PrintButtonClick();

  // Grid row (1-based, the header being row 0) of a component; 0 when absent.
  int GridRowOf(int componentRow) const;
  QString Cell(int column, int gridRow) const;
  void SetCell(int column, int gridRow, const QString& text);
  // The box linked to a component row, or nullptr.
  QCheckBox* LinkedBox(int componentRow) const { return links_[componentRow - 1]; }
  bool IsKeyAccepted(QChar key, const QString& cellText) const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void StringGridKeyPress(QKeyEvent* event);
  void StringGridKeyUp();
  void ShowComponentRow(int gridRow, int componentRow);
  void PlaceCheckBoxes();
  void SelectCell(int column, int gridRow);
  int ComponentOfGridRow(int gridRow) const;
  QString WorkFile(const QString& name) const;
  void SetRunning(bool running);

  execution::TCalculationForm& calculation_;
  QString workFolder_;
  std::array<QCheckBox*, 5> links_{};
  QString lastSaveName_;
  int typingRow_ = -1;
  int typingColumn_ = -1;
};

}  // namespace velcor::libraries
