/*
 * Copies, edits and prints the format of whole numbers; the settings themselves are kept by
 * FieldFormat, and both constructors here start right-justified before taking over the source's.
 */
#include "libs/vessomir/number_format.h"

#include <algorithm>
#include <cmath>

#include "libs/vessomir/format_dialogs.h"
#include "libs/vessomir/format_text.h"

namespace vessomir {

NumberFormat::NumberFormat(const NumberFormat& other) : FormatType(), FieldFormat(RightJustify) { *this = other; }

NumberFormat::NumberFormat(const FormatType& f) : FieldFormat(RightJustify) { setFormat(f); }

const NumberFormat& NumberFormat::operator=(const NumberFormat& other) {
  assignFields(other);
  return *this;
}

const NumberFormat& NumberFormat::operator=(const FormatType& f) {
  assignFields(f);
  return *this;
}

int NumberFormat::setFormatDlg(WindowHandle parent, UDKeyData& key) {
  return RunFormatDialogOfKind(*this, FormatDialogKind::Number, parent, key);
}

std::string NumberFormat::getTypeName(WindowHandle window) const { return FormatTypeName(window, 1200); }

std::string NumberFormat::getString(int value) const {
  const int width = getWidth();
  const double magnitude = std::fabs(static_cast<double>(value));
  // Zero is set apart because its logarithm is not finite; 1234 gives 3 + 1 = 4 digits.
  const int digits = value == 0 ? 1 : static_cast<int>(std::log10(magnitude)) + 1;
  const int sign = value < 0 ? 1 : 0;
  const bool left = getJustify() == LeftJustify;
  if (digits <= width - sign) return PrintCut(width, left ? "%-*d" : "%*d", width, value);
  // Six columns go to the first digit, the point and an exponent such as "e+08". Width 8 leaves 2
  // decimals, so 123456789 prints as "1.23e+08".
  const int precision = std::max(width - sign - 6, 0);
  return PrintCut(width, left ? "%-*.*e" : "%*.*e", width, precision, static_cast<double>(value));
}

}  // namespace vessomir
