#pragma once
// Reading the execution record as the deck writers do: items by number, an
// item out of bounds or unassigned counting as 0 or the empty text, flags
// compared upper-cased, and the cable table walked by record offset.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

namespace velcor::execution::deck {

inline constexpr int kCableFields = 27;
inline constexpr int kMaxCables = 45;
// The value of a SpecificData or design item that does not apply.
inline constexpr int kNotApplicable = 99;
// GeneralData item of the print level.
inline constexpr int kPrintLevelItem = 82;

QVariant Item(const QVariantList& list, int index);
QVariantList ListItem(const QVariantList& list, int index);
double Number(const QVariant& value);
int Integer(const QVariant& value);
QString Text(const QVariant& value);
// The item upper-cased is "Y".
bool IsYes(const QVariant& value);
// The item is exactly the text (no upper-casing).
bool IsExactly(const QVariant& value, const char* text);

// Record offsets of the cables: cables 1 to 45 up to the first circuit 0.
QList<int> CableOffsets(const QVariantList& cableTable);

}  // namespace velcor::execution::deck
