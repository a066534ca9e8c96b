/*
 * Turns temperature curves and a finished transient report into the text lines of two further
 * reports. For exposure, ComputeExposureIntervals packs each curve into one string and
 * BuildExposureReport takes it apart again, so both must agree on the separators: "," between
 * fields, "^" between intervals and "|" inside one. The peak report needs no curves and picks its
 * lines out of the transient report. No state is kept between calls, and only
 * WriteExposureReportFile touches the disk.
 */
#include "velcor/loads/exposure_report.h"

#include "velcor/execwindow/historical_period_texts.h"

#include <QtCore/QFile>

#include "velcor/core/exceeding_intervals.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/text_files.h"
#include "velcor/loads/transient_curves.h"

namespace velcor::loads {

namespace {

using core::FormatNumber;

// Written in place of the intervals and compared again when the report is built, so both sides
// must use this constant.
constexpr char kNoInterval[] = "No interval found for this cable...";

// The fields of a result line and of one of its intervals.
enum ResultField { kCurveNumber, kTotal, kLimit, kIntervals };
// The order must match the one in which ComputeExposureIntervals joins the values.
enum IntervalField { kStart, kEnd, kDuration };

QString PeriodSentence(const QString& period) { return u' ' + execwindow::HistoricalPeriodSentence(period); }

}  // namespace

QStringList ComputeExposureIntervals(const ExposureInputs& inputs, bool allCables) {
  QStringList results;
  const QVariantList& curves = *inputs.curves;
  // Entry 0 of the set is not treated as a curve. Curve n belongs to reference n - 1.
  for (qsizetype n = 1; n < curves.size(); ++n) {
    const bool referenced = n - 1 < inputs.referenceCables->size();
    // Without a reference, base is -1 and every item is an empty QVariant. The curve then counts
    // as not selected, and with allCables its limit is asked for with an empty id.
    const int base = referenced ? inputs.referenceCables->at(n - 1).toInt() : -1;
    const auto item = [&](int field) {
      const int index = base + field;
      return base >= 0 && index < inputs.cableTable->size() ? inputs.cableTable->at(index) : QVariant();
    };
    if (!allCables && item(cable::Selected.index).toInt() != 1) continue;
    const double limit = inputs.limitOf(item(cable::IdCab.index).toString());
    const QList<core::ExceedingInterval> intervals =
        core::ExceedingIntervals(CurvePoints(curves.at(n).toList()), limit, inputs.historicalLoad);
    double total = 0;
    QStringList texts;
    for (const core::ExceedingInterval& interval : intervals) {
      // The total adds the unrounded durations, so it can differ from the sum of the printed ones:
      // three of 1.004 print as 1.00 each but total 3.01.
      total += interval.end - interval.start;
      texts << FormatNumber(interval.start, 2) + "|" + FormatNumber(interval.end, 2) + "|" +
                   FormatNumber(interval.end - interval.start, 2);
    }
    // Curve 2 over a limit of 90.5 from 1.25 to 4.64 gives "2,3.39,90.5,1.25|4.64|3.39".
    results << QString::number(n) + "," + FormatNumber(total, 2) + "," + FormatNumber(limit, 1) + "," +
                   (texts.isEmpty() ? QLatin1String(kNoInterval) : texts.join(u'^'));
  }
  return results;
}

QStringList BuildExposureReport(const QStringList& results, const ExposureReportTexts& texts) {
  // mid copes with a shorter report and then returns the lines there are.
  QStringList lines = texts.transientReport.mid(0, 10);
  if (!texts.historicalPeriod.isEmpty()) lines << QString() << PeriodSentence(texts.historicalPeriod);
  const QString kind = texts.normalTemperatures ? QStringLiteral("NORMAL") : QStringLiteral("EMERGENCY");
  lines << QString() << QString()
        << "OPTION - 6    TOTAL EXPOSURE TIME PER CABLE EXCEEDING " + kind + " TEMPERATURE";
  lines << QString() << QString()
        << (texts.normalTemperatures ? QStringLiteral("                    TOTAL EXPOSURE TIME       NORMAL TEMPERATURE")
                                     : QStringLiteral("                    TOTAL EXPOSURE TIME     EMERGENCY TEMPERATURE"))
        << QStringLiteral("                          (Hours)                  (Degree)      ")
        << QStringLiteral("                    -------------------     ---------------------") << QString();
  // Serves only to decide whether details follow. It adds the rounded totals, so an exposure that
  // rounds to 0.00 brings no details.
  float sum = 0;
  for (const QString& result : results) {
    const QStringList fields = result.split(u',');
    lines << "     CABLE " + fields.value(kCurveNumber) + ":               " + fields.value(kTotal) +
                 "                     " + fields.value(kLimit);
    sum += fields.value(kTotal).toFloat();
  }
  lines << QString();
  if (sum <= 0) return lines;
  lines << QString() << QString() << QStringLiteral("     DETAILS REPORT") << QString() << QString();
  for (const QString& result : results) {
    const QStringList fields = result.split(u',');
    lines << "                CABLE NUMBER:   " + fields.value(kCurveNumber) << QString();
    lines << "     Intervals in time exceeding " + fields.value(kLimit) + " degree" << QString();
    // Everything from the fourth field on is joined again, so a comma in that text would not cut
    // it short.
    const QString intervals = fields.mid(kIntervals).join(u',');
    // Without this case the sentence would be split like an interval and numbered I1.
    if (intervals == QLatin1String(kNoInterval)) {
      lines << "        " + intervals;
    } else {
      int k = 0;
      for (const QString& interval : intervals.split(u'^')) {
        const QStringList parts = interval.split(u'|');
        lines << "        I" + QString::number(++k) + ": " + core::RightJustify(parts.value(kStart), 5) + " to " +
                     core::RightJustify(parts.value(kEnd), 5) + ":       " + parts.value(kDuration) + " hour(s)";
      }
      lines << QStringLiteral("                             -----------------");
    }
    lines << QString() << "     Total exposure time:         " + fields.value(kTotal) + " hour(s)" << QString()
          << QString() << QString();
  }
  return lines;
}

void WriteExposureReportFile(const QString& path, const QStringList& report) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw core::FileIoError(("Cannot create " + path + ": " + file.errorString()).toStdString());
  QString written;
  // The first two lines are skipped, so a report of two lines or fewer leaves an empty file.
  for (qsizetype i = 2; i < report.size(); ++i) core::WriteReportLine(file, report.at(i), written);
}

