#include "engines/common/record_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engines/common/short_copy.h"

namespace engines::common {

namespace {

// Every edit appends to the record it builds: no temporary text per field.

long long unwritableNumbers = 0;

void AppendAsterisks(std::string& out, int width) { out.append(static_cast<size_t>(width > 0 ? width : 0), '*'); }

void AppendRightAligned(std::string& out, std::string_view text, int width) {
  if (static_cast<int>(text.size()) > width) return AppendAsterisks(out, width);
  out.append(static_cast<size_t>(width) - text.size(), ' ');
  out += text;
}

// NaN and infinities have no digits to edit: their names, when they fit.
void AppendNonFinite(std::string& out, double value, int width) {
  ++unwritableNumbers;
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
    const bool zeroDropped = text.substr(zero, 2) == "0.";
    if (static_cast<int>(text.size()) > width + (zeroDropped ? 1 : 0)) ++unwritableNumbers;
    if (zeroDropped) {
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

namespace {

constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr unsigned long long kIntegerPowers[] = {1ULL,
                                                 10ULL,
                                                 100ULL,
                                                 1000ULL,
                                                 10000ULL,
                                                 100000ULL,
                                                 1000000ULL,
                                                 10000000ULL,
                                                 100000000ULL,
                                                 1000000000ULL,
                                                 10000000000ULL,
                                                 100000000000ULL,
                                                 1000000000000ULL,
                                                 10000000000000ULL,
                                                 100000000000000ULL,
                                                 1000000000000000ULL,
                                                 10000000000000000ULL,
                                                 100000000000000000ULL,
                                                 1000000000000000000ULL,
                                                 10000000000000000000ULL};

// The nearest integer to scaled, which is off the exact product or quotient
// by at most half a unit in its last place: unless it lies that close to a
// half, its nearest integer is the one the exact value rounds to. False when
// the standard library must decide (ties to even included).
[[gnu::always_inline]] inline bool RoundsSafely(double scaled, unsigned long long& rounded) {
  // Non-negative and below 2^53 here: the (signed, one instruction)
  // integer conversion is the floor.
  const auto floor = static_cast<long long>(scaled);
  const double fraction = scaled - static_cast<double>(floor);
  if (std::fabs(fraction - 0.5) <= scaled * 2.3e-16) return false;
  rounded = static_cast<unsigned long long>(floor) + (fraction > 0.5 ? 1 : 0);
  return true;
}

// |value| in fixed form with `decimals` digits, as an integer of its digits.
[[gnu::always_inline]] inline bool QuickFixed(double value, int decimals, unsigned long long& rounded) {
  if (decimals < 0 || decimals > 15) return false;
  const double scaled = std::fabs(value) * kPowers[decimals];
  return scaled < 1e15 && RoundsSafely(scaled, rounded);
}

// |value| != 0 rounded to `decimals` significant digits as 0.dddd x 10^exponent:
// digits holds the dddd.
bool QuickExponent(double magnitude, int decimals, unsigned long long& digits, int& exponent) {
  if (decimals < 1 || decimals > 15) return false;
  const int biased = static_cast<int>(std::bit_cast<unsigned long long>(magnitude) >> 52) & 0x7ff;
  if (biased == 0) return false;  // subnormal
  // An estimate of the decimal exponent from the binary one (78913 / 2^18 is
  // just below log10 2), put right below.
  exponent = (((biased - 1023) * 78913) >> 18) + 1;
  const double lower = kPowers[decimals - 1], upper = kPowers[decimals];
  double scaled = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int shift = decimals - exponent;
    if (shift > 22 || shift < -22) return false;
    scaled = shift >= 0 ? magnitude * kPowers[shift] : magnitude / kPowers[-shift];
    if (scaled < lower) --exponent;
    else if (scaled >= upper) ++exponent;
    else break;
    if (attempt == 2) return false;
  }
  if (!RoundsSafely(scaled, digits)) return false;
  if (digits >= kIntegerPowers[decimals]) {  // rounded up to the next power of ten
    digits = kIntegerPowers[decimals - 1];
    ++exponent;
  }
  return true;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the count lowest digits of value (leading zeros included) backwards
// from end; value keeps the digits above them. The start of the digits.
[[gnu::always_inline]] inline char* LowDigitsBackward(char* end, unsigned long long& value, int count) {
  for (; count >= 2; count -= 2) {
    const auto pair = static_cast<size_t>(value % 100) * 2;
    value /= 100;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  }
  if (count > 0) {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return end;
}

// Writes every digit of value (one at least) backwards from end; their start.
[[gnu::always_inline]] inline char* DigitsBackward(char* end, unsigned long long value) {
  while (value >= 100) {
    const auto pair = static_cast<size_t>(value % 100) * 2;
    value /= 100;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  }
  if (value >= 10) {
    *--end = kDigitPairs[value * 2 + 1];
    *--end = kDigitPairs[value * 2];
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

// The usual edits are written straight into their field, over blanks put
// there first: no count of digits beforehand, and no text made apart and
// copied in, which would read its one- and two-byte stores back before they
// are done and stall the processor.
constexpr size_t kBlankRun = 32;
constexpr char kBlanks[kBlankRun + 1] = "                                ";

[[gnu::always_inline]] inline void PutBlanks(char* start, size_t count) {
  if (count <= kBlankRun) CopyBytes(start, kBlanks, count);
  else std::memset(start, ' ', count);
}

// Whether a magnitude has at most digits digits.
[[gnu::always_inline]] inline bool HasAtMostDigits(unsigned long long magnitude, int digits) {
  return digits >= 20 || (digits >= 0 && magnitude < kIntegerPowers[digits]);
}

// An integer with at least minDigits digits right-aligned in its field of
// width before end; false, with nothing written, when it does not fit.
[[gnu::always_inline]] inline bool QuickInteger(char* end, int width, long long value, int minDigits) {
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const int room = width - (value < 0 ? 1 : 0);
  if (minDigits > room || !HasAtMostDigits(magnitude, room)) return false;
  PutBlanks(end - width, static_cast<size_t>(width));
  char* p = DigitsBackward(end, magnitude);
  while (end - p < minDigits) *--p = '0';
  if (value < 0) *--p = '-';
  return true;
}

// The general integer edit, for what a quick field cannot hold.
void AppendSlowInteger(std::string& out, long long value, int width, int minDigits) {
  const unsigned long long magnitude =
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

// The usual fixed edit, [-]ddd.ddddd, right-aligned in its field; false, with
// nothing written, when the standard library must decide or it does not fit.
[[gnu::always_inline]] inline bool QuickFixedField(char* end, int width, double value, int decimals) {
  unsigned long long rounded = 0;
  if (!std::isfinite(value) || !QuickFixed(value, decimals, rounded)) return false;
  const bool negative = rounded != 0 && std::signbit(value);  // no "-0.00"
  // Room for the integer part: one digit at least, and no more than it holds.
  const int room = width - decimals - 1 - (negative ? 1 : 0);
  if (room < 1 || !HasAtMostDigits(rounded, room + decimals)) return false;
  PutBlanks(end - width, static_cast<size_t>(width));
  char* p = LowDigitsBackward(end, rounded, decimals);
  *--p = '.';
  p = DigitsBackward(p, rounded);
  if (negative) *--p = '-';
  return true;
}

void AppendSlowFixed(std::string& out, double value, int width, int decimals) {
  if (!std::isfinite(value)) return AppendNonFinite(out, value, width);
  char buffer[401];
  char* end = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, decimals).ptr;
  if (decimals == 0) *end++ = '.';
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  if (text[0] == '-' && AllZeroDigits(text)) text.remove_prefix(1);  // no "-0.00"
  AppendFitted(out, text, width);
}

// The usual exponent edit, [-]0.dddd E+ee (zero is 0.0000E+00), right-aligned
// in its field; false, with nothing written, for the general one or when it
// does not fit.
[[gnu::always_inline]] inline bool QuickExponentField(char* end, int width, double value, int decimals) {
  unsigned long long digits = 0;
  int exponent = 0;
  if (!std::isfinite(value) || decimals > 15) return false;
  if (value != 0.0 && !QuickExponent(std::fabs(value), decimals, digits, exponent)) return false;
  if (exponent < -99 || exponent > 99 || decimals + 6 + (value < 0 ? 1 : 0) > width) return false;
  PutBlanks(end - width, static_cast<size_t>(width));
  unsigned long long magnitude = static_cast<unsigned long long>(exponent < 0 ? -exponent : exponent);
  char* p = LowDigitsBackward(end, magnitude, 2);
  *--p = exponent < 0 ? '-' : '+';
  *--p = 'E';
  p = LowDigitsBackward(p, digits, decimals);
  *--p = '.';
  *--p = '0';
  if (value < 0) *--p = '-';
  return true;
}

void AppendSlowExponent(std::string& out, double value, int width, int decimals) {
  if (!std::isfinite(value)) return AppendNonFinite(out, value, width);
  unsigned long long digits = 0;
  int exponent = 0;
  const bool quick = value != 0.0 && QuickExponent(std::fabs(value), decimals, digits, exponent);
  // [-]0.dddd, then the exponent.
  char text[512];
  size_t n = 0;
  if (value < 0) text[n++] = '-';
  text[n++] = '0';
  text[n++] = '.';
  if (value == 0.0) {
    for (int i = 0; i < decimals && n < sizeof text - 8; ++i) text[n++] = '0';
  } else if (quick) {
    n += static_cast<size_t>(decimals);
    LowDigitsBackward(text + n, digits, decimals);
  } else {
    // d.ddde+x rounded to `decimals` significant digits, then shifted to 0.dddd.
    char scientific[400];
    const char* end =
        std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value), std::chars_format::scientific, decimals - 1).ptr;
    const char* e = scientific;
    for (; e < end && *e != 'e'; ++e)
      if (*e != '.' && n < sizeof text - 8) text[n++] = *e;
    std::from_chars(e + 1 + (e + 1 < end && e[1] == '+' ? 1 : 0), end, exponent);
    exponent += 1;
  }
  int magnitude = std::abs(exponent);
  if (magnitude > 999) {
    ++unwritableNumbers;
    return AppendAsterisks(out, width);
  }
  if (magnitude <= 99) text[n++] = 'E';
  text[n++] = exponent < 0 ? '-' : '+';
  const int exponentDigits = magnitude <= 99 ? 2 : 3;
  for (int i = exponentDigits - 1; i >= 0; --i) {
    text[n + static_cast<size_t>(i)] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  n += static_cast<size_t>(exponentDigits);
  AppendFitted(out, std::string_view(text, n), width);
}

// Writes the whole field of width before end, blanks included: the quick
// edit when it fits, else the general one.
template <typename Quick, typename Slow>
[[gnu::always_inline]] inline void FillField(char* end, int width, Quick quick, Slow slow) {
  if (width <= 0 || quick()) return;
  std::string text;
  slow(text);
  std::memcpy(end - width, text.data(), static_cast<size_t>(width));
}

void FillFixed(char* end, double value, int width, int decimals) {
  FillField(end, width, [&] { return QuickFixedField(end, width, value, decimals); },
            [&](std::string& out) { AppendSlowFixed(out, value, width, decimals); });
}

void FillExponent(char* end, double value, int width, int decimals) {
  if (decimals < 1) decimals = 1;
  FillField(end, width, [&] { return QuickExponentField(end, width, value, decimals); },
            [&](std::string& out) { AppendSlowExponent(out, value, width, decimals); });
}

void FillInteger(char* end, long long value, int width, int minDigits) {
  FillField(end, width, [&] { return QuickInteger(end, width, value, minDigits); },
            [&](std::string& out) { AppendSlowInteger(out, value, width, minDigits); });
}

// An edit of width characters appended to out: filled where it lies.
template <typename Fill>
void AppendField(std::string& out, int width, Fill fill) {
  const size_t w = static_cast<size_t>(width > 0 ? width : 0);
  const size_t at = out.size();
  out.resize(at + w);
  fill(out.data() + at + w);
}

}  // namespace

void AppendInteger(std::string& out, long long value, int width, int minDigits) {
  AppendField(out, width, [&](char* end) { FillInteger(end, value, width, minDigits); });
}

void AppendFixed(std::string& out, double value, int width, int decimals) {
  AppendField(out, width, [&](char* end) { FillFixed(end, value, width, decimals); });
}

void AppendExponent(std::string& out, double value, int width, int decimals) {
  AppendField(out, width, [&](char* end) { FillExponent(end, value, width, decimals); });
}

void PutFixed(char* end, double value, int width, int decimals) { FillFixed(end, value, width, decimals); }

void PutExponent(char* end, double value, int width, int decimals) { FillExponent(end, value, width, decimals); }

void PutInteger(char* end, long long value, int width, int minDigits) { FillInteger(end, value, width, minDigits); }

template <int Width, int Decimals>
void PutFixedField(char* end, double value) {
  FillField(end, Width, [&] { return QuickFixedField(end, Width, value, Decimals); },
            [&](std::string& out) { AppendSlowFixed(out, value, Width, Decimals); });
}

template <int Width, int Decimals>
void PutExponentField(char* end, double value) {
  static_assert(Decimals >= 1);
  FillField(end, Width, [&] { return QuickExponentField(end, Width, value, Decimals); },
            [&](std::string& out) { AppendSlowExponent(out, value, Width, Decimals); });
}

template void PutFixedField<13, 5>(char*, double);
template void PutExponentField<13, 5>(char*, double);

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

std::string FormatFixedTrace(double value, int width, int decimals) {
  const long long before = unwritableNumbers;
  std::string out = FormatFixed(value, width, decimals);
  if (std::isfinite(value)) unwritableNumbers = before;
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

namespace {

std::vector<std::string>& SpareRecordTexts() {
  thread_local std::vector<std::string> spares;
  return spares;
}

constexpr size_t kSpareRecordTexts = 16;

// floor(log10(magnitude)) + 1 for a magnitude from 0.1 to 1e7, by comparison
// with the powers of ten; right at one of them the logarithm's own rounding decides.
int IntegerDigits(double magnitude) {
  static constexpr double kBounds[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  int digits = 0;
  while (digits < 7 && magnitude >= kBounds[digits]) ++digits;
  const bool nearAbove = std::fabs(kBounds[digits] - magnitude) <= kBounds[digits] * 1e-14;
  const bool nearBelow = digits > 0 && std::fabs(magnitude - kBounds[digits - 1]) <= kBounds[digits - 1] * 1e-14;
  if (nearAbove || nearBelow) return static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  return digits;
}

// A record's text with room for a line, from the records gone when there are any.
std::string TakeRecordText(size_t room) {
  std::vector<std::string>& spares = SpareRecordTexts();
  if (spares.empty()) {
    std::string text;
    text.reserve(room);
    return text;
  }
  std::string text = std::move(spares.back());
  spares.pop_back();
  text.clear();
  return text;
}

void GiveBackRecordText(std::string& text, size_t room) {
  if (text.capacity() < room) return;
  std::vector<std::string>& spares = SpareRecordTexts();
  if (spares.size() < kSpareRecordTexts) spares.push_back(std::move(text));
}

}  // namespace

FormattedRecord::FormattedRecord(const FormattedRecord& other) { *this = other; }

FormattedRecord& FormattedRecord::operator=(const FormattedRecord& other) {
  if (this == &other) return *this;
  const std::string_view text = other.Str();
  size_ = reach_ = 0;
  std::memcpy(Field(text.size()), text.data(), text.size());
  size_ = other.size_;
  reach_ = other.reach_;
  return *this;
}

void FormattedRecord::Grow(size_t needed) {
  const size_t capacity = std::max(needed, 2 * capacity_);
  std::unique_ptr<char[]> bigger(new char[capacity]);
  std::memcpy(bigger.get(), data_, std::max(size_, reach_));
  heap_ = std::move(bigger);
  data_ = heap_.get();
  capacity_ = capacity;
}

[[gnu::always_inline]] inline char* FormattedRecord::Field(size_t width) {
  if (size_ + width > capacity_) [[unlikely]]
    Grow(size_ + width);
  char* start = data_ + size_;
  size_ += width;
  return start;
}

char* FormattedRecord::BlankField(int width) {
  const size_t w = static_cast<size_t>(width > 0 ? width : 0);
  char* start = Field(w);
  PutBlanks(start, w);
  return start;
}

FormattedRecord& FormattedRecord::I(long long value, int width, int minDigits) {
  const size_t w = static_cast<size_t>(std::max(width, 0));
  FillInteger(Field(w) + w, value, width, minDigits);
  return *this;
}

FormattedRecord& FormattedRecord::F(double value, int width, int decimals) {
  const size_t w = static_cast<size_t>(std::max(width, 0));
  FillFixed(Field(w) + w, value, width, decimals);
  return *this;
}

FormattedRecord& FormattedRecord::E(double value, int width, int decimals) {
  const size_t w = static_cast<size_t>(std::max(width, 0));
  FillExponent(Field(w) + w, value, width, decimals);
  return *this;
}

FormattedRecord& FormattedRecord::A(std::string_view text, int width) {
  char* field = BlankField(width);
  text = text.substr(0, static_cast<size_t>(std::max(width, 0)));
  CopyBytes(field, text.data(), text.size());
  return *this;
}

FormattedRecord& FormattedRecord::X(int blanks) {
  BlankField(blanks);
  return *this;
}

FormattedRecord& FormattedRecord::T(int column) {
  const size_t target = column > 1 ? static_cast<size_t>(column - 1) : 0;
  reach_ = std::max(reach_, size_);
  if (target > reach_) {
    size_ = reach_;
    BlankField(static_cast<int>(target - reach_));
  } else {
    size_ = target;
  }
  return *this;
}

FormattedRecord& FormattedRecord::Text(std::string_view text) {
  CopyBytes(Field(text.size()), text.data(), text.size());
  return *this;
}

long long UnwritableNumberCount() { return unwritableNumbers; }

FreeFormRecord::FreeFormRecord() : text_(TakeRecordText(kLineRoom)) {}

FreeFormRecord::~FreeFormRecord() { GiveBackRecordText(text_, kLineRoom); }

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
    const int integerDigits = IntegerDigits(magnitude);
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
