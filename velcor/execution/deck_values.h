#pragma once
// Reading the execution record as the deck writers do: items by their names
// in record_layout.h, an item out of bounds or unassigned counting as 0 or the empty text (an item
// that does not convert is the variant error of variant_items.h), flags
// compared upper-cased unless a value must be exactly a text.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

#include "velcor/core/record_layout.h"

namespace velcor::execution::deck {

QVariant Item(const QVariantList& list, int index);
QVariantList ListItem(const QVariantList& list, int index);
double Number(const QVariant& value);
int Integer(const QVariant& value);
QString Text(const QVariant& value);
// The item upper-cased is "Y".
bool IsYes(const QVariant& value);
// The item is exactly the text (no upper-casing).
bool IsExactly(const QVariant& value, const char* text);

}  // namespace velcor::execution::deck
