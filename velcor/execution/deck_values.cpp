#include "velcor/execution/deck_values.h"

namespace velcor::execution::deck {

QVariant Item(const QVariantList& list, int index) {
  return index >= 0 && index < list.size() ? list.at(index) : QVariant();
}

QVariantList ListItem(const QVariantList& list, int index) { return Item(list, index).toList(); }

double Number(const QVariant& value) { return value.isValid() ? value.toDouble() : 0.0; }

int Integer(const QVariant& value) { return value.isValid() ? value.toInt() : 0; }

QString Text(const QVariant& value) { return value.isValid() ? value.toString() : QString(); }

bool IsYes(const QVariant& value) { return Text(value).toUpper() == QLatin1String("Y"); }

bool IsExactly(const QVariant& value, const char* text) { return Text(value) == QLatin1String(text); }

QList<int> CableOffsets(const QVariantList& cableTable) {
  QList<int> offsets;
  for (int k = 0; k < kMaxCables; ++k) {
    const int offset = k * kCableFields;
    if (Integer(Item(cableTable, offset)) == 0) break;
    offsets.append(offset);
  }
  return offsets;
}

}  // namespace velcor::execution::deck
