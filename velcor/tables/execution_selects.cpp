#include "velcor/tables/execution_selects.h"

#include "velcor/tables/db_base_table.h"
#include "velcor/tables/xbase_literal.h"

namespace velcor::tables {

QString StoredStudyId(const QString& idStudy) {
  qsizetype end = idStudy.size();
  while (end > 0 && idStudy.at(end - 1) == QLatin1Char(' ')) --end;
  return idStudy.left(end);
}

bool SelectExecutionRows(TDBBaseTable& table, const QString& tableName, const QString& idStudy, int execuNo,
                         const QString& more, const QList<QPair<QString, QVariant>>& moreValues) {
  table.SetSQL(QStringLiteral("Select * from ") + tableName +
               QStringLiteral(" WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO") + more);
  table.BindSQLParameter(QStringLiteral("IDSTUDY"), StoredStudyId(idStudy));
  table.BindSQLParameter(QStringLiteral("EXECUNO"), execuNo);
  for (const auto& [name, value] : moreValues) table.BindSQLParameter(name, value);
  return table.ExecSQLFindsRows();
}

QString XBaseExecutionFilter(const QString& idStudy, int execuNo) {
  return QStringLiteral("IDSTUDY=") + XBaseTextLiteral(idStudy) + QStringLiteral(" and EXECUNO=") +
         QString::number(execuNo);
}

}  // namespace velcor::tables
