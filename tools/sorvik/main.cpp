// sorvik UNITS Y: run in the work folder. Reads "XMLREPORT_SUMMARY.TXT",
// "XMLREPORT_KEST.TXT", "XMLREPORT_LORN.TXT" (when there) and "Study.jpg",
// and writes "StudyReport.xml", a spreadsheet workbook (XML Spreadsheet
// 2003), with a copy of the picture beside it, into the user's report folder
// (the work folder when no home is known), and prints where. The workbook has a
// "Summary" sheet with the execution's values, the units ("M" metric, "I"
// imperial) and the picture's file, then one sheet per engine report with a
// row per report line. Input text is Windows-1252. Exit status
// 0 written, 1 when the summary is missing or the workbook cannot be written.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/paths.h"
#include "platform/os/user_folders.h"
#include "platform/os/windows1252.h"

namespace {

constexpr char kWorkbookFile[] = "StudyReport.xml";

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

std::string Escape(std::string text) {
  ReplaceAll(text, "&", "&amp;");
  ReplaceAll(text, "<", "&lt;");
  ReplaceAll(text, ">", "&gt;");
  ReplaceAll(text, "\"", "&quot;");
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "<Tag> value </Tag>" lines of the summary as (tag, value).
std::vector<std::pair<std::string, std::string>> SummaryValues(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, std::string>> values;
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    if (line.size() < 3 || line[0] != '<' || line[1] == '/') continue;
    const auto close = line.find('>');
    const std::string tag = line.substr(1, close - 1);
    const std::string end = "</" + tag + ">";
    if (line.size() < end.size() || line.compare(line.size() - end.size(), end.size(), end) != 0) continue;
    values.emplace_back(tag, Unescape(Trim(line.substr(close + 1, line.size() - end.size() - close - 1))));
  }
  return values;
}

bool IsJpeg(const std::string& name) {
  std::ifstream file(platform::os::NativePath(name), std::ios::binary);
  char start[3] = {};
  return file.read(start, 3) && static_cast<unsigned char>(start[0]) == 0xFF &&
         static_cast<unsigned char>(start[1]) == 0xD8 && static_cast<unsigned char>(start[2]) == 0xFF;
}

void Row(std::ostream& out, const std::vector<std::string>& cells) {
  out << "   <Row>\n";
  for (const std::string& cell : cells) out << "    <Cell><Data ss:Type=\"String\">" << Escape(cell) << "</Data></Cell>\n";
  out << "   </Row>\n";
}

void Sheet(std::ostream& out, const std::string& name, const std::vector<std::vector<std::string>>& rows) {
  out << " <Worksheet ss:Name=\"" << Escape(name) << "\">\n  <Table>\n";
  for (const auto& row : rows) Row(out, row);
  out << "  </Table>\n </Worksheet>\n";
}

std::vector<std::vector<std::string>> OneColumn(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines) rows.push_back({line});
  return rows;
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

  std::vector<std::vector<std::string>> summaryRows;
  for (const auto& [tag, value] : SummaryValues(summary)) summaryRows.push_back({tag, value});
  summaryRows.push_back({"Units", units == "I" ? "Imperial" : "Metric"});
  summaryRows.push_back({"Picture", IsJpeg("Study.jpg") ? "Study.jpg" : ""});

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
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
      << "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
         "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n";
  Sheet(out, "Summary", summaryRows);
  Sheet(out, "Steady State", OneColumn(steadyState));
  if (hasTransient) Sheet(out, "Transient", OneColumn(transient));
  out << "</Workbook>\n";
  out.close();
  if (!out || error) {
    std::cerr << "sorvik: " << workbook << " cannot be written\n";
    return 1;
  }
  std::cout << "sorvik: wrote " << workbook << "\n";
  return 0;
}
