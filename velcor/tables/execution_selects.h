#pragma once
// The SQL selects of the execution tables (CALCTYPE, CABLES_INST,
// MULTIPLELAYER, TRANSIEN, ALSSS): the rows of one study and execution,
// with the keys bound as parameters, never pasted into the statement; and
// the removal of those rows on every backend.

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace velcor::tables {

class TDBBaseTable;

// Runs "Select * from <table> WHERE IDSTUDY = :IDSTUDY AND EXECUNO =
// :EXECUNO" followed by `more` (further conditions with their own bound
// values, an ORDER BY); true when the statement ran and rows came back.
bool SelectExecutionRows(TDBBaseTable& table, const QString& tableName, const QString& idStudy, int execuNo,
                         const QString& more = QString(),
                         const QList<QPair<QString, QVariant>>& moreValues = {});

// The same SELECT; true when it ran, whether rows came back or not (a copy
// tells a failure from an execution without rows).
bool RunExecutionSelect(TDBBaseTable& table, const QString& tableName, const QString& idStudy, int execuNo,
                        const QString& more = QString(), const QList<QPair<QString, QVariant>>& moreValues = {});

// Runs "Select * from <table> WHERE <column> = :<column>" followed by
// `more` (an ORDER BY) with the key bound without blanks around it; true
// when rows came back.
bool SelectByKey(TDBBaseTable& table, const QString& tableName, const QString& column, const QString& key,
                 const QString& more = QString());

// Removes every row of one study and execution from the table: xBase marks
// each one deleted (walking the table, so that no index or filter in force
// hides one); the SQL backends run one DELETE with the keys bound. A
// statement the database refuses throws, for the caller's transaction.
void DeleteExecutionRows(TDBBaseTable& table, const QString& idStudy, int execuNo);

// A study id as the SQL tables store it: without trailing blanks.
QString StoredStudyId(const QString& idStudy);

// The xBase filter of one execution: "IDSTUDY='id' and EXECUNO=n", the id
// as given (callers pad it to the key width).
QString XBaseExecutionFilter(const QString& idStudy, int execuNo);

}  // namespace velcor::tables
