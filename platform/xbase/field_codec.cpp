/*
 * Converts between values and the fixed-width bytes of a record. Reading is lenient, with blank or
 * unreadable numbers coming out as 0, while writing throws a FieldError for a number that does not
 * fit or a date that cannot be parsed. The three encoders pass a value on to one another until one
 * suits the field's type, so callers need not match the two. FormatFixed and ParseNumber are the
 * common base for numbers, and the former also serves STR and index keys in expressions.
 */
#include "platform/xbase/field_codec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <algorithm>
#include <cstdio>

#include "platform/os/number_text.h"
#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

namespace {

// Zero bytes count as blanks too, so a field filled with them reads as empty.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\0')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return text;
}

// An empty text is not a number here, which is how ParseDate refuses a missing part, as in 3//95.
bool AllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

std::string FitToWidth(std::string_view bytes, int width) {
  std::string out(bytes.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace

std::optional<std::string> FormatFixed(double number, int width, int decimals) {
  if (!std::isfinite(number) || width <= 0) return std::nullopt;
  // Halves round away from zero, as xBase does (12.25 in one decimal is 12.3),
  // also when the binary value lies just below the half. Only values that close
  // to a half move, so every other value keeps all of its decimals.
  const double scaled = std::fabs(number) * std::pow(10.0, decimals);
  // From 2 to the power 52 upward a double has no fraction left, so there is nothing to round.
  if (scaled < 0x1p52) {
    const double below = std::floor(scaled);
    const double tolerance = std::max(1e-9, scaled * 4 * std::numeric_limits<double>::epsilon());
    // For 1.005 in two decimals, scaled is about 100.49999999999999. The part above 100 is within
    // the tolerance of a half, so it becomes 101 and the result is 1.01.
    const double rounded = scaled - below >= 0.5 - tolerance ? below + 1 : below;
    number = std::copysign(rounded / std::pow(10.0, decimals), number);
  }
  std::string text = platform::os::FixedField(number, width, decimals);
  // Too wide means no result rather than a cut number: EncodeNumber turns that into a FieldError,
  // and STR into asterisks.
  if (text.empty() || static_cast<int>(text.size()) > width) return std::nullopt;
  // "-0.00" reads back as 0 anyway; keep the sign off a zero.
  if (ParseNumber(text) == 0.0) {
    auto minus = text.find('-');
    // Overwriting the sign with a blank keeps the length, so the number stays right-aligned.
    if (minus != std::string::npos) text[minus] = ' ';
  }
  return text;
}

double ParseNumber(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars accepts a minus but no plus, so the plus is removed first. Reading stops at the
  // first character that does not belong, so 12AB gives 12 and AB gives 0.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc()) return 0.0;
  return value;
}

std::optional<std::uint32_t> ParseMemoBlock(std::string_view raw) {
  raw = TrimBlanks(raw);
  if (raw.empty()) return 0;
  if (!AllDigits(raw)) return std::nullopt;
  std::uint32_t block = 0;
  auto result = std::from_chars(raw.data(), raw.data() + raw.size(), block);
  // The digits are already checked, so this catches values beyond 32 bits: 4294967295 is accepted,
  // 4294967296 is not.
  if (result.ec != std::errc() || result.ptr != raw.data() + raw.size()) return std::nullopt;
  return block;
}

std::optional<std::string> ParseDate(std::string_view text) {
  text = TrimBlanks(text);
  // A blank date is valid and gives eight blanks, the way an empty date field is stored.
  if (text.empty()) return std::string(8, ' ');
  int year = 0, month = 0, day = 0;
  // The length alone cannot tell the forms apart, since 03/07/95 also has eight characters; the
  // slashes send it to the other branch, which gives 19950307.
  if (text.size() == 8 && AllDigits(text)) {
    year = std::stoi(std::string(text.substr(0, 4)));
    month = std::stoi(std::string(text.substr(4, 2)));
    day = std::stoi(std::string(text.substr(6, 2)));
  } else {
    auto first = text.find('/');
    auto second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    auto m = text.substr(0, first), d = text.substr(first + 1, second - first - 1),
         y = text.substr(second + 1);
    if (!AllDigits(m) || !AllDigits(d) || !AllDigits(y) || m.size() > 2 || d.size() > 2 ||
        (y.size() != 2 && y.size() != 4))
      return std::nullopt;
    month = std::stoi(std::string(m));
    day = std::stoi(std::string(d));
    year = std::stoi(std::string(y));
    // Two-digit years: the program's "mm/dd/yy" date format, read as 1900s.
    if (y.size() == 2) year += 1900;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999) return std::nullopt;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", year, month, day);
  return std::string(buffer);
}

Value DecodeField(std::string_view raw, const FieldDef& field) {
  switch (field.type) {
    case 'N':
    case 'F':
      return Value::Number(ParseNumber(raw));
    case 'L': {
      char c = raw.empty() ? ' ' : raw.front();
      // Anything else, including a blank or a question mark for a value not yet entered, reads as
      // false.
      return Value::Logical(c == 'T' || c == 't' || c == 'Y' || c == 'y');
    }
    case 'D':
      // The bytes are passed on unchecked, so a date value may be blank.
      return Value::Date(std::string(raw));
    default:
      return Value::Text(std::string(raw));
  }
}

std::string EncodeText(std::string_view bytes, const FieldDef& field) {
  switch (field.type) {
    case 'N':
    case 'F':
      return EncodeNumber(ParseNumber(bytes), field);
    case 'L': {
      auto text = TrimBlanks(bytes);
      char c = text.empty() ? 'F' : text.front();
      return EncodeLogical(c == 'T' || c == 't' || c == 'Y' || c == 'y', field);
    }
    case 'D': {
      auto date = ParseDate(bytes);
      if (!date) throw FieldError("Invalid date \"" + std::string(bytes) + "\" for field " + field.name);
      return *date;
    }
    default:
      return FitToWidth(bytes, field.length);
  }
}

std::string EncodeNumber(double number, const FieldDef& field) {
  if (field.type != 'N' && field.type != 'F') {
    if (field.type == 'L') return EncodeLogical(number != 0.0, field);
    // Goes through text so that the field's own rules apply: a date field parses the digits, a
    // character field pads or cuts them.
    return EncodeText(platform::os::GeneralText(number, 15), field);
  }
  auto text = FormatFixed(number, field.length, field.decimals);
  if (!text)
    throw FieldError("Value " + std::to_string(number) + " does not fit field " + field.name + " (" +
                     std::to_string(field.length) + "," + std::to_string(field.decimals) + ")");
  return *text;
}

std::string EncodeLogical(bool value, const FieldDef& field) {
  if (field.type == 'L') return value ? "T" : "F";
  return EncodeText(value ? "T" : "F", field);
}

std::string BlankField(const FieldDef& field) {
  // Blanks read back as 0, false or an empty date, so one filling suits the different field types.
  return std::string(static_cast<std::size_t>(field.length), ' ');
}

}  // namespace platform::xbase
