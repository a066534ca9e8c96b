#pragma once
// The two text reports of transient option 6: for every cable the time
// intervals during which its temperature curve reaches the temperature limit
// of its design (emergency exposure), and the peak or asymptotic
// temperature of every cable picked out of the transient report.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <functional>

namespace velcor::loads {

inline constexpr char kExposureTimeFile[] = "TransExposureTime.tab";
inline constexpr double kNoDesignLimit = 9999999.0;

// What the exposure intervals are measured against.
struct ExposureInputs {
  const QVariantList* curves = nullptr;         // the transient curve set
  const QStringList* referenceCables = nullptr;  // base index in the cable table of each curve's cable
  const QVariantList* cableTable = nullptr;
  // The temperature limit of a cable id; kNoDesignLimit when it has no design.
  std::function<double(const QString& cableId)> limitOf;
  bool historicalLoad = false;  // a point exceeds only above the limit
};

// One line per curve (only the selected cables unless `allCables`): curve
// number, total hours, limit and the intervals "start|end|duration" joined by "^".
QStringList ComputeExposureIntervals(const ExposureInputs& inputs, bool allCables);

// What the report lines are written around.
struct ExposureReportTexts {
  QStringList transientReport;  // its first ten lines head the report
  QString historicalPeriod;     // "Date: ..." or "Week of: ..."; empty outside historical-load mode
  bool normalTemperatures = false;  // the limit is the normal, not the emergency, temperature
};

QStringList BuildExposureReport(const QStringList& results, const ExposureReportTexts& texts);

// The report's lines from its third on, written anew into `path`. Throws
// core::FileIoError when the file cannot be written.
void WriteExposureReportFile(const QString& path, const QStringList& report);

// The transient report's peak (or asymptotic) temperature lines under their
// headings, after the report's first eleven lines.
QStringList PeakTemperatureReport(const QStringList& transientReport, const QString& historicalPeriod);

}  // namespace velcor::loads
