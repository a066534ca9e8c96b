/*
 * Renders typed values as text and fills them into message patterns. A constructor stores a type
 * tag, an untyped address and a format; getStr later uses the tag to cast the address back and
 * read the value. The value therefore has to outlive the QzOutVal and is read anew on each
 * rendering. QzFormatMessage calls getStr for the placeholders it finds, and the default formats
 * cover callers that give none.
 */
#include "libs/vessomir/qz_out_val.h"

#include <cstdint>

#include "libs/vessomir/qz_char_set.h"
#include "platform/ui/text_format.h"

namespace vessomir {
namespace {

constexpr const char* kUnsignedFormat = "%u";
constexpr const char* kTextFormat = "%s";

// printf with one argument; a format that asks for another type or for more
// arguments never reads past the one given.
CString FormatOne(const CString& format, const platform::ui::MessageArgument& argument) {
  return platform::ui::FormatText(QString::fromStdString(format), {argument}, platform::ui::FormatRules::Printf)
      .toStdString();
}

}  // namespace

// The tag has to match the real type behind value, since getStr casts by it alone. Inside the
// initialiser, format means the parameter, not the member being set.
QzOutVal::QzOutVal(ValueType type, const void* value, const CString& format, const char* defaultFormat)
    : valueType(type), pValue(value), format(format.empty() ? CString(defaultFormat) : format) {}

// The pointer goes to QzDefaultFormat only to select the overload, so a null value can be
// constructed; isValid then reports false.
QzOutVal::QzOutVal(const unsigned char* value, const CString& format)
    : QzOutVal(kUnsignedChar, value, format, QzDefaultFormat(value)) {}
QzOutVal::QzOutVal(const short* value, const CString& format)
    : QzOutVal(kShort, value, format, QzDefaultFormat(value)) {}
QzOutVal::QzOutVal(const int* value, const CString& format) : QzOutVal(kInt, value, format, QzDefaultFormat(value)) {}
QzOutVal::QzOutVal(const unsigned int* value, const CString& format)
    : QzOutVal(kUnsignedInt, value, format, QzDefaultFormat(value)) {}
QzOutVal::QzOutVal(const long* value, const CString& format)
    : QzOutVal(kLong, value, format, QzDefaultFormat(value)) {}
QzOutVal::QzOutVal(const unsigned long* value, const CString& format)
    : QzOutVal(kUnsignedLong, value, format, QzDefaultFormat(value)) {}
QzOutVal::QzOutVal(const float* value, const CString& format)
    : QzOutVal(kFloat, value, format, QzDefaultFormat(value)) {}
QzOutVal::QzOutVal(const double* value, const CString& format)
    : QzOutVal(kDouble, value, format, QzDefaultFormat(value)) {}
QzOutVal::QzOutVal(const CString* value, const CString& format)
    : QzOutVal(kCString, value, format, QzDefaultFormat(value)) {}
QzOutVal::QzOutVal(const RWCString* value, const CString& format)
    : QzOutVal(kRWCString, value, format, QzDefaultFormat(value)) {}
QzOutVal::QzOutVal(const RWCollectableString* value, const CString& format)
    : QzOutVal(kRWCollectableString, value, format, QzDefaultFormat(value)) {}
QzOutVal::QzOutVal(const QzCharSet* value, const CString& format)
    : QzOutVal(kCharSet, value, format, QzDefaultFormat(value)) {}

// A default-constructed object fails on its tag and a null value on its address; getStr turns both
// into an empty text.
bool QzOutVal::isValid() const { return valueType != kNone && pValue != nullptr && !format.empty(); }

CString QzOutVal::getStr() const {
  if (!isValid()) return {};
  // long and unsigned long are 32-bit values of the toolbox's interface.
  switch (valueType) {
    // Widened to unsigned so that the value prints as a number: 65 gives "65" under "%u".
    case kUnsignedChar: return FormatOne(format, static_cast<unsigned>(*static_cast<const unsigned char*>(pValue)));
    case kShort: return FormatOne(format, static_cast<int>(*static_cast<const short*>(pValue)));
    case kInt: return FormatOne(format, *static_cast<const int*>(pValue));
    case kUnsignedInt: return FormatOne(format, *static_cast<const unsigned*>(pValue));
    // Only the low 32 bits count: where long has 64 bits, 4294967295 is shown as -1.
    case kLong: return FormatOne(format, static_cast<int>(static_cast<std::int32_t>(*static_cast<const long*>(pValue))));
    case kUnsignedLong:
      return FormatOne(format, static_cast<unsigned>(static_cast<std::uint32_t>(*static_cast<const unsigned long*>(pValue))));
    case kFloat: return FormatOne(format, static_cast<double>(*static_cast<const float*>(pValue)));
    case kDouble: return FormatOne(format, *static_cast<const double*>(pValue));
    // From here on the text is returned directly and the stored format plays no part, although
    // isValid still requires it to be non-empty.
    case kCString: return *static_cast<const CString*>(pValue);
    case kRWCString: return CString(*static_cast<const RWCString*>(pValue));
    case kRWCollectableString: return CString(*static_cast<const RWCollectableString*>(pValue));
    case kCharSet: return static_cast<const QzCharSet*>(pValue)->getFriendlyCharsSet(false);
    default: return {};
  }
}

// For "%1 to %2" with 5 and 100, the text becomes "5 to %2", then "5 to 100", and the missing "%3"
// ends the loop. The numbers have to start at 1 without a gap: in "%1 and %3" the search stops at
// 2 and "%3" stays.
void QzFormatMessage(CString& out, const CString& pattern, const QzOutValArray& args) {
  out = pattern;
  for (std::size_t n = 1;; ++n) {
    std::string placeholder = "%";
    placeholder.append(std::to_string(n));
    const std::size_t at = out.find(placeholder);
    if (at == std::string::npos) return;
    // A number beyond the arguments is left in place and the search goes on with the next one.
    // Invalid arguments insert an empty text, which removes the placeholder.
    if (n <= args.size()) out.replace(at, placeholder.size(), args[n - 1].getStr());
  }
}

// The parameter has no name because only its type matters; callers without a value pass a null
// pointer cast to the type they want.
const char* QzDefaultFormat(const unsigned char*) { return kUnsignedFormat; }
const char* QzDefaultFormat(const short*) { return "%hd"; }
const char* QzDefaultFormat(const int*) { return "%d"; }
const char* QzDefaultFormat(const unsigned int*) { return kUnsignedFormat; }
// getStr supplies a 32-bit int for this format, wrapped in a MessageArgument and not passed
// through C varargs.
const char* QzDefaultFormat(const long*) { return "%ld"; }
const char* QzDefaultFormat(const unsigned long*) { return "%lu"; }
const char* QzDefaultFormat(const float*) { return "%g"; }
const char* QzDefaultFormat(const double*) { return "%lg"; }
const char* QzDefaultFormat(const CString*) { return kTextFormat; }
const char* QzDefaultFormat(const RWCString*) { return kTextFormat; }
const char* QzDefaultFormat(const RWCollectableString*) { return kTextFormat; }
const char* QzDefaultFormat(const QzCharSet*) { return kTextFormat; }

// Unlike the numeric overloads, the string ones neither trim nor refuse: an empty text is stored
// as an empty string and counts as read.
bool QzScanfSingle(const CString& text, CString* out) {
  *out = text;
  return true;
}

bool QzScanfSingle(const CString& text, RWCString* out) {
  *out = RWCString(text);
  return true;
}

bool QzScanfSingle(const CString& text, RWCollectableString* out) {
  *out = RWCollectableString(text);
  return true;
}

}  // namespace vessomir
