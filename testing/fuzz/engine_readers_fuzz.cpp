// The engines' readers of deck records on any input, through a real file on a
// channel: the records read back as the file holds them, fixed-column fields
// read by a format the input gives, and list-directed values over several
// records. Input: a format line (letters A I F Z X, each followed by a width
// digit and for F a decimals digit; "@n" makes the file n bytes long by
// repeating the records, so files of every size and block boundary are
// reached), a newline, then the records.

#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/field_read.h"
#include "engines/common/list_read.h"
#include "engines/common/run_end.h"
#include "testing/fuzz/fuzz_files.h"

using namespace engines::common;

namespace {

constexpr int kUnit = 4;
constexpr std::size_t kLongestFile = 2 * 1024 * 1024;

int Digit(std::string_view format, std::size_t at) {
  return at < format.size() && format[at] >= '0' && format[at] <= '9' ? (format[at] - '0') * 3 : 1;
}

// The file's bytes: the records, repeated to the length "@n" asks for.
std::string FileBytes(std::string_view format, std::string_view records) {
  const auto at = format.find('@');
  std::size_t length = 0;
  if (at == std::string_view::npos || records.empty() ||
      std::from_chars(format.data() + at + 1, format.data() + format.size(), length).ec != std::errc())
    return std::string(records);
  length = std::min(length, kLongestFile);
  std::string bytes;
  bytes.reserve(length);
  while (bytes.size() < length) bytes.append(records.substr(0, length - bytes.size()));
  return bytes;
}

// The records a file holds: lines ended by LF (a CR before it dropped), the
// last one without its end.
std::vector<std::string> ExpectedRecords(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const bool ended = end != std::string::npos;
    if (!ended) end = bytes.size();
    std::string record = bytes.substr(start, end - start);
    if (!record.empty() && record.back() == '\r') record.pop_back();
    records.push_back(std::move(record));
    start = ended ? end + 1 : end;
  }
  return records;
}

void ReadRecordsBack(const std::string& bytes) {
  Channel& channel = ChannelOf(kUnit);
  const std::vector<std::string> expected = ExpectedRecords(bytes);
  std::string record;
  for (const std::string& wanted : expected) {
    if (wanted.size() > Channel::kLongestRecordBytes) return;  // ends the run as it is read
    if (!channel.ReadRecord(record) || record != wanted) velcor::fuzz::Fault("a record read back otherwise");
  }
  if (channel.ReadRecord(record)) velcor::fuzz::Fault("a record after the end of the file");
  if (!expected.empty()) {
    channel.Backspace();
    if (!channel.ReadRecord(record) || record != expected.back()) velcor::fuzz::Fault("the last record read again otherwise");
  }
}

void ReadFixedColumns(std::string_view format, std::string_view record) {
  FieldReader reader{std::string(record)};
  std::string text;
  int integer = 0;
  double real = 0;
  for (std::size_t at = 0; at < format.size(); ++at) {
    int width = Digit(format, at + 1);
    switch (format[at]) {
      case 'A': (void)reader.A(text, width); break;
      case 'I': (void)reader.I(integer, width); break;
      case 'F': (void)reader.F(real, width, Digit(format, at + 2) / 3); break;
      case 'Z': (void)reader.Z(integer, width); break;
      case 'X': reader.X(width); break;
      default: break;
    }
  }
}

void ReadList(std::string_view format, std::string_view records) {
  RewindChannel(kUnit);
  ChannelRecords lines(ChannelOf(kUnit));
  ListReader reader(lines);
  int integer = 0;
  double real = 0;
  char letter = 0;
  int integers[4] = {};
  double reals[5] = {};
  for (char kind : format) {
    ReadStatus status = ReadStatus::Ok;
    switch (kind) {
      case 'I': status = reader.Read(integer); break;
      case 'F': status = reader.Read(real); break;
      case 'A': status = reader.Read(letter); break;
      case 'Z': status = reader.Read(std::span<int>(integers)); break;
      case 'X': status = reader.Read(std::span<double>(reals)); break;
      default: break;
    }
    if (status != ReadStatus::Ok) break;
  }
  (void)ParseInteger(records.substr(0, 64), integer);
  (void)ParseReal(records.substr(0, 64), real);
  (void)ChannelHasMoreRecords(kUnit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool setUp = (EndRunsByException(true), true);
  (void)setUp;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto newline = input.find('\n');
  std::string_view format = input.substr(0, newline);
  std::string_view records = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  const std::string bytes = FileBytes(format, records);
  const std::string path = velcor::fuzz::WorkFolder() + "/D4PC.TXT";
  velcor::fuzz::WriteFile(path, bytes);
  try {
    OpenChannel(kUnit, path, OpenStatus::Created);
    ReadRecordsBack(bytes);
    ReadFixedColumns(format, records.substr(0, records.find('\n')));
    ReadList(format, records);
  } catch (const RunEnded&) {
    // a record longer than any deck ends the run, as it should
  }
  CloseAllChannels();
  return 0;
}
