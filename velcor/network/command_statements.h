#pragma once
// The statements the command tables and their detail and log tables share,
// each built from the table object's catalogue, so they serve any table of
// the command protocol.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::network {

// What the next Post of a command, detail or log object runs.
enum class PreparedWrite {
  None,       // nothing: Post writes nothing and answers true
  Statement,  // the prepared statement
  Refused,    // a row that must not be written: Post answers false
  ChangedColumns,  // the UPDATE of the columns set since Edit
};

// The next id of the table's "<TABLE>_SEQ" sequence; 0 when the draw fails.
qint64 DrawCommandId(tables::TDBBaseTable& table);
// The INSERT of every column an INSERT writes, as the first line and the rest.
QStringList CommandInsertLines(const tables::TableCatalogue& catalogue);
// The stop request's UPDATE: ID and CANCEL declared, nothing else writable.
void PrepareCancelUpdate(tables::TDBBaseTable& table);
// The DELETE of every row whose key column holds the value set after it.
void PrepareKeyDelete(tables::TDBBaseTable& table, const QString& keyColumn);
// Runs and commits what is prepared, as `write` says.
bool PostPrepared(tables::TDBBaseTable& table, PreparedWrite write);
// The command's row, when running only in "IN-PROGRESS" or "ENGINE", the
// values bound: true when a row came back, which is then current.
bool SelectCommand(tables::TDBBaseTable& table, qint64 commandId, bool runningOnly);

}  // namespace velcor::network
