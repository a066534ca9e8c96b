/*
 * Lenient readers for the record's variant arrays. The typed readers all fetch through DeckItem,
 * so a bad index becomes an invalid variant and then 0, the empty text or an empty list, never an
 * error.
 */
#include "velcor/execution/deck_items.h"

#include <cmath>

namespace velcor::execution {

QVariant DeckItem(const QVariantList& list, int index) {
  if (index < 0 || index >= list.size()) return {};
  return list.at(index);
}

double DeckNumber(const QVariantList& list, int index) {
  const QVariant item = DeckItem(list, index);
  if (!item.isValid() || item.isNull()) return 0.0;
  bool ok = false;
  const double number = item.toDouble(&ok);
  return ok ? number : 0.0;
}

int DeckInteger(const QVariantList& list, int index) {
  const QVariant item = DeckItem(list, index);
  // Int, LongLong and Bool skip the detour through double; other types are rounded half away from
  // zero, so 2.5 gives 3, -2.5 gives -3 and the text "abc" gives 0.
  switch (item.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
      return item.toInt();
    default:
      return static_cast<int>(std::lround(DeckNumber(list, index)));
  }
}

QString DeckText(const QVariantList& list, int index) {
  const QVariant item = DeckItem(list, index);
  if (!item.isValid() || item.isNull()) return {};
  return item.toString();
}

QVariantList DeckArray(const QVariantList& list, int index) {
  const QVariant item = DeckItem(list, index);
  // The type is tested because toList would also convert a string list, which must not count as a
  // nested array.
  return item.typeId() == QMetaType::QVariantList ? item.toList() : QVariantList{};
}

}  // namespace velcor::execution
