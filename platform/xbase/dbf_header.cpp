#include "platform/xbase/dbf_header.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <optional>

#include "platform/os/windows1252.h"
#include "platform/xbase/little_endian.h"
#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

using platform::os::FromWindows1252;
using platform::os::ToWindows1252;
using platform::os::UpperWindows1252;

namespace {

constexpr char kEndOfFile = 0x1A;

XBaseError Damaged(const std::string& why) { return XBaseError("Not a DBF table: " + why); }
// The header is a table's, but the records do not fit it.
XBaseError DamagedRecords(const std::string& why) { return XBaseError("Damaged table: " + why); }

bool KnownType(char type) {
  return type == 'C' || type == 'N' || type == 'L' || type == 'D' || type == 'M' || type == 'F';
}

// The language-driver byte of Windows ANSI, so that readers pick Windows-1252.
constexpr char kWindowsAnsiDriver = 0x03;

// Why a field of this kind cannot have this size, or nothing when it can.
// Memo fields hold a 10-digit block number; logicals one letter; dates YYYYMMDD.
std::optional<std::string> SizeProblem(const FieldDef& f) {
  switch (f.type) {
    case 'M':
      if (f.length != 10) return "a memo field is 10 wide";
      break;
    case 'L':
      if (f.length != 1) return "a logical field is 1 wide";
      break;
    case 'D':
      if (f.length != 8) return "a date field is 8 wide";
      break;
    case 'N':
    case 'F':
      if (f.decimals >= f.length) return "a number is wider than its decimals";
      break;
    default:
      return std::nullopt;
  }
  if ((f.type == 'M' || f.type == 'L' || f.type == 'D') && f.decimals != 0) return "it has decimals";
  return std::nullopt;
}

}  // namespace

bool DbfHeader::HasMemo() const {
  for (const auto& field : fields)
    if (field.type == 'M') return true;
  return false;
}

void CheckFieldList(const std::vector<FieldDef>& fields) {
  if (fields.empty()) throw FieldError("A table needs at least one field");
  if (fields.size() > 2046) throw FieldError("Too many fields");
  long recordLength = 1;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto& f = fields[i];
    std::string name = UpperWindows1252(f.name);
    if (name.empty() || name.size() > 10) throw FieldError("Bad field name \"" + f.name + "\"");
    for (char c : name)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
        throw FieldError("Bad field name \"" + f.name + "\"");
    for (std::size_t j = 0; j < i; ++j)
      if (UpperWindows1252(fields[j].name) == name) throw FieldError("Field " + name + " given twice");
    char type = static_cast<char>(std::toupper(static_cast<unsigned char>(f.type)));
    if (!KnownType(type)) throw FieldError("Field " + name + " has an unknown type");
    FieldDef shaped = f;
    shaped.type = type;
    bool sizeOk = f.length >= 1 && f.decimals >= 0 && !SizeProblem(shaped);
    if (type == 'C') sizeOk = sizeOk && f.length <= 254 && f.decimals == 0;
    if (type == 'N' || type == 'F') sizeOk = sizeOk && f.length <= 20 && (f.decimals == 0 || f.decimals <= f.length - 2);
    if (!sizeOk) throw FieldError("Field " + name + " has a bad length or number of decimals");
    recordLength += f.length;
  }
  if (recordLength > 65535) throw FieldError("Record too long");
}

std::string EncodeUpdateStamp(std::uint32_t recordCount) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::string stamp(7, '\0');
  stamp[0] = static_cast<char>(local.tm_year % 256);
  stamp[1] = static_cast<char>(local.tm_mon + 1);
  stamp[2] = static_cast<char>(local.tm_mday);
  PutLittleEndian(stamp, 3, recordCount, 4);
  return stamp;
}

std::string EncodeHeader(const std::vector<FieldDef>& fields, std::uint32_t recordCount) {
  CheckFieldList(fields);
  std::size_t headerLength = 32 * (fields.size() + 1) + 1;
  std::string bytes(headerLength, '\0');
  bool memo = false;
  int recordLength = 1;
  for (const auto& f : fields) {
    memo = memo || std::toupper(static_cast<unsigned char>(f.type)) == 'M';
    recordLength += f.length;
  }
  bytes[0] = static_cast<char>(memo ? 0x83 : 0x03);
  bytes.replace(1, 7, EncodeUpdateStamp(recordCount));
  PutLittleEndian(bytes, 8, static_cast<std::uint32_t>(headerLength), 2);
  PutLittleEndian(bytes, 10, static_cast<std::uint32_t>(recordLength), 2);
  bytes[29] = kWindowsAnsiDriver;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::size_t at = 32 * (i + 1);
    std::string name = UpperWindows1252(fields[i].name);
    bytes.replace(at, name.size(), name);
    bytes[at + 11] = static_cast<char>(std::toupper(static_cast<unsigned char>(fields[i].type)));
    bytes[at + 16] = static_cast<char>(fields[i].length);
    bytes[at + 17] = static_cast<char>(fields[i].decimals);
  }
  bytes[headerLength - 1] = 0x0D;
  return bytes;
}

