/*
 * Writes numbers and flags as short texts and trims blanks in place. No buffer size is passed, so
 * the caller's buffer must have room for the longest text and its NUL. Numbers of moderate size go
 * through a decimal rounding done on the digits themselves, the others through printf's general
 * format.
 */
#include "libs/vessomir/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "libs/vessomir/classic_numbers.h"

namespace vessomir {
namespace {

char* Put(char* buf, const char* text) {
  std::strcpy(buf, text);
  return buf;
}

char* Flag(int flag, char* buf, int blank, const char* yes, const char* no) {
  return Put(buf, blank ? "" : flag ? yes : no);
}

// `magnitude` with `decimals` decimals, a half rounded away from zero. In
// this range "%.80f" is the exact binary value, so the digit after the last
// one kept decides alone.
std::string RoundedDecimals(double magnitude, int decimals) {
  constexpr int kExactDecimals = 80;
  char exact[128];
  // At most 5 digits, the point and 80 decimals, 86 characters, which fits the 128 bytes.
  std::snprintf(exact, sizeof exact, "%.*f", kExactDecimals, magnitude);
  std::string digits(exact);
  if (decimals >= kExactDecimals) return digits + std::string(static_cast<std::size_t>(decimals - kExactDecimals), '0');
  const std::size_t point = digits.find('.');
  // Index of the first digit dropped. For 0.05 with 3 decimals, "0.0500..." has its point at 1 and
  // the cut at 5, leaving "0.050".
  const std::size_t cut = point + 1 + static_cast<std::size_t>(decimals);
  const bool roundUp = digits[cut] >= '5';
  digits.resize(decimals > 0 ? cut : point);
  if (roundUp) {
    std::size_t at = digits.size();
    while (at > 0) {
      --at;
      if (digits[at] == '.') continue;
      if (digits[at] != '9') {
        ++digits[at];
        return digits;
      }
      digits[at] = '0';
    }
    // The carry ran through nothing but nines: 9.996 with 2 decimals is cut to "9.99", turned to
    // "0.00" and becomes "10.00" here.
    digits.insert(0, "1");
  }
  return digits;
}

}  // namespace

char* ftoa(double value, int decimals, char* buf, int blankIfZero) {
  if (value == 0.0 && blankIfZero) return Put(buf, "");
  if (value == 0.0) decimals = 1;
  if (decimals < 0) decimals = 0;
  ClassicNumbers classic;
  char text[64];
  const double magnitude = std::fabs(value);
  if (magnitude >= 0.00001 && magnitude <= 99999.0) {
    std::string result = value < 0 ? "-" : "";
    // The zero before the point is dropped afterwards, so -0.5 with 1 decimal is "-.5". With 0
    // decimals there is no point to find, and 0.3 stays "0".
    result += RoundedDecimals(magnitude, decimals);
    // No zero before the point of a value below 1.
    if (result.rfind("0.", 0) == 0) result.erase(0, 1);
    else if (result.rfind("-0.", 0) == 0) result.erase(1, 1);
    return Put(buf, result.c_str());
  }
  // Zero comes here as well, being below the decimal range, and prints as "0". For 123456.789 with
  // 2 decimals, 8 significant digits give "123456.79".
  std::snprintf(text, sizeof text, "%.*g", decimals + 6, value);
  return Put(buf, text);
}

char* ntoa(long value, char* buf, int blankIfZero) {
  if (value == 0 && blankIfZero) return Put(buf, "");
  std::sprintf(buf, "%ld", value);
  return buf;
}

char* btoa(int flag, char* buf, int blank) { return Flag(flag, buf, blank, "O", "N"); }
char* b2OnOff(int flag, char* buf, int blank) { return Flag(flag, buf, blank, "ON", "OFF"); }
char* b2ECHC(int flag, char* buf, int blank) { return Flag(flag, buf, blank, "EC", "HC"); }

char* strip(char* text) {
  if (!text) return text;
  std::size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
  std::size_t first = 0;
  while (text[first] == ' ') ++first;
  // The trailing blanks went first, so `length` is already the shortened one; the extra byte moves
  // the NUL along.
  if (first > 0) std::memmove(text, text + first, length - first + 1);
  return text;
}

}  // namespace vessomir
