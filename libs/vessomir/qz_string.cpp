/*
 * Turns a "|"-separated text from the string table into the rules of a string, then checks or
 * trims texts by them. QzStringParseResStr cuts the descriptor into fields and returns a bit for
 * each kind of field it found; setToResStr keeps the rule bits in ruleFlags and builds msgArgs
 * from the same values. isValid tests only rules whose bit is set, while removeInvalidChars looks
 * at the two character sets alone. The RWCString and RWCollectableString forms copy to CString and
 * back around the CString versions.
 */
#include "libs/vessomir/qz_string.h"

#include <charconv>

namespace vessomir {
namespace {

constexpr const char* kQzStringTag = "QZSTRING";
constexpr const char* kDescriptorBlanks = " \t\n\r\v\f\a\b";
constexpr char kDescriptorSeparator = '|';

// A decimal integer with an optional sign and blanks around it, else false.
bool ReadDescriptorInteger(const CString& field, int& value) {
  const std::size_t first = field.find_first_not_of(kDescriptorBlanks);
  if (first == std::string::npos) return false;
  const std::size_t last = field.find_last_not_of(kDescriptorBlanks);
  const char* begin = field.data() + first;
  const char* end = field.data() + last + 1;
  // std::from_chars takes a minus but no plus, so a plus is stepped over here: " +12 " is read as
  // 12.
  if (*begin == '+') ++begin;
  // Refuses a lone "+" and a double sign such as "+-5".
  if (begin == end || (*begin == '-' && field[first] == '+')) return false;
  int read = 0;
  const auto [stop, error] = std::from_chars(begin, end, read);
  // stop falls short of end for "12x", and a number too large for int sets error; value then keeps
  // what it had.
  if (error != std::errc() || stop != end) return false;
  value = read;
  return true;
}

}  // namespace

// Each pass takes one field off the front of rest, and n says which output it belongs to. For
// "QZSTRING|Msg|2|8" the bits are 1 + 4 + 8 = 13. An output whose field is never reached keeps its
// value, and a null output sets no bit.
char QzStringParseResStr(unsigned descriptorId, CString* message, CString* spare, int* minimum, int* maximum,
                         CString* allowed, CString* forbidden, QzStringList* excluded) {
  CString descriptor;
  if (!descriptor.LoadString(descriptorId)) return 0;
  if (excluded) excluded->clear();
  CString rest = descriptor;
  int bits = 0;
  const auto text = [&bits](CString* out, const CString& field, int bit, const CString& fallback) {
    if (!out) return;
    // An empty field gives the fallback and no bit, so the bits tell given texts from defaults.
    if (field.empty()) {
      *out = fallback;
      return;
    }
    QzScanfSingle(field, out);
    bits |= bit;
  };
  const auto number = [&bits](int* out, const CString& field, int bit) {
    if (!out) return;
    if (ReadDescriptorInteger(field, *out)) {
      bits |= bit;
    } else {
      *out = -1;
    }
  };
  for (int n = 1;; ++n) {
    CString field;
    const std::size_t separator = rest.find(kDescriptorSeparator);
    if (separator == std::string::npos) {
      // The last field leaves rest empty, so the next pass sees an empty field and ends the loop.
      field.swap(rest);
    } else {
      field = rest.substr(0, separator);
      rest.erase(0, separator + 1);
    }
    switch (n) {
      case 1:
        if (field != kQzStringTag) return 0;
        break;
      case 2: {
        CString defaultMessage;
        if (message && field.empty()) defaultMessage.LoadString(kQzStringDefaultMessage);
        text(message, field, kQzStringMessage, defaultMessage);
        break;
      }
      case 3: number(minimum, field, kQzStringMinimum); break;
      case 4: number(maximum, field, kQzStringMaximum); break;
      case 5: text(spare, field, kQzStringSpare, CString()); break;
      case 6: text(allowed, field, kQzStringAllowed, CString()); break;
      case 7: text(forbidden, field, kQzStringForbidden, CString()); break;
      default:
        if (excluded && !field.empty()) {
          excluded->push_back(field);
          bits |= kQzStringExcluded;
        }
    }
    // An empty field alone is not the end, since others may follow it, as in "QZSTRING||5".
    if (field.empty() && rest.empty()) return static_cast<char>(bits);
  }
}

char QzStringParseResStr(unsigned descriptorId, RWCString* message, RWCString* spare, int* minimum, int* maximum,
                         RWCString* allowed, RWCString* forbidden, QzStringList* excluded) {
  CString texts[4];
  RWCString* outputs[4] = {message, spare, allowed, forbidden};
  for (int i = 0; i < 4; ++i) {
    // The caller's values go in first, so an output the parser leaves alone comes back unchanged.
    if (outputs[i]) texts[i] = CString(*outputs[i]);
  }
  const auto wanted = [&](int i) { return outputs[i] ? &texts[i] : nullptr; };
  const char bits =
      QzStringParseResStr(descriptorId, wanted(0), wanted(1), minimum, maximum, wanted(2), wanted(3), excluded);
  for (int i = 0; i < 4; ++i) {
    if (outputs[i]) *outputs[i] = RWCString(texts[i]);
  }
  return bits;
}

QzString::QzString(unsigned descriptorId) {
  // A refused descriptor may already have set the default message, so the members are reset.
  if (!setToResStr(descriptorId)) setToDefaults();
}

// Replaces the text only, with null as empty; the rules stay. The result is a copy, not this
// object.
CString QzString::operator=(const char* text) {
  assign(text ? text : "");
  return *this;
}

bool QzString::setToResStr(unsigned descriptorId) {
  if (descriptorId == 0) return false;
  const char bits = QzStringParseResStr(descriptorId, &msgPattern, &spareText, &minLength, &maxLength,
                                        &allowedChars, &forbiddenChars, &excludedValues);
  if (bits == 0) return false;
  // The mask drops the message and spare bits, 1 and 2, which are no rules: 13 becomes 12.
  ruleFlags = static_cast<signed char>(bits & 252);
  // Only rules that are present add an argument, so "%1" is the maximum when no minimum is given.
  // Each refused text takes a number of its own, after the others.
  msgArgs.clear();
  if (ruleFlags & kQzStringMinimum) msgArgs.emplace_back(minLength, "");
  if (ruleFlags & kQzStringMaximum) msgArgs.emplace_back(maxLength, "");
  if (ruleFlags & kQzStringAllowed) msgArgs.emplace_back(allowedChars, "");
  if (ruleFlags & kQzStringForbidden) msgArgs.emplace_back(forbiddenChars, "");
  if (ruleFlags & kQzStringExcluded) {
    for (const CString& value : excludedValues) msgArgs.emplace_back(value, "");
  }
  return true;
}

void QzString::setToDefaults() {
  msgPattern.clear();
  msgArgs.clear();
  minLength = -1;
  maxLength = -1;
  spareText.clear();
  allowedChars = "";
  forbiddenChars = "";
  excludedValues.clear();
  ruleFlags = 0;
}

bool QzString::isValid(CString* msg, const CString* text, char* reasons) const {
  const CString& t = text ? *text : static_cast<const CString&>(*this);
  const int length = t.GetLength();
  // Testing goes on after a broken rule, so r can hold several bits: too short and with a
  // forbidden character gives 4 + 32 = 36. A limit written as -1 in the descriptor sets its bit
  // but is skipped here.
  int r = 0;
  if ((ruleFlags & kQzStringMinimum) && minLength != -1 && length < minLength) r |= kQzStringMinimum;
  if ((ruleFlags & kQzStringMaximum) && maxLength != -1 && length > maxLength) r |= kQzStringMaximum;
  // A character set is tested only while the other one is empty.
  if ((ruleFlags & kQzStringAllowed) && forbiddenChars.empty() && !allowedChars.allStringCharsAreInSet(t)) {
    r |= kQzStringAllowed;
  }
  if ((ruleFlags & kQzStringForbidden) && allowedChars.empty() && forbiddenChars.atLeastOneStringCharIsInSet(t)) {
    r |= kQzStringForbidden;
  }
  if (ruleFlags & kQzStringExcluded) {
    for (const CString& value : excludedValues) {
      if (t == value) r |= kQzStringExcluded;
    }
  }
  // A valid text leaves *msg as it was, whereas *reasons is written either way, with 0 for valid.
  if (r != 0 && msg) QzFormatMessage(*msg, msgPattern, msgArgs);
  if (reasons) *reasons = static_cast<char>(r);
  return r == 0;
}

// A null text is passed on as null, so that isValid takes this object's own text.
template <class Text>
bool QzString::isValidAs(Text* msg, const Text* text, char* reasons) const {
  CString message;
  const CString copy = text ? CString(*text) : CString();
  const bool valid = isValid(&message, text ? &copy : nullptr, reasons);
  if (msg) *msg = Text(message);
  return valid;
}

bool QzString::isValid(RWCollectableString* msg, const RWCollectableString* text, char* reasons) const {
  return isValidAs(msg, text, reasons);
}

bool QzString::isValid(RWCString* msg, const RWCString* text, char* reasons) const {
  return isValidAs(msg, text, reasons);
}

// Uses the sets whatever ruleFlags says, and applies both when both are filled. An empty set is
// skipped, because an allowed list without characters would erase the whole text.
void QzString::removeInvalidChars() {
  if (!allowedChars.empty()) {
    const CString allowed = allowedChars.getDetailedCharsSet();
    std::erase_if(*this, [&allowed](char c) { return allowed.find(c) == std::string::npos; });
  }
  if (!forbiddenChars.empty()) {
    const CString forbidden = forbiddenChars.getDetailedCharsSet();
    std::erase_if(*this, [&forbidden](char c) { return forbidden.find(c) != std::string::npos; });
  }
}

}  // namespace vessomir
