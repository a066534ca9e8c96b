// The value checks of the plain dialogs: the characters of a number or a
// text, then its range or length.
#include <QWidget>
#include <cctype>
#include <vector>

#include "libs/vessomir/classic_numbers.h"
#include "libs/vessomir/dialog.h"
#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/string_helpers.h"
#include "platform/ui/text_format.h"

namespace vessomir {
namespace {

constexpr int kRealTextRoom = 30;
constexpr int kIntegerTextRoom = 15;
constexpr int kLabelRoom = 100;
constexpr int kMessageRoom = 191;
constexpr int kCaptionRoom = 41;

// The control's text cut to `room` - 1 bytes, blanks stripped at both ends.
std::string StrippedText(WindowHandle dialog, int ctrlId, int room) {
  std::string text = GetControlText(dialog, static_cast<unsigned>(ctrlId), room);
  // Lead and Trail work on a writable C string, so the text is copied and given a NUL of its own.
  std::vector<char> buf(text.begin(), text.end());
  buf.push_back('\0');
  const int length = Lead(buf.data(), static_cast<int>(text.size()));
  if (length == 0 && text.find_first_not_of(' ') == std::string::npos) return std::string();
  Trail(buf.data(), length);
  return std::string(buf.data());
}

// The cast matters: isdigit is undefined for a negative char, which a byte above 127 can be.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsExponent(char c) { return c == 'e' || c == 'E'; }

// True when every character may stand where it stands in a number.
bool NumberCharactersAccepted(const std::string& text, bool real) {
  bool dotSeen = false;
  const std::size_t length = text.size();
  // In "1.5e-3" the dot is the first, the e follows a digit and is not last, and the minus follows
  // the e, so all pass. "1e" fails because nothing follows the e, and "1.2.3" fails at its second
  // dot.
  for (std::size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (IsDigit(c)) continue;
    if (i == 0 && (c == '+' || c == '-')) continue;
    if (real && c == '.' && !dotSeen) {
      dotSeen = true;
      continue;
    }
    if (IsExponent(c) && i > 0 && IsDigit(text[i - 1]) && i + 1 < length) continue;
    if ((c == '+' || c == '-') && i > 0 && IsExponent(text[i - 1])) continue;
    return false;
  }
  return true;
}

}  // namespace

// The definition sits beside its callers because a template is instantiated where its body is
// visible. The constant 0 lets a check return this call directly as its own refusal.
template <class... Args>
int Dialog::refuse(int ctrlId, unsigned textId, unsigned captionId, const Args&... args) {
  char pattern[kMessageRoom] = "";
  char caption[kCaptionRoom] = "";
  LoadStringWithFallback(hinst, textId, pattern, kMessageRoom);
  LoadStringWithFallback(hinst, captionId, caption, kCaptionRoom);
  // `args` must match the conversions in the module's text in order and type: the range texts get
  // min, max and label, the others the label alone.
  const QString text = platform::ui::FormatText(QString::fromUtf8(pattern), {platform::ui::MessageArgument(args)...},
                                                platform::ui::FormatRules::Printf);
  WindowHandle owner = hwnd;
  ShowOwnedMessageBox(owner, text.toStdString(), caption, MB_OK | MB_ICONEXCLAMATION);
  if (ctrlId != 0) {
    if (QWidget* control = FindControl(hwnd, static_cast<unsigned>(ctrlId))) control->setFocus();
  }
  return 0;
}

int Dialog::testNumber(int ctrlId, int labelId, bool real, double min, double max) {
  const std::string text = StrippedText(hwnd, ctrlId, real ? kRealTextRoom : kIntegerTextRoom);
  const std::string label = GetControlText(hwnd, static_cast<unsigned>(labelId), kLabelRoom);
  const unsigned caption = real ? kRealCaption : kIntegerCaption;
  const auto refuseRange = [&] {
    if (real) return refuse(ctrlId, kRealRange, caption, min, max, label);
    // The limits arrive as doubles and go back to long here, so the integer text is formatted with
    // integer arguments.
    return refuse(ctrlId, kIntegerRange, caption, static_cast<long>(min), static_cast<long>(max), label);
  };
  // An empty text is refused even when min equals max, with the box that shows the range.
  if (text.empty()) return refuseRange();
  if (!NumberCharactersAccepted(text, real)) return refuse(ctrlId, kRefusedCharacter, caption, label);
  // Equal limits switch the range check off: with 5 and 5 a typed 7 passes, so a range of one
  // value cannot be asked for.
  if (min == max) return 1;
  const double value = real ? ReadDouble(text.c_str()) : static_cast<double>(ReadLong(text.c_str()));
  if (min <= value && value <= max) return 1;
  return refuseRange();
}

int Dialog::testFloatValue(int ctrlId, int labelId, float min, float max) {
  return testNumber(ctrlId, labelId, true, min, max);
}

int Dialog::testDoubleValue(int ctrlId, int labelId, double min, double max) {
  return testNumber(ctrlId, labelId, true, min, max);
}

int Dialog::testIntValue(int ctrlId, int labelId, int min, int max) {
  return testNumber(ctrlId, labelId, false, min, max);
}

int Dialog::testLongValue(int ctrlId, int labelId, long min, long max) {
  return testNumber(ctrlId, labelId, false, static_cast<double>(min), static_cast<double>(max));
}

int Dialog::testString(int ctrlId, int labelId, int maxLen, int allowBlanks, int allowEmpty) {
  // The extra room keeps an overlong text recognisable: with maxLen 10 up to 14 bytes are read, so
  // a text of 11 without outer blanks arrives whole and is refused as too long.
  const std::string text = StrippedText(hwnd, ctrlId, maxLen + 5);
  const std::string label = GetControlText(hwnd, static_cast<unsigned>(labelId), kLabelRoom);
  if (text.empty()) return allowEmpty ? 1 : refuse(ctrlId, kStringEmpty, kStringCaption, label);
  if (static_cast<int>(text.size()) > maxLen) return refuse(ctrlId, kStringTooLong, kStringCaption, label);
  // Blanks at the ends are stripped by now, so allowBlanks concerns the inner ones: "a b" is
  // refused without it. Bytes from 128 up, such as those of an accented letter in UTF-8, are
  // refused either way.
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 128 || (!allowBlanks && std::isspace(code))) {
      return refuse(ctrlId, kStringRefusedCharacter, kStringCaption, label);
    }
  }
  return 1;
}

}  // namespace vessomir
