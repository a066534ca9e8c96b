/*
 * Reads and changes single values in INI files. Both directions split the text into lines and let
 * Locate find the section and key; reading then takes the value from that line, while writing
 * changes or inserts a line and joins the text again. The writer does its search inside the
 * callback of UpdateFileLocked, so the line numbers from Locate belong to the very content being
 * replaced. Nothing is cached between calls: each one starts from the file.
 */
#include "platform/os/ini_file.h"

#include <optional>
#include <vector>

#include "platform/os/atomic_file.h"
#include "platform/os/error.h"
#include "platform/os/paths.h"
#include "platform/os/windows_folder.h"

namespace platform::os {

namespace {

// The result is a view into the caller's text, which must outlive it; text of blanks alone gives
// an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Lines of the file without their line ends.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  // A closing line end adds no empty line: "a\r\nb\n" gives "a" and "b". Blank lines in between
  // are kept, so that a write can put them back.
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    pos = end + 1;
  }
  return lines;
}

// The section named by a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  // Text after the "]" is ignored, and without a "]" the rest of the line is the name: "[ Main ]
  // x" and "[Main" both give "Main".
  return Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// Key and raw value of a "key=value" line.
bool SplitEntry(std::string_view line, std::string_view& key, std::string_view& value) {
  // Splits at the first "=", so "a=b=c" has the key "a" and the value "b=c". Both results are
  // views into the line.
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  key = Trim(line.substr(0, equals));
  value = Trim(line.substr(equals + 1));
  return true;
}

struct EntryPlace {
  int sectionLine = -1;     // the section's header line
  int sectionEnd = -1;      // one past the last non-blank line of the section
  int entryLine = -1;       // the key's line
};

// Finds the places in one pass; what is missing stays -1. For "[A]", "x=1", "", "[B]" and section
// A, sectionLine is 0 and sectionEnd is 2, so a new key goes before the blank line that parts the
// sections. Of repeated keys the first counts.
EntryPlace Locate(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
  EntryPlace place;
  bool inSection = false;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (auto name = SectionOf(lines[static_cast<size_t>(i)])) {
      if (inSection) break;  // the first section of that name holds the key
      inSection = EqualsIgnoringCase(*name, Trim(section));
      if (inSection) place.sectionLine = place.sectionEnd = i;
      continue;
    }
    if (!inSection) continue;
    if (!Trim(lines[static_cast<size_t>(i)]).empty()) place.sectionEnd = i;
    std::string_view entryKey, value;
    if (place.entryLine < 0 && SplitEntry(lines[static_cast<size_t>(i)], entryKey, value) &&
        EqualsIgnoringCase(entryKey, Trim(key))) {
      place.entryLine = i;
    }
  }
  // Until here sectionEnd is the index of the last non-blank line, at least the header itself; now
  // it becomes the insertion point after it.
  if (place.sectionEnd >= 0) ++place.sectionEnd;
  return place;
}

std::optional<std::string> ReadEntry(std::string_view file, std::string_view section, std::string_view key) {
  std::string bytes;
  if (!ReadWholeFile(IniFilePath(file), bytes)) return std::nullopt;
  const auto lines = SplitLines(bytes);
  const EntryPlace place = Locate(lines, section, key);
  if (place.entryLine < 0) return std::nullopt;
  std::string_view entryKey, value;
  SplitEntry(lines[static_cast<size_t>(place.entryLine)], entryKey, value);
  // A lone quote mark is too short to be a pair and stays. The quotes go after the trimming, so
  // blanks inside them are kept.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

}  // namespace

std::string IniFilePath(std::string_view file) {
  if (file.find_first_of("/\\") != std::string_view::npos) return NativePath(file);
  const std::string windows = WindowsFolder();
  // An empty result tells that the Windows folder is not known; WriteIniString stops on it.
  return windows.empty() ? std::string() : NativePath(windows + "/" + std::string(file));
}

std::string ReadIniString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view defaultValue) {
  auto value = ReadEntry(file, section, key);
  return value ? *value : std::string(defaultValue);
}

int ReadIniInteger(std::string_view file, std::string_view section, std::string_view key, int defaultValue) {
  auto value = ReadEntry(file, section, key);
  // A value of just two quote marks is empty after ReadEntry and gives the default as well.
  if (!value || value->empty()) return defaultValue;
  size_t pos = 0;
  bool negative = false;
  if ((*value)[0] == '-' || (*value)[0] == '+') {
    negative = (*value)[0] == '-';
    pos = 1;
  }
  long long number = 0;
  for (; pos < value->size() && (*value)[pos] >= '0' && (*value)[pos] <= '9'; ++pos) {
    number = number * 10 + ((*value)[pos] - '0');
    // Stopping here keeps the long long from overflowing on a long row of digits. Values up to
    // 4294967295 pass whole, and the cast below keeps their low 32 bits, so 4294967295 becomes -1.
    if (number > 0xffffffffLL) break;
  }
  return static_cast<int>(negative ? -number : number);
}

// A blank section or key is refused before the file is touched. The value is written as given,
// without added quotes, so blanks at its ends are lost on the next read.
bool WriteIniString(std::string_view file, std::string_view section, std::string_view key, std::string_view value) {
  if (Trim(key).empty() || Trim(section).empty()) return Fail(kInvalidName);
  const std::string path = IniFilePath(file);
  if (path.empty()) return false;
  return UpdateFileLocked(path, 0644, [&](std::string& bytes) {
    std::vector<std::string> lines = SplitLines(bytes);
    const EntryPlace place = Locate(lines, section, key);
    const std::string entry = std::string(Trim(key)) + "=" + std::string(value);
    if (place.entryLine >= 0) {
      // The stored key keeps its spelling; only the value changes.
      std::string& line = lines[static_cast<size_t>(place.entryLine)];
      std::string_view storedKey, oldValue;
      SplitEntry(line, storedKey, oldValue);
      // storedKey points into line, so the new text is built completely before it replaces the old
      // one.
      line = std::string(storedKey) + "=" + std::string(value);
    } else if (place.sectionLine >= 0) {
      lines.insert(lines.begin() + place.sectionEnd, entry);
    } else {
      // A blank line sets the new section off, unless the file is empty or already ends with one.
      if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
      lines.push_back("[" + std::string(Trim(section)) + "]");
      lines.push_back(entry);
    }
    bytes.clear();
    // Each line gets CR LF, also one that ended in LF alone and a last one that had no line end.
    for (const auto& line : lines) bytes += line + "\r\n";
    return true;
  });
}

}  // namespace platform::os
