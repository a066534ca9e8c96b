#pragma once
// Values written as short texts into a caller's buffer, and blanks trimmed;
// each returns `buf` (or `text`).

namespace vessomir {

// Step-free decimals for 0.00001 <= |value| <= 99999 (no zero before the
// point: 0.05 with 3 gives ".050"), else the general format with decimals + 6
// significant digits; 0 with `blankIfZero` is the empty text.
char* ftoa(double value, int decimals, char* buf, int blankIfZero);
char* ntoa(long value, char* buf, int blankIfZero);
char* btoa(int flag, char* buf, int blank);    // "O" / "N"
char* b2OnOff(int flag, char* buf, int blank);  // "ON" / "OFF"
char* b2ECHC(int flag, char* buf, int blank);   // "EC" / "HC"
// Removes leading and trailing spaces in place.
char* strip(char* text);

}  // namespace vessomir
