// Numbered texts of the message service: loaded, formatted, cut, padded.
#include <algorithm>

#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/message_texts.h"
#include "platform/os/error_text.h"

namespace vessomir {

int GMSG::getString(unsigned short id, char* buf, int len, ...) {
  // Needed because getStringVaList leaves the buffer untouched when the id has no text; the caller
  // would then read old contents.
  if (buf && len >= 1) buf[0] = '\0';
  va_list args;
  va_start(args, len);
  const int length = getStringVaList(id, buf, len, args);
  va_end(args);
  return length;
}

// Returns the length of the text as loaded, before formatting, so neither the inserted arguments
// nor the cut to len shows in the result.
int GMSG::getStringVaList(unsigned short id, char* buf, int len, va_list args) {
  const int length = LoadMessageText(hInst, id);
  if (length == 0) return 0;
  CopyCut(ComposeMessageText(LoadedMessageText(), args), buf, len);
  return length;
}

// Takes a pointer because va_start must not be given a reference as the last named parameter. It
// is dereferenced unchecked, so it must not be null.
int GMSG::getStringInto(unsigned short id, std::string* out, ...) {
  va_list args;
  va_start(args, out);
  const int length = getStringVaList(id, *out, args);
  va_end(args);
  return length;
}

// Unlike the buffer form, this one empties the output when the id has no text.
int GMSG::getStringVaList(unsigned short id, std::string& out, va_list args) {
  const int length = LoadMessageText(hInst, id);
  out = length == 0 ? std::string() : std::string(ComposeMessageText(LoadedMessageText(), args));
  return length;
}

int GMSG::getStringReplicate(unsigned short id, std::string& out, int count, ...) {
  va_list args;
  va_start(args, count);
  const int length = getStringVaList(id, out, args);
  va_end(args);
  // Repeats just the first character of the text: "-=" with count 4 gives "----". A negative count
  // is raised to 0 and gives an empty string, while the returned length is still that of the
  // loaded text.
  out = out.empty() ? std::string() : std::string(static_cast<std::size_t>(std::max(count, 0)), out.front());
  return length;
}

namespace {

enum class PadSide { Left, Right, Middle };

void Pad(std::string& text, char pad, int width, PadSide side) {
  if (width <= static_cast<int>(text.size())) return;
  const std::size_t missing = static_cast<std::size_t>(width) - text.size();
  // An odd remainder goes to the right in the middle case: "abc" to width 8 lacks 5, so 2 pads go
  // left and 3 right. Text already as wide as asked never gets here and is not cut.
  const std::size_t left = side == PadSide::Left ? missing : side == PadSide::Middle ? missing / 2 : 0;
  text = std::string(left, pad) + text + std::string(missing - left, pad);
}

// A missing text is padded as well, so the output becomes width pad characters while the result is
// 0.
int PaddedText(unsigned short id, std::string& out, char pad, int width, PadSide side, va_list args) {
  const int length = GMSG::getStringVaList(id, out, args);
  Pad(out, pad, width, side);
  return length;
}

}  // namespace

int GMSG::getStringPadLeft(unsigned short id, std::string& out, char pad, int width, ...) {
  va_list args;
  va_start(args, width);
  const int length = PaddedText(id, out, pad, width, PadSide::Left, args);
  va_end(args);
  return length;
}

int GMSG::getStringPadRight(unsigned short id, std::string& out, char pad, int width, ...) {
  va_list args;
  va_start(args, width);
  const int length = PaddedText(id, out, pad, width, PadSide::Right, args);
  va_end(args);
  return length;
}

int GMSG::getStringPadMid(unsigned short id, std::string& out, char pad, int width, ...) {
  va_list args;
  va_start(args, width);
  const int length = PaddedText(id, out, pad, width, PadSide::Middle, args);
  va_end(args);
  return length;
}

int GMSG::getLastErrorMsg(unsigned long code, char* buf, int len) {
  const std::string text = platform::os::SystemErrorText(static_cast<int>(code));
  if (text.empty() || !buf || len < 1) return 0;
  CopyCut(text.c_str(), buf, len);
  // Counts what fits rather than the full text: 50 characters with len 20 give 19, as one byte is
  // kept for the terminator.
  return static_cast<int>(std::min(text.size(), static_cast<std::size_t>(len - 1)));
}

}  // namespace vessomir
