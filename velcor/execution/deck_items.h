#pragma once
// Reading items of the execution record's arrays by number: an item that is
// missing or unassigned counts as 0 or the empty text, so the deck writers
// write 0 where the record holds nothing.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

namespace velcor::execution {

QVariant DeckItem(const QVariantList& list, int index);
double DeckNumber(const QVariantList& list, int index);
int DeckInteger(const QVariantList& list, int index);
QString DeckText(const QVariantList& list, int index);
// A nested array item; empty when the item holds none.
QVariantList DeckArray(const QVariantList& list, int index);

}  // namespace velcor::execution
