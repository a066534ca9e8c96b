#include "engines/kestw/scratch_line.h"

#include <cmath>

namespace engines::kestw {

namespace {

constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

int DigitCount(unsigned long long value) {
  int count = 1;
  for (; value >= 10; value /= 10) ++count;
  return count;
}

// value as n / 10^decimals with the fewest decimals (up to 9) that reads back
// exactly, and its fixed text no longer than its exponent form, which is then
// the text to_chars chooses: false when the general search must decide.
bool ShortDecimal(double value, unsigned long long& n, int& decimals) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e9)) return false;  // NaN and infinities too
  for (decimals = 0; decimals <= 9; ++decimals) {
    const double scaled = std::nearbyint(magnitude * kPowers[decimals]);
    if (scaled >= 1e15) return false;
    // Both exact doubles: their quotient is the double nearest the decimal.
    if (scaled / kPowers[decimals] != magnitude) continue;
    n = static_cast<unsigned long long>(scaled);
    break;
  }
  if (decimals > 9) return false;
  if (n == 0) return true;
  // Significant digits, and the lengths of the two forms without the sign.
  int digits = DigitCount(n);
  int significant = digits;
  if (decimals == 0)
    for (unsigned long long rest = n; rest % 10 == 0; rest /= 10) --significant;
  const int whole = digits > decimals ? digits - decimals : 1;
  const int fixedLength = whole + (decimals > 0 ? 1 + decimals : 0);
  const int exponent = digits - decimals - 1;
  const int exponentLength = significant + (significant > 1 ? 1 : 0) + (exponent <= -100 ? 5 : 4);
  return fixedLength <= exponentLength;
}

}  // namespace

void AppendShortest(std::string& out, double value) {
  unsigned long long n = 0;
  int decimals = 0;
  if (!ShortDecimal(value, n, decimals)) {
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    return;
  }
  char buffer[32];
  char* end = buffer + sizeof buffer;
  char* p = end;
  for (int i = 0; i < decimals; ++i, n /= 10) *--p = static_cast<char>('0' + n % 10);
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (std::signbit(value)) *--p = '-';
  out.append(p, end);
}

}  // namespace engines::kestw
