// The load-curve import on any file: read as the load manager reads it,
// checked, and, when the check passes, averaged into days of hourly values.
// A file the check passes must give finitely many days of finite values
// (a time of 1e12 once made the averaging loop until memory ran out).

#include <cmath>
#include <cstdint>
#include <string>

#include "testing/fuzz/fuzz_files.h"
#include "velcor/loads/load_curve_import.h"

using namespace velcor::loads;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = velcor::fuzz::WorkFolder() + "/readings.dat";
  velcor::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<ImportReading> readings = ReadLoadCurveFile(QString::fromStdString(path));
  constexpr int kLeapYear = 2024;
  if (!CheckImportTable(readings, kLeapYear).Passed()) return 0;
  const double largest = GetLargestImportCurrent(readings);
  if (!std::isfinite(largest)) velcor::fuzz::Fault("a normalising current that is no number");
  const std::vector<DayValues> days = BuildDayValues(readings, kLeapYear);
  if (days.size() > readings.size() + 1) velcor::fuzz::Fault("more days than readings");
  for (const DayValues& day : days)
    for (double value : day)
      if (!std::isfinite(value)) velcor::fuzz::Fault("an hourly value that is no number");
  return 0;
}
