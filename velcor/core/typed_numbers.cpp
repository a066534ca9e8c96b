#include "velcor/core/typed_numbers.h"

#include <QtCore/QRegularExpression>

namespace velcor::core {

bool IsNumberBeingTyped(const QString& text) {
  // A sign, digits with at most one point, and an exponent mark with its sign
  // once a digit stands before it.
  static const QRegularExpression prefix(
      QStringLiteral(R"(^[+-]?(\d*\.?\d*|(\d+\.?\d*|\.\d+)[eE][+-]?)$)"));
  const QString trimmed = text.trimmed();
  bool number = false;
  trimmed.toDouble(&number);
  return !number && prefix.match(trimmed).hasMatch();
}

}  // namespace velcor::core
