/*
 * Converts box edges and Windows colour values to Qt types, and colours back again.
 */
#include "platform/ui/canvas_types.h"

namespace platform::ui {

QRect BoxArea(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top).normalized();
}

// Red is the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor ColorFromWindowsValue(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

std::uint32_t WindowsValueFromColor(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
         (static_cast<std::uint32_t>(color.blue()) << 16);
}

}  // namespace platform::ui
