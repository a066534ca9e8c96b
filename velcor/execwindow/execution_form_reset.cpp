// Reset to the stored execution: the window forgets every change since the
// execution was opened or saved and loads it again.
#include <QTreeWidgetItem>

#include "velcor/execution/installation_data.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {

void TExecutionForm::ClearExecutionArrays() {
  for (QVariantList* array : {&GeneralData, &SpecificData, &SpacingData, &CableDesigns, &DuctPositions,
                              &DuctbankRecord, &LoadCurves, &Shapes, &HeatSourceCurves, &RunResults})
    array->clear();
  ClearPermuteUndo();
}

void TExecutionForm::ResetToOriginalData() {
  // The caption the navigator gave stays: only the record is loaded again.
  const QString caption = windowTitle();
  ClearExecutionArrays();
  // The record lock is taken again by the load.
  core::UnlockRecord(LockFile);
  OpenExecution();
  if (!IsNew && SectionId == 0) setWindowTitle(caption);
  RequestRescale();
  ClearResults();
  ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::CableList);
  DrawingArea->Invalidate();
}

}  // namespace velcor::execwindow
