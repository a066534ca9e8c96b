#pragma once
// A spreadsheet workbook in Office Open XML (.xlsx): sheets of rows whose cells
// are numbers or texts, written as the package's bytes.

#include <string>
#include <vector>

namespace sorvik {

struct Cell {
  static Cell Text(std::string text) { return {false, std::move(text), 0.0}; }
  static Cell Number(double value) { return {true, {}, value}; }
  bool isNumber = false;
  std::string text;
  double value = 0.0;
};

struct Sheet {
  std::string name;  // unique in the workbook, at most 31 characters
  std::vector<std::vector<Cell>> rows;
};

// The workbook file's bytes (a ZIP package).
std::string WorkbookBytes(const std::vector<Sheet>& sheets);

// A number of a report's text ("0.07540", "-.5E+01"); false for anything else.
bool ReadNumber(const std::string& text, double& value);

}  // namespace sorvik
