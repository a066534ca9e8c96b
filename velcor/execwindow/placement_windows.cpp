#include "velcor/execwindow/placement_windows.h"

#include "velcor/core/units.h"

namespace velcor::execwindow {

core::WiredService<PlacementWindows>& PlacementWindowsService() {
  static core::WiredService<PlacementWindows> service("duct-bank designer and placement selectors");
  return service;
}

double FieldValue(DuctbankPlacementWindow& window, DuctbankField field) {
  return window.FieldText(field).trimmed().toDouble();
}

QString FieldNumberText(double value) { return QString::asprintf("%10.3f", value).trimmed(); }

double EditLengthToDisplay() {
  return core::IsMetricUnits() ? core::MillimeterToMeterFactor() : core::InchToFootFactor();
}

double DisplayLengthToEdit() {
  return core::IsMetricUnits() ? core::MeterToMillimeterFactor() : core::FootToInchFactor();
}

}  // namespace velcor::execwindow
