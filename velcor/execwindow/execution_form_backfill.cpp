// The backfill (or single duct bank) box on the last drawing: which cables
// and which heat source lie inside it, and cables that move with it. The
// tests compare pixel rectangles: the cables' as they were drawn, the box's
// through the current view window; touching edges count as inside.

#include <optional>

#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/view_window.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"

namespace velcor::execwindow {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using drawing::PixelRect;

// A cable's drawn rectangle as its painter left it; a cable never drawn has
// none, and lies in no box.
std::optional<PixelRect> DrawnRect(const QVariantList& cables, int offset) {
  const QVariantList r = execution::CableFieldAt(cables, offset, cable::SymbolRect).toList();
  if (r.size() <= symbol_rect::Bottom.index) return std::nullopt;
  return PixelRect{Read(r, symbol_rect::Left), Read(r, symbol_rect::Top), Read(r, symbol_rect::Right),
                   Read(r, symbol_rect::Bottom)};
}

bool IsDrawnInside(const TExecutionForm& form, const QVariantList& cables, int offset) {
  const std::optional<PixelRect> rect = DrawnRect(cables, offset);
  return rect && !form.IsRectOutsideBackfill(*rect);
}

}  // namespace

PixelRect TExecutionForm::WorldToScreenRect(double left, double top, double right, double bottom) const {
  const drawing::ViewTransform view(drawing::CompleteAxisX(GeneralData.value(general::AxisX)), DrawWidth, DrawTop);
  return {view.PixelX(left), view.PixelY(top), view.PixelX(right), view.PixelY(bottom)};
}

PixelRect TExecutionForm::BackfillPixelRect() const {
  const double f = core::MeterToFootFactor();
  const double width = Read(GeneralData, general::BankWidth);
  const double height = Read(GeneralData, general::BankHeight);
  const double left = (Read(GeneralData, general::BankX) - width / 2) * f;
  const double top = (Read(GeneralData, general::BankDepth) - height / 2) * f;
  return WorldToScreenRect(left, top, left + width * f, top + height * f);
}

bool TExecutionForm::IsRectOutsideBackfill(const PixelRect& rect) const {
  const PixelRect box = BackfillPixelRect();
  return rect.left < box.left || rect.right > box.right || rect.top < box.top || rect.bottom > box.bottom;
}

int TExecutionForm::CountCablesInsideBackfill() const {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  int inside = 0;
  for (int offset : execution::CableOffsets(cables))
    if (IsDrawnInside(*this, cables, offset)) ++inside;
  return inside;
}

bool TExecutionForm::IsHeatSourceOutsideBackfill() const {
  const double f = core::MeterToFootFactor();
  const double x = Read(GeneralData, general::XHeat) * f;
  const double y = Read(GeneralData, general::YHeat) * f;
  const double side = (Read(GeneralData, general::HeatSourceInsulated) != 0
                           ? Read(GeneralData, general::HeatSourceInsulationDiameter)
                           : Read(GeneralData, general::HeatDiameter)) *
                      f;
  return IsRectOutsideBackfill(WorldToScreenRect(x - side / 2, y - side / 2, x + side / 2, y + side / 2));
}

bool TExecutionForm::HasInsulatedHeatSource() const {
  return HeatSourceSpeedButton->isChecked() && Read(GeneralData, general::HeatSourceInsulated) == 1;
}

bool TExecutionForm::MoveCablesWithBackfill(double oldX, double oldDepth, double newX, double newDepth) {
  // 1. Nothing to move.
  QVariantList cables = execution::CableTableOf(GeneralData);
  if (oldX == newX && oldDepth == newDepth) return false;
  if (execution::CableOffsets(cables).isEmpty()) return false;
  if (newX + newDepth == 0) return false;
  if (CountCablesInsideBackfill() == 0) return false;
  if (platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Confirmation, platform::ui::MessageButtons::YesNo,
                                        1150) != platform::ui::IdYes)
    return false;
  // The cables inside the old box keep their place in it.
  const auto moved = [](double value, double from, double to) { return to + (value - from); };
  for (int offset : execution::CableOffsets(cables)) {
    if (!IsDrawnInside(*this, cables, offset)) continue;
    const bool trefoil = execution::CableLayoutAt(cables, offset) == QLatin1String("d");
    if (oldX != newX) {
      cables[cable::At(offset, cable::XL)] = moved(ItemAsFloat(cables.value(cable::At(offset, cable::XL))), oldX, newX);
      if (trefoil) {
        const int item = cable::At(offset, cable::XTrefoilCentre);
        cables[item] = moved(ItemAsFloat(cables.value(item)), oldX, newX);
      }
    }
    if (oldDepth != newDepth) {
      cables[cable::At(offset, cable::YL)] =
          moved(ItemAsFloat(cables.value(cable::At(offset, cable::YL))), oldDepth, newDepth);
      if (trefoil) {
        const int item = cable::At(offset, cable::YTrefoilCentre);
        cables[item] = moved(ItemAsFloat(cables.value(item)), oldDepth, newDepth);
      }
    }
  }
  GeneralData[general::CableTable] = cables;
  // The list shows the new positions; this window is not painted halfway.
  DisablePaint();
  ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::CableList);
  EnablePaint();
  return true;
}

}  // namespace velcor::execwindow
