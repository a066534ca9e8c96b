#pragma once
// The cable record: one cable design as 128 variant items in a fixed order,
// copied from a cable table row (CABLES or STUDCAB) and back. Windows, the
// drawings and the deck writer work on records, never on table rows.

#include <QtCore/QVariantList>
#include <array>

#include "velcor/core/record_layout.h"

namespace velcor::tables {
class TDBBaseTableCables;
}

namespace velcor::core {

enum class CableItemType { Text, Integer, Real };

struct CableRecordItem {
  const char* column;  // nullptr: an item no copy fills or stores
  CableItemType type;
};

// The 128 items in record order.
const std::array<CableRecordItem, kCableRecordSize>& CableRecordItems();

// A record of 128 unassigned items.
QVariantList NewCableRecord();

// Fills the record from the table's current row, computes the
// conductor-shield flag and repairs a three-core screen type of 0.
void CopyCableToVariant(const velcor::tables::TDBBaseTableCables& table, QVariantList& record);
// Writes the record into the table's appended or edited row (the caller
// posts), with the writer's stamps. Without a conductor shield, item 47
// first takes the conductor diameter.
void CopyVariantToCable(velcor::tables::TDBBaseTableCables& table, QVariantList& record);

}  // namespace velcor::core