QStringList PeakTemperatureReport(const QStringList& transientReport, const QString& historicalPeriod) {
  QStringList lines = transientReport.mid(0, 11);
  if (!historicalPeriod.isEmpty()) lines << PeriodSentence(historicalPeriod);
  // One line with PEAK anywhere sets the headings for the whole report, though ASYMP lines are
  // listed under them too.
  const bool peak = std::any_of(transientReport.cbegin(), transientReport.cend(),
                                [](const QString& line) { return line.contains(QLatin1String("PEAK")); });
  lines << QString() << QString()
        << (peak ? QStringLiteral("    Peak Temperature Report: ") : QStringLiteral("    Asymptotic Temperature Report:"))
        << QString() << QString()
        << (peak ? QStringLiteral("    CABLE     TIME OF     PEAK") : QStringLiteral("    CABLE     TIME OF  ASYMPTOTIC"))
        << QStringLiteral("     NO.     OCCURENCE TEMPERATURE") << QString();
  int m = 0;
  // Taken by value because the line is edited below while the transient report must stay as it is.
  for (QString line : transientReport) {
    if (!line.contains(QLatin1String("PEAK")) && !line.contains(QLatin1String("ASYMP"))) continue;
    const qsizetype open = line.indexOf(u'[');
    if (open >= 0) line.remove(open, 1);
    const qsizetype close = line.indexOf(u']');
    // Only the brackets and what follows them go: "PEAK [12.5 80.1] x" becomes "PEAK 12.5 80.1".
    if (close >= 0) line.truncate(close);
    // The number counts the lines found; it is not read from the line.
    lines << "      " + QString::number(++m) + "    " + line;
  }
  return lines;
}

}  // namespace velcor::loads
