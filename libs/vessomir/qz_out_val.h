#pragma once
// A typed reference to a value with a printf format, rendered as text when a
// message is built, and the message builder that fills "%1", "%2", ... with
// such values. A QzOutVal never owns or copies its value: a message shows the
// value as it is when the message is built.

#include <type_traits>

#include "libs/vessomir/toolbox_strings.h"

namespace vessomir {

class QzCharSet;

class QzOutVal {
 public:
  enum ValueType : int {
    kNone = 0,
    kUnsignedChar = 1,
    kShort = 2,
    kInt = 3,
    kUnsignedInt = 4,
    kLong = 5,
    kUnsignedLong = 6,
    kFloat = 7,
    kDouble = 8,
    kCString = 9,
    kRWCString = 10,
    kRWCollectableString = 11,
    kCharSet = 12,
  };

  QzOutVal() = default;
  // An empty format takes the type's default format.
  QzOutVal(const unsigned char* value, const CString& format);
  QzOutVal(const short* value, const CString& format);
  QzOutVal(const int* value, const CString& format);
  QzOutVal(const unsigned int* value, const CString& format);
  QzOutVal(const long* value, const CString& format);
  QzOutVal(const unsigned long* value, const CString& format);
  QzOutVal(const float* value, const CString& format);
  QzOutVal(const double* value, const CString& format);
  QzOutVal(const CString* value, const CString& format);
  QzOutVal(const RWCString* value, const CString& format);
  QzOutVal(const RWCollectableString* value, const CString& format);
  QzOutVal(const QzCharSet* value, const CString& format);
  template <class T>
    requires(!std::is_pointer_v<T> && !std::is_null_pointer_v<T>)
  QzOutVal(const T& value, const CString& format) : QzOutVal(&value, format) {}
  // A temporary would be gone before the message is built.
  template <class T>
    requires(!std::is_pointer_v<T> && !std::is_null_pointer_v<T>)
  QzOutVal(const T&& value, const CString& format) = delete;

  bool isValid() const;
  CString getStr() const;

 private:
  QzOutVal(ValueType type, const void* value, const CString& format, const char* defaultFormat);

  int valueType = kNone;
  const void* pValue = nullptr;
  CString format;
};

using QzOutValArray = CArray<QzOutVal, QzOutVal&>;

// `pattern` with "%1", "%2", ... replaced by getStr() of args[0], args[1], ...:
// the first occurrence of each, up to the first number that does not occur;
// a number without an argument stays in the text.
void QzFormatMessage(CString& out, const CString& pattern, const QzOutValArray& args);

// The default printf format of the value's type; the value is never read.
const char* QzDefaultFormat(const unsigned char*);
const char* QzDefaultFormat(const short*);
const char* QzDefaultFormat(const int*);
const char* QzDefaultFormat(const unsigned int*);
const char* QzDefaultFormat(const long*);
const char* QzDefaultFormat(const unsigned long*);
const char* QzDefaultFormat(const float*);
const char* QzDefaultFormat(const double*);
const char* QzDefaultFormat(const CString*);
const char* QzDefaultFormat(const RWCString*);
const char* QzDefaultFormat(const RWCollectableString*);
const char* QzDefaultFormat(const QzCharSet*);
template <class T>
  requires(!std::is_pointer_v<T> && !std::is_null_pointer_v<T>)
const char* QzDefaultFormat(const T& value) {
  return QzDefaultFormat(&value);
}

// The text as it is, blanks included, into *out; always true.
bool QzScanfSingle(const CString& text, CString* out);
bool QzScanfSingle(const CString& text, RWCString* out);
bool QzScanfSingle(const CString& text, RWCollectableString* out);

}  // namespace vessomir
