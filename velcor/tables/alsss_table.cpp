/*
 * Finds, edits and copies the rows of table ALSSS, each keyed by study, execution number and
 * cable. One catalogue describes the columns, and each backend's Locate selects a row in its own
 * way: a filter expression for xBase, a parameterised select for the SQL backends. Copying an
 * execution reads from any backend's table object and writes to Oracle, with the delete and the
 * inserts under one commit.
 */
#include "velcor/tables/alsss_table.h"

#include <QtCore/QStringList>

#include "platform/sql/oracle_query.h"
#include "velcor/tables/describe_texts.h"
#include "velcor/tables/execution_selects.h"
#include "velcor/tables/oracle_row_copy.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/xbase_literal.h"

namespace velcor::tables {

// Built at the first call and shared from then on, so the reference stays valid. Three keys, TAG
// and ten pairs make 24 columns.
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
  // The filter is plain text without parameters, so the cable id is put in as an xBase literal.
  return LocateWithQuery(XBaseExecutionFilter(idStudy, execuNo) + QStringLiteral(" and IDCAB=") + XBaseTextLiteral(idCab));
}

namespace {

// The SQL backends find a cable's row alike.
bool SelectSpacingRow(TDBBaseTable& table, const QString& idStudy, int execuNo, const QString& idCab) {
  // Blanks around the id are dropped: " C1 " looks for "C1".
  return SelectExecutionRows(table, QStringLiteral("ALSSS"), idStudy, execuNo, QStringLiteral(" AND IDCAB = :IDCAB"),
                             {{QStringLiteral("IDCAB"), idCab.trimmed()}});
}

}  // namespace

bool TDBDAOTableAlsss::Locate(const QString& idStudy, int execuNo, const QString& idCab) {
  return SelectSpacingRow(*this, idStudy, execuNo, idCab);
}

void TDBOracleTableAlsss::Edit() {
  QStringList columns;
  // Key columns stay out of the update, so editing changes a row's values but cannot move it to
  // another key.
  for (const Column& column : Catalogue()->ColumnsIn(InOracle))
    if (!column.key) columns << column.name;
  PreparePartialUpdate(columns);
}

bool TDBOracleTableAlsss::Locate(const QString& idStudy, int execuNo, const QString& idCab) {
  return SelectSpacingRow(*this, idStudy, execuNo, idCab);
}

void TDBOracleTableAlsss::CopyExecution(TDBBaseTableAlsss* source, const QString& sourceStudy,
                                        const QString& targetStudy, int sourceExecNo, int targetExecNo) {
  // The source is selected before the target is touched: with no source, or nothing selected, the
  // target keeps its rows.
  if (!source || !SelectExecutionRows(*source, QStringLiteral("ALSSS"), sourceStudy, sourceExecNo)) return;
  ServerCommitHold hold(SessionToCommit(OracleDataSet->Session()));
  // The setters fill the delete's two parameters, and Post runs it, clearing the target execution
  // so that the inserts below meet no old rows.
  PrepareDeleteWhere({QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO")});
  SetIdStudy(targetStudy);
  SetExecuNo(targetExecNo);
  bool ok = Post();
  while (ok && !source->Eof()) {
    Append();
    // Study and execution number are the target's; the cable, tag and pairs come from the source
    // row.
    SetIdStudy(targetStudy);
    SetExecuNo(targetExecNo);
    SetIdCab(source->GetIdCab());
    SetTag(source->GetTag());
    // Pairs count from 1, as in the column names ALS1 and SS1.
    for (int n = 1; n <= kSpacingPairs; ++n) {
      SetAls(n, source->GetAls(n));
      SetSs(n, source->GetSs(n));
    }
    ok = Post();
    source->MoveBy(1);
  }
  // Reached with ok false once a Post has failed, which also ended the loop; the commit is then
  // not made.
  if (ok) hold.Commit();
}

QString TDBOracleTableAlsss::DescribeAls(int n) const {
  return DescribeDecimals(QStringLiteral("ALS:(%1):   "), GetAls(n));
}
QString TDBOracleTableAlsss::DescribeSs(int n) const {
  return DescribeDecimals(QStringLiteral("SS:(%1):   "), GetSs(n));
}

}  // namespace velcor::tables
