/*
 * Builds and runs the SQL for each stage of a command row: id draw, insert, stop request, delete
 * and select. A table class prepares a statement in Append, Edit or Delete, the caller sets the
 * declared variables by name, and PostPrepared then executes and commits it. The id draw and the
 * select run at once instead.
 */
#include "velcor/network/command_statements.h"

#include <QtCore/QMetaType>
#include <QtCore/QVariant>
#include <stdexcept>

#include "velcor/network/command_tables.h"
#include "velcor/network/network_table.h"

namespace velcor::network {
namespace {

const QString& TableName(const tables::TDBBaseTable& table) {
  if (!table.Catalogue()) throw std::logic_error("a command protocol table needs its catalogue");
  return table.Catalogue()->TableName();
}

// An integer variable declared unassigned: written NULL unless set.
void DeclareInteger(tables::TDBBaseTable& table, const QString& name) {
  table.BindSQLParameter(name, QVariant(QMetaType::fromType<int>()));
}

// A command id's variable, 64 bits wide.
void DeclareCommandId(tables::TDBBaseTable& table, const QString& name) {
  table.BindSQLParameter(name, QVariant(QMetaType::fromType<qint64>()));
}

}  // namespace

qint64 DrawCommandId(tables::TDBBaseTable& table) {
  table.SetSQL(QStringLiteral("SELECT ") + TableName(table) + QStringLiteral("_SEQ.NEXTVAL INTO :ID FROM DUAL"));
  // Text that is not a number also converts to 0, so Append's single test for an id above 0 covers
  // that case too.
  if (!table.ExecSQLFindsRows()) return 0;
  // The one column of the result, NEXTVAL.
  return table.GetFieldAsStringByIndex(0).toLongLong();
}

QStringList CommandInsertLines(const tables::TableCatalogue& catalogue) {
  QStringList names;
  QStringList markers;
  for (const tables::Column& column : catalogue.ColumnsIn(tables::InOracle)) {
    // Skipped in both lists at once, so each marker keeps its column's position: ID and CANCEL
    // would give (ID,CANCEL) and (:ID,:CANCEL).
    if (column.partialOnly) continue;
    names << column.name;
    markers << u':' + column.name;
  }
  return {QStringLiteral("insert into ") + catalogue.TableName() + QStringLiteral(" (") + names.join(u',') + u')',
          QStringLiteral("VALUES (") + markers.join(u',') + u')'};
}

void PrepareCancelUpdate(tables::TDBBaseTable& table) {
  table.SetSQL(QStringLiteral("update ") + TableName(table));
  DeclareCommandId(table, QStringLiteral("ID"));
  DeclareInteger(table, QStringLiteral("CANCEL"));
  // The key is set to itself through the variable the WHERE clause uses, so the row's id cannot
  // change.
  table.AddSQL(QStringLiteral("set ID = :ID,"));
  table.AddSQL(QStringLiteral("CANCEL = :CANCEL"));
  table.AddSQL(QStringLiteral("where ID = :ID"));
}

void PrepareKeyDelete(tables::TDBBaseTable& table, const QString& keyColumn) {
  table.SetSQL(QStringLiteral("DELETE FROM ") + TableName(table));
  // A key left unset stays NULL, and a comparison with NULL matches no row, so posting then
  // deletes nothing.
  DeclareCommandId(table, keyColumn);
  table.AddSQL(QStringLiteral("where ") + keyColumn + QStringLiteral(" = :") + keyColumn);
}

bool PostPrepared(tables::TDBBaseTable& table, PreparedWrite write) {
  switch (write) {
    case PreparedWrite::None: return true;
    case PreparedWrite::Refused: return false;
    case PreparedWrite::Statement:
    case PreparedWrite::ChangedColumns: break;
  }
  const bool executed = table.ExecSQL();
  table.Commit();
  return executed;
}

bool SelectCommand(tables::TDBBaseTable& table, qint64 commandId, bool runningOnly) {
  QString statement = QStringLiteral("Select * from ") + TableName(table) + QStringLiteral(" WHERE ID = :ID");
  BoundValues values = {{QStringLiteral("ID"), commandId}};
  if (runningOnly) {
    // The parentheses matter: AND binds tighter than OR, so without them a row in ENGINE would
    // match whatever its id.
    statement += QStringLiteral(" AND (STATUS = :INPROGRESS OR STATUS = :ENGINE)");
    values << qMakePair(QStringLiteral("INPROGRESS"), QVariant(kCommandInProgress))
           << qMakePair(QStringLiteral("ENGINE"), QVariant(kCommandEngine));
  }
  return SelectBound(table, statement, values);
}

}  // namespace velcor::network
