/*
 * Builds INSERT statements for server tables out of the schema's column catalogues.
 * InsertCatalogueRow finds the table's catalogue, looks up each column's bind type in it and only
 * then sends the statement, so a table or column name the schema lacks throws before the INSERT is
 * executed. No state is kept between calls, and committing is left to the caller.
 */
#include "catalogue_rows.h"

#include <stdexcept>

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "velcor/oracle/server_schema.h"
#include "velcor/tables/column_catalogue.h"

namespace netsolver {
namespace {

using platform::sql::ParameterType;
using velcor::tables::ColumnType;

// The first column whose server name matches, in any letter case, decides the bind type. A column
// type without a case here falls out of the switch and ends in the throw below the loop, like an
// unknown name.
ParameterType TypeOfColumn(const velcor::tables::TableCatalogue& catalogue, const QString& name) {
  for (const velcor::tables::Column& column : catalogue.Columns()) {
    if (column.ServerName().compare(name, Qt::CaseInsensitive) != 0) continue;
    switch (column.type) {
      case ColumnType::Integer: return ParameterType::Integer;
      case ColumnType::Real: return ParameterType::Float;
      case ColumnType::Flag: return ParameterType::Character;
      case ColumnType::Text:
      case ColumnType::Memo: return ParameterType::Text;
    }
  }
  throw std::logic_error("a column the table's catalogue does not have");
}

}  // namespace

const velcor::tables::TableCatalogue* FindServerCatalogue(const QString& table) {
  for (const velcor::oracle::ServerTable& entry : velcor::oracle::ServerTables())
    if (entry.catalogue().TableName() == table) return &entry.catalogue();
  return nullptr;
}

const velcor::tables::TableCatalogue& ServerCatalogue(const QString& table) {
  if (const velcor::tables::TableCatalogue* catalogue = FindServerCatalogue(table)) return *catalogue;
  throw std::logic_error("a table the server's schema does not hold");
}

void InsertCatalogueRow(platform::sql::OracleSession& session, const QString& table, const QStringList& columns,
                        const QVariantList& values) {
  const velcor::tables::TableCatalogue& catalogue = ServerCatalogue(table);
  platform::sql::ParameterList bound;
  QStringList markers;
  for (qsizetype i = 0; i < columns.size(); ++i) {
    // Markers by position: a column name is no safe parameter name in every case.
    const QString marker = QStringLiteral("V%1").arg(i);
    // value() gives an invalid QVariant past the end of the list, so a row with fewer values than
    // columns still binds every marker. Columns A and B yield VALUES (:V0, :V1).
    bound.Add(marker, TypeOfColumn(catalogue, columns.at(i)), 0, values.value(i));
    markers << QLatin1Char(':') + marker;
  }
  session.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
                  bound);
}

}  // namespace netsolver
