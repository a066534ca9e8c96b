#pragma once
// Small fixture tables for the maintenance and conversion tests: a DBF file
// written from a table's catalogue with a few rows, and the rows of an
// SQLite file read back by a query.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/xbase/table.h"
#include "velcor/tables/column_catalogue.h"

namespace velcor::core::testing {

using DbfRow = std::vector<std::pair<const char*, QVariant>>;

inline void WriteDbf(const std::string& path, const tables::TableCatalogue& catalogue,
                     const std::vector<DbfRow>& rows) {
  platform::xbase::Table::Create(path, tables::DbfFields(catalogue));
  platform::xbase::Table table;
  table.Open(path, platform::xbase::OpenMode::Exclusive);
  for (const DbfRow& row : rows) {
    table.AppendBlank();
    for (const auto& [name, value] : row) {
      switch (value.typeId()) {
        case QMetaType::Int: table.SetFieldAsInteger(name, value.toInt()); break;
        case QMetaType::Double: table.SetFieldAsFloat(name, value.toDouble()); break;
        case QMetaType::Bool: table.SetFieldAsBoolean(name, value.toBool()); break;
        default: table.SetFieldAsString(name, value.toString().toStdString()); break;
      }
    }
    table.Post();
  }
  table.Close();
}

// Runs `work` on a connection of its own to the SQLite file.
inline void WithSqlite(const QString& file, const std::function<void(QSqlDatabase&)>& work) {
  const QString name = QUuid::createUuid().toString();
  {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(file);
    database.open();
    work(database);
  }
  QSqlDatabase::removeDatabase(name);
}

inline void ForEachSqliteRow(const QString& file, const QString& select,
                             const std::function<void(const QSqlQuery&)>& row) {
  WithSqlite(file, [&](QSqlDatabase& database) {
    QSqlQuery query(database);
    query.exec(select);
    while (query.next()) row(query);
  });
}

inline int CountSqliteRows(const QString& file, const QString& select) {
  int n = 0;
  ForEachSqliteRow(file, select, [&n](const QSqlQuery&) { ++n; });
  return n;
}

inline void ExecSqlite(const QString& file, const QString& statement) {
  WithSqlite(file, [&statement](QSqlDatabase& database) { QSqlQuery(database).exec(statement); });
}

}  // namespace velcor::core::testing
