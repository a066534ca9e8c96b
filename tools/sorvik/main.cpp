// sorvik UNITS Y: run in the work folder. Reads "XMLREPORT_SUMMARY.TXT",
// "XMLREPORT_KEST.TXT", "XMLREPORT_LORN.TXT" (when there) and "Study.jpg",
// and writes "StudyReport.xlsx", an Office Open XML workbook, with a copy of
// the picture beside it, into the user's report folder (the work folder when
// no home is known), and prints where. The workbook has a "Summary" sheet with
// the execution's values, the units ("M" metric, "I" imperial) and the
// picture's file, then one sheet per part of each engine report, a row per
// value: the cable or type, the quantity, the value as a number and its unit.
// Input text is Windows-1252. Exit status 0 written, 1 when the summary is
// missing or the workbook cannot be written.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/paths.h"
#include "platform/os/user_folders.h"
#include "platform/os/windows1252.h"
#include "tools/sorvik/report_sheets.h"
#include "tools/sorvik/workbook.h"

namespace {

constexpr char kWorkbookFile[] = "StudyReport.xlsx";

bool ReadLines(const std::string& name, std::vector<std::string>& lines) {
  std::ifstream file(platform::os::NativePath(name), std::ios::binary);
  if (!file) return false;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(platform::os::FromWindows1252(line));
  }
  return true;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The summary escapes "&", "<" and ">" in its values.
std::string Unescape(std::string text) {
  ReplaceAll(text, "&lt;", "<");
  ReplaceAll(text, "&gt;", ">");
  ReplaceAll(text, "&amp;", "&");
  return text;
}

// "<Tag> value </Tag>" lines of the summary as (tag, value).
std::vector<std::pair<std::string, std::string>> SummaryValues(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, std::string>> values;
  std::string tag, value;
  for (const std::string& line : lines)
    if (sorvik::TaggedValue(line, tag, value)) values.emplace_back(tag, Unescape(value));
  return values;
}

bool IsJpeg(const std::string& name) {
  std::ifstream file(platform::os::NativePath(name), std::ios::binary);
  char start[3] = {};
  return file.read(start, 3) && static_cast<unsigned char>(start[0]) == 0xFF &&
         static_cast<unsigned char>(start[1]) == 0xD8 && static_cast<unsigned char>(start[2]) == 0xFF;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string units = argc > 1 ? argv[1] : "M";
  std::vector<std::string> summary, steadyState, transient;
  if (!ReadLines("XMLREPORT_SUMMARY.TXT", summary)) {
    std::cerr << "sorvik: XMLREPORT_SUMMARY.TXT cannot be read\n";
    return 1;
  }
  ReadLines("XMLREPORT_KEST.TXT", steadyState);
  const bool hasTransient = ReadLines("XMLREPORT_LORN.TXT", transient);

  std::vector<sorvik::Sheet> sheets = {
      sorvik::SummarySheet(SummaryValues(summary), units, IsJpeg("Study.jpg") ? "Study.jpg" : "")};
  for (sorvik::Sheet& sheet : sorvik::ReportSheets(steadyState, "")) sheets.push_back(std::move(sheet));
  if (hasTransient)
    for (sorvik::Sheet& sheet : sorvik::ReportSheets(transient, " (transient)")) sheets.push_back(std::move(sheet));

  const std::string folder = platform::os::UserReportFolder();
  const std::string workbook = folder + kWorkbookFile;
  std::error_code error;
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, error);
    // The workbook names its picture without a folder, so the picture goes beside it.
    if (!error && IsJpeg("Study.jpg"))
      std::filesystem::copy_file(platform::os::NativePath("Study.jpg"), folder + "Study.jpg",
                                 std::filesystem::copy_options::overwrite_existing, error);
  }
  std::ofstream out(workbook, std::ios::binary | std::ios::trunc);
  out << sorvik::WorkbookBytes(sheets);
  out.close();
  if (!out || error) {
    std::cerr << "sorvik: " << workbook << " cannot be written\n";
    return 1;
  }
  std::cout << "sorvik: wrote " << workbook << "\n";
  return 0;
}
