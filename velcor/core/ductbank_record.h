#pragma once
// The duct-bank record: items 0-15 of a variant array (the execution
// record's has 18), copied from a duct-bank table row and back, and the
// first free duct-bank id.
//
// The copies take any duct-bank table class with the named accessors of the
// duct-bank library (GetDuctbankId ... SetAlteredOn).

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "velcor/core/variant_items.h"
#include "velcor/core/write_stamp.h"

namespace velcor::core {

inline constexpr int kDuctbankRecordItems = 16;

template <class DuctbankTable>
void CopyDuctbankToVariant(const DuctbankTable& table, QVariantList& record) {
  RequireItems(record, kDuctbankRecordItems);
  record[0] = table.GetDuctbankId();
  record[1] = table.GetDuctbank();
  record[2] = table.GetHeight();
  record[3] = table.GetWidth();
  record[4] = table.GetAxb();
  record[5] = table.GetAlb();
  record[6] = table.GetOffsetX();
  record[7] = table.GetOffsetY();
  record[8] = table.GetOffsetX2();
  record[9] = table.GetOffsetY2();
  record[10] = table.GetDistX();
  record[11] = table.GetDistY();
  record[12] = table.GetTotRow();
  record[13] = table.GetTotCol();
  record[14] = table.GetDupiindi();
  record[15] = table.GetDupiotdi();
}

// Writes items 0-15 and the writer's stamps into the current row; the caller posts.
template <class DuctbankTable>
void CopyVariantToDuctbank(DuctbankTable& table, const QVariantList& record) {
  RequireItems(record, kDuctbankRecordItems);
  table.SetDuctbankId(ItemAsText(record[0]));
  table.SetDuctbank(ItemAsText(record[1]));
  table.SetHeight(ItemAsFloat(record[2]));
  table.SetWidth(ItemAsFloat(record[3]));
  table.SetAxb(ItemAsFloat(record[4]));
  table.SetAlb(ItemAsFloat(record[5]));
  table.SetOffsetX(ItemAsFloat(record[6]));
  table.SetOffsetY(ItemAsFloat(record[7]));
  table.SetOffsetX2(ItemAsFloat(record[8]));
  table.SetOffsetY2(ItemAsFloat(record[9]));
  table.SetDistX(ItemAsFloat(record[10]));
  table.SetDistY(ItemAsFloat(record[11]));
  table.SetTotRow(ItemAsInteger(record[12]));
  table.SetTotCol(ItemAsInteger(record[13]));
  table.SetDupiindi(ItemAsFloat(record[14]));
  table.SetDupiotdi(ItemAsFloat(record[15]));
  table.SetUserId(WriterUserId());
  table.SetAlteredOn(WriteTimeText());
}

// The first of "1", "2", ... (padded to 10 characters) that no duct bank
// has, deleted ones included, so that an id is never reused.
QString NextFreeDuctbankId();

}  // namespace velcor::core
