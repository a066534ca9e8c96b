#pragma once
// The dBase III header of a DBF file: 32 bytes of table data, 32 bytes per
// field, a 0x0D terminator; records follow, then 0x1A.

#include <cstdint>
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
// Parses the header from the start of a file of fileSize bytes that ends with
// fileEnd (its last bytes, as many as a record is long, or the whole file); throws XBaseError when the bytes are no DBF header, a field has a
// size its kind cannot have, or the file does not hold the records the header
// counts (RecordsHeld).
DbfHeader DecodeHeader(const std::string& bytes, std::uint64_t fileSize, std::string_view fileEnd);
// The records a file of fileSize bytes (ending with fileEnd, as above) holds
// under a header that counts storedCount. The count governs: whole records past
// it (another writer's append that died before its count) are left out; or one
// less for an append of ours whose record was never written (its writer died
// between the count and the record). After the records come end marks 0x1A (any
// number) or nothing, or past the count the first bytes of a record (an append
// killed inside its record's write, before its count). Anything else is damage, an XBaseError: the file ends
// inside a record, or holds far fewer records than it counts; an append would
// write over a record, or at a place no reader would look.
std::uint32_t RecordsHeld(std::uint32_t storedCount, std::uint16_t headerLength, std::uint16_t recordLength,
                          std::uint64_t fileSize, std::string_view fileEnd);
// The 8 bytes at offset 1: date of last update and record count, for rewriting in place.
std::string EncodeUpdateStamp(std::uint32_t recordCount);

}  // namespace platform::xbase
