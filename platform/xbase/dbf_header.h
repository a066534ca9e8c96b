#pragma once
// The dBase III header of a DBF file: 32 bytes of table data, 32 bytes per
// field, a 0x0D terminator; records follow, then 0x1A.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/field.h"

namespace platform::xbase {

// Bytes 16-19 of the header, reserved by dBase III and skipped by other readers:
// a counter that every record write raises before it writes. An index file
// keeps the value of the last change it took in, so an index that misses a
// change (its writer died between the record and the index) no longer matches.
constexpr std::size_t kDbfChangeCountOffset = 16;
// Bytes 20-27 of the header, reserved by dBase III: the new file of a Pack or
// Zap bears this mark until it has the table's name, so that a copy a killed
// Pack left beside the table is known by it (a user's copy of a table lacks it)
// and removed, and nothing else is.
constexpr std::size_t kPackCopyMarkOffset = 20;
constexpr std::string_view kPackCopyMark = "PACKCOPY";

struct DbfHeader {
  std::uint8_t version = 0x03;  // 0x03 plain, 0x83 with a .DBT memo file
  std::uint32_t recordCount = 0;
  std::uint16_t headerLength = 0;
  std::uint16_t recordLength = 0;
  std::uint32_t changeCount = 0;  // see kDbfChangeCountOffset
  std::vector<FieldDef> fields;

  bool HasMemo() const;
};

// Checks field names, kinds and sizes before a table is created; throws FieldError.
void CheckFieldList(const std::vector<FieldDef>& fields);
// Header bytes for a table of these fields (version, lengths and today's date filled in).
std::string EncodeHeader(const std::vector<FieldDef>& fields, std::uint32_t recordCount);
// Up to size bytes of the file at offset (fewer at its end).
using ReadFileBytes = std::function<std::string(std::uint64_t offset, std::size_t size)>;

// Parses the header from the start of a file of fileSize bytes (read gives the
// rest of it); throws XBaseError when the bytes are no DBF header, a field has a
// size its kind cannot have, or the file does not hold the records the header
// counts (RecordsHeld).
DbfHeader DecodeHeader(const std::string& bytes, std::uint64_t fileSize, const ReadFileBytes& read);
// The records a file of fileSize bytes holds under a header that counts
// storedCount. The count governs: past it, what a killed append of ours leaves
// (its record whole or cut, before its count) is left out; or one less for an
// append of an older build whose record was never written (its writer died
// between the count and the record). End marks 0x1A (any number) or nothing
// follow. Anything else is damage, an XBaseError: the file ends inside a record,
// holds more than one record past its count (an append would write over them)
// or far fewer records than it counts.
std::uint32_t RecordsHeld(std::uint32_t storedCount, std::uint16_t headerLength, std::uint16_t recordLength,
                          std::uint64_t fileSize, const ReadFileBytes& read);
// The 8 bytes at offset 1: date of last update and record count, for rewriting in place.
std::string EncodeUpdateStamp(std::uint32_t recordCount);

}  // namespace platform::xbase
