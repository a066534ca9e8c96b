/*
 * Queries the results of transient option 1 in TR_RPT_AMP_GIVEN_TIMETEMP and describes that
 * table's columns. Each select method joins shared pieces of SQL with a list of named values and
 * passes both to SelectBound, whose answer tells the caller whether there is something to read.
 * The rows are then read from the same table object. A marker such as :CASEID in the text and its
 * name in the list have to agree, so a change to one needs the other.
 */
#include "velcor/network/transient_option1_table.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace velcor::network {

using tables::IntegerColumn;
using tables::RealColumn;
using tables::TableCatalogue;
using tables::TextColumn;

namespace {

// A message counts as an error only when it ends in an exclamation mark; rows without a message do
// not match either.
const QString kErrorRows = QStringLiteral("ERRMSG like '%!'");
const QString kErrorColumns =
    QStringLiteral("select ERRMSG,CASEID,LOADTYPEID,IDSTUDY,EXECUNO,CONTINGID from TR_RPT_AMP_GIVEN_TIMETEMP WHERE ");

// The section's condition, ids trimmed.
const QString kSection = QStringLiteral("IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO AND CONTINGID = :CONTINGID");

// The names must stay those of the markers in kSection. Only the values are trimmed, not the
// columns, so ids stored with blanks around them would not match.
BoundValues SectionValues(const QString& idStudy, int execuNo, const QString& contingId) {
  return {{QStringLiteral("IDSTUDY"), idStudy.trimmed()},
          {QStringLiteral("EXECUNO"), execuNo},
          {QStringLiteral("CONTINGID"), contingId.trimmed()}};
}

// For the queries that ask for both case and load type; a query without :CASEID builds its own
// list.
BoundValues CaseSectionValues(int caseId, int loadTypeId, const QString& idStudy, int execuNo,
                              const QString& contingId) {
  BoundValues values = {{QStringLiteral("CASEID"), caseId}, {QStringLiteral("LOADTYPEID"), loadTypeId}};
  values += SectionValues(idStudy, execuNo, contingId);
  return values;
}

// The ids of "'A','B'"; empty for a list of any other form.
QStringList QuotedIds(const QString& idList) {
  // Accepts the list only as a whole: "'A','B'" passes, while "A,B", "'A', 'B'" with a blank after
  // the comma and an empty text do not. The expression is static, so it is compiled once.
  static const QRegularExpression form(QStringLiteral("^'[^']*'(,'[^']*')*$"));
  if (!form.match(idList).hasMatch()) return {};
  QStringList ids;
  for (const QString& quoted : idList.split(u',')) ids << quoted.mid(1, quoted.size() - 2);
  return ids;
}

}  // namespace

const TableCatalogue& TrReportOpt1Catalogue() {
  // Built at the first call and shared by all later ones. The columns listed here do not include
  // the keys the queries filter on, CASEID to CONTINGID.
  static const TableCatalogue catalogue = ResultCatalogue(
      "TR_RPT_AMP_GIVEN_TIMETEMP",
      {IntegerColumn("SEGMENTNO"), IntegerColumn("ITERNO"), IntegerColumn("CIRCUITNO"), IntegerColumn("CABINDEX"),
       TextColumn("PHASEID", 10), RealColumn("MAXFACT"), RealColumn("AMPACITY"), RealColumn("MAXETEMP"),
       RealColumn("ATTAINEDTEMP"), TextColumn("ERRMSG", 254)});
  return catalogue;
}

int TDBOracleTableTrReportOpt1::SelectSegments(int caseId, int loadTypeId, const QString& idStudy, int execuNo,
                                               const QString& contingId) {
  // Descending order puts the highest segment first, and that is the number returned: for segments
  // 1, 2 and 4 the result is 4, with 2 and 1 still to be read from the table. Without rows it is
  // -1, so callers must test for that before using it.
  const bool found =
      SelectBound(*this,
                  QStringLiteral("select distinct SEGMENTNO from TR_RPT_AMP_GIVEN_TIMETEMP WHERE CASEID = "
                                 ":CASEID AND LOADTYPEID = :LOADTYPEID AND ") +
                      kSection + QStringLiteral(" order by SEGMENTNO DESC"),
                  CaseSectionValues(caseId, loadTypeId, idStudy, execuNo, contingId));
  return found ? GetSegmentNo() : -1;
}

