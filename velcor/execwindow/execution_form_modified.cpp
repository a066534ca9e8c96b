// The modified state of the execution window and the results of its last
// run: a change of data marks the execution modified and forgets the
// results, so that none is shown for data that did not produce it.
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {

void TExecutionForm::SetModified() {
  Modified = true;
  EnableResetAfterChange();
  ClearResults();
}

void TExecutionForm::SetModifiedKeepingResults() {
  Modified = true;
  EnableResetAfterChange();
}

void TExecutionForm::EnableResetAfterChange() {
  ResetButton->setEnabled(true);
  if (!ViewMode) StatusSpeedButton->setEnabled(true);
}

void TExecutionForm::ClearResults() {
  if (ParameterSetIndex != -1) ParameterSetIndex = 0;
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (companions.IsCompanionShown(*this, CompanionWindow::TransientResults))
    companions.HideCompanion(*this, CompanionWindow::TransientResults);
  SB_Kest->setEnabled(false);
  SetShowResults(false);
  SB_Lorn->setEnabled(false);
  ExcelReportButton->setEnabled(false);
  ResultSpeedButton->setEnabled(true);
  ViewLabelGridItem->setChecked(false);
  if (Painter) Painter->SetShowLabelGrid(false);
  RunResults.clear();
}

}  // namespace velcor::execwindow
