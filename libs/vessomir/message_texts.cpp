/*
 * Loads and formats message texts into two buffers shared by the whole process, so a returned
 * pointer is not the caller's to keep: the next load or compose overwrites the text behind it.
 */
#include "libs/vessomir/message_texts.h"

#include "libs/vessomir/classic_numbers.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

namespace vessomir {
namespace {

char gLoadedText[kMessageTextRoom];
char gComposedText[kMessageTextRoom];

}  // namespace

int LoadMessageText(const ResourceModule* module, unsigned short id) {
  return LoadStringWithFallback(module, id, gLoadedText, kMessageTextRoom);
}

const char* LoadedMessageText() { return gLoadedText; }

const char* ComposeMessageText(const char* format, va_list args) {
  ComposeInto(gComposedText, kMessageTextRoom, format, args);
  return gComposedText;
}

void ComposeInto(char* buf, int room, const char* format, va_list args) {
  if (!buf || room < 1) return;
  ClassicNumbers classic;
  // Formatted with the buffer's size: a longer text is cut, never written past it.
  if (!format || std::vsnprintf(buf, static_cast<std::size_t>(room), format, args) < 0) buf[0] = '\0';
}

const char* ComposedMessageText() { return gComposedText; }

void CopyCut(const char* text, char* buf, int len) {
  if (!buf || len < 1) return;
  // One byte is kept back for the NUL: with `len` 4, "abcdef" becomes "abc". `text` must not be
  // null, since its length is taken unchecked.
  const std::size_t count = std::min(std::strlen(text), static_cast<std::size_t>(len - 1));
  std::memcpy(buf, text, count);
  buf[count] = '\0';
}

}  // namespace vessomir
