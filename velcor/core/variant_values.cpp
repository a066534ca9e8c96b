#include "velcor/core/variant_values.h"

#include "velcor/core/variant_items.h"

namespace velcor::core {

bool VariantFlagIs(const QVariant& value, QChar letter) {
  return ItemAsText(value).toUpper() == QString(letter.toUpper());
}

bool IsVariantArray(const QVariant& value) { return value.typeId() == QMetaType::QVariantList; }

}  // namespace velcor::core
