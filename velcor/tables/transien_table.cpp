/*
 * Defines the columns of TRANSIEN once for all back ends, and how each back end finds and exposes
 * an execution's row. The xBase table locates by filter and the DAO table by a select. The Oracle
 * table passes a fixed set of columns through and stubs the rest.
 */
#include "velcor/tables/transien_table.h"

#include "velcor/tables/execution_selects.h"
#include "velcor/tables/oracle_row_copy.h"

namespace velcor::tables {

// Built on the first call and kept for the life of the program, so the pointer that the table
// constructor passes to its base stays valid.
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

// The Oracle table overrides neither of these, so both answer false there whatever the arguments.
bool TDBBaseTableTransien::Locate(const QString&, int) { return false; }
bool TDBBaseTableTransien::ExecutionUsesLoad(const QString&, int, const QString&) { return false; }

bool TDBXBaseTableTransien::Locate(const QString& idStudy, int execuNo) {
  return LocateWithQuery(XBaseExecutionFilter(idStudy, execuNo));
}

bool TDBDAOTableTransien::Locate(const QString& idStudy, int execuNo) {
  return SelectExecutionRows(*this, QStringLiteral("TRANSIEN"), idStudy, execuNo);
}

// Moves the table to the execution's row as a side effect. The blank test trims but the comparison
// does not: with slots "L1", "", "L2", asking for "L1" gives true and "L2" false, and a stored "L1
// " does not match "L1". A blank idLoad never matches.
bool TDBDAOTableTransien::ExecutionUsesLoad(const QString& idStudy, int execuNo, const QString& idLoad) {
  if (!Locate(idStudy, execuNo)) return false;
  for (int n = 1; n <= kTransienLoadSlots; ++n) {
    const QString stored = GetIdLoad(n);
    if (stored.trimmed().isEmpty()) return false;
    if (stored == idLoad) return true;
  }
  return false;
}

// Lists just the TOG columns, leaving IDLOAD and FACT of the same slots out of the update.
void TDBDAOTableTransien::EditPartial() {
  QStringList slotColumns;
  for (int n = 1; n <= kTransienLoadSlots; ++n) slotColumns.append(FamilyColumnName("TOG", n));
  PreparePartialUpdate(slotColumns);
}

TDBOracleTableTransien::TDBOracleTableTransien(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
    : TDBBaseTableTransien(OracleKind) {
  SetOracleDataSetConnect(dataSet);
  SetOracleQueryConnect(query);
}

// Matches by name, ignoring case. A column added to the catalogue stays stubbed on Oracle until it
// is also named here.
bool TDBOracleTableTransien::Carried(const Column& column) {
  static const QStringList carried = {
      QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO"), QStringLiteral("TAG"),    QStringLiteral("TRANSELCT"),
      QStringLiteral("TEMP"),    QStringLiteral("TIMEREQ"), QStringLiteral("LCURV"),  QStringLiteral("SRCH1"),
      QStringLiteral("SRCH2"),   QStringLiteral("RANGT1"),  QStringLiteral("RANGT2"), QStringLiteral("SCALE1"),
      QStringLiteral("SCALE2"),  QStringLiteral("RESSC1"),  QStringLiteral("REST1"),  QStringLiteral("COMTYP")};
  return carried.contains(column.name, Qt::CaseInsensitive);
}

QVariant TDBOracleTableTransien::ReadColumn(const Column& column) const {
  return Carried(column) ? TDBBaseTableTransien::ReadColumn(column) : StubValue(column);
}

// A write to any other column is dropped without an error, so its value cannot be read back:
// ReadColumn still answers the stub.
void TDBOracleTableTransien::WriteColumn(const Column& column, const QVariant& value) {
  if (Carried(column)) TDBBaseTableTransien::WriteColumn(column, value);
}

}  // namespace velcor::tables
