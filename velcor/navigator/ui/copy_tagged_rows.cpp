#include "velcor/navigator/ui/copy_tagged_rows.h"

#include <algorithm>
#include <string>
#include <vector>

#include "velcor/tables/apollo_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::navigator::copy_tagged_detail {

bool SameKey(const QString& a, const QString& b) {
  QString left = a, right = b;
  while (left.endsWith(u' ')) left.chop(1);
  while (right.endsWith(u' ')) right.chop(1);
  return left == right;
}

void ShowAllRows(tables::TDBBaseTable& table) {
  if (table.GetKind() != tables::XBaseKind) table.Reopen();
  table.First();
}

bool FindRow(tables::TDBBaseTable& table, const QString& column, const QString& key) {
  for (ShowAllRows(table); !table.Eof(); table.MoveBy(1))
    if (SameKey(table.GetColumnValue(column).toString(), key)) return true;
  return false;
}

QString HighestKeyNumber(tables::TDBBaseTable& table, const QString& column, const QString& prefix) {
  long long highest = 0;
  for (ShowAllRows(table); !table.Eof(); table.MoveBy(1)) {
    const QString key = table.GetColumnValue(column).toString().trimmed();
    if (!key.startsWith(prefix)) continue;
    bool whole = false;
    const long long value = key.mid(prefix.size()).toLongLong(&whole);
    if (whole && value > highest) highest = value;
  }
  return QString::number(highest);
}

bool KeyInUse(tables::TDBBaseTable& table, const QString& column, const QString& key) {
  tables::ApolloTable* file = table.GetKind() == tables::XBaseKind ? table.GetXBaseTable() : nullptr;
  if (file) file->SetHideDeleted(false);
  const bool used = FindRow(table, column, key);
  if (file) file->SetHideDeleted(true);
  return used;
}

void RemoveRowsKeepingDeleted(tables::TDBBaseTable& table, const std::function<bool()>& remove) {
  tables::ApolloTable* file = table.GetXBaseTable();
  file->SetHideDeleted(false);
  // The rows already deleted, recalled and remembered by their contents.
  std::vector<std::string> wasDeleted;
  for (table.First(); !table.Eof(); table.MoveBy(1)) {
    if (!table.IsDeleted()) continue;
    table.Recall();
    std::string buffer;
    table.GetCurrentRecord(buffer);
    wasDeleted.push_back(buffer);
  }
  for (table.First(); !table.Eof(); table.MoveBy(1))
    if (remove()) table.Delete();
  table.Pack();
  for (table.First(); !table.Eof(); table.MoveBy(1)) {
    std::string buffer;
    table.GetCurrentRecord(buffer);
    const auto match = std::find(wasDeleted.begin(), wasDeleted.end(), buffer);
    if (match == wasDeleted.end()) continue;
    wasDeleted.erase(match);
    table.Delete();
  }
  file->SetHideDeleted(true);
}

void DeleteSqlRows(tables::TDBBaseTable& table, const QStringList& columns, const QVariantList& values) {
  QStringList conditions;
  for (const QString& column : columns) conditions << column + QStringLiteral(" = :") + column;
  table.SetSQL(QStringLiteral("delete from ") + table.GetTableName() +
               (conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "))));
  for (int n = 0; n < columns.size(); ++n) table.BindSQLParameter(columns.at(n), values.value(n));
  table.ExecSQL();
}

}  // namespace velcor::navigator::copy_tagged_detail
