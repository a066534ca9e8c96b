#pragma once
// Lists of texts in one line, separated by a one-character delimiter; an item
// may be written in double quotes to hold the delimiter.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace velcor::core {

// 1-based position of the first delimiter that is not inside the first pair
// of double quotes; 0 when there is none.
int FindDelimiterOutsideQuotes(const QString& text, QChar delimiter);

// Splits into a list of texts. With count 0 the list holds every item (one
// empty item for the empty text); otherwise exactly `count` items, extra ones
// dropped and missing ones empty. An item starting with a double quote loses
// that quote and the next one.
void SplitQuotedToVariantArray(const QString& text, QChar delimiter, int count, QVariantList& result);
// Like SplitQuotedToVariantArray with count 0; returns the number of items.
int SplitQuotedToStringList(const QString& text, QChar delimiter, QStringList& list);
// Like SplitQuotedToVariantArray, but every item keeps its quotes.
void SplitToVariantArray(const QString& text, QChar delimiter, int count, QVariantList& result);
// Items of a "^"-separated list; 0 for the empty text.
int CountCaretItems(const QString& text);

}  // namespace velcor::core
