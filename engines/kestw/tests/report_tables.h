#pragma once
// Tables of the printed results file read back as numbers.

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace kestw_test {

// The numeric rows of the report table whose column header line holds header.
inline std::vector<std::vector<double>> TableRows(const std::string& report, const std::string& header) {
  std::vector<std::vector<double>> rows;
  size_t at = report.find(header);
  if (at == std::string::npos) return rows;
  std::istringstream lines(report.substr(at));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<double> row;
    std::string field;
    while (fields >> field) {
      char* end = nullptr;
      const double value = std::strtod(field.c_str(), &end);
      if (end == field.c_str()) break;
      row.push_back(value);
    }
    if (row.size() >= 3) rows.push_back(row);
    else if (!rows.empty()) break;
  }
  return rows;
}

}  // namespace kestw_test
