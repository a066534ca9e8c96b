#pragma once
// Tests on the items of the records that the windows share, beside the
// conversions of variant_items.h: a flag ("Y"/"N") is compared upper-cased,
// and an unassigned flag is neither.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

namespace velcor::core {

// The item upper-cased equals the flag letter ("Y" or "N").
bool VariantFlagIs(const QVariant& value, QChar letter);
// The item holds a nested array (a list).
bool IsVariantArray(const QVariant& value);

// Two items compared as values: numbers (and flags) by value whatever their
// type, texts as texts; an unassigned item counts as 0 or empty.
bool VariantsEqual(const QVariant& a, const QVariant& b);
// Every item of `a` equals the item of `b` at its index; arrays of different
// lengths are not equal.
bool VariantArraysEqual(const QVariantList& a, const QVariantList& b);
// The same but for the last two items of each (records that differ only in
// their stamps); arrays of fewer than three items are equal.
bool VariantArraysEqualExceptLastTwo(const QVariantList& a, const QVariantList& b);

}  // namespace velcor::core
