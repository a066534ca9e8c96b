#include "velcor/core/variant_items.h"

#include <cmath>

namespace velcor::core {
namespace {

[[noreturn]] void ThrowVariantConversion(const QVariant& item, const char* target) {
  throw VariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                         .arg(QString::fromLatin1(item.typeName()), QString::fromLatin1(target))
                         .toStdString());
}

}  // namespace

void RequireItems(const QVariantList& items, int count) {
  if (items.size() < count)
    throw VariantError("Variant array has " + std::to_string(items.size()) + " items, " + std::to_string(count) +
                       " needed");
}

const QVariant& ItemAt(const QVariantList& items, int index) {
  if (index < 0 || index >= items.size()) throw VariantError("Variant array index " + std::to_string(index) + " out of bounds");
  return items.at(index);
}

QVariant& ItemAt(QVariantList& items, int index) {
  if (index < 0 || index >= items.size()) throw VariantError("Variant array index " + std::to_string(index) + " out of bounds");
  return items[index];
}

int ItemAsInteger(const QVariant& item) {
  if (!item.isValid() || item.isNull()) return 0;
  if (item.typeId() == QMetaType::Double || item.typeId() == QMetaType::Float) {
    // A real item goes into an integer column rounded, as variants convert.
    const double value = item.toDouble();
    if (!std::isfinite(value)) ThrowVariantConversion(item, "Integer");
    return static_cast<int>(std::lround(value));
  }
  bool ok = false;
  const int value = item.toInt(&ok);
  if (!ok) ThrowVariantConversion(item, "Integer");
  return value;
}

double ItemAsFloat(const QVariant& item) {
  if (!item.isValid() || item.isNull()) return 0.0;
  bool ok = false;
  const double value = item.toDouble(&ok);
  if (!ok) ThrowVariantConversion(item, "Double");
  return value;
}

QString ItemAsText(const QVariant& item) {
  if (!item.isValid() || item.isNull()) return {};
  if (!item.canConvert<QString>()) ThrowVariantConversion(item, "String");
  return item.toString();
}

}  // namespace velcor::core
