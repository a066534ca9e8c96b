/*
 * Finds by hand where the number at the front of a text ends and gives strtod only that piece, so
 * forms that strtod knows but the scan does not cannot slip in.
 */
#include "libs/vessomir/number_syntax.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "libs/vessomir/classic_numbers.h"

namespace vessomir {
namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDecimalDigit(text[at])) ++at;
  return at;
}

}  // namespace

NumberScan ScanNumber(std::string_view text, bool integer, double& value) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  const std::size_t start = at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t digits = at;
  at = SkipDigits(text, at);
  bool mantissa = at > digits;
  if (!integer && at < text.size() && text[at] == '.') {
    const std::size_t fraction = at + 1;
    const std::size_t end = SkipDigits(text, fraction);
    // A point needs a digit on at least one side: "5." and ".5" are numbers, "." is not.
    if (mantissa || end > fraction) {
      mantissa = true;
      at = end;
    }
  }
  if (!mantissa) return NumberScan::None;
  if (!integer && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t end = SkipDigits(text, exponent);
    // An exponent without digits is left as text, so "12e+" is 12 and Trailing.
    if (end > exponent) at = end;
  }
  const std::string number(text.substr(start, at - start));
  {
    ClassicNumbers classic;
    value = std::strtod(number.c_str(), nullptr);
  }
  // White space after the number is text too: "7 " is Trailing. For an integer, "12.5" is 12 and
  // Trailing.
  return at == text.size() ? NumberScan::Alone : NumberScan::Trailing;
}

}  // namespace vessomir
