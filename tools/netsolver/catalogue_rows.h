#pragma once
// Rows written into a server table by its column catalogue: each value
// bound with its column's type, so a NULL goes in typed and every value
// from outside as a bound parameter.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace platform::sql {
class OracleSession;
}

namespace velcor::tables {
class TableCatalogue;
}

namespace netsolver {

// The catalogue of a table of the server's schema: nullptr, or the
// reference form throws std::logic_error, for another name.
const velcor::tables::TableCatalogue* FindServerCatalogue(const QString& table);
const velcor::tables::TableCatalogue& ServerCatalogue(const QString& table);

// INSERT INTO table (columns) VALUES (values); `columns` are server column names.
void InsertCatalogueRow(platform::sql::OracleSession& session, const QString& table, const QStringList& columns,
                        const QVariantList& values);

}  // namespace netsolver
