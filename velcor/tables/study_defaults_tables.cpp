/*
 * Describes the two tables of server defaults and reads their rows. Both catalogues share the key
 * CASEID and INSTTYPE, so one SelectDefaults serves both, taking the table name from the object's
 * catalogue. The small functions after it support the Oracle template in the header: NonKeyColumns
 * lists what its Edit may write, and AsText with ServerDefaultsFlag carries flags as stored
 * letters.
 */
#include "velcor/tables/study_defaults_tables.h"

namespace velcor::tables {

const TableCatalogue& StudyHedDefaultCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("STUDYHED_DEFAULT"), {
      IntegerColumn("CASEID").Key(),  IntegerColumn("INSTTYPE").Key(), RealColumn("AMBIENT"),
      RealColumn("RHOS"),             RealColumn("ALB"),               RealColumn("AXB"),
      RealColumn("RHOB"),             FlagColumn("EXTHEAT"),           FlagColumn("CABINAIR"),
      IntegerColumn("CAAIRAR"),       IntegerColumn("SHADED"),         RealColumn("SUNINTEN"),
      RealColumn("SUNABSO"),          TextColumn("HEATSRC_ID", 10),    RealColumn("HEATSRC_SF"),
      RealColumn("XLHEAT"),           RealColumn("YLHEAT"),            IntegerColumn("AMBAIR"),
      FlagColumn("MIGFLAG"),          RealColumn("RHDX"),              FlagColumn("ISOT"),
      RealColumn("RBOX"),             RealColumn("WIND"),              RealColumn("WLENGTH"),
      IntegerColumn("DUCTBANK"),      RealColumn("RHD"),               RealColumn("MOISTURE"),
      IntegerColumn("USE_PRIMLOAD"),  RealColumn("PRIMLOAD"),          RealColumn("SECLOAD"),
      IntegerColumn("OPTICALC"),      FlagColumn("UPDUCTFLAG"),        IntegerColumn("TIMESTAMP"),
  });
  return catalogue;
}

const TableCatalogue& SpecDataDefaultCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("SPECDATA_DEFAULT"), {
      IntegerColumn("CASEID").Key(),     IntegerColumn("INSTTYPE").Key(), IntegerColumn("PRIM_BONDING"),
      IntegerColumn("SEC_BONDING"),      IntegerColumn("PRIM_SPAC"),      IntegerColumn("SEC_SPAC"),
      IntegerColumn("PRIM_MINSC"),       IntegerColumn("USE_PRIM_LOSFACT"), IntegerColumn("PRIM_LOSFACT"),
      RealColumn("PRIM_ALOS"),           IntegerColumn("SEC_LOSFACT"),    RealColumn("SEC_ALOS"),
  });
  return catalogue;
}

bool TDBBaseTableCaseDefaults::SelectDefaults(int caseId, int installationType) {
  // The text comes first: BindSQLParameter adds to the current parameters, and starting a
  // statement on the server clears them.
  SetSQL(QStringLiteral("Select * from ") + Catalogue()->TableName() +
         QStringLiteral(" where CASEID=:CASEID AND INSTTYPE=:INSTTYPE"));
  BindSQLParameter(QStringLiteral("CASEID"), caseId);
  BindSQLParameter(QStringLiteral("INSTTYPE"), installationType);
  return ExecSQLFindsRows();
}

QString ServerDefaultsFlag(const QString& column, bool value) {
  if (value) return QStringLiteral("Y");
  // The match is case-sensitive, so the name must be written as in the catalogue.
  return column == QLatin1String("UPDUCTFLAG") ? QStringLiteral("N") : QStringLiteral("F");
}

// Left as a Flag, the mark "N" would pass through toBool in SqlBackend::WriteColumn, count as true
// there and be stored as "T".
Column AsText(const Column& column) {
  Column text = column;
  text.type = ColumnType::Text;
  return text;
}

// Flags are kept in, unlike in a whole UPDATE; the key is left out because it forms the condition.
QStringList NonKeyColumns(const TableCatalogue& catalogue) {
  QStringList names;
  for (const Column& column : catalogue.ColumnsIn(InOracle))
    if (!column.key) names << column.name;
  return names;
}

qint64 TDBOracleTableStudyHedDefault::GetDefaultsTimeStamp() {
  SetSQL(QStringLiteral("Select TIMESTAMP from STUDYHED_DEFAULT"));
  return ExecSQLFindsRows() ? GetColumnValue(QStringLiteral("TIMESTAMP")).toLongLong() : 0;
}

}  // namespace velcor::tables
