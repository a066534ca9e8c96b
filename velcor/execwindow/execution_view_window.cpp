// The execution window's view window: the transforms between drawing pixels
// and world coordinates (display units, depth growing downwards) and the
// rescale that fits the view to the installation.
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/view_extents.h"
#include "velcor/drawing/view_window.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {
namespace {

using core::ItemAsInteger;
using drawing::ViewExtents;
using drawing::ViewTransform;

// Pads the list with invalid variants first, since operator[] needs an existing index: with 3
// items and item 5, three are appended before the write.
void SetItem(QVariantList& general, int item, const QVariant& value) {
  while (general.size() <= item) general.append(QVariant());
  general[item] = value;
}

}  // namespace

// Built afresh from the stored X axis on each call, so the conversions below follow a Rescale at
// once. Both directions rest on this one axis, offset by DrawTop.
ViewTransform TExecutionForm::ViewWindow() const {
  return ViewTransform(drawing::CompleteAxisX(GeneralData.value(general::AxisX)), DrawWidth, DrawTop);
}

static ViewTransform TransformOf(const TExecutionForm& form) { return form.ViewWindow(); }

double TExecutionForm::ScreenToWorldX(int px) const { return TransformOf(*this).WorldX(px); }
double TExecutionForm::ScreenToWorldY(int py) const { return TransformOf(*this).WorldY(py); }
// Not const, because PixelX receives a pointer to SymmetryColumn.
int TExecutionForm::WorldToScreenX(double x) { return TransformOf(*this).PixelX(x, &SymmetryColumn); }
int TExecutionForm::WorldToScreenY(double y) const { return TransformOf(*this).PixelY(y); }

// Has a side effect: it consumes ExtraRescaleDepth, so a second call in a row may give a smaller
// depth.
void TExecutionForm::ComputeWorldExtents(double& xmin, double& xmax, double& ymin, double& ymax) {
  ViewExtents e;
  e.maxY = ExtraRescaleDepth;
  if (IsDuctbankMode() || BackfillSpeedButton->isChecked()) {
    ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
    const bool designer = companions.IsDuctbankDesignerVisible();
    // A visible designer takes precedence: both selectors then count as hidden.
    const bool ductbankSelector = !designer && companions.IsDuctbankSelectorVisible();
    const bool backfillSelector = !designer && companions.IsBackfillSelectorVisible();
    if (designer || ductbankSelector) {
      const PlacementBox box = designer ? companions.DuctbankDesignerBox() : companions.DuctbankSelectorBox();
      if (box.given) {
        e.minX = box.centreX - box.width / 2;
        e.maxX = box.centreX + box.width / 2;
        // With centreY 1.0 and height 0.6, a depth to the top gives 1.6, a depth to the centre
        // 1.3.
        e.maxY = box.centreY + (ductbankSelector && box.depthToTop ? box.height : box.height / 2);
      }
    }
    if ((ductbankSelector || backfillSelector) && MultipleDuctbanksSpeedButton->isChecked())
      drawing::WidenByLayers(e, GeneralData, LayerCount);
    // Replaces the extents whole, the depth seeded above included, so the heat source may only
    // widen them afterwards.
    if (!designer && !ductbankSelector && !backfillSelector) e = drawing::BankExtents(GeneralData);
  } else {
    const bool withDucts =
        IsInAirConfigurationAbove52() ||
        (CabInAirSpeedButton->isChecked() &&
         ItemAsInteger(GeneralData.value(general::InAirSettings).toList().value(inair::PipeType)) == 1);
    drawing::WidenByCables(e, GeneralData, SpecificData, withDucts);
  }
  if (HeatSourceSpeedButton->isChecked()) drawing::WidenByHeatSource(e, GeneralData);
  // The extra depth counts for one computation; -999 marks it as unset.
  ExtraRescaleDepth = -999;
  xmin = e.minX;
  xmax = e.maxX;
  ymin = e.minY;
  ymax = e.maxY;
}

// Returning before ComputeWorldExtents, when there is nothing to fit, leaves ExtraRescaleDepth
// pending for a later call.
void TExecutionForm::Rescale() {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  const bool firstCablePlaced = ItemAsInteger(execution::CableFieldAt(cables, 0, cable::Circuit)) != 0;
  if (!firstCablePlaced && !IsDuctbankMode() && !BackfillSpeedButton->isChecked()) return;
  ViewExtents e;
  ComputeWorldExtents(e.minX, e.maxX, e.minY, e.maxY);
  // Without a positive depth or with an X limit still at -999 there is nothing to fit, and the
  // stored axes stay as they were.
  if (!(e.maxY > 0) || e.minX == -999 || e.maxX == -999) return;
  QVariantList axisX = drawing::CompleteAxisX(GeneralData.value(general::AxisX));
  QVariantList axisY = drawing::CompleteAxisY(GeneralData.value(general::AxisY));
  // Works on local copies of the axes, which reach the record only through the two SetItem calls
  // below.
  drawing::FitViewWindow(axisX, axisY, e, true, DrawWidth, DrawTop, DrawTop, DrawTop + DrawHeight);
  SetItem(GeneralData, general::AxisX, axisX);
  SetItem(GeneralData, general::AxisY, axisY);
}

}  // namespace velcor::execwindow
