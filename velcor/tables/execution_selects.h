#pragma once
// The SQL selects of the execution tables (CALCTYPE, CABLES_INST,
// MULTIPLELAYER, TRANSIEN, ALSSS): the rows of one study and execution,
// with the keys bound as parameters, never pasted into the statement.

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

// A study id as the SQL tables store it: without trailing blanks.
QString StoredStudyId(const QString& idStudy);

// The xBase filter of one execution: "IDSTUDY='id' and EXECUNO=n", the id
// as given (callers pad it to the key width).
QString XBaseExecutionFilter(const QString& idStudy, int execuNo);

}  // namespace velcor::tables
