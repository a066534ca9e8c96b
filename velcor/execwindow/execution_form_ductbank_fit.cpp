// The duct-bank box around its grid and the fitting of the grid to its
// ducts, shown in the designer or the selector being typed into.
#include "velcor/core/units.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/placement_windows.h"

namespace velcor::execwindow {

// Passes on to the free function of the same name. The namespace prefix is needed, since the bare
// name would find this member and call itself without end.
DuctbankBox TExecutionForm::ComputeDuctbankBox(int columns, int rows, double distX, double distY, double leftEdge,
                                               double rightEdge, double topEdge, double bottomEdge, double cx,
                                               double cy) const {
  return execwindow::ComputeDuctbankBox(columns, rows, distX, distY, leftEdge, rightEdge, topEdge, bottomEdge, cx,
                                        cy);
}

// Fits the grid, hands the result back through the references, then brings the open placement
// window's fields into line. cx is not needed, as the fit leaves the horizontal centre alone.
void TExecutionForm::FitDuctbankToDucts(int rows, int columns, double radius, double cx, double& distX,
                                        double& distY, double& leftEdge, double& rightEdge, double& topEdge,
                                        double& bottomEdge, double& cy, double& width, double& height) {
  Q_UNUSED(cx);
  // The values are matched to the struct's members by position, so their order must follow its
  // declaration.
  DuctbankGrid grid{rows, columns, radius, distX, distY, leftEdge, rightEdge, topEdge, bottomEdge, cy, width, height};
  const DuctbankFitChanges changed = FitDuctbankGrid(grid, core::MeterToFootFactor());
  distX = grid.distX, distY = grid.distY, cy = grid.cy, width = grid.width, height = grid.height;
  leftEdge = grid.leftEdge, rightEdge = grid.rightEdge, topEdge = grid.topEdge, bottomEdge = grid.bottomEdge;

  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  const bool designer = companions.IsDuctbankDesignerVisible();
  if (!designer && !companions.IsDuctbankSelectorVisible()) return;
  DuctbankPlacementWindow& window =
      designer ? PlacementWindowsService()->DuctbankDesigner() : PlacementWindowsService()->DuctbankSelector();
  // The new size is turned into field text and back before comparing, because the labels hold
  // rounded text. A raw 2.3456 would not equal a label showing 2.35, and the fields would be
  // rewritten on every paint.
  const bool shown = FieldValue(window, DuctbankField::WidthLabel) == FieldNumberText(width).toDouble() &&
                     FieldValue(window, DuctbankField::HeightLabel) == FieldNumberText(height).toDouble();
  if (!shown) {
    // Edit events are off during the writes so that they are not taken for typing. There must be
    // no return before they are switched on again.
    window.DisableEditEvents();
    window.SetFieldText(DuctbankField::WidthLabel, FieldNumberText(width));
    window.SetFieldText(DuctbankField::HeightLabel, FieldNumberText(height));
    if (changed.cy) window.SetFieldText(DuctbankField::YCentre, FieldNumberText(cy));
    if (designer) {
      // Edge distances and spacings are shown only by the designer.
      const double k = DisplayLengthToEdit();
      // Writes back just what the fit changed, leaving the user's other text as typed. k reverses
      // the factor DrawDuctbank applied when reading.
      const auto write = [&](bool change, DuctbankField field, double value) {
        if (change) window.SetFieldText(field, FieldNumberText(value * k));
      };
      write(changed.leftEdge, DuctbankField::LeftEdge, leftEdge);
      write(changed.rightEdge, DuctbankField::RightEdge, rightEdge);
      write(changed.topEdge, DuctbankField::TopEdge, topEdge);
      write(changed.bottomEdge, DuctbankField::BottomEdge, bottomEdge);
      write(changed.distX, DuctbankField::HorDistance, distX);
      write(changed.distY, DuctbankField::VerDistance, distY);
    }
    window.EnableEditEvents();
  }
  // Served even when the size fields were already right; cleared so that the next paint does not
  // ask again.
  if (window.IsRescaleRequested()) {
    RequestRescale();
    window.ClearRescaleRequest();
    DrawingArea->Invalidate();
  }
}

}  // namespace velcor::execwindow
