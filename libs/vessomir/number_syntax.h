#pragma once
// One number read from the front of a text as C's scanf reads a decimal "%d"
// or "%lg" under the "C" numbers: white space skipped, an optional sign,
// digits, and for a real a fraction and an exponent. Hexadecimal, infinity
// and NaN forms are not numbers here, so "0x10" is 0 followed by text.

#include <string_view>

namespace vessomir {

enum class NumberScan {
  None,      // no number at the front
  Alone,     // a number and nothing after it
  Trailing,  // a number followed by more text
};

// The number is stored in `value` unless the result is None.
NumberScan ScanNumber(std::string_view text, bool integer, double& value);

}  // namespace vessomir
