#include "engines/common/record_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engines::common {

namespace {

std::string Asterisks(int width) { return std::string(static_cast<size_t>(width > 0 ? width : 0), '*'); }

std::string RightAligned(const std::string& text, int width) {
  if (static_cast<int>(text.size()) > width) return Asterisks(width);
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// NaN and infinities have no digits to edit: their names, when they fit.
std::string NonFiniteText(double value, int width) {
  if (std::isnan(value)) return RightAligned("NaN", width);
  std::string sign = value < 0 ? "-" : "";
  std::string text = sign + "Infinity";
  if (static_cast<int>(text.size()) > width) text = sign + "Inf";
  return RightAligned(text, width);
}

std::string CharsOf(double value, std::chars_format format, int precision) {
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return std::string(buffer, result.ptr);
}

bool AllZeroDigits(const std::string& text) {
  for (char c : text)
    if (c >= '1' && c <= '9') return false;
  return true;
}

// Drops the optional leading zero ("0.5" -> ".5") when the field is too narrow for it.
std::string FitLeadingZero(std::string text, int width) {
  if (static_cast<int>(text.size()) <= width) return text;
  size_t zero = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
  return text;
}

}  // namespace

std::string FormatInteger(long long value, int width, int minDigits) {
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  if (value < 0) digits.insert(0, "-");
  return RightAligned(digits, width);
}

std::string FormatFixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value, width);
  std::string text = CharsOf(value, std::chars_format::fixed, decimals);
  if (decimals == 0) text += '.';
  if (text[0] == '-' && AllZeroDigits(text)) text.erase(0, 1);  // no "-0.00"
  return RightAligned(FitLeadingZero(text, width), width);
}

std::string FormatExponent(double value, int width, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value, width);
  if (decimals < 1) decimals = 1;
  std::string digits;
  int exponent = 0;
  if (value != 0.0) {
    // d.ddde+x rounded to `decimals` significant digits, then shifted to 0.dddd.
    std::string scientific = CharsOf(std::fabs(value), std::chars_format::scientific, decimals - 1);
    size_t e = scientific.find('e');
    for (size_t i = 0; i < e; ++i)
      if (scientific[i] != '.') digits += scientific[i];
    exponent = std::atoi(scientific.c_str() + e + 1) + 1;
  } else {
    digits.assign(static_cast<size_t>(decimals), '0');
  }
  std::string exponentText;
  int magnitude = std::abs(exponent);
  if (magnitude > 999) return Asterisks(width);
  std::string sign = exponent < 0 ? "-" : "+";
  if (magnitude <= 99)
    exponentText = "E" + sign + FormatInteger(magnitude, 2, 2);
  else
    exponentText = sign + FormatInteger(magnitude, 3, 3);
  std::string text = (value < 0 ? "-" : "") + std::string("0.") + digits + exponentText;
  return RightAligned(FitLeadingZero(text, width), width);
}

std::string FormatText(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<size_t>(width > 0 ? width : 0)));
  out.resize(static_cast<size_t>(width > 0 ? width : 0), ' ');
  return out;
}

FormattedRecord& FormattedRecord::I(long long value, int width, int minDigits) {
  text_ += FormatInteger(value, width, minDigits);
  return *this;
}

FormattedRecord& FormattedRecord::F(double value, int width, int decimals) {
  text_ += FormatFixed(value, width, decimals);
  return *this;
}

FormattedRecord& FormattedRecord::E(double value, int width, int decimals) {
  text_ += FormatExponent(value, width, decimals);
  return *this;
}

FormattedRecord& FormattedRecord::A(std::string_view text, int width) {
  text_ += FormatText(text, width);
  return *this;
}

FormattedRecord& FormattedRecord::X(int blanks) {
  text_.append(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ');
  return *this;
}

FormattedRecord& FormattedRecord::Text(std::string_view text) {
  text_ += text;
  return *this;
}

FreeFormRecord& FreeFormRecord::Add(long long value) {
  text_ += ' ' + FormatInteger(value, 11);
  return *this;
}

FreeFormRecord& FreeFormRecord::Add(double value) {
  // Seven significant digits, fixed point where that stays readable.
  double magnitude = std::fabs(value);
  if (value == 0.0) {
    text_ += ' ' + FormatFixed(0.0, 14, 6);
  } else if (std::isfinite(value) && magnitude >= 0.1 && magnitude < 1.0e7) {
    int integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    text_ += ' ' + FormatFixed(value, 14, integerDigits >= 7 ? 0 : 7 - integerDigits);
  } else {
    text_ += ' ' + FormatExponent(value, 14, 7);
  }
  return *this;
}

FreeFormRecord& FreeFormRecord::Add(std::string_view text) {
  text_ += ' ';
  text_ += text;
  return *this;
}

}  // namespace engines::common
