/*
 * Lays out named contents as a ZIP archive in memory. Bytes goes over the entries once, appending
 * header and data to the archive while it builds the matching central directory in a second
 * string, which follows the last entry and is itself followed by the end record. Sizes and offsets
 * are 32-bit and the entry count 16-bit, so the archive must stay below 4 GiB and 65536 entries.
 */
#include "tools/sorvik/zip_writer.h"

#include <array>
#include <cstdint>

namespace sorvik {

namespace {

// The reflected CRC-32 that ZIP prescribes, one table step per byte; empty content gives 0.
uint32_t Crc32(const std::string& data) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char byte : data) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Low byte first, as ZIP requires, whatever the machine's byte order.
void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Version, flags (UTF-8 names), method 0 (stored), a fixed time and date
// (1 January 2000), CRC and both sizes, the name's length, no extra field.
void PutEntryHead(std::string& out, const std::string& name, uint32_t crc, uint32_t size) {
  Put16(out, 20);
  Put16(out, 0x0800);
  Put16(out, 0);
  Put16(out, 0);
  // The year counts from 1980, so 20 means 2000. A fixed date makes equal entries give equal
  // bytes.
  Put16(out, (20 << 9) | (1 << 5) | 1);
  Put32(out, crc);
  Put32(out, size);
  Put32(out, size);
  Put16(out, static_cast<uint32_t>(name.size()));
  Put16(out, 0);
}

}  // namespace

void ZipWriter::Add(const std::string& name, const std::string& content) { entries_.push_back({name, content}); }

std::string ZipWriter::Bytes() const {
  std::string archive, directory;
  for (const Entry& e : entries_) {
    const uint32_t crc = Crc32(e.content);
    const auto size = static_cast<uint32_t>(e.content.size());
    // Taken before the header is appended, so that it points at the entry's signature.
    const auto offset = static_cast<uint32_t>(archive.size());
    Put32(archive, 0x04034B50);
    PutEntryHead(archive, e.name, crc, size);
    archive += e.name;
    archive += e.content;

    Put32(directory, 0x02014B50);
    Put16(directory, 20);  // made by
    // The directory repeats the local header's fields, so sharing the call keeps the two in
    // agreement.
    PutEntryHead(directory, e.name, crc, size);
    Put16(directory, 0);  // comment length
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += e.name;
  }
  const auto directoryOffset = static_cast<uint32_t>(archive.size());
  archive += directory;
  Put32(archive, 0x06054B50);
  Put16(archive, 0);
  Put16(archive, 0);
  // Entries on this disk, then in total; with a single disk both are the same.
  Put16(archive, static_cast<uint32_t>(entries_.size()));
  Put16(archive, static_cast<uint32_t>(entries_.size()));
  Put32(archive, static_cast<uint32_t>(directory.size()));
  Put32(archive, directoryOffset);
  Put16(archive, 0);
  return archive;
}

}  // namespace sorvik
