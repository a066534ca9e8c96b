/*
 * Loads, applies and reports the rules of a numeric field. QzNumberParseResStr splits a
 * descriptor, and its presence bits tell setToResStr which checks to switch on; without a usable
 * descriptor the constructor falls back to setToDefaults. Text is trimmed, scanned as a double and
 * checked against the type's range before it is stored. The minimum, maximum and excluded value
 * are tested separately by isValid, so reading a text does not enforce them.
 */
#include "libs/vessomir/qz_number.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "libs/vessomir/classic_numbers.h"
#include "libs/vessomir/number_syntax.h"
#include "platform/ui/text_format.h"

namespace vessomir {
namespace {

constexpr const char* kQzNumberTag = "QZNUMBER";
constexpr int kQzNumberFields = 9;

// The range and digits of T as the interface knows it: long and unsigned long
// are 32-bit numbers, the real types run over their finite values.
template <class T>
struct NumberTraits {
  using Stored = std::conditional_t<std::is_same_v<T, long>, std::int32_t,
                                    std::conditional_t<std::is_same_v<T, unsigned long>, std::uint32_t, T>>;
  static constexpr bool kInteger = std::is_integral_v<T>;
  // Uses lowest() because min() of a real type is its smallest positive normal value. The limits
  // come from Stored, so for long this is -2147483648 even where long has 64 bits.
  static constexpr T lowest() { return static_cast<T>(std::numeric_limits<Stored>::lowest()); }
  static constexpr T highest() { return static_cast<T>(std::numeric_limits<Stored>::max()); }
  // Decimal digits the type holds faithfully, 6 for an IEEE float and 15 for a double; round uses
  // them for its nudge and its output precision.
  static constexpr int kDigits = std::numeric_limits<Stored>::digits10;
};

// With the blank set, "  42 " has its last kept character at index 3, is cut to "  42" and then
// from index 2 to "42". Text made up only of set characters returns early, since substr would
// throw on the npos that find_first_not_of gives.
CString TrimmedOf(const CString& text, const CString& set) {
  const std::size_t last = text.find_last_not_of(set);
  if (last == std::string::npos) return {};
  return text.substr(0, last + 1).substr(text.find_first_not_of(set));
}

// Has to hold before a double is cast to T, as casting a value outside T is undefined. NaN fails
// both comparisons and infinities exceed the finite limits, so neither gets through.
template <class T>
bool InRangeOf(double value) {
  return value >= static_cast<double>(NumberTraits<T>::lowest()) &&
         value <= static_cast<double>(NumberTraits<T>::highest());
}

template <class T>
bool ScanSingleNumber(const CString& text, T* out) {
  double value = 0.0;
  if (ScanNumber(TrimmedOf(text, kQzBlankSet), NumberTraits<T>::kInteger, value) != NumberScan::Alone) return false;
  if (!InRangeOf<T>(value)) return false;
  *out = static_cast<T>(value);
  return true;
}

CString LoadedNumberText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

// The type of out sets the accepted range: a scanned 300 is refused for unsigned char, which ends
// at 255, and stored for short.
bool QzScanfSingle(const CString& text, unsigned char* out) { return ScanSingleNumber(text, out); }
bool QzScanfSingle(const CString& text, short* out) { return ScanSingleNumber(text, out); }
bool QzScanfSingle(const CString& text, int* out) { return ScanSingleNumber(text, out); }
bool QzScanfSingle(const CString& text, unsigned int* out) { return ScanSingleNumber(text, out); }
bool QzScanfSingle(const CString& text, long* out) { return ScanSingleNumber(text, out); }
bool QzScanfSingle(const CString& text, unsigned long* out) { return ScanSingleNumber(text, out); }
bool QzScanfSingle(const CString& text, float* out) { return ScanSingleNumber(text, out); }
bool QzScanfSingle(const CString& text, double* out) { return ScanSingleNumber(text, out); }

template <class T>
unsigned char QzNumberParseResStr(UINT descriptorId, CString* msgPattern, T* minValue, T* maxValue,
                                  CString* displayFormat, T* defaultValue, T* excludedValue, char* roundDecimals,
                                  int* maxTextLength) {
  CString descriptor;
  if (!descriptor.LoadString(descriptorId)) return 0;
  CString fields[kQzNumberFields];
  std::size_t from = 0;
  // A missing last separator sets from to size + 1, which ends the loop and leaves the remaining
  // fields empty. "QZNUMBER||5|100||||2|6" gives minimum 5, maximum 100, decimals 2 and text
  // length 6, with the other rules empty. With all outputs given, the bits are 2 + 4 + 32 + 64 =
  // 102.
  for (int n = 0; n < kQzNumberFields && from <= descriptor.size(); ++n) {
    const std::size_t separator = descriptor.find('|', from);
    const std::size_t end = separator == std::string::npos ? descriptor.size() : separator;
    fields[n] = descriptor.substr(from, end - from);
    from = end + 1;
  }
  if (fields[0] != kQzNumberTag) return 0;

  unsigned bits = 0;
  // Returns true only for a field that was read. An empty or unreadable field stores the fallback
  // and sets no bit, so the output is defined either way.
  const auto scanned = [&bits](const CString& field, auto* out, auto fallback, unsigned bit) {
    if (!out) return false;
    if (QzScanfSingle(field, out)) {
      bits |= bit;
      return true;
    }
    *out = fallback;
    return false;
  };
  if (msgPattern) {
    if (fields[1].empty()) {
      msgPattern->clear();
      msgPattern->LoadString(kQzNumberRuleRange);
    } else {
      *msgPattern = fields[1];
      bits |= kQzNumberMessage;
    }
  }
  T minimum = NumberTraits<T>::lowest();
  T maximum = NumberTraits<T>::highest();
  // Both limits are read into locals even when the caller passes no output for them, because the
  // fallback default depends on them. Bit 0 keeps the scan from marking them; the bits are set
  // below, only for outputs that were asked for.
  const bool minimumRead = scanned(fields[2], &minimum, NumberTraits<T>::lowest(), 0);
  const bool maximumRead = scanned(fields[3], &maximum, NumberTraits<T>::highest(), 0);
  if (minValue) {
    *minValue = minimum;
    if (minimumRead) bits |= kQzNumberMinimum;
  }
  if (maxValue) {
    *maxValue = maximum;
    if (maximumRead) bits |= kQzNumberMaximum;
  }
  if (displayFormat) {
    if (fields[4].empty()) {
      *displayFormat = QzDefaultFormat(static_cast<const T*>(nullptr));
    } else {
      *displayFormat = fields[4];
      bits |= kQzNumberFormat;
    }
  }
  // Zero is the default unless a given limit rules it out: minimum 5 makes it 5, maximum -3 makes
  // it -3.
  T fallbackDefault{};
  if (minimumRead && minimum > T{}) {
    fallbackDefault = minimum;
  } else if (maximumRead && maximum < T{}) {
    fallbackDefault = maximum;
  }
  scanned(fields[5], defaultValue, fallbackDefault, kQzNumberDefault);
  scanned(fields[6], excludedValue, NumberTraits<T>::lowest(), kQzNumberExcluded);
  // Scanned as a short because QzScanfSingle has no overload for char. The low byte keeps the sign
  // for setToResStr: -1 becomes 0xFF, which reads back as -1 through signed char.
  short decimals = 0;
  if (roundDecimals) {
    scanned(fields[7], &decimals, short{0}, kQzNumberDecimals);
    *roundDecimals = static_cast<char>(decimals & 0xFF);
  }
  scanned(fields[8], maxTextLength, -1, kQzNumberTextLength);
  return static_cast<unsigned char>(bits);
}

template <class T>
QzNumber<T>::QzNumber(UINT descriptorId, T* variable) : pValue(variable), external(variable != nullptr) {
  // Has to come before the rules are set, because both setters write the default through pValue
  // when the variable is owned. A bound variable keeps its value here.
  if (!external) pValue = new T;
  if (!setToResStr(descriptorId)) setToDefaults();
  if (!external) *pValue = defaultValue;
}

template <class T>
QzNumber<T>::~QzNumber() {
  if (!external) delete pValue;
}

template <class T>
bool QzNumber<T>::setToResStr(UINT descriptorId) {
  if (descriptorId == 0) return false;
  char decimals = 0;
  const unsigned char bits = QzNumberParseResStr(descriptorId, &msgPattern, &minValue, &maxValue, &displayFormat,
                                                 &defaultValue, &excludedValue, &decimals, &maxTextLength);
  roundDecimals = static_cast<signed char>(decimals);
  if (bits == 0) return false;
  rangeChecks = static_cast<signed char>(bits & (kQzNumberMinimum | kQzNumberMaximum | kQzNumberExcluded));
  // The arguments refer to the members and hold no copies, and their order is minimum, maximum,
  // excluded with absent rules left out. With only a maximum of 100, "%1" in the pattern is
  // therefore 100.
  msgArgs.clear();
  if (rangeChecks & kQzNumberMinimum) msgArgs.emplace_back(minValue, "");
  if (rangeChecks & kQzNumberMaximum) msgArgs.emplace_back(maxValue, "");
  if (rangeChecks & kQzNumberExcluded) msgArgs.emplace_back(excludedValue, "");
  if (!external) *pValue = defaultValue;
  return true;
}

template <class T>
void QzNumber<T>::setToDefaults() {
  defaultValue = T{};
  minValue = NumberTraits<T>::lowest();
  maxValue = NumberTraits<T>::highest();
  excludedValue = T{};
  if (!external) *pValue = T{};
  // The checks stay on although the limits are those of the type: a 64-bit long can hold more than
  // 32 bits, and a real can be infinite. The excluded value has no bit set, so its zero refuses
  // nothing.
  rangeChecks = kQzNumberMinimum | kQzNumberMaximum;
  displayFormat = QzDefaultFormat(static_cast<const T*>(nullptr));
  roundDecimals = 0;
  maxTextLength = -1;
  msgPattern.clear();
  msgPattern.LoadString(kQzNumberDefaultRange);
  msgArgs.clear();
  msgArgs.emplace_back(minValue, "");
  msgArgs.emplace_back(maxValue, "");
}

template <class T>
bool QzNumber<T>::isValid(CString* msg, const void* v, char* reasons) const {
  const T x = v ? *static_cast<const T*>(v) : *pValue;
  // Failed rules add up, so a value that is below the minimum and also the excluded one gives 2 +
  // 8 = 10. The reasons are written on success too, as 0.
  int r = 0;
  if ((rangeChecks & kQzNumberMinimum) && x < minValue) r |= kQzNumberMinimum;
  if ((rangeChecks & kQzNumberMaximum) && x > maxValue) r |= kQzNumberMaximum;
  if ((rangeChecks & kQzNumberExcluded) && x == excludedValue) r |= kQzNumberExcluded;
  if (r != 0 && msg) QzFormatMessage(*msg, msgPattern, msgArgs);
  if (reasons) *reasons = static_cast<char>(r);
  return r == 0;
}

// Runs the CString overload and converts its message, so the caller's string is replaced by an
// empty text when the value is valid.
template <class T>
template <class Message>
bool QzNumber<T>::isValidAs(Message* msg, const void* v, char* reasons) const {
  CString message;
  const bool valid = isValid(&message, v, reasons);
  *msg = Message(message);
  return valid;
}

template <class T>
bool QzNumber<T>::isValid(RWCollectableString* msg, const void* v, char* reasons) const {
  return isValidAs(msg, v, reasons);
}

template <class T>
bool QzNumber<T>::isValid(RWCString* msg, const void* v, char* reasons) const {
  return isValidAs(msg, v, reasons);
}

template <class T>
bool QzNumber<T>::setFromString(const CString& text, CString* msg, void* out, const CString& trimSet) {
  const auto fail = [msg](const CString& message) {
    if (msg) *msg = message;
    return false;
  };
  // The length is taken before trimming, so surrounding blanks count towards the limit; -1 means
  // no limit.
  if (maxTextLength != -1 && text.GetLength() > maxTextLength) {
    return fail(platform::ui::FormatText(QString::fromStdString(LoadedNumberText(kQzNumberTooLong)), {maxTextLength},
                                         platform::ui::FormatRules::Printf)
                    .toStdString());
  }
  double d = 0.0;
  // Scanned without the integer flag so that the two refusals below stay apart. For unsigned char,
  // 300.5 fails the range test and gets the range message, while 2.5 passes it, becomes 2 in the
  // cast and is refused as not a number.
  if (ScanNumber(TrimmedOf(text, trimSet), false, d) != NumberScan::Alone) {
    return fail(LoadedNumberText(kQzNumberNotANumber));
  }
  if (!InRangeOf<T>(d)) {
    CString message;
    QzFormatMessage(message, msgPattern, msgArgs);
    return fail(message);
  }
  const T value = static_cast<T>(d);
  if (NumberTraits<T>::kInteger && static_cast<double>(value) != d) return fail(LoadedNumberText(kQzNumberNotANumber));
  *(out ? static_cast<T*>(out) : pValue) = value;
  return true;
}

template <class T>
template <class Message>
bool QzNumber<T>::setFromStringAs(const CString& text, Message* msg, void* out, const CString& trimSet) {
  CString message;
  const bool read = setFromString(text, &message, out, trimSet);
  *msg = Message(message);
  return read;
}

template <class T>
bool QzNumber<T>::setFromString(const CString& text, RWCollectableString* msg, void* out, const CString& trimSet) {
  return setFromStringAs(text, msg, out, trimSet);
}

template <class T>
bool QzNumber<T>::setFromString(const CString& text, RWCString* msg, void* out, const CString& trimSet) {
  return setFromStringAs(text, msg, out, trimSet);
}

template <class T>
CString QzNumber<T>::getString(const void* v) const {
  return QzOutVal(v ? static_cast<const T*>(v) : pValue, displayFormat).getStr();
}

template <class T>
void QzNumber<T>::round(void* v) {
  T& target = v ? *static_cast<T*>(v) : *pValue;
  if (roundDecimals == 0) return;
  // Zero means no rounding, so negative settings are shifted by one: 2 gives a step of 0.01, -1 a
  // step of 1 and -2 a step of 10.
  const int places = roundDecimals > 0 ? roundDecimals : roundDecimals + 1;
  const double step = std::pow(10.0, -places);
  double half = step / 2;
  // The nudge lets a decimal that binary stores just under a half step still round up.
  if (!NumberTraits<T>::kInteger) half += std::pow(10.0, -NumberTraits<T>::kDigits);
  // Halves go towards positive infinity. With setting -3 the step is 100 and the half 50, so an
  // int 1250 becomes floor(1300 / 100) * 100 = 1300 and -1250 becomes -1200.
  const double rounded = std::floor((static_cast<double>(target) + half) / step) * step;
  if constexpr (NumberTraits<T>::kInteger) {
    // A multiple the type cannot hold leaves the value as it is.
    if (InRangeOf<T>(rounded)) target = static_cast<T>(rounded);
  } else {
    char text[64];
    {
      // The decimal point of snprintf depends on the C locale; this object lives only around that
      // call and is gone before the text is scanned.
      ClassicNumbers classic;
      std::snprintf(text, sizeof text, "%.*g", NumberTraits<T>::kDigits, rounded);
    }
    // Printing at the type's precision and reading back drops the binary noise of the
    // multiplication. If the text is refused, the target keeps its old value.
    QzScanfSingle(text, &target);
  }
}

// The template bodies live here, so a type outside this list does not link. A new one also needs
// overloads of QzScanfSingle and QzDefaultFormat and a QzOutVal constructor.
#define VESSOMIR_NUMBER_HELPER(T)                                                                              \
  template class QzNumber<T>;                                                                                  \
  template unsigned char QzNumberParseResStr<T>(UINT, CString*, T*, T*, CString*, T*, T*, char*, int*);

VESSOMIR_NUMBER_HELPER(unsigned char)
VESSOMIR_NUMBER_HELPER(short)
VESSOMIR_NUMBER_HELPER(int)
VESSOMIR_NUMBER_HELPER(unsigned int)
VESSOMIR_NUMBER_HELPER(long)
VESSOMIR_NUMBER_HELPER(unsigned long)
VESSOMIR_NUMBER_HELPER(float)
VESSOMIR_NUMBER_HELPER(double)
#undef VESSOMIR_NUMBER_HELPER

}  // namespace vessomir
