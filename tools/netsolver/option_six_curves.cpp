#include "option_six_curves.h"

#include <QtCore/QStringList>
#include <cmath>

#include "record_fields.h"

namespace netsolver {
namespace {

// A row's time is printed with three decimals: a whole hour is within this.
constexpr double kHourTolerance = 1.0 / 3600.0;

// The columns of a "TOPT6.TXT" row, counted from 0: cable (5X, I3), phase
// from column 12, the maximum from 20, its time from 32, the emergency
// temperature from 45, the percentage from 60.
constexpr int kPhaseColumn = 11;
constexpr int kMaximumColumn = 19;
constexpr int kTimeColumn = 31;
constexpr int kEmergencyColumn = 44;
constexpr int kPercentColumn = 59;

}  // namespace

std::map<int, TemperatureCurve> ReadOptionSixCurves(const QString& path) {
  std::map<int, TemperatureCurve> curves;
  TemperatureCurve* current = nullptr;
  bool optionSix = false;
  for (const QString& line : EngineFileLines(path)) {
    const QStringList fields = line.split(QLatin1Char(','));
    const QString first = fields.at(0).trimmed();
    if (first.isEmpty() && fields.size() == 1) continue;
    if (fields.size() == 2 && fields.at(0).size() == 2) {
      // An option header (the option in two characters, ",", the number of
      // cables; an option-2 row's cable takes three): only option 6's rows count.
      optionSix = first == QLatin1String("6");
      current = nullptr;
    } else if (fields.size() == 1) {
      const QVariant cable = IntegerField(first);
      current = optionSix && cable.isValid() ? &curves[cable.toInt()] : nullptr;
    } else if (current && first == QLatin1String("*") && fields.size() >= 3) {
      const QVariant time = NumberField(fields.at(1));
      const QVariant temperature = NumberField(fields.at(2));
      if (time.isValid() && temperature.isValid()) current->emplace_back(time.toDouble(), temperature.toDouble());
    }
  }
  return curves;
}

std::vector<OptionSixMaximum> ReadOptionSixMaxima(const QString& path) {
  std::vector<OptionSixMaximum> rows;
  for (const QString& line : EngineFileLines(path)) {
    const QVariant cable = IntegerField(line.left(kPhaseColumn));
    if (!cable.isValid() || line.size() <= kPercentColumn) continue;
    OptionSixMaximum row;
    row.cableNumber = cable.toInt();
    row.phaseId = line.mid(kPhaseColumn, kMaximumColumn - kPhaseColumn).trimmed();
    row.maxTemperature = NumberField(line.mid(kMaximumColumn, kTimeColumn - kMaximumColumn));
    row.maxTime = NumberField(line.mid(kTimeColumn, kEmergencyColumn - kTimeColumn));
    row.emergencyTemperature = NumberField(line.mid(kEmergencyColumn, kPercentColumn - kEmergencyColumn));
    row.percentOver = NumberField(line.mid(kPercentColumn));
    rows.push_back(row);
  }
  return rows;
}

QVariant TemperatureAtHour(const TemperatureCurve& curve, double hour) {
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const auto& [time, temperature] = curve[i];
    if (std::abs(time - hour) <= kHourTolerance) return temperature;
    if (time > hour) {
      if (i == 0) return {};
      const auto& [before, from] = curve[i - 1];
      return from + (temperature - from) * (hour - before) / (time - before);
    }
  }
  return {};
}

}  // namespace netsolver
