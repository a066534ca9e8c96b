#include "velcor/tables/calctype_table.h"

#include "velcor/tables/execution_selects.h"

namespace velcor::tables {

const TableCatalogue& CalctypeCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("CALCTYPE"), {
      TextColumn("IDSTUDY", 10).Key(),
      IntegerColumn("EXECUNO").Key(),
      FlagColumn("TAG"),
      TextColumn("FEEDID", 12).Family(kCalctypeCableSlots).Only(InXBase),
      IntegerColumn("CIRCUIT").Dbf(4).Family(kCalctypeCableSlots).Only(InXBase),
      TextColumn("PHASEID", 3).Family(kCalctypeCableSlots).Only(InXBase),
      TextColumn("IDCAB", 10).Family(kCalctypeCableSlots).Only(InXBase),
      RealColumn("XL").Family(kCalctypeCableSlots).Only(InXBase),
      RealColumn("YL").Family(kCalctypeCableSlots).Only(InXBase),
      RealColumn("AMPTEMP").Family(kCalctypeCableSlots).Only(InXBase),
      RealColumn("REFFRAC").Family(kCalctypeCableSlots).Only(InXBase),
      RealColumn("LOADFAC").Family(kCalctypeCableSlots).Only(InXBase),
      TextColumn("LAYOUT", 150).Family(kCalctypeCableSlots).Only(InXBase),
      IntegerColumn("DUCTNO").Dbf(4).Family(kCalctypeCableSlots).Only(InXBase),
      // A network section's status and load factors, on the server only.
      TextColumn("STATUSFLAG", 1).Only(InOracle),
      RealColumn("PRIMLOAD").Only(InOracle),
      RealColumn("SECLOAD").Only(InOracle),
  });
  return catalogue;
}

bool TDBBaseTableCalctype::Locate(const QString&, int) { return false; }

bool TDBXBaseTableCalctype::Locate(const QString& idStudy, int execuNo) {
  return LocateWithQuery(XBaseExecutionFilter(idStudy, execuNo));
}

bool TDBDAOTableCalctype::Locate(const QString& idStudy, int execuNo) {
  return SelectExecutionRows(*this, QStringLiteral("CALCTYPE"), idStudy, execuNo);
}


}  // namespace velcor::tables