bool TDBOracleTableTrReportOpt1::SelectSegmentRows(int caseId, int loadTypeId, const QString& idStudy, int execuNo,
                                                   const QString& contingId, int segmentNo) {
  BoundValues values = CaseSectionValues(caseId, loadTypeId, idStudy, execuNo, contingId);
  // Added to the common values because only this query has a :SEGMENTNO marker.
  values.append({QStringLiteral("SEGMENTNO"), segmentNo});
  return SelectBound(*this,
                     QStringLiteral("select * from TR_RPT_AMP_GIVEN_TIMETEMP WHERE CASEID = :CASEID AND LOADTYPEID = "
                                    ":LOADTYPEID AND SEGMENTNO = :SEGMENTNO AND ") +
                         kSection + QStringLiteral(" order by CABINDEX"),
                     values);
}

// The case is not part of the condition: rows of every case with this load type, section and
// contingency are selected. The order keeps each circuit's iterations together within its segment.
bool TDBOracleTableTrReportOpt1::SelectExecutionRows(int /*caseId*/, int loadTypeId, const QString& idStudy,
                                                     int execuNo, const QString& contingId) {
  BoundValues values = {{QStringLiteral("LOADTYPEID"), loadTypeId}};
  values += SectionValues(idStudy, execuNo, contingId);
  return SelectBound(*this,
                     QStringLiteral("select * from TR_RPT_AMP_GIVEN_TIMETEMP WHERE LOADTYPEID = :LOADTYPEID AND ") +
                         kSection + QStringLiteral(" order by SEGMENTNO,CIRCUITNO,ITERNO"),
                     values);
}

// A message repeated on many rows comes back once. Only ERRMSG is selected, so no other column can
// be read from this result.
bool TDBOracleTableTrReportOpt1::SelectErrorMessages(int caseId, int loadTypeId, const QString& idStudy, int execuNo,
                                                     const QString& contingId) {
  return SelectBound(*this,
                     QStringLiteral("select distinct ERRMSG from TR_RPT_AMP_GIVEN_TIMETEMP WHERE CASEID = :CASEID AND "
                                    "LOADTYPEID = :LOADTYPEID AND ") +
                         kSection + QStringLiteral(" AND ") + kErrorRows,
                     CaseSectionValues(caseId, loadTypeId, idStudy, execuNo, contingId));
}

// Neither argument narrows the search: errors of all cases and load types are selected. The value
// list is empty because the text has no markers.
bool TDBOracleTableTrReportOpt1::SelectAllErrors(int /*caseId*/, int /*loadTypeId*/) {
  return SelectBound(*this, kErrorColumns + kErrorRows, {});
}

// Each id of the list is a variable of its own.
bool TDBOracleTableTrReportOpt1::SelectStudyErrors(int /*caseId*/, int /*loadTypeId*/, const QString& idList) {
  const QStringList ids = QuotedIds(idList);
  // Without an id the text would read "IDSTUDY in ()", which is not valid SQL, so a list of the
  // wrong form gives false and no query is run.
  if (ids.isEmpty()) return false;
  QStringList markers;
  BoundValues values;
  for (int i = 0; i < ids.size(); ++i) {
    // For "'A','B'" the condition becomes "IDSTUDY in (:ID0,:ID1)" with ID0 = A and ID1 = B. The
    // colon belongs to the marker only, not to the name in the value list. The ids are bound as
    // they stand in the list, untrimmed, unlike those of a section.
    const QString name = QStringLiteral("ID%1").arg(i);
    markers << u':' + name;
    values.append({name, ids.at(i)});
  }
  return SelectBound(
      *this,
      kErrorColumns + QStringLiteral("IDSTUDY in (") + markers.join(u',') + QStringLiteral(") AND ") + kErrorRows,
      values);
}

}  // namespace velcor::network
