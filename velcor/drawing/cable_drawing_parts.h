#pragma once
// What the installation painter's and the execution window's cable drawings
// share: the colours of cable bodies and marks, and the reading and writing
// of the fields of the cable being drawn.

#include <QColor>
#include <QVariantList>

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"

namespace velcor::drawing {

inline const QColor kCableGrey(128, 128, 128);
inline const QColor kCableSilver(192, 192, 192);
inline const QColor kCableOlive(128, 128, 0);
inline const QColor kCableMaroon(128, 0, 0);
inline const QColor kCableRed(255, 0, 0);
inline const QColor kCableBlue(0, 0, 255);
inline const QColor kCableYellow(255, 255, 0);
inline const QColor kCableGreen(0, 128, 0);
inline const QColor kCableNavy(0, 0, 128);

// The fields of the cable at offset `base_` of the table `cables_`.
class CableFieldAccess {
 protected:
  QVariant Field(int field) const { return cables_.value(base_ + field); }
  int Integer(int field) const { return core::ItemAsInteger(Field(field)); }
  double Real(int field) const { return core::ItemAsFloat(Field(field)); }
  QString Text(int field) const { return core::ItemAsText(Field(field)); }
  template <class T>
  void Set(RecordItem<T> field, const T& value) {
    Write(cables_, cable::At(base_, field), value);
  }

  QVariantList cables_;
  int base_ = 0;
};

}  // namespace velcor::drawing
