/*
 * Splits records into value texts and converts them to numbers, logicals or characters. Each Read
 * goes through ReadConverted, which gets a text from NextValue, picks the parser by type and
 * stores the result only on success. NextValue fetches records from the source when the current
 * one is used up. The position and the pending separator carry over from one value to the next, so
 * one reader must serve a statement's values in order. The parsers keep no state and also serve
 * the fixed-column reader.
 */
#include "engines/common/list_read.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <type_traits>

namespace engines::common {

namespace {

bool IsListBlank(char c) { return c == ' ' || c == '\t'; }

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A plain decimal ([sign] digits [. digits], no exponent) of at most 15
// digits is an integer below 2^53 over a power of ten up to 10^22, both exact
// doubles, so their quotient is the correctly rounded value from_chars gives.
// False when the text is of another form or longer.
bool QuickDecimal(std::string_view text, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  // Digits, a point, digits: more than 15 digits wrap the integer, but are refused below.
  unsigned long long mantissa = 0;
  const char* const wholeStart = p;
  // The cast turns characters below '0' into large numbers, so one comparison checks both ends of
  // the digit range.
  for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  const long wholeDigits = p - wholeStart;
  long decimals = 0;
  if (p < end && *p == '.') {
    const char* const fractionStart = ++p;
    for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    decimals = p - fractionStart;
  }
  // This test must precede the division: it keeps the index into kPowers at 15 or less and drops a
  // wrapped mantissa. "12.5" passes as 125 with one decimal, giving 125 / 10; "1E5" stops at the E
  // and is left to the general path.
  if (p != end || wholeDigits + decimals == 0 || wholeDigits + decimals > 15) return false;
  const double magnitude = static_cast<double>(mantissa) / kPowers[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool ParseInteger(std::string_view text, int& value) {
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (!AllDigits(text)) return false;
  long long magnitude = 0;
  // Eighteen digits stay below 10^18, which a long long holds. Longer texts need the checked
  // conversion, and may still be valid through leading zeros.
  if (text.size() <= 18) {  // no overflow on the way
    for (char c : text) magnitude = magnitude * 10 + (c - '0');
  } else if (std::from_chars(text.data(), text.data() + text.size(), magnitude).ec != std::errc()) {
    return false;
  }
  // The sign is applied in the wider type, so -2147483648 is accepted although its magnitude does
  // not fit an int.
  long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
    return false;
  value = static_cast<int>(signedValue);
  return true;
}

// Only the first letter after the optional point decides; the rest of the text is not checked.
bool ParseLogical(std::string_view text, bool& value) {
  if (!text.empty() && text[0] == '.') text.remove_prefix(1);
  if (text.empty()) return false;
  switch (text[0]) {
    case 'T': case 't': value = true; return true;
    case 'F': case 'f': value = false; return true;
    default: return false;
  }
}

bool ParseReal(std::string_view text, double& value) {
  if (QuickDecimal(text, value)) return true;
  // [sign] digits [. digits] [E|D [sign] digits | sign digits], rewritten for
  // from_chars into a buffer on the stack (on the heap only for a very long value).
  char small[128];
  std::string large;
  char* normal = small;
  // The rewritten text can be longer than the input, since an exponent without a letter gains an
  // 'e': "1+5" becomes "1e+5".
  if (text.size() + 2 > sizeof small) {
    large.resize(text.size() + 2);
    normal = large.data();
  }
  size_t n = 0;
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    // A leading plus is dropped because from_chars does not accept one.
    if (text[i] == '-') normal[n++] = '-';
    ++i;
  }
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
      normal[n++] = c;
    } else if (c == '.' && !point) {
      point = true;
      normal[n++] = c;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < text.size()) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    // The exponent letter may be missing when a sign stands in its place: "1.5-3" is 1.5e-3.
    if (c == 'E' || c == 'D' || c == 'Q') ++i;
    else if (c != '+' && c != '-') return false;
    normal[n++] = 'e';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) normal[n++] = text[i++];
    // Refuses an exponent without digits, such as "1E", since AllDigits is false for an empty
    // text.
    if (!AllDigits(text.substr(i))) return false;
    for (; i < text.size(); ++i) normal[n++] = text[i];
  }
  auto result = std::from_chars(normal, normal + n, value);
  // The whole buffer must be consumed, and a value too large for a double, such as "1E999", counts
  // as a failure.
  return result.ec == std::errc() && result.ptr == normal + n;
}

