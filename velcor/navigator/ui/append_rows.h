#pragma once
// Small row helpers shared by the append of library items and of studies:
// keys as the locates want them, column copies between the source and the
// target tables, a post that stops the item when the database refuses it.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <stdexcept>

#include "velcor/core/fixed_width.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/table_row_copy.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/record_location.h"

namespace velcor::navigator::append_rows {

inline constexpr int kKeyWidth = 10;
inline constexpr int kTitleWidth = 60;
inline constexpr int kDuctbankNameWidth = 20;

inline tables::TRecordLocation& Target() { return NavigatorNeighboursService()->Location(); }

// A key upper-cased and padded, as the key locates take it.
inline QString Padded(const QString& key) { return core::LeftJustify(key.trimmed().toUpper(), kKeyWidth); }
inline QString PaddedTitle(const QString& title) { return core::LeftJustify(title.toUpper(), kTitleWidth); }
// A study id padded without a change of case.
inline QString PaddedStudyId(const QString& id) { return core::LeftJustify(id.trimmed(), kKeyWidth); }

// A row the database refuses ends the item it belongs to.
class RowRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline void PostOrRefuse(tables::TDBBaseTable& table) {
  if (!table.Post()) throw RowRefused(table.GetLastError().toStdString());
}

// The target id a source key maps to, or the key itself.
inline QString Mapped(const QStringList& sourceKeys, const QStringList& targetKeys, const QString& key) {
  const int at = sourceKeys.indexOf(key);
  return at >= 0 ? targetKeys[at] : key;
}

}  // namespace velcor::navigator::append_rows
