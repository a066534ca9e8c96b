/*
 * Steps through a textual description of a character set and answers questions about its members.
 * The object holds only the description: the membership tests expand it anew at each call through
 * getDetailedCharsSet, which, like the validity check and the readable listing, advances with
 * getNextCharOrInterval. A position of -1 ends these loops, and the reader's result tells a proper
 * end from a malformed interval.
 */
#include "libs/vessomir/qz_char_set.h"

#include <array>

namespace vessomir {
namespace {

// Two opening brackets, the two ends and two closing brackets.
constexpr int kIntervalLength = 6;

// Names of the control characters 0 to 31.
constexpr std::array<const char*, 32> kControlNames = {
    "{NUL}", "{SOH}", "{STX}", "{ETX}", "{EOT}", "{ENQ}", "{ACK}", "{bell (alert)}",
    "{backspace}", "{horizontal tab}", "{new line}", "{vertical tab}", "{formfeed}", "{carriage return}", "{SO}",
    "{ST}", "{SLE}", "{CSL}", "{DC2}", "{DC3}", "{DC4}", "{NAK}", "{SYN}", "{ETB}", "{CAN}", "{EM}", "{STB}",
    "{ESC}", "{FS}", "{GS}", "{RS}", "{US}",
};

CString LoadedText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

// Null gives the empty set. The result is a copy, so changing it leaves this set alone.
CString QzCharSet::operator=(const char* description) {
  assign(description ? description : "");
  return *this;
}

bool QzCharSet::getNextCharOrInterval(int& pos, CString& out) const {
  const int length = GetLength();
  if (length == 0 || pos < 0 || pos >= length) {
    pos = -1;
    out.clear();
    return true;
  }
  const std::string& text = *this;
  // A lone '[' is an ordinary member; only two in a row open an interval.
  if (text[pos] == '[' && pos + 1 < length && text[pos + 1] == '[') {
    out.clear();
    // The length test must come first: it keeps the reads at pos + 2 to pos + 5 inside the text.
    if (length - pos < kIntervalLength || static_cast<signed char>(text[pos + 2]) > static_cast<signed char>(text[pos + 3]) ||
        text[pos + 4] != ']' || text[pos + 5] != ']') {
      pos = -1;
      return false;
    }
    // The counter is an int because a signed char cannot pass 127, where an interval may end.
    // "[[ac]]" yields "abc".
    for (int c = static_cast<signed char>(text[pos + 2]); c <= static_cast<signed char>(text[pos + 3]); ++c) {
      out += static_cast<char>(c);
    }
    pos += kIntervalLength;
    return true;
  }
  out.assign(1, text[pos]);
  pos += 1;
  return true;
}

bool QzCharSet::isValid() const {
  int pos = 0;
  CString item;
  while (pos != -1) {
    if (!getNextCharOrInterval(pos, item)) return false;
  }
  return true;
}

// Items before a malformed interval are kept: "ab[[z" gives "ab".
CString QzCharSet::getDetailedCharsSet() const {
  CString all;
  int pos = 0;
  CString item;
  while (pos != -1 && getNextCharOrInterval(pos, item)) all += item;
  return all;
}

bool QzCharSet::charIsInSet(char c) const { return getDetailedCharsSet().find(c) != std::string::npos; }

bool QzCharSet::allStringCharsAreInSet(const CString& s) const {
  const CString all = getDetailedCharsSet();
  return s.find_first_not_of(all) == std::string::npos;
}

bool QzCharSet::atLeastOneStringCharIsInSet(const CString& s) const {
  const CString all = getDetailedCharsSet();
  return s.find_first_of(all) != std::string::npos;
}

CString QzCharSet::getFriendlyCharsSet(bool alternative) const {
  CString listing;
  std::size_t lastSeparator = std::string::npos;
  int items = 0;
  int pos = 0;
  CString item;
  while (pos != -1 && getNextCharOrInterval(pos, item)) {
    // The end arrives as true with an empty item, which would otherwise be listed as a pair of
    // quotes.
    if (item.empty()) break;
    if (items > 0) {
      lastSeparator = listing.size();
      listing += ", ";
    }
    listing += '\'';
    // An interval with equal ends, such as "[[aa]]", also holds one character and is listed like a
    // single one.
    if (item.size() == 1) {
      listing.append(getVisibleChar(item[0]));
    } else {
      listing.append(1, item.front()).append("' ").append(LoadedText(kIntervalWord)).append(" '");
      listing.append(1, item.back());
    }
    listing += '\'';
    ++items;
  }
  if (items > 1) {
    CString conjunction = " ";
    conjunction.append(LoadedText(alternative ? kAlternative : kConjunction)).append(" ");
    // Only the last ", " gives way to the conjunction, so 'a', 'b', '0' to '9' gets it just before
    // '0'.
    listing.replace(lastSeparator, 2, conjunction);
  }
  return listing;
}

CString QzCharSet::getVisibleChar(const char& c) {
  // Where char is signed, character 255 would be -1 and miss the test below.
  const auto code = static_cast<unsigned char>(c);
  if (code < kControlNames.size()) return kControlNames[code];
  if (code == 255) return "{ascii 255}";
  return CString(std::string(1, c));
}

}  // namespace vessomir