// Hands out the text once, so a list asking for more values than it holds gets EndOfFile.
bool TextRecord::NextRecord(std::string& record) {
  if (read_) return false;
  read_ = true;
  record = text_;
  return true;
}

ReadStatus ListReader::NextValue(std::string_view& text, bool& null) {
  null = false;
  for (;;) {
    // Empty and used-up records both lead here, so blank lines between values are skipped.
    if (!haveRecord_ || position_ >= record_.size()) {
      if (!source_.NextRecord(record_)) return ReadStatus::EndOfFile;
      haveRecord_ = true;
      position_ = 0;
      continue;
    }
    while (position_ < record_.size() && IsListBlank(record_[position_])) ++position_;
    if (position_ >= record_.size()) continue;
    if (record_[position_] == ',') {
      ++position_;
      // The first comma after a value only closes that value; a further one is a null. "1,,2"
      // gives 1, null, 2, and ",5" gives null, 5. The flag survives a change of record, so a comma
      // opening the next line still belongs to the value before it.
      if (separatorPending_) {
        separatorPending_ = false;
        continue;
      }
      null = true;
      return ReadStatus::Ok;
    }
    size_t start = position_;
    while (position_ < record_.size() && record_[position_] != ',' && !IsListBlank(record_[position_]))
      ++position_;
    text = std::string_view(record_).substr(start, position_ - start);
    separatorPending_ = true;
    return ReadStatus::Ok;
  }
}

ReadStatus ListReader::Checked(ReadStatus status) {
  if (status != ReadStatus::Ok && stopOnErrorOf_) StopOnReadError(*stopOnErrorOf_, status);
  return status;
}

template <typename T>
ReadStatus ListReader::ReadConverted(T& value) {
  std::string_view text;  // within the record, until the next is read
  bool null = false;
  ReadStatus status = NextValue(text, null);
  if (status != ReadStatus::Ok || null) return Checked(status);
  // Converting into a local keeps the caller's value intact when the text is malformed.
  T converted{};
  bool ok;
  if constexpr (std::is_same_v<T, int>) ok = ParseInteger(text, converted);
  else if constexpr (std::is_same_v<T, double>) ok = ParseReal(text, converted);
  else if constexpr (std::is_same_v<T, bool>) ok = ParseLogical(text, converted);
  else {
    // The text has at least one character here, because NextValue starts it at one that is neither
    // blank nor comma.
    converted = text[0];
    ok = true;
  }
  if (!ok) return Checked(ReadStatus::BadValue);
  value = converted;
  return ReadStatus::Ok;
}

ReadStatus ListReader::Read(int& value) { return ReadConverted(value); }
ReadStatus ListReader::Read(double& value) { return ReadConverted(value); }
ReadStatus ListReader::Read(char& value) { return ReadConverted(value); }
ReadStatus ListReader::Read(bool& value) { return ReadConverted(value); }

// Stops at the first failure; elements read before it keep their new values, and nulls leave
// theirs unchanged.
ReadStatus ListReader::Read(std::span<int> values) {
  for (int& value : values)
    if (ReadStatus status = Read(value); status != ReadStatus::Ok) return status;
  return ReadStatus::Ok;
}

ReadStatus ListReader::Read(std::span<bool> values) {
  for (bool& value : values)
    if (ReadStatus status = Read(value); status != ReadStatus::Ok) return status;
  return ReadStatus::Ok;
}

ReadStatus ListReader::Read(std::span<double> values) {
  for (double& value : values)
    if (ReadStatus status = Read(value); status != ReadStatus::Ok) return status;
  return ReadStatus::Ok;
}

}  // namespace engines::common
