#include "libs/dormikal/output_buffers.h"

#include <cstring>

namespace dormikal {
namespace {

void Write(char* buffer, const QByteArray& text, qsizetype length) {
  std::memcpy(buffer, text.constData(), static_cast<std::size_t>(length));
  buffer[length] = '\0';
}

}  // namespace

void CopyToBuffer(char* buffer, std::size_t size, const QByteArray& text) {
  if (!buffer || size == 0) return;
  qsizetype length = std::min<qsizetype>(text.size(), static_cast<qsizetype>(size - 1));
  // Never end inside a character: step back over its continuation bytes and its first byte.
  if (length < text.size())
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  Write(buffer, text, length);
}

void CopyListToBuffer(char* buffer, std::size_t size, const QByteArray& list) {
  if (!buffer || size == 0) return;
  const qsizetype room = static_cast<qsizetype>(size - 1);
  if (list.size() <= room || list[room] == '|') {
    CopyToBuffer(buffer, size, list);
    return;
  }
  const qsizetype lastSeparator = list.lastIndexOf('|', room - 1);
  Write(buffer, list, lastSeparator < 0 ? 0 : lastSeparator);
}

}  // namespace dormikal
