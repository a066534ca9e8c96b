#include "velcor/core/variant_values.h"

#include <QtCore/QVariantList>
#include <cmath>

namespace velcor::core {

double VariantNumber(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return 0.0;
  bool ok = false;
  const double number = value.toDouble(&ok);
  return ok ? number : 0.0;
}

int VariantInteger(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
      return value.toInt();
    default:
      // Reals and texts count by their rounded number, as the variants did.
      return static_cast<int>(std::lround(VariantNumber(value)));
  }
}

QString VariantText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  return value.toString();
}

bool VariantFlagIs(const QVariant& value, QChar letter) {
  return VariantText(value).toUpper() == QString(letter.toUpper());
}

bool IsVariantArray(const QVariant& value) { return value.typeId() == QMetaType::QVariantList; }

}  // namespace velcor::core
