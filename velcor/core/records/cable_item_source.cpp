/*
 * Settles once where a design's items are read from, so that callers can ask by item number alone.
 * The factories choose between the library object and a record list, and give an empty optional
 * when the library cannot supply the row. A library source holds only a pointer, not a copy of the
 * row, so a later seek changes what it reads.
 */
#include "velcor/core/records/cable_item_source.h"

#include "velcor/core/records/cable_record.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/record_neighbours.h"
#include "velcor/core/variant_items.h"
#include "velcor/tables/db_base_table_cables.h"

namespace velcor::core {
namespace {

velcor::tables::TDBBaseTableCables* InstalledCableLibrary() { return RecordNeighboursService()->CableLibrary(); }

bool LocateInstalledLibraryCable(const QString& id) { return RecordNeighboursService()->LocateCable(id); }

}  // namespace

std::optional<CableItemSource> CableItemSource::ForQuestion(int index, const QVariantList& designs, const QString& id) {
  if (index == -1) {
    if (!LocateInstalledLibraryCable(LeftJustify(id, KeyWidth))) return std::nullopt;
    if (auto* library = InstalledCableLibrary()) return CableItemSource(library);
    return std::nullopt;
  }
  // The size is tested before the index is used, so a single record is read whatever index other
  // than -1 comes with it.
  if (designs.size() == kCableRecordSize) return CableItemSource(designs);
  return ForCurrentRow(index, designs);
}

std::optional<CableItemSource> CableItemSource::ForDiameter(int index, const QVariantList& designs, const QString& id) {
  if (index == -1) {
    auto* library = InstalledCableLibrary();
    if (!library) return std::nullopt;
    // The id is compared unpadded, and a match skips the seek, which leaves the library's position
    // alone.
    if (library->GetIdCab() != id && !LocateInstalledLibraryCable(LeftJustify(id, KeyWidth))) return std::nullopt;
    return CableItemSource(library);
  }
  return ForCurrentRow(index, designs);
}

std::optional<CableItemSource> CableItemSource::ForCurrentRow(int index, const QVariantList& designs) {
  if (index == -1) {
    if (auto* library = InstalledCableLibrary()) return CableItemSource(library);
    return std::nullopt;
  }
  // A list entry that holds no list becomes an empty record here, not an empty optional.
  return CableItemSource(ItemAt(designs, index).toList());
}

QVariant CableItemSource::Item(int item) const {
  // The item number indexes the column table unchecked, so it must lie in 0 to 127.
  if (library_)
    return library_->GetColumnValue(QString::fromLatin1(CableRecordItems()[static_cast<std::size_t>(item)].column));
  return ItemAt(record_, item);
}

int CableItemSource::Integer(int item) const { return ItemAsInteger(Item(item)); }

double CableItemSource::Float(int item) const { return ItemAsFloat(Item(item)); }

}  // namespace velcor::core
