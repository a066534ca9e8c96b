#pragma once
// Numbers as text: the one format of every deck value and most displayed numbers.

#include <QtCore/QString>

namespace velcor::core {

// Fixed notation rounded to `decimals`, with trailing zeros dropped down to
// one decimal: (1.5, 3) "1.5", (2, 3) "2.0", (2, 0) "2", (12.3456, 2) "12.35".
// "." is the decimal separator whatever the locale.
QString FormatNumber(double value, int decimals);

}  // namespace velcor::core
