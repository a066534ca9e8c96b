/*
 * Prepares partial updates of STUDYHED and runs its selects. An EditPartial call only prepares;
 * the values are set afterwards and a post writes them. The selects share the object's single
 * command and cursor, so a new one replaces the result of the one before.
 */
#include "velcor/tables/dao_table_study.h"

namespace velcor::tables {

void TDBDAOTableStudy::EditPartial() { PreparePartialUpdate({QStringLiteral("TAG")}); }

void TDBDAOTableStudy::EditPartial2() {
  PreparePartialUpdate({QStringLiteral("PEXAL_COMPATIBLE"), QStringLiteral("PEXAL_TIMELINE_DATE")});
}

void TDBDAOTableStudy::EditPartial3() { PreparePartialUpdate({QStringLiteral("TAG2")}); }

void TDBDAOTableStudy::EditPartial4() { PreparePartialUpdate({QStringLiteral("PEXAL_COMPATIBLE")}); }

bool TDBDAOTableStudy::SelectAllById() {
  SetSQL(QStringLiteral("Select * from STUDYHED ORDER BY IDSTUDY,EXECUNO"));
  return ExecSQLFindsRows();
}

bool TDBDAOTableStudy::SelectAllByTitle() {
  SetSQL(QStringLiteral("Select * from STUDYHED ORDER BY STUDYTITLE,IDSTUDY,EXECUNO"));
  return ExecSQLFindsRows();
}

// A study can have several executions, and no order is requested, so the row found is just the
// first one returned.
bool TDBDAOTableStudy::LocateStudy(const QString& id) {
  SetSQL(QStringLiteral("Select * from STUDYHED WHERE IDSTUDY=:IDSTUDY"));
  BindSQLParameter(QStringLiteral("IDSTUDY"), id);
  return ExecSQLFindsRows();
}

bool TDBDAOTableStudy::Locate(const QString& id, int execuNo) {
  SetSQL(QStringLiteral("Select * from STUDYHED WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO"));
  BindSQLParameter(QStringLiteral("IDSTUDY"), id);
  BindSQLParameter(QStringLiteral("EXECUNO"), execuNo);
  return ExecSQLFindsRows();
}

// Builds entries of the form id|execution|title|date, for example "ST01|2|Winter|-". The list is
// emptied first, so a failed select returns false with no old entries left.
bool TDBDAOTableStudy::FillPexalCompatibleList(QStringList& list) {
  list.clear();
  SetSQL(QStringLiteral(
      "Select IDSTUDY,EXECUNO,EXECUTITLE,PEXAL_TIMELINE_DATE from STUDYHED WHERE PEXAL_COMPATIBLE='Y'"));
  if (!ExecSQL()) return false;
  for (; !Eof(); MoveBy(1)) {
    QString date = GetFieldAsString(QStringLiteral("PEXAL_TIMELINE_DATE"));
    // A blank date becomes "-", so the last part of an entry is not empty.
    if (date.trimmed().isEmpty()) date = QStringLiteral("-");
    list << GetIdStudy().trimmed() + u'|' + QString::number(GetExecuNo()) + u'|' + GetExecuTitle().trimmed() + u'|' +
                date;
  }
  return !list.isEmpty();
}

bool TDBDAOTableStudy::SelectTaggedPexalCompatible() {
  SetSQL(QStringLiteral(
      "Select IDSTUDY,EXECUNO,STUDYTITLE,EXECUTITLE from STUDYHED WHERE PEXAL_COMPATIBLE='Y' AND TAG2='T'"));
  return ExecSQLFindsRows();
}

// Counting moves the cursor to the end; select again before reading the rows.
int TDBDAOTableStudy::CountTaggedPexalCompatible() {
  if (!SelectTaggedPexalCompatible()) return 0;
  int count = 0;
  for (; !Eof(); MoveBy(1)) ++count;
  return count;
}

}  // namespace velcor::tables
