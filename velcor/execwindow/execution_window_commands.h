#pragma once
// The main window's commands on an execution window, answered by the window.

#include "velcor/core/ui/execution_window_commands.h"

namespace velcor::execwindow {

class TExecutionForm;

class ProgramExecutionWindowCommands : public core::ExecutionWindowCommands {
 public:
  bool IsModified(QWidget* window) override;
  bool IsSolvable(QWidget* window) override;
  // The window has no duct-bank optimiser mode yet.
  bool IsInOptimizerMode(QWidget*) override { return false; }
  QString StudyKey(QWidget* window) override;
  QString ExecutionTitle(QWidget* window) override;
  int ExecutionNumber(QWidget* window) override;
  void SetExecutionNumber(QWidget* window, int number) override;
  void ClearPreviousStudyTitle(QWidget* window) override;
  void SaveWithOptions(QWidget* window) override;
  void Save(QWidget* window) override;
  bool AskToSave(QWidget* window) override;
  bool Solve(QWidget* window) override;
  void ClearResults(QWidget* window) override;
  void RedisplayInUnits(QWidget* window) override;
  void HideSideWindows(QWidget* window) override;
  // No execution-number item yet.
  void SetBottomPanelVisible(QWidget* window, bool visible) override;
  void SetViewExecutionNumber(QWidget*, bool) override {}
  bool IsInstallationDataOnLeft(QWidget* window) override;
  void SetInstallationDataOnLeft(QWidget* window, bool left) override;
  void PreparePrintPage(QWidget* window) override;
  QWidget* PrintArea(QWidget* window) override;
  void EndPrintPage(QWidget* window) override;
  void CopyToClipboard(QWidget* window) override;
  void ResetErrorReport() override;
  void ShowErrorReport() override;
  void ClearErrorReport() override;
  void AddErrorReport(QWidget* window) override;

 private:
  // The execution window behind `window`; throws for any other widget.
  static TExecutionForm& Form(QWidget* window);
};

}  // namespace velcor::execwindow
