#include "velcor/tables/transien_table.h"

#include "velcor/tables/execution_selects.h"

namespace velcor::tables {

const TableCatalogue& TransienCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("TRANSIEN"), {
      TextColumn("IDSTUDY", 10).Key(),
      IntegerColumn("EXECUNO").Key(),
      FlagColumn("TAG"),
      IntegerColumn("TRANSELCT"),
      IntegerColumn("TEMP"),
      RealColumn("TIMEREQ"),
      RealColumn("LCURV"),
      RealColumn("SRCH1"),
      RealColumn("SRCH2"),
      RealColumn("RANGT1"),
      RealColumn("RANGT2"),
      RealColumn("SCALE1"),
      RealColumn("SCALE2"),
      RealColumn("RESSC1"),
      RealColumn("REST1"),
      IntegerColumn("SOLVTYPOP1"),
      // Lists of up to 512 characters: longer than a DBF character field.
      MemoColumn("PARTICDATA", 512),
      MemoColumn("SCFACTDATA", 512),
      MemoColumn("DESTEMDATA", 512),
      IntegerColumn("COMTYP"),
      TextColumn("IDLOAD", 10).Family(kTransienLoadSlots),
      RealColumn("FACT").Family(kTransienLoadSlots),
      IntegerColumn("TOG").Dbf(2).Family(kTransienLoadSlots),
  });
  return catalogue;
}

bool TDBBaseTableTransien::Locate(const QString&, int) { return false; }
bool TDBBaseTableTransien::ExecutionUsesLoad(const QString&, int, const QString&) { return false; }

bool TDBXBaseTableTransien::Locate(const QString& idStudy, int execuNo) {
  return LocateWithQuery(XBaseExecutionFilter(idStudy, execuNo));
}

bool TDBDAOTableTransien::Locate(const QString& idStudy, int execuNo) {
  return SelectExecutionRows(*this, QStringLiteral("TRANSIEN"), idStudy, execuNo);
}

bool TDBDAOTableTransien::ExecutionUsesLoad(const QString& idStudy, int execuNo, const QString& idLoad) {
  if (!Locate(idStudy, execuNo)) return false;
  for (int n = 1; n <= kTransienLoadSlots; ++n) {
    const QString stored = GetIdLoad(n);
    if (stored.trimmed().isEmpty()) return false;
    if (stored == idLoad) return true;
  }
  return false;
}

void TDBDAOTableTransien::EditPartial() {
  QStringList slotColumns;
  for (int n = 1; n <= kTransienLoadSlots; ++n) slotColumns.append(FamilyColumnName("TOG", n));
  PreparePartialUpdate(slotColumns);
}

}  // namespace velcor::tables
