#pragma once
// Numeric edit helpers: QzNumber<T> stands between a numeric variable and an
// edit control's text. It reads a text under a strict syntax (one decimal
// number, nothing else, no fraction for an integer type), checks the value
// against a minimum, a maximum and an excluded value, formats it with a
// printf format and rounds it to a number of decimals. Its rules come from a
// "QZNUMBER" descriptor of the host's string table:
//   QZNUMBER|message|minimum|maximum|format|default|excluded|decimals|max text length
// and without one are the whole range of T. long and unsigned long are the
// interface's 32-bit numbers.

#include "libs/vessomir/qz_out_val.h"
#include "libs/vessomir/toolbox_strings.h"

namespace vessomir {

// Presence bits of a QZNUMBER descriptor's fields.
enum QzNumberField : unsigned char {
  kQzNumberDefault = 1,
  kQzNumberMinimum = 2,
  kQzNumberMaximum = 4,
  kQzNumberExcluded = 8,
  kQzNumberFormat = 16,
  kQzNumberDecimals = 32,
  kQzNumberTextLength = 64,
  kQzNumberMessage = 128,
};
// Host texts of the helpers' messages.
enum QzNumberText : UINT {
  kQzNumberDefaultRange = 1090,  // "%1" lowest, "%2" highest of T
  kQzNumberTooLong = 1091,       // printf, one int: the longest text
  kQzNumberNotANumber = 1092,
  kQzNumberRuleRange = 1093,  // the present minimum, maximum and excluded value
};
// Space, BEL, BS, FF, LF, CR, HT and VT: trimmed from both ends of a text.
inline constexpr const char* kQzBlankSet = " \a\b\f\n\r\t\v";

// The text, trimmed of the blank set, as one number of T with nothing after
// it; a number outside T is refused. *out is written only on success.
bool QzScanfSingle(const CString& text, unsigned char* out);
bool QzScanfSingle(const CString& text, short* out);
bool QzScanfSingle(const CString& text, int* out);
bool QzScanfSingle(const CString& text, unsigned int* out);
bool QzScanfSingle(const CString& text, long* out);
bool QzScanfSingle(const CString& text, unsigned long* out);
bool QzScanfSingle(const CString& text, float* out);
bool QzScanfSingle(const CString& text, double* out);

// Reads descriptor `descriptorId` into the outputs that are not null (a
// field whose output is null is skipped); its presence bits, 0 when the
// descriptor is missing, has another tag or no usable field.
template <class T>
unsigned char QzNumberParseResStr(UINT descriptorId, CString* msgPattern, T* minValue, T* maxValue,
                                  CString* displayFormat, T* defaultValue, T* excludedValue, char* roundDecimals,
                                  int* maxTextLength);

// What the dialog exchange drives without knowing T: values are pointers to T.
class QzNumberBase {
 public:
  QzNumberBase(const QzNumberBase&) = delete;
  QzNumberBase& operator=(const QzNumberBase&) = delete;

  // `*v`, or the bound variable when null, against the rules; on failure the
  // range message into `*msg` (when given), the failed rules into `*reasons`.
  virtual bool isValid(RWCollectableString* msg, const void* v, char* reasons) const = 0;
  virtual bool isValid(RWCString* msg, const void* v, char* reasons) const = 0;
  virtual bool isValid(CString* msg, const void* v, char* reasons) const = 0;
  // Reads `text` into the bound variable, or into `*out` when given.
  virtual bool setFromString(const CString& text, RWCollectableString* msg, void* out, const CString& trimSet) = 0;
  virtual bool setFromString(const CString& text, RWCString* msg, void* out, const CString& trimSet) = 0;
  virtual bool setFromString(const CString& text, CString* msg, void* out, const CString& trimSet) = 0;
  // `*v`, or the bound variable, in the display format.
  virtual CString getString(const void* v) const = 0;
  virtual bool setToResStr(UINT descriptorId) = 0;
  virtual void setToDefaults() = 0;
  // Rounds `*v`, or the bound variable, to the decimals of the rules.
  virtual void round(void* v) = 0;

 protected:
  QzNumberBase() = default;
  ~QzNumberBase() = default;

  signed char rangeChecks = 0;
  CString displayFormat;
  int maxTextLength = -1;
  signed char roundDecimals = 0;
  CString msgPattern;
  QzOutValArray msgArgs;
};

template <class T>
class QzNumber final : public QzNumberBase {
 public:
  // Bound to `variable`, or to a variable of its own when null (which takes
  // the default value whenever rules are set).
  QzNumber(UINT descriptorId, T* variable);
  virtual ~QzNumber();

  bool isValid(RWCollectableString* msg, const void* v, char* reasons) const override;
  bool isValid(RWCString* msg, const void* v, char* reasons) const override;
  bool isValid(CString* msg, const void* v, char* reasons) const override;
  bool setFromString(const CString& text, RWCollectableString* msg, void* out, const CString& trimSet) override;
  bool setFromString(const CString& text, RWCString* msg, void* out, const CString& trimSet) override;
  bool setFromString(const CString& text, CString* msg, void* out, const CString& trimSet) override;
  CString getString(const void* v) const override;
  bool setToResStr(UINT descriptorId) override;
  void setToDefaults() override;
  void round(void* v) override;

  // The same with typed values.
  template <class Message>
  bool isValid(Message* msg, const T* v, char* reasons) const {
    return isValid(msg, static_cast<const void*>(v), reasons);
  }
  template <class Message>
  bool setFromString(const CString& text, Message* msg, T* out, const CString& trimSet) {
    return setFromString(text, msg, static_cast<void*>(out), trimSet);
  }
  CString getString(const T* v) const { return getString(static_cast<const void*>(v)); }
  void round(T* v) { round(static_cast<void*>(v)); }

  T value() const { return *pValue; }

 private:
  template <class Message>
  bool isValidAs(Message* msg, const void* v, char* reasons) const;
  template <class Message>
  bool setFromStringAs(const CString& text, Message* msg, void* out, const CString& trimSet);

  T defaultValue{};
  T minValue{};
  T maxValue{};
  T excludedValue{};
  T* pValue;
  bool external;
};

extern template class QzNumber<unsigned char>;
extern template class QzNumber<short>;
extern template class QzNumber<int>;
extern template class QzNumber<unsigned int>;
extern template class QzNumber<long>;
extern template class QzNumber<unsigned long>;
extern template class QzNumber<float>;
extern template class QzNumber<double>;

}  // namespace vessomir
