/*
 * Builds and runs the statements that select or delete the rows of one study and execution, and
 * the select by a single key. Each sets its SQL text first and then binds the values to the names
 * in it. Bound study ids pass through StoredStudyId, so an id padded to the key width still
 * matches its stored form.
 */
#include "velcor/tables/execution_selects.h"

#include <stdexcept>

#include "velcor/tables/db_base_table.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/xbase_literal.h"

namespace velcor::tables {

QString StoredStudyId(const QString& idStudy) {
  // Cuts blanks at the end only: " S1  " becomes " S1", and an id of blanks alone becomes empty.
  qsizetype end = idStudy.size();
  while (end > 0 && idStudy.at(end - 1) == QLatin1Char(' ')) --end;
  return idStudy.left(end);
}

bool RunExecutionSelect(TDBBaseTable& table, const QString& tableName, const QString& idStudy, int execuNo,
                        const QString& more, const QList<QPair<QString, QVariant>>& moreValues) {
  table.SetSQL(QStringLiteral("Select * from ") + tableName +
               QStringLiteral(" WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO") + more);
  table.BindSQLParameter(QStringLiteral("IDSTUDY"), StoredStudyId(idStudy));
  table.BindSQLParameter(QStringLiteral("EXECUNO"), execuNo);
  for (const auto& [name, value] : moreValues) table.BindSQLParameter(name, value);
  return table.ExecSQL();
}

bool SelectExecutionRows(TDBBaseTable& table, const QString& tableName, const QString& idStudy, int execuNo,
                         const QString& more, const QList<QPair<QString, QVariant>>& moreValues) {
  // Eof is asked only once the statement has run; after a failure it would say nothing about this
  // select.
  return RunExecutionSelect(table, tableName, idStudy, execuNo, more, moreValues) && !table.Eof();
}

void DeleteExecutionRows(TDBBaseTable& table, const QString& idStudy, int execuNo) {
  const QString id = StoredStudyId(idStudy);
  if (table.GetKind() == XBaseKind) {
    // A locate that missed leaves its filter in force.
    table.Query(QString());
    // Both ids are compared without trailing blanks, so a field padded as "S1   " matches "S1".
    // Rows already marked deleted are passed over.
    for (table.First(); !table.Eof(); table.MoveBy(1))
      if (!table.IsDeleted() && table.GetColumnValue(QStringLiteral("EXECUNO")).toInt() == execuNo &&
          StoredStudyId(table.GetColumnValue(QStringLiteral("IDSTUDY")).toString()) == id)
        table.Delete();
    return;
  }
  table.SetSQL(QStringLiteral("Delete from ") + table.GetTableName() +
               QStringLiteral(" WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO"));
  table.BindSQLParameter(QStringLiteral("IDSTUDY"), id);
  table.BindSQLParameter(QStringLiteral("EXECUNO"), execuNo);
  // A DELETE that ran but matched no row is no error; only a refused statement throws.
  if (!table.ExecSQL())
    throw std::runtime_error((QStringLiteral("The rows of ") + table.GetTableName() +
                              QStringLiteral(" could not be deleted: ") + table.GetLastError())
                                 .toStdString());
}

bool SelectByKey(TDBBaseTable& table, const QString& tableName, const QString& column, const QString& key,
                 const QString& more) {
  // The parameter takes the column's own name, so DUCTBANKID gives "WHERE DUCTBANKID =
  // :DUCTBANKID".
  table.SetSQL(QStringLiteral("Select * from ") + tableName + QStringLiteral(" WHERE ") + column +
               QStringLiteral(" = :") + column + more);
  table.BindSQLParameter(column, key.trimmed());
  return table.ExecSQLFindsRows();
}

QString XBaseExecutionFilter(const QString& idStudy, int execuNo) {
  // The id keeps its padding here: "S1  " and 4 give IDSTUDY='S1  ' and EXECUNO=4.
  return QStringLiteral("IDSTUDY=") + XBaseTextLiteral(idStudy) + QStringLiteral(" and EXECUNO=") +
         QString::number(execuNo);
}

}  // namespace velcor::tables
