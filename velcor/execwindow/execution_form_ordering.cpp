// The cable table's orders as the window applies them to its record.
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {

void TExecutionForm::SortCablesByCircuit() {
  // The sort works on a local list, so the record keeps its old order until the list is stored
  // back below.
  QVariantList cables = execution::CableTableOf(GeneralData);
  SortCableTableByCircuit(cables, CableCount());
  GeneralData[general::CableTable] = cables;
  // Done after the store above; any earlier and the painter would be given the old order.
  if (Painter) Painter->GeneralData = GeneralData;
  MarkCablesSorted();
}

void TExecutionForm::RenumberCircuits() {
  QVariantList cables = execution::CableTableOf(GeneralData);
  RenumberCableCircuits(cables, CableCount());
  GeneralData[general::CableTable] = cables;
}

// Returns the order by position and leaves the record untouched.
CablePositionOrder TExecutionForm::SortCablesByPosition() const {
  return CablePositionOrderOf(execution::CableTableOf(GeneralData), CableCount());
}

}  // namespace velcor::execwindow
