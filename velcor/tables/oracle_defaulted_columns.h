#pragma once
// What the server's study and study-cable tables share for their columns
// that may be NULL: a NULL reads as an item of the study defaults record,
// and the read marks remember, per item, whether the last read found NULL
// (-1) or a stored value (1), so that writing the default back keeps NULL
// only where NULL was.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <memory>

#include "velcor/tables/column_catalogue.h"

namespace velcor::tables {

class TDBBaseTable;

// The marks of one open execution, shared by its study and study-cable objects.
using ReadMarks = std::shared_ptr<QVariantList>;

inline constexpr int kStudyDefaultItems = 43;

class StudyDefaultsState {
 public:
  StudyDefaultsState();

  void SetDefaults(const QVariantList& defaults) { defaults_ = defaults; }
  // A fresh copy of the given marks (43 items, empty where missing).
  void SetMarksCopy(const QVariantList& marks);
  void ShareMarks(ReadMarks marks) { marks_ = std::move(marks); }
  const ReadMarks& Marks() const { return marks_; }

  // An item of the record; before any record every item is unassigned and counts as 0.
  QVariant Item(int index) const { return defaults_.value(index); }
  double Real(int index) const { return Item(index).toDouble(); }
  int Integer(int index) const { return Item(index).toInt(); }
  // A boolean item; a flag text counts as true for "Y" or "T".
  bool Flag(int index) const;
  void Mark(int index, bool readAsNull) const;
  bool ReadAsStored(int index) const;

 private:
  QVariantList defaults_;
  ReadMarks marks_;
};

// The server's name of a column named as the table's catalogue names it; a
// name the catalogue lacks is the server's own.
QString ServerColumnName(const TDBBaseTable& table, const QString& column);
// The value of a column in the server query's current row, NULL as an
// invalid value; also invalid when there is no row or no such column, which
// `present` tells apart.
QVariant StoredServerValue(const TDBBaseTable& table, const QString& column, bool* present = nullptr);
// Assigns NULL to a declared bind variable, so Post writes NULL there.
void BindServerNull(TDBBaseTable& table, const QString& column);
inline bool IsColumn(const Column& column, const char* name) {
  return column.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}
// "Y" or "N".
inline QString YesNo(bool value) { return value ? QStringLiteral("Y") : QStringLiteral("N"); }

}  // namespace velcor::tables
