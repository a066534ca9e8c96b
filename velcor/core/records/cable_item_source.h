#pragma once
// Where the cable questions read a design's items: the cable library row, a
// single cable record, or a design of the execution's list of records.

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <optional>

namespace velcor::tables {
class TDBBaseTableCables;
}

namespace velcor::core {

class CableItemSource {
 public:
  // The cable questions: index -1 locates the library row of the id padded
  // to 10 characters (a seek matches by prefix, so "C1" alone would find
  // "C10"); a designs array of exactly 128 items is a single record;
  // otherwise the design at `index`. Nothing when the library row is not found.
  static std::optional<CableItemSource> ForQuestion(int index, const QVariantList& designs, const QString& id);
  // The diameters: index -1 keeps the library's current row when it is the
  // id's and locates the id otherwise; no single-record case.
  static std::optional<CableItemSource> ForDiameter(int index, const QVariantList& designs, const QString& id);
  // The library's current row as it stands (index -1), else the design at `index`.
  static std::optional<CableItemSource> ForCurrentRow(int index, const QVariantList& designs);

  int Integer(int item) const;
  double Float(int item) const;

 private:
  explicit CableItemSource(const velcor::tables::TDBBaseTableCables* library) : library_(library) {}
  explicit CableItemSource(QVariantList record) : record_(std::move(record)) {}
  QVariant Item(int item) const;

  const velcor::tables::TDBBaseTableCables* library_ = nullptr;
  QVariantList record_;
};

}  // namespace velcor::core
