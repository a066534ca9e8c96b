#pragma once
// A character set written as a short text: single characters, and intervals
// "[[ab]]" for every character from a to b (compared as signed 8-bit
// numbers). A "[[" that starts no well-formed interval ends the set there.

#include "libs/vessomir/toolbox_strings.h"

namespace vessomir {

class QzCharSet : public CString {
 public:
  // Host texts of the readable listing.
  enum Text : UINT { kConjunction = 1095, kAlternative = 1096, kIntervalWord = 1097 };

  QzCharSet(const char* description = "") : CString(description) {}
  CString operator=(const char* description);

  // True when the whole description reads without a malformed interval.
  bool isValid() const;
  bool charIsInSet(char c) const;
  // True for an empty text.
  bool allStringCharsAreInSet(const CString& s) const;
  // False for an empty text.
  bool atLeastOneStringCharIsInSet(const CString& s) const;
  // Every character in description order, intervals written out, repeats kept.
  CString getDetailedCharsSet() const;
  // 'a', 'b' and 'c' or 'a' to 'z': the conjunction is text 1096 when
  // `alternative`, else 1095.
  CString getFriendlyCharsSet(bool alternative) const;
  static CString getVisibleChar(const char& c);

 private:
  // The item at `pos` (one character, or an interval written out) into `out`;
  // pos -1 at the end (true) or at a malformed interval (false).
  bool getNextCharOrInterval(int& pos, CString& out) const;
};

}  // namespace vessomir
