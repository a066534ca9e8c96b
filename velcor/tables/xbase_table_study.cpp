/*
 * Finds a study by index seek, or one execution of it by a filter that joins the quoted id and the
 * unquoted number.
 */
#include "velcor/tables/xbase_table_study.h"

#include "velcor/tables/xbase_literal.h"

namespace velcor::tables {

bool TDBXBaseTableStudy::LocateStudy(const QString& id) { return Seek(id); }

bool TDBXBaseTableStudy::Locate(const QString& id, int execuNo) {
  return LocateWithQuery(QStringLiteral("IDSTUDY=") + XBaseTextLiteral(id) + QStringLiteral(" and EXECUNO=") +
                         QString::number(execuNo));
}

}  // namespace velcor::tables
