/*
 * Renders printf text cut to a field width, and turns a format's settings into a short text and
 * back. SaveFormatText and RestoreFormatText rely on the same layout, so the two must change
 * together. The `withPrecision` argument has to match the kind of format that saved the text.
 */
#include "libs/vessomir/format_text.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "libs/vessomir/classic_numbers.h"
#include "libs/vessomir/window_module.h"

namespace vessomir {

std::string PrintCut(int width, const char* format, ...) {
  if (width <= 0) return std::string();
  ClassicNumbers classic;
  va_list args;
  va_start(args, format);
  va_list again;
  // vsnprintf uses up its argument list, so the measuring pass and the writing pass each need
  // their own. With width 3 and the text "12345", the first pass returns 5, the buffer takes 6
  // bytes with the terminator, and the cut leaves "123".
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (length > 0) {
    std::vector<char> buf(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, again);
    text.assign(buf.data(), static_cast<std::size_t>(length));
  }
  va_end(again);
  if (text.size() > static_cast<std::size_t>(width)) text.resize(static_cast<std::size_t>(width));
  return text;
}

std::string SaveFormatText(const FormatType& format) {
  char buf[64];
  const char letter = format.getJustify() == LeftJustify ? 'L' : 'R';
  if (format.isReal()) {
    std::snprintf(buf, sizeof buf, "%*d-%*d-%c", 4, format.getWidth(), 4, format.getPrecision(), letter);
  } else {
    std::snprintf(buf, sizeof buf, "%*d-%c", 4, format.getWidth(), letter);
  }
  return buf;
}

int RestoreFormatText(FormatType& format, const std::string& text, bool withPrecision) {
  int width = 0, precision = 0;
  char letter = '\0';
  if (withPrecision) {
    if (std::sscanf(text.c_str(), "%4d-%4d-%c", &width, &precision, &letter) != 3) return 0;
  } else {
    if (std::sscanf(text.c_str(), "%4d-%c", &width, &letter) != 2) return 0;
  }
  int result = format.setWidth(width);
  // The setter stands left of && so that it runs even after a refused width; the other order would
  // skip it.
  if (withPrecision) result = format.setPrecision(precision) && result;
  if (letter == 'L') return format.setJustify(LeftJustify) && result;
  if (letter == 'R') return format.setJustify(RightJustify) && result;
  return 0;
}

std::string FormatTypeName(WindowHandle window, unsigned id) { return LoadWindowModuleString(window, id, 99); }

}  // namespace vessomir
