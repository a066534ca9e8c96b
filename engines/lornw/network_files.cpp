/*
 * Opens, closes and writes the network-study files, which callers name by unit number. One table
 * ties a unit to its file name and open status, and both the open and the close look the unit up
 * there. The trace flags are read from one of these files and then steer the rest: they turn on
 * console echoes and choose the form of the rows. A row's columns are stripped and joined into one
 * record, and a second record, empty or a message, follows it.
 */
#include "engines/lornw/network_files.h"

#include <algorithm>

#include "engines/common/channel.h"
#include "engines/common/list_read.h"
#include "engines/common/run_messages.h"
#include "engines/common/work_path.h"
#include "engines/lornw/file_set.h"

namespace engines::lornw {

namespace {

using common::OpenStatus;

struct NetworkFile {
  int unit;
  const char* name;
  OpenStatus status;
};

constexpr NetworkFile kNetworkFiles[] = {
    {unit::kTraceFlags, "LumeraTraceFlags.cfg", OpenStatus::Created},
    {unit::kCaseReport, "TrnsReport.csv", OpenStatus::Replaced},
    {unit::kCableReport, "TrnsReport2.csv", OpenStatus::Replaced},
    {unit::kEmergencyExposure, "TrnsEmergencyExposureReport.csv", OpenStatus::Replaced},
    {unit::kPexalExposure, "TrnsPexalExposureReport.csv", OpenStatus::Replaced},
    {unit::kOption6Table, "TOPT6.TXT", OpenStatus::Replaced},
};

// Longest message kept, in characters; the cut is made before the trailing blanks are removed.
constexpr size_t kMessageLength = 1024;

// Null for a unit outside the table, which the open and the close take as nothing to do rather
// than as a failure.
const NetworkFile* FileOf(int unit) {
  for (const NetworkFile& file : kNetworkFiles)
    if (file.unit == unit) return &file;
  return nullptr;
}

// Strips blanks only, so tabs stay. The early return for an all-blank text keeps npos out of the
// substr below.
std::string Stripped(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void EchoRowWrite(const TraceFlags& flags, int unit) {
  if (flags[trace::kEchoRowWrites]) common::WriteConsoleLine("Writing to File:[" + common::ChannelOf(unit).Path() + "]");
}

}  // namespace

int OPEN_NETWORK_FILE(const TraceFlags& flags, int unit) {
  const NetworkFile* file = FileOf(unit);
  if (file == nullptr) return 0;
  // Echoed before the open is tried, so the console shows the name even when the open then fails.
  if (flags[trace::kEchoOpens]) common::WriteConsoleLine(std::string("Opening File:[") + file->name + "]");
  const std::string path = common::BUILD_WORK_PATH(file->name);
  // The trace-flags file is read only: a missing one is not made.
  if (file->status == OpenStatus::Created && !common::EngineFileExists(path)) return 1;
  return common::TryOpenChannel(unit, path, file->status) ? 0 : 1;
}

void CLOSE_NETWORK_FILE(const TraceFlags& flags, int unit) {
  const NetworkFile* file = FileOf(unit);
  if (file == nullptr) return;
  if (flags[trace::kEchoCloses]) common::WriteConsoleLine(std::string("Closing File:[") + file->name + "]");
  common::CloseChannel(unit);
}

TraceFlags READ_TRACE_FLAGS() {
  TraceFlags flags;
  // The flags still have their starting values here, so the echoes of this open and of the close
  // below cannot depend on what the file holds.
  if (OPEN_NETWORK_FILE(flags, unit::kTraceFlags) != 0) return flags;
  std::array<bool, TraceFlags::kCount> values{};
  common::ReadList(unit::kTraceFlags, std::span<bool>(values));
  CLOSE_NETWORK_FILE(flags, unit::kTraceFlags);
  // Flag 1 is the master switch: when it is false, the other values read are dropped. Flags count
  // from 1 and the array from 0, so flag 3 is values[2].
  if (!values[0]) return flags;
  for (int number = 1; number <= TraceFlags::kCount; ++number) flags.Set(number, values[static_cast<size_t>(number - 1)]);
  return flags;
}

std::string NetworkRowLine(const TraceFlags& flags, const std::vector<std::string>& columns) {
  std::vector<std::string> texts;
  texts.reserve(columns.size());
  for (const std::string& column : columns) texts.push_back(Stripped(column));
  std::string line;
  if (flags[trace::kAlignedRows]) {
    // The width is that of the longest text in this row alone, and all columns but the last are
    // padded on the left to it: "A", "BCD" and "EF" give width 3 and the line "  A,BCD,EF".
    size_t width = 0;
    for (const std::string& text : texts) width = std::max(width, text.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      if (i + 1 == texts.size()) {
        line += texts[i];
      } else {
        line.append(width - texts[i].size(), ' ').append(texts[i]).append(",");
      }
    }
    return line;
  }
  // Only the plain form gets here, so the flag for blanks around commas has no effect on aligned
  // rows.
  const char* separator = flags[trace::kBlanksAroundCommas] ? " , " : ",";
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) line += separator;
    line += texts[i];
  }
  return line;
}

void WRITE_NETWORK_ROW(const TraceFlags& flags, int unit, const std::vector<std::string>& columns) {
  EchoRowWrite(flags, unit);
  common::WriteRecord(unit, NetworkRowLine(flags, columns));
  common::WriteRecord(unit, "");
}

void WRITE_NETWORK_MESSAGE_ROW(const TraceFlags& flags, int unit, const std::vector<std::string>& columns,
                               const std::string& message) {
  EchoRowWrite(flags, unit);
  common::WriteRecord(unit, NetworkRowLine(flags, columns));
  std::string text = message.substr(0, kMessageLength);
  // For a message of nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the
  // whole text goes and an empty record is written.
  text.erase(text.find_last_not_of(' ') + 1);
  common::WriteRecord(unit, text);
}

}  // namespace engines::lornw
