#pragma once
// Number texts in the C format ("." decimal point, no grouping) whatever
// locale the process or thread runs under: for the layers that write files
// and run inside programs that follow the user's locale.

#include <string>

namespace platform::os {

// As "%.*f" and "%.*g" write `value` in the C locale.
std::string FixedText(double value, int decimals = 6);
std::string GeneralText(double value, int significant = 6);
// Right-aligned in at least `width` places, as "%*.*f" and "%*d" write them.
std::string FixedField(double value, int width, int decimals);
std::string IntegerField(long value, int width);

}  // namespace platform::os
