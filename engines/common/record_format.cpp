#include "engines/common/record_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engines::common {

namespace {

// Every edit appends to the record it builds: no temporary text per field.

void AppendAsterisks(std::string& out, int width) { out.append(static_cast<size_t>(width > 0 ? width : 0), '*'); }

void AppendRightAligned(std::string& out, std::string_view text, int width) {
  if (static_cast<int>(text.size()) > width) return AppendAsterisks(out, width);
  out.append(static_cast<size_t>(width) - text.size(), ' ');
  out += text;
}

// NaN and infinities have no digits to edit: their names, when they fit.
void AppendNonFinite(std::string& out, double value, int width) {
  if (std::isnan(value)) return AppendRightAligned(out, "NaN", width);
  std::string_view text = value < 0 ? "-Infinity" : "Infinity";
  if (static_cast<int>(text.size()) > width) text = value < 0 ? "-Inf" : "Inf";
  AppendRightAligned(out, text, width);
}

bool AllZeroDigits(std::string_view text) {
  for (char c : text)
    if (c >= '1' && c <= '9') return false;
  return true;
}

// Drops the optional leading zero ("0.5" -> ".5") when the field is too narrow for it.
void AppendFitted(std::string& out, std::string_view text, int width) {
  if (static_cast<int>(text.size()) > width) {
    size_t zero = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (text.substr(zero, 2) == "0.") {
      // The sign, if any, moves over the dropped zero.
      char fitted[512];
      size_t n = 0;
      if (zero == 1) fitted[n++] = '-';
      std::string_view rest = text.substr(zero + 1);
      if (rest.size() > sizeof fitted - n) rest = rest.substr(0, sizeof fitted - n);
      rest.copy(fitted + n, rest.size());
      return AppendRightAligned(out, std::string_view(fitted, n + rest.size()), width);
    }
  }
  AppendRightAligned(out, text, width);
}

}  // namespace

void AppendInteger(std::string& out, long long value, int width, int minDigits) {
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  char digits[24];
  const size_t count = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
  const size_t zeros = static_cast<int>(count) < minDigits ? static_cast<size_t>(minDigits) - count : 0;
  const size_t length = (value < 0 ? 1 : 0) + zeros + count;
  if (static_cast<int>(length) > width) return AppendAsterisks(out, width);
  out.append(static_cast<size_t>(width) - length, ' ');
  if (value < 0) out += '-';
  out.append(zeros, '0');
  out.append(digits, count);
}

namespace {

// The digits std::to_chars gives for value in fixed form with `decimals`
// digits, found by scaling to an integer when that is exact: the scaled value
// is off the exact one by at most half a unit in its last place, so unless it
// lies that close to a half its nearest integer is the correctly rounded one.
// False (nothing written) when to_chars must decide.
bool QuickFixedDigits(double value, int decimals, char* buffer, char*& end) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimals < 0 || decimals > 15) return false;
  const double scaled = std::fabs(value) * kPowers[decimals];
  if (!(scaled < 1e15)) return false;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) <= scaled * 2.3e-16) return false;
  const unsigned long long rounded = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
  const auto power = static_cast<unsigned long long>(kPowers[decimals]);
  char* p = buffer;
  if (std::signbit(value)) *p++ = '-';
  p = std::to_chars(p, p + 24, rounded / power).ptr;
  if (decimals > 0) {
    *p++ = '.';
    unsigned long long digits = rounded % power;
    for (int i = decimals - 1; i >= 0; --i) {
      p[i] = static_cast<char>('0' + digits % 10);
      digits /= 10;
    }
    p += decimals;
  }
  end = p;
  return true;
}

}  // namespace

void AppendFixed(std::string& out, double value, int width, int decimals) {
  if (!std::isfinite(value)) return AppendNonFinite(out, value, width);
  char buffer[401];
  char* end = buffer;
  if (!QuickFixedDigits(value, decimals, buffer, end))
    end = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, decimals).ptr;
  if (decimals == 0) *end++ = '.';
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  if (text[0] == '-' && AllZeroDigits(text)) text.remove_prefix(1);  // no "-0.00"
  AppendFitted(out, text, width);
}

