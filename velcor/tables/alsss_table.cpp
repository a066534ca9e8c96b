#include "velcor/tables/alsss_table.h"

#include "velcor/tables/execution_selects.h"
#include "velcor/tables/xbase_literal.h"

namespace velcor::tables {

const TableCatalogue& AlsssCatalogue() {
  // The pairs alternate ALS1, SS1, ALS2, ... as the Access class declares them.
  static const TableCatalogue catalogue(QStringLiteral("ALSSS"), {
      TextColumn("IDSTUDY", 10).Key(), IntegerColumn("EXECUNO").Key(), TextColumn("IDCAB", 10).Key(),
      FlagColumn("TAG"),
      RealColumn("ALS1"), RealColumn("SS1"), RealColumn("ALS2"), RealColumn("SS2"),
      RealColumn("ALS3"), RealColumn("SS3"), RealColumn("ALS4"), RealColumn("SS4"),
      RealColumn("ALS5"), RealColumn("SS5"), RealColumn("ALS6"), RealColumn("SS6"),
      RealColumn("ALS7"), RealColumn("SS7"), RealColumn("ALS8"), RealColumn("SS8"),
      RealColumn("ALS9"), RealColumn("SS9"), RealColumn("ALS10"), RealColumn("SS10"),
  });
  return catalogue;
}

bool TDBBaseTableAlsss::Locate(const QString&, int, const QString&) { return false; }

bool TDBXBaseTableAlsss::Locate(const QString& idStudy, int execuNo, const QString& idCab) {
  return LocateWithQuery(XBaseExecutionFilter(idStudy, execuNo) + QStringLiteral(" and IDCAB=") + XBaseTextLiteral(idCab));
}

bool TDBDAOTableAlsss::Locate(const QString& idStudy, int execuNo, const QString& idCab) {
  return SelectExecutionRows(*this, QStringLiteral("ALSSS"), idStudy, execuNo, QStringLiteral(" AND IDCAB = :IDCAB"),
                             {{QStringLiteral("IDCAB"), idCab.trimmed()}});
}

}  // namespace velcor::tables
