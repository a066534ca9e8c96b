#pragma once
// "Ranking report for cables exceed...": ranks the cables of the historical
// load simulation by their hours above the normal or emergency temperature
// under a named filter, reports a cable or one of its days, prints and saves
// that report, and opens the execution of a day. One window for the
// program, created hidden at start-up.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <functional>
#include <optional>

#include "velcor/core/wired_service.h"
#include "velcor/historical/ui/ranking_report_build.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::historical {

class TPexalOracleEngine;

// What the window needs of the running program.
class RankingReportNeighbours {
 public:
  virtual ~RankingReportNeighbours() = default;
  virtual TPexalOracleEngine& HistoricalEngine() = 0;
  virtual tables::TDBBaseEngine& StudyEngine() = 0;
  virtual QString DataFolder() = 0;
  // Selects the execution's node in the navigator's study tree: its text, or
  // nothing when the tree has no such node.
  virtual std::optional<QString> SelectExecutionNode(const QString& idStudy, int execuNo) = 0;
  // The navigator's Edit command on the selected node.
  virtual void EditSelectedExecution() = 0;
};
core::WiredService<RankingReportNeighbours>& RankingReportNeighboursService();

class TCablesExceedRankingReportForm : public QWidget {
 public:
  explicit TCablesExceedRankingReportForm(QWidget* parent = nullptr);

  // 1 while an execution opened from the report (2: from the navigator) is
  // being viewed, -1 once it closed, else 0; Hint then carries the day's
  // initial-run line.
  int Tag = 0;
  QString Hint;

  void SetNormalMode() { normalMode_ = true; }
  void SetEmergencyMode() { normalMode_ = false; }
  bool IsNormalMode() const { return normalMode_; }
  // The page's "Show ranking report...": the mode, then the window (not modal).
  void ShowInMode(bool normal);

  void ApplyButtonClick();
  void FilterNameListCBChange();
  void TemperatureTypeCBChange();
  void RankingReportTreeViewChange();
  void ViewButtonClick();
  void PrintButtonClick();
  void SaveReportButtonClick();
  void CloseButtonClick() { close(); }

  bool ValidateFilter();
  bool ValidateDateText(const QString& text);
  void StoreFilter();
  void BuildRankingReport();
  void SelectDefaultFilter();
  void ShowNodeReport();
  // Reads the initial-run amps and factors of the execution's day; Tag
  // becomes `tag`, and 0 again when there are none.
  bool LoadInitialRunData(const QString& day, const QString& idStudy, int tag, const QString& message,
                          const QString& entryLine, int execuNo);
  // The filter the controls show.
  RankingFilter ControlsFilter() const;

  // Tests name the saved file in place of the save dialog.
  static void SetSaveNameAnswerer(std::function<QString(const QString& folder, const QString& last)> answerer);

  QComboBox* TemperatureTypeCB;
  QComboBox* TemperatureConditionCB;
  QLineEdit* TotalHrsExceedingEdit;
  QLineEdit* ExceedingFromDateEdit;
  QLineEdit* ExceedingToDateEdit;
  QCheckBox* SetAsDefaultFilterCheckBox;
  QLabel* EmergencyLabel;
  QPushButton* ApplyButton;
  QComboBox* FilterNameListCB;
  QComboBox* FilterConditionListCB;
  QComboBox* CableInfoLstCB;
  QLabel* NormalTitleLabel;
  QLabel* EmergencyTitleLabel;
  QTreeWidget* RankingReportTreeView;
  QPlainTextEdit* RankingReportMemo;
  QLabel* LastSaveFileNameLabel;
  QPushButton* ViewButton;
  QPushButton* PrintButton;
  QPushButton* SaveReportButton;
  QPushButton* CloseButton;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void FormClose();
  void SetDefaultBoxCaption(const QString& type);
  // The hours and dates of a filter read back from the registry are checked
  // before they reach a query.
  bool IsSoundFilter(const RankingFilter& filter);
  void ShowMessage(const QString& text);
  // The cable node of an item and, for a day, the day's entry.
  const RankingReportNode* CableOf(QTreeWidgetItem* item, QStringList* dayEntry) const;

  bool normalMode_ = true;
  QList<RankingReportNode> cables_;
};

// The program's window; nullptr outside Create ... Free.
extern TCablesExceedRankingReportForm* CablesExceedRankingReportForm;
// The program's window; throws before it is created.
TCablesExceedRankingReportForm& ProgramRankingReportForm();
void CreateCablesExceedRankingReportForm();
void FreeCablesExceedRankingReportForm();

}  // namespace velcor::historical
