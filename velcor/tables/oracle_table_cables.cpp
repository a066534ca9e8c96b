/*
 * Serves the cable library and the cables of a study execution from the server. The study class
 * lays a default rule over the library's column access: a NULL column reads as a value worked out
 * from the defaults record, and a value equal to that default is written back as NULL. Both
 * directions ask DefaultOf, and they share the read marks, which a read sets and a later write
 * consults. Copying an execution switches the write half off, so that stored values and NULLs
 * arrive unchanged, and runs its delete and inserts under one commit hold.
 */
#include "velcor/tables/oracle_table_cables.h"

#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "velcor/core/number_format.h"
#include "velcor/tables/oracle_row_copy.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/describe_texts.h"

namespace velcor::tables {
namespace {

const QStringList& JacketColumns() {
  // Built once on first use. Both EditPartial methods prepare their update from this list, so a
  // column added here is expected from the callers of the library and of the study version alike.
  static const QStringList columns = {QStringLiteral("JACKMAT"), QStringLiteral("RHJ"),
                                      QStringLiteral("OVERSHEATH"), QStringLiteral("JACKDIA"),
                                      QStringLiteral("JACKTHI"), QStringLiteral("OVERDIAM")};
  return columns;
}

// Puts the name of a code behind its label. A code without a name is shown as its number, or as
// nothing when numberOtherwise is false: a transposition flag of 2 prints the label and "2", an
// installation type of 0 prints the label alone.
QString Coded(const QString& head, int value, std::initializer_list<std::pair<int, const char*>> names,
              bool numberOtherwise = true) {
  for (const auto& [code, text] : names)
    if (code == value) return head + QLatin1String(text);
  return numberOtherwise ? head + QString::number(value) : head;
}

}  // namespace

// ---- cable library

void TDBOracleTableCables::EditPartial() { PreparePartialUpdate(JacketColumns(), {QStringLiteral("IDCAB")}); }

bool TDBOracleTableCables::Locate(const QString& idCab) {
  SetSQL(QStringLiteral("Select * from CABLES WHERE IDCAB=:IDCAB"));
  BindSQLParameter(QStringLiteral("IDCAB"), idCab.trimmed());
  return ExecSQLFindsRows();
}

bool TDBOracleTableCables::SelectAllById() {
  SetSQL(QStringLiteral("Select * from CABLES ORDER BY IDCAB"));
  return ExecSQLFindsRows();
}

void TDBOracleTableCables::CopyCable(TDBBaseTableCables* source, const QString& idCab) {
  if (!source) return;
  QStringList columns;
  // The list comes from the target's catalogue, so a column that only the source has is not
  // copied. IDCAB is left out because CopyRowByKey writes the key itself, TAG because an update
  // must keep the row's own.
  for (const Column& column : Catalogue()->Columns())
    if (!IsColumn(column, "IDCAB") && !IsColumn(column, "TAG") && Stores(column.name)) columns << column.name;
  CopyRowByKey(*this, *source, QStringLiteral("IDCAB"), idCab, columns);
}

QVariant TDBOracleTableCables::ReadColumn(const Column& column) const {
  if (IsColumn(column, "CABTITLE")) {
    // A title of nothing but blanks trims to empty and gets the placeholder; other titles come
    // back without their outer blanks.
    const QString title = TDBOracleTableOf::ReadColumn(column).toString().trimmed();
    return title.isEmpty() ? QStringLiteral("untitled cable") : title;
  }
  return TDBOracleTableOf::ReadColumn(column);
}

// ---- study cables

TDBOracleTableStudCab::TDBOracleTableStudCab(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
    : TDBOracleTableCables(dataSet, query, &StudCabCatalogue()) {
  // The flag is static, so creating a study-cable object switches it off for the existing ones
  // too. None may be created between BeginWriteAll and EndWriteAll.
  writeAll_ = false;
}

void TDBOracleTableStudCab::EditPartial() { PreparePartialUpdate(JacketColumns()); }

void TDBOracleTableStudCab::SetDefaultValues(const QVariant& general, const QVariant& specific) {
  defaults_.SetDefaults(general.toList());
  defaults_.SetMarksCopy(specific.toList());
}

bool TDBOracleTableStudCab::SelectExecution(const QString& idStudy, int execuNo) {
  SetSQL(QStringLiteral("Select * from STUDCAB WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO"));
  BindSQLParameter(QStringLiteral("IDSTUDY"), idStudy);
  BindSQLParameter(QStringLiteral("EXECUNO"), execuNo);
  return ExecSQLFindsRows();
}

bool TDBOracleTableStudCab::SelectStudyCable(const QString& idStudy, int execuNo, const QString& idCab) {
  SetSQL(QStringLiteral("Select * from STUDCAB WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO AND IDCAB=:IDCAB"));
  BindSQLParameter(QStringLiteral("IDSTUDY"), idStudy.trimmed());
  BindSQLParameter(QStringLiteral("EXECUNO"), execuNo);
  BindSQLParameter(QStringLiteral("IDCAB"), idCab.trimmed());
  return ExecSQLFindsRows();
}

// A cable that is not primary takes item 42. For a primary one item 37 chooses: any value but zero
// takes item 39, zero takes item 40. With item 37 at 1, item 39 at 0.3 and item 40 at 0.5 the
// result is 0.3.
double TDBOracleTableStudCab::DefaultLossFactor() const {
  if (!primary_) return defaults_.Real(42);
  return defaults_.Real(37) != 0.0 ? defaults_.Real(39) : defaults_.Real(40);
}

// The mark item is fixed for each column, while the value may come from another item: the bonding
// of a cable that is not primary is read from item 33 but marked under 32. The results depend on
// primary_ and bondingFlag_, so both must be set for the cable before its columns are read or
// written.
bool TDBOracleTableStudCab::DefaultOf(const Column& column, QVariant& value, int& markItem) const {
  if (IsColumn(column, "BONDING")) {
    markItem = 32;
    // The bonding flag wins and gives 7, the common sheath. Without it, a record value of 0 gives
    // 3 (one point bonded) and any other value gives 1 (two point bonded).
    value = bondingFlag_ ? 7 : (defaults_.Integer(primary_ ? 32 : 33) == 0 ? 3 : 1);
  } else if (IsColumn(column, "LOSFACT")) {
    markItem = 38;
    // Follows the ALOS default, so the two columns agree when both are NULL: a factor of 0.3 gives
    // flag 1, a factor of 0.5 gives -1.
    value = DefaultLossFactor() == 0.3 ? 1 : -1;
  } else if (IsColumn(column, "DUCTBANK")) {
    markItem = 23;
    value = defaults_.Integer(23);
  } else if (IsColumn(column, "RHD")) {
    markItem = 24;
    value = defaults_.Real(24);
  } else if (IsColumn(column, "MINSECLE")) {
    markItem = 36;
    // Item 36 counts only while item 32 is 2; otherwise the default is 0, which DescribeMinSecLe
    // calls "Not use".
    value = defaults_.Integer(32) == 2 ? defaults_.Integer(36) : 0;
  } else if (IsColumn(column, "SECSPAC")) {
    markItem = 34;
    value = defaults_.Integer(primary_ ? 34 : 35);
  } else if (IsColumn(column, "ALOS")) {
    markItem = 39;
    value = DefaultLossFactor();
  } else {
    return false;
  }
  return true;
}

// Reading has a side effect: for a column with a default, the mark left here decides whether a
// later WriteColumn may turn an equal value into NULL. The mark is set for stored values as well
// as for NULLs. A column not reported as present is neither marked nor defaulted and takes the
// inherited read.
QVariant TDBOracleTableStudCab::ReadColumn(const Column& column) const {
  QVariant fallback;
  int item = 0;
  if (DefaultOf(column, fallback, item)) {
    bool present = false;
    const bool isNull = !StoredServerValue(*this, column.name, &present).isValid();
    if (present) {
      defaults_.Mark(item, isNull);
      if (isNull) return fallback;
    }
  }
  return TDBOracleTableCables::ReadColumn(column);
}

// Keeps a defaulted column NULL when it is given its default, so that it goes on following the
// defaults record. With item 23 at 5, writing DUCTBANK 5 binds NULL and writing 7 stores 7. The
// value is stored even when equal if the read mark says the item was read as stored, or while
// write-all is on.
void TDBOracleTableStudCab::WriteColumn(const Column& column, const QVariant& value) {
  QVariant fallback;
  int item = 0;
  if (!writeAll_ && DefaultOf(column, fallback, item) && !defaults_.ReadAsStored(item)) {
    const bool equal = column.type == ColumnType::Integer ? value.toInt() == fallback.toInt()
                                                          : value.toDouble() == fallback.toDouble();
    if (equal) {
      BindServerNull(*this, column.name);
      return;
    }
  }
  TDBOracleTableCables::WriteColumn(column, value);
}

void TDBOracleTableStudCab::CopyExecution(TDBBaseTableCables* source, const QString& sourceStudy,
                                          const QString& targetStudy, int sourceExecuNo, int targetExecuNo) {
  if (!source) return;
  // Taken before the delete, so each way out that does not reach Commit rolls the delete back
  // together with the inserts, unless an outer hold decides.
  ServerCommitHold hold(SessionToCommit(OracleDataSet->Session()));

  // The old rows go first. The two setters bind the key of the prepared delete, so they must stand
  // between this call and Post.
  PrepareDeleteWhere({QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO")});
  SetIdStudy(targetStudy);
  SetExecuNo(targetExecuNo);
  bool ok = Post();

  // These are the same columns that the loop below copies; one added to either list must be added
  // to the other.
  source->SetSQL(QStringLiteral(
      "Select IDCAB,INSTSPEC,NUMCON,BONDING,LOSFACT,TRANSPO,PIPFAC,PIPEMAT,DUCTBANK,"
      "MINSECLE,SECSPAC,ALOS,AM,AN,NSECT,RHD,DUPIINDI,DUPIOTDI,OVERDIAM "
      "from STUDCAB WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO"));
  source->BindSQLParameter(QStringLiteral("IDSTUDY"), sourceStudy.trimmed());
  source->BindSQLParameter(QStringLiteral("EXECUNO"), sourceExecuNo);
  // Without this, a copied value that happens to equal the target's default would be bound as
  // NULL.
  BeginWriteAll();
  // After a failed delete the source is not queried, and the loop is skipped because ok stays
  // false.
  ok = ok && source->ExecSQL();
  // A column copied as it is stored: NULL stays NULL.
  const auto copy = [&](const char* name) {
    const QString column = QLatin1String(name);
    // Tests the stored value, because the getter would answer a NULL with a default and the copy
    // would then fix that default in the row.
    if (StoredServerValue(*source, column).isValid())
      SetColumnValue(column, source->GetColumnValue(column));
    else
      BindServerNull(*this, column);
  };
  while (ok && !source->Eof()) {
    Append();
    SetIdStudy(targetStudy);
    SetExecuNo(targetExecuNo);
    // Only what the source query names is copied: TAG, JACKMAT and RHJ stay NULL.
    BindServerNull(*this, QStringLiteral("TAG"));
    for (const char* name : {"IDCAB", "INSTSPEC", "NUMCON", "BONDING", "LOSFACT", "DUCTBANK", "RHD", "MINSECLE",
                             "TRANSPO", "PIPFAC", "PIPEMAT", "SECSPAC", "ALOS", "AM", "AN", "NSECT", "DUPIINDI",
                             "DUPIOTDI", "OVERDIAM"})
      copy(name);
    // The result is also the loop's condition: the first row that fails ends the copy and leaves
    // Commit uncalled.
    ok = Post();
    source->MoveBy(1);
  }
  EndWriteAll();
  // A source execution without rows still gets here with ok true, so the target execution ends up
  // empty and that is committed.
  if (ok) hold.Commit();
}

// ---- labels

QString TDBOracleTableStudCab::DescribeInstSpec() const {
  return Coded(QStringLiteral("Specific installation type(%1):   "), GetInstSpec(),
               {{1, "Cables duct in air"},
                {2, "Cables directly buried"},
                {3, "Cables in thermal backfill"},
                {4, "Cables in ductbank"},
                {5, "Pipe type cables directly buried"},
                {6, "Pipe type cables in thermal backfill"},
                {7, "Pipe type cables in air"}},
               false);
}
QString TDBOracleTableStudCab::DescribeNumCon() const {
  return DescribeInteger(QStringLiteral("Flag for cables touching(%1):   "), GetNumCon());
}
QString TDBOracleTableStudCab::DescribeBonding() const {
  // Codes 1, 3 and 7 are the ones DefaultOf can supply for a NULL column, so their meaning here
  // must stay in step with it.
  return Coded(QStringLiteral("Flag for bonding(%1):   "), GetBonding(),
               {{1, "Single cond. cables, two point bonded, triangular"},
                {2, "Single cond. cables, two point bonded, flat"},
                {3, "Single cond. cables, one point bonded, triangular"},
                {4, "Single cond. cables, one point bonded, flat"},
                {5, "Single cond. cables, cross bonded, triangular"},
                {6, "Single cond. cables, cross bonded, flat"},
                {7, "Three cond. cable in common sheath"},
                {8, "Three cond. cable with steel tape armour"},
                {9, "Single cond. cable, no bonding"},
                {10, "SL-type cable, two point bonded"},
                {11, "SL-type cable, single point bonded"},
                {12, "Multiple cables per phase, two point bonded"},
                {13, "Multiple cables per phase, single point bonded"}});
}
QString TDBOracleTableStudCab::DescribeLosFact() const {
  return DescribeInteger(QStringLiteral("Flag for loss factor(%1):   "), GetLosFact());
}
QString TDBOracleTableStudCab::DescribeTranspo() const {
  return Coded(QStringLiteral("Flag for cables transposed(%1):   "), GetTranspo(),
               {{0, "Not transposed"}, {1, "Regularly transposed"}});
}
QString TDBOracleTableStudCab::DescribePipeMat() const {
  return DescribeInteger(QStringLiteral("Flag for pipe material(%1):   "), GetPipeMat());
}
QString TDBOracleTableStudCab::DescribeDuctbank() const {
  return DescribeInteger(QStringLiteral("Flag for ductbank construction(%1):   "), GetDuctbank());
}
QString TDBOracleTableStudCab::DescribeMinSecLe() const {
  return Coded(QStringLiteral("Flag for minor section length(%1):   "), GetMinSecLe(),
               {{-1, "User supplies AM and AN"},
                {0, "Not use"},
                {1, "Cross bonded system, section lengths unknow"},
                {2, "Cross bonded system, equal section lengths"}});
}
QString TDBOracleTableStudCab::DescribeSecSpac() const {
  // A code of 0 has no name here and is printed as the number.
  return Coded(QStringLiteral("Flag for section spacing(%1):   "), GetSecSpac(),
               {{-1, "User supplies ALS and GMD"}, {1, "Spacing is even"}, {2, "Spacing is uneven"}});
}
QString TDBOracleTableStudCab::DescribeAlos() const { return DescribeDecimals(QStringLiteral("Alos(%1):   "), GetAlos()); }
QString TDBOracleTableStudCab::DescribePipFac() const {
  return DescribeDecimals(QStringLiteral("Pipe factor(%1):   "), GetPipFac());
}
QString TDBOracleTableStudCab::DescribeAm() const { return DescribeDecimals(QStringLiteral("Am(%1):   "), GetAm()); }
QString TDBOracleTableStudCab::DescribeAn() const { return DescribeDecimals(QStringLiteral("An(%1):   "), GetAn()); }
QString TDBOracleTableStudCab::DescribeNSect() const {
  return DescribeInteger(QStringLiteral("Nb. section(%1):   "), GetNSect());
}
QString TDBOracleTableStudCab::DescribeRhd() const { return DescribeDecimals(QStringLiteral("Rhd(%1):   "), GetRhd()); }
QString TDBOracleTableStudCab::DescribeDupiindi() const {
  return DescribeDecimals(QStringLiteral("Inside diameter of duct/pipe(%1):   "), GetDupiindi());
}
QString TDBOracleTableStudCab::DescribeDupiotdi() const {
  return DescribeDecimals(QStringLiteral("Outside diameter of duct/pipe(%1):   "), GetDupiotdi());
}

}  // namespace velcor::tables
