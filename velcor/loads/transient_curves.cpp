/*
 * Turns the transient engine's text file into a curve set and works out the ranges and colours
 * needed to draw it. ReadTransientCurves finds and reads the file, CurvesFromTransientData splits
 * its lines into records and collects the points, and ComputeCurveBounds fills in the header last,
 * when all curves are in place. RoundScale is independent of the set and only turns a range into
 * round ticks.
 */
#include "velcor/loads/transient_curves.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QColor>
#include <array>
#include <cmath>

#include "platform/ui/canvas_types.h"
#include "platform/ui/message_service.h"
#include "velcor/core/text_files.h"

namespace velcor::loads {

namespace {

// The records of the file: each line's comma-separated fields, unquoted and
// trimmed. A blank line holds no record.
class DataRecords {
 public:
  explicit DataRecords(const QStringList& lines) {
    for (const QString& line : lines) {
      if (line.trimmed().isEmpty()) continue;
      QStringList fields = line.split(u',');
      for (QString& field : fields) {
        field = field.trimmed();
        if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"')) field = field.mid(1, field.size() - 2);
      }
      records_ << fields;
    }
  }
  int Size() const { return int(records_.size()); }
  // A field past the end of a short record reads as empty, which is how a cable line with few
  // fields is seen to hold no point. The record index itself must be valid.
  QString Field(int record, int field) const {
    const QStringList& fields = records_.at(record);
    return field < fields.size() ? fields.at(field) : QString();
  }

 private:
  QList<QStringList> records_;
};

QVariantList EmptyHeader() { return {0.0, 0.0, 0.0, 0.0}; }

}  // namespace

QString FindTransientDataFile(const QString& folder) {
  const QDir dir(folder);
  // The names are compared one by one because on a case-sensitive file system a direct open would
  // miss a file written as "TRANS.DAT".
  for (const QString& name : dir.entryList(QDir::Files))
    if (name.compare(QLatin1String(kTransientDataFile), Qt::CaseInsensitive) == 0) return dir.filePath(name);
  return QString();
}

QVariantList CurvesFromTransientData(const QStringList& lines, int option) {
  // Option 6 has x in field 1 and y in field 2; the other options have them the other way round.
  const int xField = option == 6 ? 1 : 2;
  const int yField = option == 6 ? 2 : 1;
  const DataRecords records(lines);
  const auto hasPoint = [&](int r) {
    return !records.Field(r, xField).isEmpty() && !records.Field(r, yField).isEmpty();
  };
  QVariantList curves{QVariant(EmptyHeader())};
  // After the option header, each cable line starts the curve of its rows;
  // a cable without rows keeps its place with (0, 0), except the last.
  QVariantList curve;
  // Record 0 is the option header and record 1 always counts as a cable line. A cable with two
  // rows, a cable without rows and a cable with one row give curves of two points, of (0, 0) and
  // of one point.
  for (int r = 1; r < records.Size(); ++r) {
    if (r > 1 && hasPoint(r)) {
      curve << QVariant(QVariantList{records.Field(r, xField).toDouble(), records.Field(r, yField).toDouble()});
      continue;
    }
    if (r > 1) {
      if (curve.size() == 1) curve << QVariant(QVariantList{0.0, 0.0});
      curves << QVariant(curve);
    }
    // The set already holds its header, so its size is the number of the curve now begun: the
    // first cable gets CurveColour(1).
    curve = {CurveColour(int(curves.size()))};
  }
  if (curve.size() > 1) curves << QVariant(curve);
  ComputeCurveBounds(curves);
  return curves;
}

QVariantList ReadTransientCurves(const QString& folder, int option) {
  const QString path = FindTransientDataFile(folder);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Plain, platform::ui::MessageButtons::Ok,
                                 QStringLiteral("append from file failed"));
    return {QVariant(EmptyHeader())};
  }
  return CurvesFromTransientData(core::ReadReportLines(file), option);
}

int CurveColour(int n) {
  static const std::array<QColor, 17> kColours = {
      QColor(255, 0, 0),     QColor(0, 0, 255),   QColor(0, 128, 0),     QColor(0, 0, 0),
      QColor(255, 0, 255),   QColor(128, 0, 0),   QColor(0, 255, 255),   QColor(128, 128, 0),
      QColor(128, 128, 128), QColor(128, 0, 128), QColor(255, 255, 0),   QColor(128, 128, 128),
      QColor(0, 255, 0),     QColor(192, 192, 192), QColor(0, 0, 128),   QColor(0, 128, 128),
      QColor(192, 192, 192)};
  // In C++ the remainder of a negative number is not positive, so 17 is added: -1 becomes entry
  // 16.
  const int entry = ((n % 17) + 17) % 17;
  return int(platform::ui::WindowsValueFromColor(kColours.at(entry)));
}

QList<QPointF> CurvePoints(const QVariantList& curve) {
  QList<QPointF> points;
  for (qsizetype i = kCurveColour + 1; i < curve.size(); ++i) {
    const QVariantList point = curve.at(i).toList();
    if (point.size() > kPointY) points << QPointF(point.at(kPointX).toDouble(), point.at(kPointY).toDouble());
  }
  return points;
}

void ComputeCurveBounds(QVariantList& curves) {
  if (curves.isEmpty()) curves << QVariant();
  bool any = false;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (qsizetype n = kCurveSetHeader + 1; n < curves.size(); ++n) {
    for (const QPointF& point : CurvePoints(curves.at(n).toList())) {
      if (!any) {
        xmin = xmax = point.x();
        ymin = ymax = point.y();
        any = true;
      }
      xmin = std::min(xmin, point.x());
      xmax = std::max(xmax, point.x());
      ymin = std::min(ymin, point.y());
      ymax = std::max(ymax, point.y());
    }
  }
  if (!any) {
    curves[kCurveSetHeader] = QVariant(EmptyHeader());
    return;
  }
  ymin = std::trunc(ymin);
  // One is added even to a whole maximum, so 98 becomes 99 and a flat curve still has some height.
  // The x maximum grows only when it has a fraction: 271.2 becomes 272, but 24 hours stay 24.
  ymax = std::trunc(ymax + 1);
  xmin = std::trunc(xmin);
  if (xmax != std::trunc(xmax)) xmax = std::trunc(xmax + 1);
  curves[kCurveSetHeader] = QVariant(QVariantList{xmin, xmax, ymin, ymax});
}

ScaleRange RoundScale(double low, double high, int ticks) {
  // Written as a negation, the first test also catches a NaN, for which each comparison is false.
  if (!(high > low) || ticks < 1 || !std::isfinite(low) || !std::isfinite(high)) return {low, high};
  static constexpr std::array<double, 8> kMultiples = {1, 2, 2.5, 3, 4, 5, 6, 8};
  constexpr double kSlack = 1e-9;
  // The search starts at the power of ten at or under the bare step. For 0 to 24 in five steps
  // that step is 4.8 and the power 1; steps up to 4 end at 20 or less, and 5 reaches 25. The slack
  // keeps rounding errors from costing a step.
  for (double power = std::pow(10.0, std::floor(std::log10((high - low) / ticks)));; power *= 10) {
    for (double multiple : kMultiples) {
      const double step = multiple * power;
      const double start = std::floor(low / step + kSlack) * step;
      if (start + ticks * step >= high - kSlack * step) return {start, start + ticks * step};
    }
  }
}

}  // namespace velcor::loads
