#pragma once
// Display units. Every value is stored in metric units; the windows show it
// times one of these factors and store an entry with the inverse factor.
// In metric mode the factors that cross between the systems are 1.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"

namespace velcor::core {

bool IsMetricUnits();
void SetMetricUnits(bool metric);

// The navigator's network page, which lists unit-dependent values.
class NetworkPageUnits {
 public:
  virtual ~NetworkPageUnits() = default;
  virtual void RefreshUnits() = 0;
};
WiredService<NetworkPageUnits>& NetworkPageUnitsService();

// Inverts the unit mode; with the Oracle engine the network page is refreshed.
void ToggleUnits();

double FootToMeterFactor();
double MeterToFootFactor();
double MeterToInchFactor();
double InchToMeterFactor();
double MeterToMillimeterFactor();
double MillimeterToMeterFactor();
double MillimeterToInchFactor();
double InchToFootFactor();
double FootToInchFactor();
double SquareMeterToSquareInchFactor();
double SquareInchToSquareMeterFactor();

// Whole degrees to radians with the constant 3.1416, as the stored results were computed.
double DegreesToRadians(int degrees);

// True when an entry field holds a value: not empty and not a lone "-".
bool IsValueGiven(const QString& text);

}  // namespace velcor::core
