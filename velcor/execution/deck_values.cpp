/*
 * Thin readers over the core variant helpers. Callers nest them, as in Number(Item(list, index)),
 * so bounds are checked in Item and conversion is left to core.
 */
#include "velcor/execution/deck_values.h"

#include "velcor/core/variant_items.h"
#include "velcor/core/variant_values.h"

namespace velcor::execution::deck {

QVariant Item(const QVariantList& list, int index) {
  return index >= 0 && index < list.size() ? list.at(index) : QVariant();
}

// An unassigned item gives an empty list, so a further Item on the result is again an invalid
// variant.
QVariantList ListItem(const QVariantList& list, int index) { return Item(list, index).toList(); }

double Number(const QVariant& value) { return core::ItemAsFloat(value); }

int Integer(const QVariant& value) { return core::ItemAsInteger(value); }

QString Text(const QVariant& value) { return core::ItemAsText(value); }

bool IsYes(const QVariant& value) { return core::VariantFlagIs(value, QLatin1Char('Y')); }

bool IsExactly(const QVariant& value, const char* text) { return Text(value) == QLatin1String(text); }

}  // namespace velcor::execution::deck
