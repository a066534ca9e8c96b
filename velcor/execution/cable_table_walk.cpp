/*
 * Reads the cable and layer tables of an execution record and answers questions about them. The
 * cable table is one flat list cut into equal runs of fields, so a cable is known by the offset of
 * its first field; layers and other entries are arrays inside an array, read through EntryItem.
 * CableOffsets decides which cables exist, and the counts, orders and searches over cables build
 * on it, so they stop at the same place.
 */
#include "velcor/execution/cable_table_walk.h"

#include <algorithm>

#include "velcor/core/variant_items.h"
#include "velcor/core/variant_values.h"
#include "velcor/core/record_layout.h"

namespace velcor::execution {

using core::VariantFlagIs;
using core::ItemAsInteger;
using core::ItemAsText;

QVariantList CableTableOf(const QVariantList& generalData) {
  return generalData.value(general::CableTable).toList();
}

QVariantList LayerTableOf(const QVariantList& generalData) {
  return generalData.value(general::LayerTable).toList();
}

QList<int> CableOffsets(const QVariantList& cableTable) {
  QList<int> offsets;
  for (int k = 0; k < kMaxCables; ++k) {
    const int offset = k * kCableFieldCount;
    // The size test must come first, because at() needs a valid index. A cable cut short by the
    // end of the array still counts, and its missing fields read as unassigned.
    if (offset >= cableTable.size() || ItemAsInteger(cableTable.at(offset)) == 0) break;
    offsets.append(offset);
  }
  return offsets;
}

int CableCountOf(const QVariantList& cableTable) { return static_cast<int>(CableOffsets(cableTable).size()); }

QList<int> EngineCableOrder(const QVariantList& generalData, const QVariantList& cableTable) {
  constexpr int kUnequallyLoaded = 2;
  constexpr double kLeftOutMark = 9.0;
  const QList<int> offsets = CableOffsets(cableTable);
  if (ItemAsInteger(generalData.value(general::ModeCalc)) != kUnequallyLoaded) return offsets;
  QList<int> kept, leftOut;
  for (int offset : offsets) {
    // An exact comparison works because 9.0 is a marker that floating point holds exactly.
    const bool leftOutMarked = core::ItemAsFloat(CableFieldAt(cableTable, offset, cable::RefFrac)) == kLeftOutMark;
    (leftOutMarked ? leftOut : kept).append(offset);
  }
  // Both groups keep table order: if the second of three cables is marked, the result is first,
  // third, second.
  return kept + leftOut;
}

QList<int> CircuitNumbersOf(const QVariantList& cableTable) {
  QList<int> circuits;
  for (const int offset : CableOffsets(cableTable)) {
    const int circuit = ItemAsInteger(CableFieldAt(cableTable, offset, cable::Circuit));
    if (!circuits.contains(circuit)) circuits.append(circuit);
  }
  // Sorted after duplicates are dropped: circuits 3, 1, 3 give 1, 3.
  std::sort(circuits.begin(), circuits.end());
  return circuits;
}

QVariant CableFieldAt(const QVariantList& cableTable, int offset, int field) {
  // Only the end of the whole array is guarded; a field number beyond one cable's run would read
  // from the next cable.
  return cableTable.value(offset + field);
}

QString CableLayoutAt(const QVariantList& cableTable, int offset) {
  return ItemAsText(CableFieldAt(cableTable, offset, cable::Layout)).toLower();
}

QList<int> LayerIndexes(const QVariantList& layerTable, int layerCount) {
  QList<int> indexes;
  for (int i = 0; i < layerCount && i < layerTable.size(); ++i) {
    if (ItemAsInteger(LayerItemAt(layerTable, i, layer::Number)) == 0) break;
    indexes.append(i);
  }
  return indexes;
}

QVariant LayerItemAt(const QVariantList& layerTable, int index, int item) {
  return EntryItem(layerTable, index, item);
}

void AppendDistinct(QStringList& list, const QString& text) {
  // Ids differing only in case merge here under the first spelling, whereas FindCableIn compares
  // exactly.
  if (!list.contains(text, Qt::CaseInsensitive)) list.append(text);
}

void AppendCableIds(const QVariantList& cableTable, QStringList& ids) {
  for (const int offset : CableOffsets(cableTable)) {
    AppendDistinct(ids, ItemAsText(CableFieldAt(cableTable, offset, cable::IdCab)));
  }
}

bool FindCableIn(const QVariantList& cableTable, const QString& id, int& offset) {
  for (const int candidate : CableOffsets(cableTable)) {
    if (ItemAsText(CableFieldAt(cableTable, candidate, cable::IdCab)) == id) {
      offset = candidate;
      return true;
    }
  }
  // Check the result before using the offset: -1 plus a field number of 1 or more is again a valid
  // position in the table.
  offset = -1;
  return false;
}

int FindEntryByKey(const QVariantList& entries, const QString& key) {
  for (int i = 0; i < entries.size(); ++i) {
    // An unassigned entry (a design neither study nor library holds) has no key.
    if (!core::IsVariantArray(entries.at(i))) continue;
    if (ItemAsText(EntryItem(entries, i, specific::IdCab)) == key) return i;
  }
  return -1;
}

QVariantList PlaceholderEntries() { return {QVariant(QVariantList{QStringLiteral("?")})}; }

bool StartsWithPlaceholder(const QVariantList& entries) {
  return !entries.isEmpty() && ItemAsText(entries.first().toList().value(curve::Id)) == QLatin1String("?");
}

QVariant EntryItem(const QVariantList& entries, int index, int item) {
  // The index is checked by hand because at() does not allow one out of range; value() covers the
  // item, and an entry that is not an array reads as an empty list.
  if (index < 0 || index >= entries.size()) return QVariant();
  return entries.at(index).toList().value(item);
}

bool HasStandardDuctbank(const QVariantList& generalData) {
  const bool named = !ItemAsText(generalData.value(general::DuctbankId)).isEmpty() ||
                     !ItemAsText(generalData.value(general::DuctName)).isEmpty();
  // Either an id or a name is enough, but both flags must match: the second has to read N.
  return named && VariantFlagIs(generalData.value(general::InDuctbank), QLatin1Char('Y')) &&
         VariantFlagIs(generalData.value(general::NonStandardDuctbank), QLatin1Char('N'));
}

}  // namespace velcor::execution
