// The execution window's layer rectangles and free areas, in its drawing
// area and view window.
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {

// Passes the form's geometry and layer table to the shared layer functions and leaves the results
// in the caller's list or in FreeAreas. LayerFrame is built anew for each call, so it holds the
// current values of the drawing fields. The free-area search works on the sorted rectangle texts.
LayerAreaFrame TExecutionForm::LayerFrame() const {
  return {DrawLeft, DrawTop, DrawWidth, GetDrawBottom(), ViewWindow()};
}

void TExecutionForm::ListOtherLayerRects(QStringList& list, int leaveOut) const {
  list = LayerRectTexts(execution::LayerTableOf(GeneralData), leaveOut, LayerFrame());
}

void TExecutionForm::ListOtherLayerRectsSorted(QStringList& list, int leaveOut) const {
  ListOtherLayerRects(list, leaveOut);
  SortLayerRectTexts(list);
}

bool TExecutionForm::IsRectFree(const QStringList& list, double left, double top, double right,
                                double bottom) const {
  // The namespace must be named: a bare IsRectFree would find this method and recurse without end.
  return execwindow::IsRectFree(list, left, top, right, bottom);
}

int TExecutionForm::FindFreeAreas() {
  QStringList texts;
  ListOtherLayerRectsSorted(texts, -1);
  return FreeAreaSearch(texts, LayerFrame()).FindFreeAreas(FreeAreas);
}

void TExecutionForm::AddFreeArea(int left, int top, int right, int bottom, int element, int layer) {
  execwindow::AddFreeArea(FreeAreas, LayerFrame(), left, top, right, bottom, element, layer);
}

}  // namespace velcor::execwindow
