#include "testing/workbook_rows.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace velcor::testing {

namespace {

// The text between `open` and `close` from `at` on; `at` moves past it. False when there is none.
bool Between(const std::string& text, const std::string& open, const std::string& close, std::size_t& at,
             std::string& inside) {
  const std::size_t from = text.find(open, at);
  if (from == std::string::npos) return false;
  const std::size_t to = text.find(close, from + open.size());
  if (to == std::string::npos) return false;
  inside = text.substr(from + open.size(), to - from - open.size());
  at = to + close.size();
  return true;
}

}  // namespace

// The sheets' XML follows the workbook's list of their names, in its order.
std::map<std::string, std::vector<WorkbookRow>> WorkbookSheetRows(const std::string& book) {
  std::vector<std::string> names;
  std::string text;
  for (std::size_t at = 0; Between(book, "<sheet name=\"", "\"", at, text);) names.push_back(text);
  std::map<std::string, std::vector<WorkbookRow>> sheets;
  std::size_t at = 0;
  for (const std::string& name : names) {
    std::string data, row, cell;
    if (!Between(book, "<sheetData>", "</sheetData>", at, data)) break;
    for (std::size_t r = 0; Between(data, "<row ", "</row>", r, row);) {
      WorkbookRow values;
      // An empty cell is left out; each cell names its column ("r=\"C2\"").
      for (std::size_t c = 0; Between(row, "<c r=\"", "</c>", c, cell);) {
        const std::size_t column = static_cast<std::size_t>(cell[0] - 'A');
        std::size_t v = 0;
        std::string value;
        if (!Between(cell, "<v>", "</v>", v, value)) Between(cell, "\">", "</t>", v = cell.find("<t"), value);
        values.resize(std::max(values.size(), column + 1));
        values[column] = value;
      }
      sheets[name].push_back(values);
    }
  }
  return sheets;
}

std::vector<WorkbookRow> WorkbookRowsOfTag(const std::vector<WorkbookRow>& rows, const std::string& tag) {
  std::vector<WorkbookRow> found;
  for (const WorkbookRow& row : rows)
    if (row.size() == 6 && row[5] == tag) found.push_back(row);
  return found;
}

double WorkbookNumber(const std::string& cell) {
  double value = std::numeric_limits<double>::quiet_NaN();
  const char* end = cell.data() + cell.size();
  const auto [stop, error] = std::from_chars(cell.data(), end, value);
  return error == std::errc() && stop == end ? value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace velcor::testing