void AppendExponent(std::string& out, double value, int width, int decimals) {
  if (!std::isfinite(value)) return AppendNonFinite(out, value, width);
  if (decimals < 1) decimals = 1;
  // [-]0.dddd, then the exponent.
  char text[512];
  size_t n = 0;
  if (value < 0) text[n++] = '-';
  text[n++] = '0';
  text[n++] = '.';
  int exponent = 0;
  if (value != 0.0) {
    // d.ddde+x rounded to `decimals` significant digits, then shifted to 0.dddd.
    char scientific[400];
    const char* end =
        std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value), std::chars_format::scientific, decimals - 1).ptr;
    const char* e = scientific;
    for (; e < end && *e != 'e'; ++e)
      if (*e != '.' && n < sizeof text - 8) text[n++] = *e;
    std::from_chars(e + 1 + (e + 1 < end && e[1] == '+' ? 1 : 0), end, exponent);
    exponent += 1;
  } else {
    for (int i = 0; i < decimals && n < sizeof text - 8; ++i) text[n++] = '0';
  }
  int magnitude = std::abs(exponent);
  if (magnitude > 999) return AppendAsterisks(out, width);
  if (magnitude <= 99) text[n++] = 'E';
  text[n++] = exponent < 0 ? '-' : '+';
  const int digits = magnitude <= 99 ? 2 : 3;
  for (int i = digits - 1; i >= 0; --i) {
    text[n + static_cast<size_t>(i)] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  n += static_cast<size_t>(digits);
  AppendFitted(out, std::string_view(text, n), width);
}

namespace {

void AppendText(std::string& out, std::string_view text, int width) {
  const size_t w = static_cast<size_t>(width > 0 ? width : 0);
  text = text.substr(0, w);
  out += text;
  out.append(w - text.size(), ' ');
}

}  // namespace

std::string FormatInteger(long long value, int width, int minDigits) {
  std::string out;
  AppendInteger(out, value, width, minDigits);
  return out;
}

std::string FormatFixed(double value, int width, int decimals) {
  std::string out;
  AppendFixed(out, value, width, decimals);
  return out;
}

std::string FormatExponent(double value, int width, int decimals) {
  std::string out;
  AppendExponent(out, value, width, decimals);
  return out;
}

std::string FormatText(std::string_view text, int width) {
  std::string out;
  AppendText(out, text, width);
  return out;
}

FormattedRecord& FormattedRecord::I(long long value, int width, int minDigits) {
  AppendInteger(text_, value, width, minDigits);
  return *this;
}

FormattedRecord& FormattedRecord::F(double value, int width, int decimals) {
  AppendFixed(text_, value, width, decimals);
  return *this;
}

FormattedRecord& FormattedRecord::E(double value, int width, int decimals) {
  AppendExponent(text_, value, width, decimals);
  return *this;
}

FormattedRecord& FormattedRecord::A(std::string_view text, int width) {
  AppendText(text_, text, width);
  return *this;
}

FormattedRecord& FormattedRecord::X(int blanks) {
  text_.append(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ');
  return *this;
}

FormattedRecord& FormattedRecord::T(int column) {
  MergeCovered();
  const size_t target = column > 1 ? static_cast<size_t>(column - 1) : 0;
  if (text_.size() < target) {
    text_.append(target - text_.size(), ' ');
  } else if (text_.size() > target) {
    covered_ = text_;
    text_.resize(target);
  }
  return *this;
}

void FormattedRecord::MergeCovered() const {
  if (covered_.size() > text_.size()) text_.append(covered_, text_.size());
  covered_.clear();
}

const std::string& FormattedRecord::Str() const {
  MergeCovered();
  return text_;
}

FormattedRecord& FormattedRecord::Text(std::string_view text) {
  text_ += text;
  return *this;
}

FreeFormRecord& FreeFormRecord::Add(long long value) {
  text_ += ' ';
  AppendInteger(text_, value, 11, 1);
  return *this;
}

FreeFormRecord& FreeFormRecord::Add(double value) {
  // Seven significant digits, fixed point where that stays readable.
  double magnitude = std::fabs(value);
  if (value == 0.0) {
    text_ += ' ';
    AppendFixed(text_, 0.0, 14, 6);
  } else if (std::isfinite(value) && magnitude >= 0.1 && magnitude < 1.0e7) {
    int integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    text_ += ' ';
    AppendFixed(text_, value, 14, integerDigits >= 7 ? 0 : 7 - integerDigits);
  } else {
    text_ += ' ';
    AppendExponent(text_, value, 14, 7);
  }
  return *this;
}

FreeFormRecord& FreeFormRecord::Add(std::string_view text) {
  text_ += ' ';
  text_ += text;
  return *this;
}

}  // namespace engines::common
