#pragma once

#include <string>

namespace q7rova {

// Number texts of messages, with "." whatever the locale: as "%.*f" writes them,
// and as a stream in its default format (six significant digits, "%g").
std::string FixedText(double value, int decimals = 6);
std::string GeneralText(double value);
// Right-aligned in at least `width` places, as "%*.*f" and "%*d" write them.
std::string FixedField(double value, int width, int decimals);
std::string IntegerField(long value, int width);

}  // namespace q7rova
