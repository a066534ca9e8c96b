#pragma once
// Small execution records for the installation drawing tests.

#include <QString>
#include <QVariantList>

#include "velcor/core/record_layout.h"

namespace velcor::drawing::testing {

// A metric record with every installation flag "N", an empty cable table
// of 45 cables, no layers and the default axes.
inline QVariantList GeneralRecord() {
  QVariantList general = UnassignedItems(kGeneralDataSize);
  for (int item = general::MultipleDuctbanks; item <= general::InAir; ++item) general[item] = kFlagNo;
  Write(general, general::ExternalHeat, kFlagNo);
  Write(general, general::NonStandardDuctbank, kFlagNo);
  Write(general, general::Ambient, 25.0);
  Write(general, general::Rhos, 0.9);
  Write(general, general::CableTable, UnassignedItems(kMaxCables * kCableFieldCount));
  Write(general, general::LayerTable, QVariantList());
  Write(general, general::AxisX, DefaultAxisX(true));
  Write(general, general::AxisY, DefaultAxisY(true));
  return general;
}

// Cable n (0-based) of circuit n + 1 at (x, depth), metres.
inline void AddCable(QVariantList& general, int n, const QString& id, double x, double depth) {
  QVariantList cables = Read(general, general::CableTable);
  const int offset = n * kCableFieldCount;
  Write(cables, cable::At(offset, cable::Circuit), n + 1);
  Write(cables, cable::At(offset, cable::IdCab), id);
  Write(cables, cable::At(offset, cable::XL), x);
  Write(cables, cable::At(offset, cable::YL), depth);
  Write(general, general::CableTable, cables);
}

// A cable design of the given overall diameter and core spacing (m).
inline QVariantList Design(const QString& id, double overall, double spacing = 0) {
  QVariantList design = UnassignedItems(kCableRecordSize);
  Write(design, design::IdCab, id);
  Write(design, design::Install, 0);
  Write(design, design::OverDiam, overall);
  Write(design, design::ConSpac, spacing);
  return design;
}

inline QVariantList Layer(int number, const QString& name, int type) {
  QVariantList row = EmptyLayer();
  Write(row, layer::Number, number);
  Write(row, layer::Name, name);
  Write(row, layer::Type, type);
  return row;
}

}  // namespace velcor::drawing::testing
