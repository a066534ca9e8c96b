#pragma once
// What lornw's option 6 leaves outside a network study: per cable the
// temperature curve of "TRANS.DAT" (a cable line, then rows "*, time,
// temperature,*,*") and the summary row of "TOPT6.TXT" (cable, phase, the
// maximum, its time, the emergency temperature and the percentage over it),
// read in the C format whatever the locale.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <map>
#include <utility>
#include <vector>

namespace netsolver {

// (time in hours, temperature) in the engine's order.
using TemperatureCurve = std::vector<std::pair<double, double>>;

// By cable number; empty when the file is missing.
std::map<int, TemperatureCurve> ReadOptionSixCurves(const QString& path);

struct OptionSixMaximum {
  int cableNumber = 0;
  QString phaseId;
  QVariant maxTemperature;
  QVariant maxTime;
  QVariant emergencyTemperature;
  QVariant percentOver;
};
// In the engine's order; none when the file is missing.
std::vector<OptionSixMaximum> ReadOptionSixMaxima(const QString& path);

// The temperature at `hour`: a row within a second of it, else the straight
// line between the rows around it; null outside the curve.
QVariant TemperatureAtHour(const TemperatureCurve& curve, double hour);

}  // namespace netsolver
