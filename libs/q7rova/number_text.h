#pragma once

#include <string>

namespace q7rova {

// Number texts of messages, with "." whatever the locale: as "%.*f" writes them,
// and as a stream in its default format (six significant digits, "%g").
std::string FixedText(double value, int decimals = 6);
std::string GeneralText(double value);

}  // namespace q7rova
