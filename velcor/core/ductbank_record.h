#pragma once
// The duct-bank record: items 0-15 of a variant array (the execution
// record's has 18), copied from a duct-bank table row and back, and the
// first free duct-bank id.
//
// The copies take any duct-bank table class with the named accessors of the
// duct-bank library (GetDuctbankId ... SetAlteredOn).

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/write_stamp.h"

namespace velcor::core {

inline constexpr int kDuctbankRecordItems = 16;

template <class DuctbankTable>
void CopyDuctbankToVariant(const DuctbankTable& table, QVariantList& record) {
  RequireItems(record, kDuctbankRecordItems);
  record[ductbank::DuctbankId] = table.GetDuctbankId();
  record[ductbank::Ductbank] = table.GetDuctbank();
  record[ductbank::Height] = table.GetHeight();
  record[ductbank::Width] = table.GetWidth();
  record[ductbank::Axb] = table.GetAxb();
  record[ductbank::Alb] = table.GetAlb();
  record[ductbank::OffsetX] = table.GetOffsetX();
  record[ductbank::OffsetY] = table.GetOffsetY();
  record[ductbank::OffsetX2] = table.GetOffsetX2();
  record[ductbank::OffsetY2] = table.GetOffsetY2();
  record[ductbank::DistX] = table.GetDistX();
  record[ductbank::DistY] = table.GetDistY();
  record[ductbank::TotRow] = table.GetTotRow();
  record[ductbank::TotCol] = table.GetTotCol();
  record[ductbank::DuctInsideDiameter] = table.GetDupiindi();
  record[ductbank::DuctOutsideDiameter] = table.GetDupiotdi();
}

// Writes items 0-15 and the writer's stamps into the current row; the caller posts.
template <class DuctbankTable>
void CopyVariantToDuctbank(DuctbankTable& table, const QVariantList& record) {
  RequireItems(record, kDuctbankRecordItems);
  table.SetDuctbankId(ItemAsText(record[ductbank::DuctbankId]));
  table.SetDuctbank(ItemAsText(record[ductbank::Ductbank]));
  table.SetHeight(ItemAsFloat(record[ductbank::Height]));
  table.SetWidth(ItemAsFloat(record[ductbank::Width]));
  table.SetAxb(ItemAsFloat(record[ductbank::Axb]));
  table.SetAlb(ItemAsFloat(record[ductbank::Alb]));
  table.SetOffsetX(ItemAsFloat(record[ductbank::OffsetX]));
  table.SetOffsetY(ItemAsFloat(record[ductbank::OffsetY]));
  table.SetOffsetX2(ItemAsFloat(record[ductbank::OffsetX2]));
  table.SetOffsetY2(ItemAsFloat(record[ductbank::OffsetY2]));
  table.SetDistX(ItemAsFloat(record[ductbank::DistX]));
  table.SetDistY(ItemAsFloat(record[ductbank::DistY]));
  table.SetTotRow(ItemAsInteger(record[ductbank::TotRow]));
  table.SetTotCol(ItemAsInteger(record[ductbank::TotCol]));
  table.SetDupiindi(ItemAsFloat(record[ductbank::DuctInsideDiameter]));
  table.SetDupiotdi(ItemAsFloat(record[ductbank::DuctOutsideDiameter]));
  table.SetUserId(WriterUserId());
  table.SetAlteredOn(WriteTimeText());
}

// The first of "1", "2", ... (padded to 10 characters) that no duct bank
// has, deleted ones included, so that an id is never reused.
QString NextFreeDuctbankId();

}  // namespace velcor::core
