#pragma once
// Reading the typed dynamic values of the records that the windows share:
// an unassigned item counts as 0 or the empty text, and a flag ("Y"/"N") is
// compared upper-cased, so each window asks the same way.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace velcor::core {

// The number an item holds; 0 when it is unassigned or holds no number.
double VariantNumber(const QVariant& value);
int VariantInteger(const QVariant& value);
// The text an item holds; empty when it is unassigned.
QString VariantText(const QVariant& value);
// The item upper-cased equals the flag letter ("Y" or "N").
bool VariantFlagIs(const QVariant& value, QChar letter);
// The item holds a nested array (a list).
bool IsVariantArray(const QVariant& value);

}  // namespace velcor::core
