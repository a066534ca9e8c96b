/*
 * Defines the column catalogue of one table and the ways each backend finds and writes its rows. A
 * successful Locate makes a row current, and the named accessors then read or write that row
 * through the catalogue's columns. The DAO and server tables share one select while the xBase
 * table goes through a filter. The server table adds its own handling of the flag, of NULL and of
 * the copy between executions.
 */
#include "velcor/tables/calctype_table.h"

#include <optional>

#include "velcor/tables/describe_texts.h"
#include "velcor/tables/execution_selects.h"
#include "velcor/tables/oracle_defaulted_columns.h"

namespace velcor::tables {

const TableCatalogue& CalctypeCatalogue() {
  // The eleven families expand one after the other, FEEDID1 to FEEDID45 before CIRCUIT1, so xBase
  // gets 3 + 11 * 45 = 498 columns and Access the first three. The static object lives until the
  // program ends, which keeps the pointer passed on by the table constructors valid.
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

namespace {

bool SelectCalctypeRow(TDBBaseTable& table, const QString& idStudy, int execuNo) {
  return SelectExecutionRows(table, QStringLiteral("CALCTYPE"), idStudy, execuNo);
}

}  // namespace

bool TDBDAOTableCalctype::Locate(const QString& idStudy, int execuNo) {
  return SelectCalctypeRow(*this, idStudy, execuNo);
}

bool TDBOracleTableCalctype::Locate(const QString& idStudy, int execuNo) {
  return SelectCalctypeRow(*this, idStudy, execuNo);
}

QString TDBOracleTableCalctype::QueryStatusFlag(const QString& idStudy, int execuNo) {
  // Moves the table's current row as a side effect, so a caller that was working on another row
  // has to locate it again.
  return SelectCalctypeRow(*this, idStudy, execuNo) ? GetStatusFlag() : QString();
}

void TDBOracleTableCalctype::CopyLoadFactors(TDBBaseTableCalctype* source, const QString& sourceStudy,
                                             const QString& targetStudy, int sourceExecNo, int targetExecNo) {
  // Both rows must be current before Edit starts; a missing one returns here with the target row
  // unwritten.
  if (!source || !Locate(targetStudy, targetExecNo) || !source->Locate(sourceStudy, sourceExecNo)) return;
  Edit();
  SetIdStudy(targetStudy);
  SetExecuNo(targetExecNo);
  SetStatusFlag(source->GetStatusFlag());
  for (const QString& column : {QStringLiteral("PRIMLOAD"), QStringLiteral("SECLOAD")}) {
    // The accessor reads NULL as 0, so the stored value is tested first; without this a NULL
    // factor would arrive in the target as 0.
    if (StoredServerValue(*source, column).isValid())
      SetColumnValue(column, source->GetColumnValue(column));
    else
      BindServerNull(*this, column);
  }
  Post();
}

void TDBOracleTableCalctype::SetPrimLoadNull() { BindServerNull(*this, QStringLiteral("PRIMLOAD")); }
void TDBOracleTableCalctype::SetSecLoadNull() { BindServerNull(*this, QStringLiteral("SECLOAD")); }

void TDBOracleTableCalctype::WriteColumn(const Column& column, const QVariant& value) {
  if (IsColumn(column, "STATUSFLAG")) {
    // Without a letter nothing is written, and the return below keeps the raw value from reaching
    // the general write.
    if (const std::optional<QString> letter = StatusFlagLetter(value)) TDBOracleTableOf::WriteColumn(column, *letter);
    return;
  }
  TDBOracleTableOf::WriteColumn(column, value);
}

QString TDBOracleTableCalctype::DescribePrimLoad() const {
  return DescribeDecimals(QStringLiteral("Primary load factor(%1):   "), GetPrimLoad());
}
QString TDBOracleTableCalctype::DescribeSecLoad() const {
  return DescribeDecimals(QStringLiteral("Secondary load factor(%1):   "), GetSecLoad());
}
QString TDBOracleTableCalctype::DescribeStatusFlag() const {
  // Appended with + rather than arg(), which would fill the "%1" that has to stay for the side.
  return QStringLiteral("Status flag(%1):   ") + GetStatusFlag();
}


}  // namespace velcor::tables
