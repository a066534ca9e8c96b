#pragma once
// The engines' XML reports as workbook sheets: one sheet per part of a report
// (resistances, losses, IEC 60287 parameters, ...), a row per value with the
// cable or cable type it belongs to, the quantity's name, the value as a
// number and its unit.

#include <string>
#include <utility>
#include <vector>

#include "tools/sorvik/workbook.h"

namespace sorvik {

// "<Tag> value </Tag>" of a line, trimmed; false for any other line.
bool TaggedValue(const std::string& line, std::string& tag, std::string& value);

// The sheets of one report ("XMLREPORT_KEST.TXT" or "XMLREPORT_LORN.TXT"),
// their names ending with `suffix` (empty, or " (transient)").
std::vector<Sheet> ReportSheets(const std::vector<std::string>& lines, const std::string& suffix);

// The "Summary" sheet: the summary's values with their labels, the units of
// the report and the picture's file.
Sheet SummarySheet(const std::vector<std::pair<std::string, std::string>>& values, const std::string& units,
                   const std::string& picture);

}  // namespace sorvik
