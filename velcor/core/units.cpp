#include "velcor/core/units.h"

#include "velcor/core/current_engine.h"

namespace velcor::core {
namespace {

bool metricUnits = true;

double ImperialOnly(double factor) { return metricUnits ? 1.0 : factor; }

}  // namespace

bool IsMetricUnits() { return metricUnits; }
void SetMetricUnits(bool metric) { metricUnits = metric; }

void ToggleUnits() {
  metricUnits = !metricUnits;
  if (CurrentEngineKind() == EngineKind::Oracle) NetworkPageUnitsService()->RefreshUnits();
}

WiredService<NetworkPageUnits>& NetworkPageUnitsService() {
  static WiredService<NetworkPageUnits> service("NetworkPageUnits");
  return service;
}

double FootToMeterFactor() { return ImperialOnly(0.3048); }
double MeterToFootFactor() { return ImperialOnly(3.28084); }
double MeterToInchFactor() { return ImperialOnly(39.37008); }
double InchToMeterFactor() { return ImperialOnly(0.0254); }
double MeterToMillimeterFactor() { return 1000.0; }
double MillimeterToMeterFactor() { return 0.001; }
double MillimeterToInchFactor() { return ImperialOnly(39.37008 / 1000.0); }
double InchToFootFactor() { return 1.0 / 12.0; }
double FootToInchFactor() { return 12.0; }
double SquareMeterToSquareInchFactor() { return ImperialOnly(1550.0031); }
double SquareInchToSquareMeterFactor() { return ImperialOnly(0.0006452); }

double DegreesToRadians(int degrees) { return degrees * 3.1416 / 180.0; }

bool IsValueGiven(const QString& text) { return !text.isEmpty() && text != QLatin1String("-"); }

}  // namespace velcor::core
