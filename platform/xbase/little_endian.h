#pragma once
// Integers as the xBase files keep them: little-endian, 2 or 4 bytes.

#include <cstdint>
#include <string>

namespace platform::xbase {

inline std::uint32_t GetLittleEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

inline void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// NTX files are made of pages of this size; trees deeper than this are damaged.
constexpr std::size_t kNtxPage = 1024;
constexpr int kNtxMaxDepth = 64;
// Last byte of the header page, otherwise unused: 1 while an open that writes
// its index back on close has changes the file does not hold yet. A file left
// so by a program that died is stale and is reported when opened.
constexpr std::size_t kNtxUnsavedMark = 1023;
// Bytes 1016-1019 of the header page, otherwise unused: the table's change
// count (kDbfChangeCountOffset) when this file last took in every change.
constexpr std::size_t kNtxTableChangeOffset = 1016;

}  // namespace platform::xbase
