#pragma once
// Tests on the items of the records that the windows share, beside the
// conversions of variant_items.h: a flag ("Y"/"N") is compared upper-cased,
// and an unassigned flag is neither.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace velcor::core {

// The item upper-cased equals the flag letter ("Y" or "N").
bool VariantFlagIs(const QVariant& value, QChar letter);
// The item holds a nested array (a list).
bool IsVariantArray(const QVariant& value);

}  // namespace velcor::core
