#pragma once
// Reading a load-curve file of measured currents ("time mm/dd current" per
// line), checking it and averaging its readings into hourly values, one day
// at a time. The readings stay in memory; nothing here touches a table.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <array>
#include <stdexcept>
#include <vector>

#include "velcor/loads/load_bitmap.h"

namespace velcor::loads {

// One non-blank line: its fields as read (empty when the line has fewer).
struct ImportReading {
  QString time;
  QString date;
  QString current;
  int line = 0;  // position among the non-blank lines, from 1
};

class ImportFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<ImportReading> ReadLoadCurveFile(const QString& fileName);
// Splits a line into at most three blank-separated fields.
ImportReading AppendImportLine(const QString& text, int line);

// The first fault of a file: 6006 a time that is no number or no hour of a
// day (0 to 24), 6007 date, 6008 a day missing, 6009 a current that is no
// finite number; 0 when every line is valid.
struct ImportCheck {
  int message = 0;
  int line = 0;
  bool Passed() const { return message == 0; }
};
ImportCheck CheckImportTable(const std::vector<ImportReading>& readings, int year);

// "mm/dd" in `year`; invalid when it is no such day.
QDate ImportDate(const QString& monthDay, int year);
double GetLargestImportCurrent(const std::vector<ImportReading>& readings);

// The hourly values of each day, in date order: readings sorted by date
// and by time read as a number (equal readings kept), each hour h averaging
// the readings timed in [h - 0.4, h + 0.6) (the last hour up to 24); an
// hour with no reading, or only zero currents, takes the next reading of
// its day. Checked readings only.
using DayValues = std::array<double, kSteps>;
std::vector<DayValues> BuildDayValues(const std::vector<ImportReading>& readings, int year);

// The transient engine's load-curve tables hold 2000 points for all the curves
// of a run: a file whose days of hourly values would not fit in them alone is
// refused (83 days; a load's own portions come on top).
inline constexpr std::size_t kMostImportDays = 2000 / kSteps;

}  // namespace velcor::loads
