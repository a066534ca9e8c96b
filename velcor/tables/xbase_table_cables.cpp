/*
 * Finds cable rows in two ways: the library by one index seek, the study cables by a filter
 * expression given to LocateWithQuery. The protected constructor lets the study table reuse the
 * library class with its own catalogue.
 */
#include "velcor/tables/xbase_table_cables.h"

#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/xbase_literal.h"

namespace velcor::tables {
namespace {

// For "S1" and 2 this gives IDSTUDY='S1' and EXECUNO=2; the number stays unquoted.
// LocateStudyCable appends its IDCAB condition to it.
QString StudyExecutionFilter(const QString& idStudy, int execuNo) {
  return QStringLiteral("IDSTUDY=") + XBaseTextLiteral(idStudy) + QStringLiteral(" and EXECUNO=") +
         QString::number(execuNo);
}

}  // namespace

TDBXBaseTableCables::TDBXBaseTableCables() : TDBXBaseTableCables(&CablesCatalogue()) {}

TDBXBaseTableCables::TDBXBaseTableCables(const TableCatalogue* catalogue)
    : TDBBaseTableCables(XBaseKind, catalogue) {}

bool TDBXBaseTableCables::Locate(const QString& idCab) { return Seek(idCab); }

TDBXBaseTableStudCab::TDBXBaseTableStudCab() : TDBXBaseTableCables(&StudCabCatalogue()) {}

bool TDBXBaseTableStudCab::LocateExecution(const QString& idStudy, int execuNo) {
  return LocateWithQuery(StudyExecutionFilter(idStudy, execuNo));
}

bool TDBXBaseTableStudCab::LocateStudyCable(const QString& idStudy, int execuNo, const QString& idCab) {
  return LocateWithQuery(StudyExecutionFilter(idStudy, execuNo) + QStringLiteral(" and IDCAB=") +
                         XBaseTextLiteral(idCab));
}

}  // namespace velcor::tables
