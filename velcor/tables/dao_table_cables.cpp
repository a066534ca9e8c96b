/*
 * Reads and writes cable rows of CABLES and STUDCAB with statements built from each table's
 * catalogue. Append, the edits and the deletes only prepare a statement; the caller then sets the
 * key and column values, and Post runs it. The locates and selects run at once and return whether
 * a row was found. The study cable class reuses the library class by handing its own catalogue to
 * the protected constructor, and both share the mark that tells a new row from an edit.
 */
#include "velcor/tables/dao_table_cables.h"

#include "velcor/tables/cable_catalogues.h"

namespace velcor::tables {
namespace {

// Study ids are stored without the blanks that pad them in the xBase keys.
QString StudyIdWithoutTrailingBlanks(QString id) {
  while (!id.isEmpty() && id.back() <= u' ') id.chop(1);
  return id;
}

}  // namespace

TDBDAOTableCables::TDBDAOTableCables(platform::sql::AccessConnection* dataSet, platform::sql::AccessCommand* command)
    : TDBDAOTableCables(dataSet, command, &CablesCatalogue()) {}

TDBDAOTableCables::TDBDAOTableCables(platform::sql::AccessConnection* dataSet, platform::sql::AccessCommand* command,
                                     const TableCatalogue* catalogue)
    : TDBBaseTableCables(AccessKind, catalogue) {
  SetADODataSetConnect(dataSet);
  SetADOCommandConnect(command);
  // Comes last because the parameters belong to the command connected just above.
  DeclareParameters();
}

void TDBDAOTableCables::Append() {
  appending_ = true;
  PrepareInsert();
}

void TDBDAOTableCables::Edit() {
  appending_ = false;
  // The column list is worked out from the object's own catalogue, so this one Edit serves both
  // the library and the study cables.
  PreparePartialUpdate(CableUpdateColumns(*Catalogue()));
}

void TDBDAOTableCables::EditPartial() {
  appending_ = false;
  PreparePartialUpdate({QStringLiteral("TAG")});
}

void TDBDAOTableCables::Delete() { PrepareDelete(); }

bool TDBDAOTableCables::Post() { return PostStatement(); }

void TDBDAOTableCables::Open() { OpenWithAddedColumns(); }

// Eof is asked only after the statement has run. A failed statement and an empty result both give
// false, so the caller cannot tell them apart.
bool TDBDAOTableCables::SelectRows(const QString& statement) {
  SetSQL(statement);
  return ExecSQL() && !Eof();
}

bool TDBDAOTableCables::Locate(const QString& idCab) {
  SetSQL(QStringLiteral("Select * from CABLES WHERE IDCAB = :IDCAB"));
  BindSQLParameter(QStringLiteral("IDCAB"), idCab.trimmed());
  return ExecSQL() && !Eof();
}

int TDBDAOTableCables::GetNbrOfWiresComposingStrandedConductor() const {
  return GetFieldAsInteger(QStringLiteral("NbrOfWiresComposingStrandedConductor"));
}

int TDBDAOTableCables::GetWireGauge() const { return GetFieldAsInteger(QStringLiteral("WireGauge")); }

TDBDAOTableStudCab::TDBDAOTableStudCab(platform::sql::AccessConnection* dataSet, platform::sql::AccessCommand* command)
    : TDBDAOTableCables(dataSet, command, &StudCabCatalogue()) {}

// Replaces the inherited tag update. TAG is not in this list, so posting it leaves the row's tag
// alone.
void TDBDAOTableStudCab::EditPartial() {
  appending_ = false;
  PreparePartialUpdate({
      QStringLiteral("INSTSPEC"), QStringLiteral("NUMCON"),   QStringLiteral("BONDING"),  QStringLiteral("LOSFACT"),
      QStringLiteral("TRANSPO"),  QStringLiteral("PIPEMAT"),  QStringLiteral("DUCTBANK"), QStringLiteral("MINSECLE"),
      QStringLiteral("SECSPAC"),  QStringLiteral("ALOS"),     QStringLiteral("JACKMAT"),  QStringLiteral("RHJ"),
      QStringLiteral("PIPFAC"),   QStringLiteral("NSECT"),    QStringLiteral("AM"),       QStringLiteral("AN"),
      QStringLiteral("RHD"),      QStringLiteral("DUPIINDI"), QStringLiteral("DUPIOTDI"), QStringLiteral("OVERDIAM"),
  });
}

// IDCAB is left out of the condition, so one post removes all cables of the execution. Both
// IDSTUDY and EXECUNO must be set before it.
void TDBDAOTableStudCab::DeleteWhere() {
  PrepareDeleteWhere({QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO")});
}

bool TDBDAOTableStudCab::SelectAll() { return SelectRows(QStringLiteral("Select * from STUDCAB")); }

// An execution with three cables yields one row here, and that row carries only the two selected
// columns.
bool TDBDAOTableStudCab::SelectStudyExecutions() {
  return SelectRows(QStringLiteral("Select distinct IDSTUDY,EXECUNO from STUDCAB"));
}

// Only the end of the study id is cut: "ST01  " is sought as "ST01", while leading blanks stay
// part of the id.
bool TDBDAOTableStudCab::LocateExecution(const QString& idStudy, int execuNo) {
  SetSQL(QStringLiteral("Select * from STUDCAB WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO"));
  BindSQLParameter(QStringLiteral("IDSTUDY"), StudyIdWithoutTrailingBlanks(idStudy));
  BindSQLParameter(QStringLiteral("EXECUNO"), execuNo);
  return ExecSQL() && !Eof();
}

bool TDBDAOTableStudCab::LocateStudyCable(const QString& idStudy, int execuNo, const QString& idCab) {
  SetSQL(QStringLiteral("Select * from STUDCAB WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO and IDCAB = :IDCAB"));
  BindSQLParameter(QStringLiteral("IDSTUDY"), StudyIdWithoutTrailingBlanks(idStudy));
  BindSQLParameter(QStringLiteral("EXECUNO"), execuNo);
  // The cable id is bound as given, without the trimming that the library's Locate applies.
  BindSQLParameter(QStringLiteral("IDCAB"), idCab);
  return ExecSQL() && !Eof();
}

}  // namespace velcor::tables
