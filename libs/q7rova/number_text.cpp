/*
 * Turns numbers into text with std::to_chars and pads it on the left: FixedField(3.14159, 8, 2)
 * gives four spaces and 3.14.
 */
#include "libs/q7rova/number_text.h"

#include <charconv>

namespace q7rova {

namespace {
std::string Convert(double value, std::chars_format format, int precision)
{
    // The largest double has 309 digits before the point, which with sign and point leaves room
    // for 89 decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}
}  // namespace

std::string FixedText(double value, int decimals)
{
    return Convert(value, std::chars_format::fixed, decimals);
}

std::string GeneralText(double value)
{
    return Convert(value, std::chars_format::general, 6);
}

namespace {
std::string PadLeft(std::string text, int width)
{
    // A text wider than the field is kept whole, so no digits are lost.
    if (int(text.size()) < width)
        text.insert(0, std::size_t(width) - text.size(), ' ');
    return text;
}
}  // namespace

std::string FixedField(double value, int width, int decimals)
{
    return PadLeft(FixedText(value, decimals), width);
}

std::string IntegerField(long value, int width)
{
    return PadLeft(std::to_string(value), width);
}

}  // namespace q7rova
