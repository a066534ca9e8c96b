/*
 * Keeps the study defaults with their read marks, and reads or binds nullable server columns under
 * the server's own names. Marks live in a shared list, so a mark set through one object is seen by
 * the others sharing it.
 */
#include "velcor/tables/oracle_defaulted_columns.h"

#include "platform/sql/oracle_query.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::tables {

StudyDefaultsState::StudyDefaultsState() : marks_(std::make_shared<QVariantList>()) {
  SetMarksCopy({});
}

void StudyDefaultsState::SetMarksCopy(const QVariantList& marks) {
  // Two given marks become 43 items, 41 of them empty. The new list detaches this object from any
  // it shared before.
  QVariantList copy = marks;
  while (copy.size() < kStudyDefaultItems) copy.append(QVariant());
  marks_ = std::make_shared<QVariantList>(copy);
}

bool StudyDefaultsState::Flag(int index) const {
  const QVariant item = Item(index);
  // Text needs its own test, as QVariant's toBool would take "N" for true.
  if (item.typeId() != QMetaType::QString) return item.toBool();
  const QString text = item.toString().trimmed().toUpper();
  return text == QLatin1String("Y") || text == QLatin1String("T");
}

void StudyDefaultsState::Mark(int index, bool readAsNull) const {
  while (marks_->size() <= index) marks_->append(QVariant());
  (*marks_)[index] = readAsNull ? -1 : 1;
}

bool StudyDefaultsState::ReadAsStored(int index) const {
  const QVariant mark = marks_->value(index);
  // An item read as NULL (-1) and one never read both answer false.
  return mark.isValid() && mark.toInt() == 1;
}

QString ServerColumnName(const TDBBaseTable& table, const QString& column) {
  const Column* found = table.Catalogue() ? table.Catalogue()->Find(column) : nullptr;
  return found ? found->ServerName() : column;
}

QVariant StoredServerValue(const TDBBaseTable& table, const QString& column, bool* present) {
  if (present) *present = false;
  if (!table.OracleQuery) return {};
  const platform::sql::RowSet& rows = table.OracleQuery->Result();
  const int index = rows.FieldIndex(ServerColumnName(table, column));
  if (index < 0 || !rows.HasCurrent()) return {};
  if (present) *present = true;
  const QVariant value = rows.Value(index);
  // A NULL field leaves `present` true, which separates it from a missing row or column.
  return value.isNull() ? QVariant() : value;
}

void BindServerNull(TDBBaseTable& table, const QString& column) {
  if (!table.OracleQuery) return;
  platform::sql::ParameterList& variables = table.OracleQuery->Variables();
  const QString name = ServerColumnName(table, column);
  // A column the statement does not declare is skipped.
  if (variables.Contains(name)) variables.SetNull(name);
}

}  // namespace velcor::tables
