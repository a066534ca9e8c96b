#pragma once
// The fields that the block file's header and blocs share: 32-bit words and
// fixed-width descriptions padded with zero bytes.

#include <cstdint>
#include <string>

#include "libs/vessomir/qz_file.h"

namespace vessomir::block_file {

inline constexpr std::uint32_t kEndMarker = 0xFFFFFFFFu;
inline constexpr std::uint32_t kIndexId = 0xFFFFFFEFu;
inline constexpr std::uint32_t kFormat100 = 100;
inline constexpr std::uint32_t kFormat200 = 200;
inline constexpr std::uint32_t kFormat210 = 210;
inline constexpr std::uint32_t kWideDescription = 128;
inline constexpr std::uint32_t kNarrowDescription = 64;

inline int WriteWord(QZFile& file, std::uint32_t word) { return file.Write(static_cast<unsigned int>(word)); }
inline int ReadWord(QZFile& file, std::uint32_t& word) {
  unsigned int value = 0;
  if (!file.Read(value)) return 0;
  word = value;
  return 1;
}

// The text cut to `width` bytes, padded with zero bytes.
int WriteDescription(QZFile& file, const std::string& text, std::uint32_t width);
// `width` bytes taken as text up to the first zero byte.
int ReadDescription(QZFile& file, std::string& text, std::uint32_t width);

// Bytes from the current position to the end of the file; false when unknown.
bool BytesLeft(QZFile& file, std::uint32_t& left);

}  // namespace vessomir::block_file
