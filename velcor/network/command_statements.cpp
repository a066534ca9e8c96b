#include "velcor/network/command_statements.h"

#include <QtCore/QMetaType>
#include <QtCore/QVariant>
#include <stdexcept>

#include "velcor/network/command_tables.h"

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

}  // namespace

int DrawCommandId(tables::TDBBaseTable& table) {
  table.SetSQL(QStringLiteral("SELECT ") + TableName(table) + QStringLiteral("_SEQ.NEXTVAL INTO :ID FROM DUAL"));
  if (!table.ExecSQLFindsRows()) return 0;
  // The one column of the result, NEXTVAL.
  return table.GetFieldAsStringByIndex(0).toInt();
}

QStringList CommandInsertLines(const tables::TableCatalogue& catalogue) {
  QStringList names;
  QStringList markers;
  for (const tables::Column& column : catalogue.ColumnsIn(tables::InOracle)) {
    if (column.partialOnly) continue;
    names << column.name;
    markers << u':' + column.name;
  }
  return {QStringLiteral("insert into ") + catalogue.TableName() + QStringLiteral(" (") + names.join(u',') + u')',
          QStringLiteral("VALUES (") + markers.join(u',') + u')'};
}

void PrepareCancelUpdate(tables::TDBBaseTable& table) {
  table.SetSQL(QStringLiteral("update ") + TableName(table));
  DeclareInteger(table, QStringLiteral("ID"));
  DeclareInteger(table, QStringLiteral("CANCEL"));
  table.AddSQL(QStringLiteral("set ID = :ID,"));
  table.AddSQL(QStringLiteral("CANCEL = :CANCEL"));
  table.AddSQL(QStringLiteral("where ID = :ID"));
}

void PrepareKeyDelete(tables::TDBBaseTable& table, const QString& keyColumn) {
  table.SetSQL(QStringLiteral("DELETE FROM ") + TableName(table));
  DeclareInteger(table, keyColumn);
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

bool SelectCommand(tables::TDBBaseTable& table, int commandId, bool runningOnly) {
  QString statement = QStringLiteral("Select * from ") + TableName(table) + QStringLiteral(" WHERE ID = :ID");
  if (runningOnly)
    statement += QStringLiteral(" AND (STATUS='") + kCommandInProgress + QStringLiteral("' OR STATUS='") +
                 kCommandEngine + QStringLiteral("' )");
  table.SetSQL(statement);
  table.BindSQLParameter(QStringLiteral("ID"), commandId);
  return table.ExecSQLFindsRows();
}

}  // namespace velcor::network
