/*
 * Moves descriptions to and from fixed-width byte fields and measures how much of the file
 * remains, reporting failure through a zero or false result.
 */
#include "libs/vessomir/block_file_fields.h"

#include <cstring>
#include <vector>

namespace vessomir::block_file {

int WriteDescription(QZFile& file, const std::string& text, std::uint32_t width) {
  std::vector<char> bytes(width, '\0');
  std::memcpy(bytes.data(), text.data(), text.size() < width ? text.size() : width);
  return file.Write(bytes.data(), width);
}

int ReadDescription(QZFile& file, std::string& text, std::uint32_t width) {
  std::vector<char> bytes(width, '\0');
  if (!file.Read(bytes.data(), width)) return 0;
  // A text that fills the field has no zero byte, so the scan stops at width.
  text.assign(bytes.data(), strnlen(bytes.data(), width));
  return 1;
}

bool BytesLeft(QZFile& file, std::uint32_t& left) {
  std::uint32_t here = file.CurOffset();
  if (here == 0xFFFFFFFFu || !file.SeekToEnd()) return false;
  std::uint32_t end = file.CurOffset();
  // Returns to the starting position so the caller can read on.
  if (end == 0xFFFFFFFFu || !file.SeekTo(static_cast<std::int32_t>(here))) return false;
  left = end >= here ? end - here : 0;
  return true;
}

}  // namespace vessomir::block_file
