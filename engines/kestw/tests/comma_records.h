#pragma once
// The records of a comma-separated result file, each split into its fields
// (the CR of a line end dropped).

#include <sstream>
#include <string>
#include <vector>

namespace kestw_test {

using Record = std::vector<std::string>;

inline std::vector<Record> CommaRecords(const std::string& file) {
  std::vector<Record> records;
  std::istringstream lines(file);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Record record;
    std::istringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) record.push_back(field);
    records.push_back(record);
  }
  return records;
}

}  // namespace kestw_test
