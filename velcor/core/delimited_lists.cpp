/*
 * Splits one-line lists in a loop that cuts items off the front of a working copy, asking
 * FindDelimiterOutsideQuotes each time where the next item ends. The public functions differ in
 * whether quotes are removed and whether the result is then brought to a fixed length.
 */
#include "velcor/core/delimited_lists.h"

namespace velcor::core {
namespace {

const QChar quoteChar = QLatin1Char('"');

QStringList SplitDelimited(const QString& text, QChar delimiter, int count, bool removeQuotes) {
  QStringList items;
  // The added delimiter ends the last item like the others: "a;b" becomes "a;b;" and gives two
  // items, and the empty text gives one empty item.
  QString rest = text + delimiter;
  int position = FindDelimiterOutsideQuotes(rest, delimiter);
  while (position > 0 && (count == 0 || items.size() < count)) {
    // For "ab;c;" the 1-based position is 3: two characters form the item, and removing three
    // takes the delimiter too.
    QString item = rest.left(position - 1);
    if (removeQuotes && item.startsWith(quoteChar)) {
      item.remove(0, 1);
      const qsizetype closing = item.indexOf(quoteChar);
      if (closing >= 0) item.remove(closing, 1);
    }
    items.append(item);
    rest.remove(0, position);
    position = FindDelimiterOutsideQuotes(rest, delimiter);
  }
  return items;
}

void FillVariantArray(const QStringList& items, int count, QVariantList& result) {
  result.clear();
  const qsizetype size = count > 0 ? count : qMax<qsizetype>(1, items.size());
  for (qsizetype i = 0; i < size; ++i) result.append(i < items.size() ? items.at(i) : QString());
}

}  // namespace

int FindDelimiterOutsideQuotes(const QString& text, QChar delimiter) {
  const qsizetype quote = text.indexOf(quoteChar);
  const qsizetype first = text.indexOf(delimiter);
  if (quote < 0 || (first >= 0 && first < quote)) return static_cast<int>(first + 1);
  const qsizetype closing = text.indexOf(quoteChar, quote + 1);
  if (closing < 0) return 0;
  // In "a;b";c with its quotes, the closing quote is at index 4 and the next delimiter at 5, so
  // the answer is 6; no delimiter gives -1 + 1 = 0.
  return static_cast<int>(text.indexOf(delimiter, closing) + 1);
}

void SplitQuotedToVariantArray(const QString& text, QChar delimiter, int count, QVariantList& result) {
  FillVariantArray(SplitDelimited(text, delimiter, count, true), count, result);
}

int SplitQuotedToStringList(const QString& text, QChar delimiter, QStringList& list) {
  list = SplitDelimited(text, delimiter, 0, true);
  return static_cast<int>(list.size());
}

void SplitToVariantArray(const QString& text, QChar delimiter, int count, QVariantList& result) {
  FillVariantArray(SplitDelimited(text, delimiter, count, false), count, result);
}

int CountCaretItems(const QString& text) {
  // Needed because the split would count one empty item here.
  if (text.isEmpty()) return 0;
  return static_cast<int>(SplitDelimited(text, QLatin1Char('^'), 0, false).size());
}

}  // namespace velcor::core
