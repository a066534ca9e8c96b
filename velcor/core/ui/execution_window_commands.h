#pragma once
// What the main window asks of one of its execution windows. The main window
// keeps its windows as plain widgets; the execution-window module answers for
// its own windows and start-up wires it.

#include <QtCore/QString>

class QWidget;

namespace velcor::core {

class ExecutionWindowCommands {
 public:
  virtual ~ExecutionWindowCommands() = default;

  // Its modified indicator, its Solver button, its duct-bank optimiser mode.
  virtual bool IsModified(QWidget* window) = 0;
  virtual bool IsSolvable(QWidget* window) = 0;
  virtual bool IsInOptimizerMode(QWidget* window) = 0;

  // Identity: the study key, the execution title (caption without prefix or
  // marks) and the number the execution is saved under (its tag).
  virtual QString StudyKey(QWidget* window) = 0;
  virtual QString ExecutionTitle(QWidget* window) = 0;
  virtual int ExecutionNumber(QWidget* window) = 0;
  virtual void SetExecutionNumber(QWidget* window, int number) = 0;
  virtual void ClearPreviousStudyTitle(QWidget* window) = 0;

  // Save Execution (with the save options), a save with the default options,
  // and the save question of a closing window: false when the user cancels.
  virtual void SaveWithOptions(QWidget* window) = 0;
  virtual void Save(QWidget* window) = 0;
  virtual bool AskToSave(QWidget* window) = 0;
  // Solves; false when the user stopped the run.
  virtual bool Solve(QWidget* window) = 0;

  // Forgets the results; redisplays its data after the units changed.
  virtual void ClearResults(QWidget* window) = 0;
  virtual void RedisplayInUnits(QWidget* window) = 0;
  // Hides the installation-data and transient-results side windows and
  // forgets that they were open.
  virtual void HideSideWindows(QWidget* window) = 0;

  // The print page (study title and caption above the drawing) and the
  // window's bottom panel around a print; the drawing to the clipboard.
  virtual void PreparePrintPage(QWidget* window) = 0;
  // What a print shows of the window: the drawing with its print page, no menus or panels.
  virtual QWidget* PrintArea(QWidget* window) = 0;
  virtual void EndPrintPage(QWidget* window) = 0;
  virtual void SetBottomPanelVisible(QWidget* window, bool visible) = 0;
  virtual void CopyToClipboard(QWidget* window) = 0;

  // Its menu items "View execution number" and installation data on the left.
  virtual void SetViewExecutionNumber(QWidget* window, bool checked) = 0;
  virtual bool IsInstallationDataOnLeft(QWidget* window) = 0;
  virtual void SetInstallationDataOnLeft(QWidget* window, bool left) = 0;

  // The error report window: ready for a run over all windows (its "All
  // Executions" button hidden, its text cleared), and shown modally.
  virtual void ResetErrorReport() = 0;
  virtual void ShowErrorReport() = 0;
  // Its text emptied, and one window's calculation log added to it again.
  virtual void ClearErrorReport() = 0;
  virtual void AddErrorReport(QWidget* window) = 0;
};

}  // namespace velcor::core
