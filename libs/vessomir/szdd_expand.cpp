/*
 * Copies one stdio stream to another, expanding it when it starts with the 8-byte magic.
 * ExpandingCopy reads the whole source into memory, since the choice needs the header, then hands
 * either the expanded or the original bytes to WriteAll, whose byte count or error code becomes
 * the result.
 */
#include "libs/vessomir/szdd_expand.h"

#include <array>
#include <cstring>
#include <vector>

namespace vessomir {
namespace {

constexpr unsigned char kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr std::size_t kHeaderSize = 14;  // magic, mode 'A', missing letter, size (4 bytes)
constexpr std::size_t kWindowSize = 4096;

long WriteAll(const std::vector<unsigned char>& bytes, std::FILE* target) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), target) != bytes.size()) return LZERROR_WRITE;
  if (std::fflush(target) != 0) return LZERROR_WRITE;
  return static_cast<long>(bytes.size());
}

// LZSS over a 4096-byte window of blanks that starts 16 bytes before its end;
// each flag bit (lowest first) says a literal (1) or a back reference (0).
std::vector<unsigned char> Expand(const std::vector<unsigned char>& packed) {
  std::array<unsigned char, kWindowSize> window;
  window.fill(' ');
  std::size_t position = kWindowSize - 16;
  std::vector<unsigned char> out;
  std::size_t in = kHeaderSize;
  while (in < packed.size()) {
    const unsigned flags = packed[in++];
    for (int bit = 0; bit < 8 && in < packed.size(); ++bit) {
      if (flags & (1u << bit)) {
        const unsigned char byte = packed[in++];
        out.push_back(byte);
        window[position] = byte;
        position = (position + 1) % kWindowSize;
        continue;
      }
      // A back reference takes two bytes. When only one is left, it is dropped and the bytes
      // expanded so far are the result.
      if (in + 1 >= packed.size()) return out;
      const unsigned low = packed[in++];
      const unsigned high = packed[in++];
      // The second byte holds the top four bits of the offset and the length less 3: low 0x34 with
      // high 0x52 gives offset 0x534 and length 5.
      std::size_t from = low | ((high & 0xF0u) << 4);
      const unsigned length = (high & 0x0Fu) + 3;
      for (unsigned i = 0; i < length; ++i) {
        // Copied byte by byte, because the reference may run into bytes that this same loop has
        // just written to the window.
        const unsigned char byte = window[from];
        from = (from + 1) % kWindowSize;
        out.push_back(byte);
        window[position] = byte;
        position = (position + 1) % kWindowSize;
      }
    }
  }
  return out;
}

}  // namespace

long ExpandingCopy(std::FILE* source, std::FILE* target) {
  if (!source) return LZERROR_BADINHANDLE;
  if (!target) return LZERROR_BADOUTHANDLE;
  std::vector<unsigned char> bytes;
  unsigned char buffer[8192];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, source)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  if (std::ferror(source)) return LZERROR_READ;
  const bool packed = bytes.size() >= kHeaderSize && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
  return WriteAll(packed ? Expand(bytes) : bytes, target);
}

}  // namespace vessomir
