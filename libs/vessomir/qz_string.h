#pragma once
// A validated string: a text with rules that an entry must meet (shortest and
// longest length, allowed or forbidden characters, refused texts), read from
// a "QZSTRING" descriptor of the host's string table:
//   QZSTRING|message|minimum|maximum|spare|allowed|forbidden|refused|refused...
// A broken rule builds the descriptor's message with "%1", "%2", ... standing
// for the rules present, in that order.

#include "libs/vessomir/qz_char_set.h"
#include "libs/vessomir/qz_out_val.h"
#include "libs/vessomir/toolbox_strings.h"

namespace vessomir {

// Presence bits of the descriptor's fields, and the rule bits of QzString.
enum QzStringField : char {
  kQzStringMessage = 1,
  kQzStringSpare = 2,
  kQzStringMinimum = 4,
  kQzStringMaximum = 8,
  kQzStringAllowed = 16,
  kQzStringForbidden = 32,
  kQzStringExcluded = 64,
};
// Message of a descriptor that gives none.
constexpr UINT kQzStringDefaultMessage = 1094;

using QzStringList = CArray<CString, CString&>;

// Reads descriptor `descriptorId` into the outputs that are not null; the
// presence bits of the fields read, 0 when the descriptor is missing, has
// another tag or no usable field.
char QzStringParseResStr(unsigned descriptorId, CString* message, CString* spare, int* minimum, int* maximum,
                         CString* allowed, CString* forbidden, QzStringList* excluded);
char QzStringParseResStr(unsigned descriptorId, RWCString* message, RWCString* spare, int* minimum, int* maximum,
                         RWCString* allowed, RWCString* forbidden, QzStringList* excluded);

class QzString : public CString {
 public:
  // Without a usable descriptor the string has no rules.
  explicit QzString(unsigned descriptorId = 0);
  // The message arguments point into the object.
  QzString(const QzString&) = delete;
  QzString& operator=(const QzString&) = delete;
  ~QzString() = default;

  CString operator=(const char* text);

  // Checks `*text`, or this string's text when null. On a broken rule the
  // message goes into `*msg` (when given); the broken-rule bits go into
  // `*reasons` (when given). The RWCString forms always set `*msg`, empty
  // when the text is valid.
  virtual bool isValid(RWCollectableString* msg, const RWCollectableString* text, char* reasons) const;
  virtual bool isValid(RWCString* msg, const RWCString* text, char* reasons) const;
  virtual bool isValid(CString* msg, const CString* text, char* reasons) const;
  // False (rules as they were, or partly read) for descriptor 0 or an unusable one.
  virtual bool setToResStr(unsigned descriptorId);
  // No rule, empty message; the text stays.
  virtual void setToDefaults();
  // Removes from the text what the allowed set lacks and what the forbidden set holds.
  virtual void removeInvalidChars();

 private:
  template <class Text>
  bool isValidAs(Text* msg, const Text* text, char* reasons) const;

  CString msgPattern;
  QzOutValArray msgArgs;
  int minLength = -1;
  int maxLength = -1;
  CString spareText;
  QzCharSet allowedChars;
  QzCharSet forbiddenChars;
  QzStringList excludedValues;
  signed char ruleFlags = 0;
};

}  // namespace vessomir
