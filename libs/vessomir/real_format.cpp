/*
 * Holds the width, justification and decimals of a real number and prints values by them. Copying
 * and setFormat go through the setters, width first because setPrecision measures against it; a
 * refused value leaves the old one in place. getString then lowers the decimals for the value at
 * hand, without touching the stored precision.
 */
#include "libs/vessomir/real_format.h"

#include <algorithm>
#include <cmath>

#include "libs/vessomir/format_dialogs.h"
#include "libs/vessomir/format_text.h"

namespace vessomir {

RealFormat::RealFormat(const RealFormat& other) : FormatType() { *this = other; }

RealFormat::RealFormat(const FormatType& f) {
  if (f.isReal()) setFormat(f);
}

const RealFormat& RealFormat::operator=(const RealFormat& other) {
  setWidth(other.getWidth());
  setJustify(other.getJustify());
  setPrecision(other.getPrecision());
  return *this;
}

const RealFormat& RealFormat::operator=(const FormatType& f) {
  if (f.isReal()) {
    setWidth(f.getWidth());
    setJustify(f.getJustify());
    setPrecision(f.getPrecision());
  }
  return *this;
}

bool RealFormat::operator==(const RealFormat& other) const {
  return width == other.getWidth() && justify == other.getJustify() && precision == other.getPrecision();
}

bool RealFormat::operator==(const FormatType& f) const {
  return f.isReal() && width == f.getWidth() && justify == f.getJustify() && precision == f.getPrecision();
}

// A refusal does not undo what came before: width 5 with precision 4 sets the width, then fails.
int RealFormat::setFormat(int w, int p, Justification j) { return setWidth(w) && setPrecision(p) && setJustify(j); }

int RealFormat::setFormat(const FormatType& f) {
  if (!f.isReal()) return 0;
  return setFormat(f.getWidth(), f.getPrecision(), f.getJustify());
}

int RealFormat::setFormatDlg(WindowHandle parent, UDKeyData& key) {
  return RunFormatDialogOfKind(*this, FormatDialogKind::Real, parent, key);
}

std::string RealFormat::saveStringFormat() { return SaveFormatText(*this); }

int RealFormat::restoreStringFormat(const std::string& text) { return RestoreFormatText(*this, text, true); }

int RealFormat::setWidth(int w) {
  if (w < 2) return 0;
  width = w;
  return 1;
}

int RealFormat::setJustify(Justification j) {
  justify = j;
  return 1;
}

int RealFormat::setPrecision(int p) {
  // Leaves room for a digit and the point: width 8 takes up to 6 decimals.
  if (p >= width - 1) return 0;
  precision = p;
  return 1;
}

std::string RealFormat::getTypeName(WindowHandle window) const { return FormatTypeName(window, 1201); }

std::string RealFormat::getString(double value) const {
  int p = precision;
  // In double, so that an infinite or undefined value takes the scientific branch.
  const double digits = std::trunc(value) == 0.0 ? 1.0 : std::floor(std::log10(std::fabs(value))) + 1.0;
  const int sign = value <= 0.0 ? 1 : 0;
  const bool left = justify == LeftJustify;
  // At width 8 and precision 3, -1234.5 has 4 digits and a sign; 4 + 3 + 1 + 1 = 9 is too wide, so
  // p drops to 2 and gives "-1234.50".
  if (digits < width - sign) {
    if (width < digits + p + 1 + sign) p = width - static_cast<int>(digits) - sign - 1;
    p = std::max(p, 0);
    return PrintCut(width, left ? "%-*.*f" : "%*.*f", width, p, value);
  }
  // A digit, the point and an exponent such as "e+10" take 6 places, so at width 10 the value
  // 12345678901 gets at most 4 decimals.
  if (width < p + 6 + sign) p = width - sign - 6;
  p = std::max(p, 0);
  return PrintCut(width, left ? "%-*.*e" : "%*.*e", width, p, value);
}

}  // namespace vessomir
