/*
 * Formats numbers with std::to_chars, which takes no notice of any locale, and pads them with
 * blanks on the left where a width is given.
 */
#include "platform/os/number_text.h"

#include <charconv>
#include <system_error>

namespace platform::os {
namespace {

std::string Convert(double value, std::chars_format format, int precision) {
  // The largest double has 309 digits before the point; with sign and point, 89 decimals still
  // fit. A longer text gives an empty result.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

std::string PadLeft(std::string text, int width) {
  // Only ever widens: "3.14" at width 6 gets two blanks, at width 3 it stays whole.
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

std::string FixedText(double value, int decimals) { return Convert(value, std::chars_format::fixed, decimals); }

std::string GeneralText(double value, int significant) {
  return Convert(value, std::chars_format::general, significant);
}

std::string FixedField(double value, int width, int decimals) { return PadLeft(FixedText(value, decimals), width); }

std::string IntegerField(long value, int width) { return PadLeft(std::to_string(value), width); }

}  // namespace platform::os
