#include "velcor/execwindow/execution_load_curves.h"

#include <cmath>

#include "platform/ui/cursors.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/execution_record.h"

namespace velcor::execwindow {

namespace {

constexpr int kShapeHours = 24;

// Grows the array for a new key (the placeholder is taken first); the index of the key's entry.
int EntryIndexFor(QVariantList& entries, int found) {
  if (found >= 0) return found;
  if (!execution::StartsWithPlaceholder(entries)) entries.append(QVariant(QVariantList{}));
  return static_cast<int>(entries.size()) - 1;
}

// The curve entry, and the shapes its day portions use in order of first use.
QVariantList CurveEntry(const QString& id, const LibraryCurve& curve, QStringList& shapeKeys) {
  QStringList pairs;
  QVariantList factors;
  QList<int> sequence;
  for (const LibraryDayPortion& portion : curve.dayPortions) {
    if (!shapeKeys.contains(portion.shapeKey)) shapeKeys.append(portion.shapeKey);
    // Two portions of one shape whose written factors agree are one pair.
    const QString factor = core::FormatNumber(portion.scalingFactor, 3).trimmed();
    const QString pair = portion.shapeKey + QLatin1Char('`') + factor;
    int position = static_cast<int>(pairs.indexOf(pair));
    if (position < 0) {
      pairs.append(pair);
      factors.append(factor);
      position = static_cast<int>(pairs.size()) - 1;
    }
    sequence.append(position + 1);
  }
  QString sequenceText;
  for (const int number : sequence) sequenceText += QString::number(number) + QLatin1Char(' ');
  QVariantList entry(curve::PortionFactors + 1);
  entry[curve::Id] = id;
  entry[curve::Title] = curve.title;
  entry[curve::DayPortionCount] = static_cast<int>(curve.dayPortions.size());
  entry[curve::DistinctPortionCount] = static_cast<int>(pairs.size());
  entry[curve::PortionSequence] = sequenceText;
  entry[curve::DistinctPortions] = QVariantList(pairs.begin(), pairs.end());
  entry[curve::PortionFactors] = factors;
  return entry;
}

QVariant Point(double hours, double value) { return QVariantList{hours, value}; }

// The shape's steps from clock hour `hour` on (the shape's own length is its
// day), then the steps before it: a step that the hour falls inside is cut in
// two, its rest first and its start last, unless the shape has no room for
// the extra point (it then starts with that whole step). Steps of any length
// keep their values, so a day of a few long steps starts at the event hour as
// a day of hourly steps does.
QVariantList StartingAtHour(const QVariantList& points, int hour) {
  double length = 0.0;
  for (const QVariant& point : points) length += point.toList().value(shape::Hours).toDouble();
  if (points.isEmpty() || length <= 0.0) return points;
  const double offset = std::fmod(static_cast<double>(hour), length);
  constexpr double kSameTime = 1.0e-6;
  double start = 0.0;
  for (int j = 0; j < points.size(); ++j) {
    const QVariantList step = points.at(j).toList();
    const double hours = step.value(shape::Hours).toDouble();
    if (offset >= start + hours - kSameTime) {
      start += hours;
      continue;
    }
    const double value = step.value(shape::Value).toDouble();
    const bool cut = offset > start + kSameTime && points.size() < kShapeHours;
    QVariantList rotated;
    rotated.append(cut ? Point(start + hours - offset, value) : points.at(j));
    for (int k = 1; k < points.size(); ++k) rotated.append(points.at((j + k) % points.size()));
    if (cut) rotated.append(Point(offset - start, value));
    return rotated;
  }
  return points;
}

}  // namespace

void ExecutionLoadCurves::LoadExecutionLoadCurves() {
  record_.HeatSourceCurves = execution::PlaceholderEntries();
  record_.LoadCurves = execution::PlaceholderEntries();
  record_.Shapes = execution::PlaceholderEntries();
  for (const QString& id : record_.GetLoadIds()) AddLoadCurve(id.toUpper().trimmed());
  if (Read(record_.GeneralData, general::ExternalHeat) == QLatin1String("Y") &&
      Read(record_.GeneralData, general::TransientHeatSource) == QLatin1String("Y"))
    AddHeatSourceCurve();
}

void ExecutionLoadCurves::AddLoadCurve(const QString& loadId) {
  if (loadId == QLatin1String("1")) return;
  AddCurve(record_.LoadCurves, record_.FindLoadCurve(loadId), loadId, library_.FindLoad(loadId), true);
}

void ExecutionLoadCurves::AddHeatSourceCurve() {
  const QString id = Read(record_.GeneralData, general::HeatSourceId);
  AddCurve(record_.HeatSourceCurves, record_.FindHeatSourceCurve(id), id, library_.FindHeatSource(id), false);
}

void ExecutionLoadCurves::AddCurve(QVariantList& curves, int found, const QString& id,
                                   const std::optional<LibraryCurve>& curve, bool isLoad) {
  if (found >= 0) platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);
  QStringList shapeKeys;
  if (curve) curves[EntryIndexFor(curves, found)] = CurveEntry(id.trimmed(), *curve, shapeKeys);
  AddShapes(shapeKeys, isLoad);
  platform::ui::SetScreenCursor(platform::ui::CursorDefault);
}

void ExecutionLoadCurves::AddShapes(const QStringList& shapeKeys, bool isLoad) {
  for (const QString& key : shapeKeys) {
    const std::optional<LibraryShape> shape = library_.FindShape(key);
    if (!shape) continue;
    QVariantList points;
    int peak = -1;
    for (int j = 0; j < kShapeHours; ++j) {
      const double hours = shape->hours[j];
      const double value = shape->values[j];
      if (peak < 0 && value == 1.0) peak = j;
      if (hours + value == 0.0) break;
      points.append(Point(hours, value));
    }
    // A whole day with a peak starts at its peak hour, each point one hour;
    // a shorter shape or one without a peak stays as it is.
    if (isLoad && context_.rotateLoadShapes && points.size() == kShapeHours && peak >= 0) {
      QVariantList rotated;
      for (int j = 0; j < kShapeHours; ++j) {
        const QVariantList point = points.at((peak + j) % kShapeHours).toList();
        rotated.append(Point(1.0, point.at(shape::Value).toDouble()));
      }
      points = rotated;
    }
    if (context_.eventHour > 0) points = StartingAtHour(points, context_.eventHour);
    const int index = EntryIndexFor(record_.Shapes, record_.FindShape(key));
    record_.Shapes[index] = QVariantList{key.trimmed(), static_cast<int>(points.size()), points};
  }
}

bool IsNetworkLoadData(const QString& dataFolder, bool serverBackend) {
  if (core::FileExists(core::AddTrailingBackslash(dataFolder) + QStringLiteral("LumeraToVelcor.ok"))) return true;
  return serverBackend && !core::IsTavoroPrototypeEdition() && !core::IsTavoroEdition();
}

bool RotatesNetworkLoadShapes(const QString& dataFolder, bool serverBackend) {
  return !core::IsTavoroPrototypeEdition() && !core::IsTavoroEdition() && IsNetworkLoadData(dataFolder, serverBackend);
}

}  // namespace velcor::execwindow