namespace {

// Whether the bytes of the file from `from` to `to` are all end marks 0x1A.
bool OnlyEndMarks(const ReadFileBytes& read, std::uint64_t from, std::uint64_t to) {
  constexpr std::uint64_t kChunk = 1 << 16;
  while (from < to) {
    const std::string bytes = read(from, static_cast<std::size_t>(std::min(kChunk, to - from)));
    if (bytes.empty()) return true;  // the file ends sooner: nothing more follows
    if (bytes.find_first_not_of(kEndOfFile) != std::string::npos) return false;
    from += bytes.size();
  }
  return true;
}

}  // namespace

std::uint32_t RecordsHeld(std::uint32_t storedCount, std::uint16_t headerLength, std::uint16_t recordLength,
                          std::uint64_t fileSize, const ReadFileBytes& read) {
  if (fileSize < headerLength || recordLength < 1) throw DamagedRecords("the file ends inside its header");
  const std::uint64_t present = (fileSize - headerLength) / recordLength;
  const std::uint64_t counted = std::min<std::uint64_t>(storedCount, present);
  // After the records the count governs come end marks (any number, or none);
  // past the count first at most one record, whole or cut (deletion flag
  // first): an append writes its record and end mark before its count, so a
  // killed one leaves no more. More past the count were hidden from every open
  // and written over by the next append.
  std::uint64_t at = headerLength + counted * recordLength;
  if (present >= storedCount && at < fileSize) {
    const std::string flag = read(at, 1);
    if (flag == " " || flag == "*") at = std::min<std::uint64_t>(fileSize, at + recordLength);
  }
  const auto countAbove = [&] {
    return DamagedRecords("the header counts " + std::to_string(storedCount) + " records, the file holds " +
                   std::to_string(present));
  };
  if (!OnlyEndMarks(read, at, fileSize)) {
    if (present > static_cast<std::uint64_t>(storedCount) + 1) throw countAbove();
    throw DamagedRecords("the file ends inside record " + std::to_string(present + 1));
  }
  // One above the records: an append of an older build that wrote its count
  // before its record died between the two.
  if (storedCount > present + 1) throw countAbove();
  return static_cast<std::uint32_t>(counted);
}

DbfHeader DecodeHeader(const std::string& bytes, std::uint64_t fileSize, const ReadFileBytes& read) {
  if (bytes.size() < 32) throw Damaged("file too short");
  DbfHeader header;
  header.version = static_cast<std::uint8_t>(bytes[0]);
  if ((header.version & 0x07) != 0x03) throw Damaged("unknown version byte");
  header.recordCount = GetLittleEndian(bytes, 4, 4);
  header.headerLength = static_cast<std::uint16_t>(GetLittleEndian(bytes, 8, 2));
  header.recordLength = static_cast<std::uint16_t>(GetLittleEndian(bytes, 10, 2));
  header.changeCount = GetLittleEndian(bytes, kDbfChangeCountOffset, 4);
  if (header.headerLength < 33 || header.headerLength > fileSize || header.recordLength < 1)
    throw Damaged("bad header or record length");
  int recordLength = 1;
  std::size_t endMark = 0;
  for (std::size_t at = 32; at < header.headerLength && at < bytes.size(); at += 32) {
    if (bytes[at] == 0x0D) {
      endMark = at;
      break;
    }
    if (at + 32 > header.headerLength) break;
    if (at + 32 > bytes.size()) throw Damaged("truncated field list");
    FieldDef field;
    std::string name = bytes.substr(at, 11);
    name = name.substr(0, name.find('\0'));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    field.name = UpperWindows1252(name);
    field.type = static_cast<char>(std::toupper(static_cast<unsigned char>(bytes[at + 11])));
    if (!KnownType(field.type)) throw Damaged("field " + field.name + " has an unknown type");
    field.length = static_cast<unsigned char>(bytes[at + 16]);
    field.decimals = static_cast<unsigned char>(bytes[at + 17]);
    // Character fields longer than 255 keep the high byte of the length in the decimals.
    if (field.type == 'C' && field.decimals > 0) {
      field.length += 256 * field.decimals;
      field.decimals = 0;
    }
    if (field.length < 1 || field.name.empty()) throw Damaged("bad field descriptor");
    recordLength += field.length;
    if (auto problem = SizeProblem(field))
      throw Damaged("field " + field.name + " (" + std::string(1, field.type) + ") is " +
                    std::to_string(field.length) + " wide with " + std::to_string(field.decimals) + " decimals; " + *problem);
    header.fields.push_back(field);
  }
  if (header.fields.empty()) throw Damaged("no fields");
  // The records start after the field list's end mark: a header length that
  // leaves it out would read every field shifted.
  if (endMark == 0) throw Damaged("the header length does not end after the field list");
  // Writers pad a header after the end mark with zeros, if at all; anything
  // else there is the first record, and a header length that runs into it
  // would read every field shifted and append off the records' places.
  for (std::size_t at = endMark + 1; at < header.headerLength && at < bytes.size(); ++at)
    if (bytes[at] != '\0') throw Damaged("the header length runs past the field list into the records");
  if (recordLength != header.recordLength) throw Damaged("record length does not match the fields");
  header.recordCount = RecordsHeld(header.recordCount, header.headerLength, header.recordLength, fileSize, read);
  return header;
}

}  // namespace platform::xbase
