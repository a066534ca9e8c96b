#include "velcor/loads/load_curve_import.h"

#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <algorithm>
#include <cmath>

namespace velcor::loads {
namespace {

// A finite number: "nan" and "inf" read as numbers, yet measure nothing.
bool IsNumber(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok && std::isfinite(value);
}

// The hour of the day a reading is timed at: 0 to 24 (readings timed 1 to 24
// fill the same hours as 0 to 23). A later time belongs to no hour of its
// day; 1e12 used to be reached one empty hour at a time until memory ran out.
bool IsTimeOfDay(const QString& text) {
  const double time = text.toDouble();
  return IsNumber(text) && time >= 0.0 && time <= kSteps;
}

// The mean of an hour's readings; one that overflows on the way is taken by
// parts instead (every reading finite, so the mean is).
double Mean(const std::vector<double>& values) {
  double sum = 0.0;
  for (double value : values) sum += value;
  const auto count = static_cast<double>(values.size());
  if (std::isfinite(sum)) return sum / count;
  double mean = 0.0;
  for (double value : values) mean += value / count;
  return mean;
}

// A reading placed in time: its day and its hour as a number.
struct TimedReading {
  QDate date;
  double time = 0.0;
  double current = 0.0;
};

}  // namespace

ImportReading AppendImportLine(const QString& text, int line) {
  ImportReading reading;
  reading.line = line;
  QString* fields[] = {&reading.time, &reading.date, &reading.current};
  int at = 0;
  for (QString* field : fields) {
    while (at < text.size() && text.at(at) == QLatin1Char(' ')) ++at;
    const int start = at;
    while (at < text.size() && text.at(at) != QLatin1Char(' ')) ++at;
    *field = text.mid(start, at - start);
  }
  return reading;
}

std::vector<ImportReading> ReadLoadCurveFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    throw ImportFileError(("Cannot open " + fileName + ": " + file.errorString()).toStdString());
  std::vector<ImportReading> readings;
  QTextStream stream(&file);
  while (!stream.atEnd()) {
    const QString line = stream.readLine();
    if (line.trimmed().isEmpty()) continue;
    readings.push_back(AppendImportLine(line, static_cast<int>(readings.size()) + 1));
  }
  return readings;
}

QDate ImportDate(const QString& monthDay, int year) {
  const QStringList parts = monthDay.split(QLatin1Char('/'));
  if (parts.size() != 2) return {};
  bool monthOk = false, dayOk = false;
  const int month = parts.front().toInt(&monthOk);
  const int day = parts.back().toInt(&dayOk);
  if (!monthOk || !dayOk) return {};
  return QDate(year, month, day);
}

ImportCheck CheckImportTable(const std::vector<ImportReading>& readings, int year) {
  if (readings.empty()) return {};
  QDate previous = ImportDate(readings.back().date, year);
  for (const ImportReading& reading : readings) {
    if (!IsTimeOfDay(reading.time)) return {6006, reading.line};
    const QDate date = ImportDate(reading.date, year);
    if (!date.isValid()) return {6007, reading.line};
    if (previous.isValid() && previous.daysTo(date) > 1) return {6008, reading.line};
    if (!IsNumber(reading.current)) return {6009, reading.line};
    previous = date;
  }
  return {};
}

double GetLargestImportCurrent(const std::vector<ImportReading>& readings) {
  double largest = 0.0;
  for (const ImportReading& reading : readings) largest = std::max(largest, reading.current.toDouble());
  return largest;
}

std::vector<DayValues> BuildDayValues(const std::vector<ImportReading>& readings, int year) {
  std::vector<TimedReading> rows;
  rows.reserve(readings.size());
  for (const ImportReading& reading : readings)
    rows.push_back({ImportDate(reading.date, year), reading.time.toDouble(), reading.current.toDouble()});
  std::stable_sort(rows.begin(), rows.end(), [](const TimedReading& a, const TimedReading& b) {
    return a.date != b.date ? a.date < b.date : a.time < b.time;
  });

  std::vector<DayValues> days;
  std::size_t at = 0;
  while (at < rows.size()) {
    const QDate date = rows[at].date;
    std::vector<double> values;
    int hour = 0;
    auto sameDay = [&] { return at < rows.size() && rows[at].date == date; };
    while (hour < kSteps && sameDay()) {
      while (rows[at].time - hour > 1.0) {
        values.push_back(0.0);
        ++hour;
      }
      const double window = hour == kSteps - 1 ? 1.0 : 0.6;
      std::vector<double> hourly;
      double sum = 0.0;
      for (; sameDay() && rows[at].time - hour < window; ++at) {
        hourly.push_back(rows[at].current);
        sum += rows[at].current;
      }
      // An hour without a (non-zero) reading takes the next one of its day.
      if (sum == 0.0 && sameDay()) {
        hourly.push_back(rows[at].current);
        ++at;
      }
      values.push_back(hourly.empty() ? 0.0 : Mean(hourly));
      ++hour;
    }
    DayValues day{};
    for (int h = 0; h < kSteps && h < static_cast<int>(values.size()); ++h) day[h] = values[h];
    days.push_back(day);
  }
  return days;
}

}  // namespace velcor::loads
