/*
 * Writes the SQL the result tables share: moving a case to a negative id, emptying a table, and
 * ranking groups of rows. The prepare functions leave a statement in the table's query and execute
 * nothing; ExecuteAndCommit runs it later, so when archiving the case id must be bound between the
 * two. A ranking takes a grouping from one of the three group functions, adds its aggregates and
 * order, and selects at once. ResultFloat then reads the aggregates from the current row.
 */
#include "velcor/network/result_table.h"

#include <stdexcept>

#include "platform/sql/oracle_query.h"
#include "platform/sql/row_set.h"
#include "velcor/core/server_time.h"

namespace velcor::network {

using tables::ColumnSpec;
using tables::IntegerColumn;
using tables::TextColumn;

namespace {

// A local static is built on first use, so the clock can be set even from another file's static
// initialisation.
ArchiveClock& Clock() {
  static ArchiveClock clock;
  return clock;
}

// The name goes into the SQL as text, so a table without a catalogue throws here instead of
// producing a statement with no target.
const QString& TableNameOf(const tables::TDBBaseTable& table) {
  if (!table.Catalogue()) throw std::logic_error("a result table needs its catalogue");
  return table.Catalogue()->TableName();
}

}  // namespace

void SetArchiveClock(ArchiveClock clock) { Clock() = std::move(clock); }

QDateTime ArchiveNow() { return Clock() ? Clock()() : QDateTime::currentDateTime(); }

std::vector<ColumnSpec> ResultKeyColumns() {
  return {IntegerColumn("CASEID"), IntegerColumn("LOADTYPEID"), TextColumn("CONTINGID", 60), TextColumn("IDSTUDY", 10),
          IntegerColumn("EXECUNO")};
}

tables::TableCatalogue ResultCatalogue(const char* table, std::initializer_list<ColumnSpec> more) {
  std::vector<ColumnSpec> columns = ResultKeyColumns();
  columns.insert(columns.end(), more.begin(), more.end());
  return tables::TableCatalogue(QString::fromLatin1(table), columns);
}

void PrepareArchiving(tables::TDBBaseTable& table) {
  // Taken once: the rows one Post moves share one id.
  const qint64 serverTime = core::DateTimeToServerTime(ArchiveNow());
  // SetSQL starts the statement before the variable is declared and the later lines are added. At
  // server time 5000, case 12 bound by SetCaseId becomes case -5000.
  table.SetSQL(QStringLiteral("update ") + TableNameOf(table));
  // Declared, NULL until SetCaseId: an unset case archives nothing.
  table.OracleQuery->DeclareVariable(QStringLiteral("CASEID"), platform::sql::ParameterType::Integer);
  table.AddSQL(QStringLiteral("set CASEID = -") + QString::number(serverTime));
  table.AddSQL(QStringLiteral("where CASEID = :CASEID"));
}

void PrepareFullDelete(tables::TDBBaseTable& table) {
  table.SetSQL(QStringLiteral("DELETE FROM ") + TableNameOf(table));
}

bool ExecuteAndCommit(tables::TDBBaseTable& table) {
  const bool executed = table.ExecSQL();
  table.Commit();
  return executed;
}

namespace {

// "select G,A from T WHERE C [AND SECONDARY=0] group by G order by O".
bool SelectGroups(tables::TDBBaseTable& table, const RankingGroups& query, const QStringList& groupColumns,
                  const QString& aggregates, const QString& order) {
  const QString groups = groupColumns.join(u',');
  // The four texts go in with one arg call, so a percent sign inside one of them is not taken for
  // a placeholder. Ids travel as bound values instead.
  QString statement =
      QStringLiteral("select %1,%2 from %3 WHERE %4").arg(groups, aggregates, query.table, query.condition);
  // The test is appended with AND, so a condition with OR at its top level needs parentheses of
  // its own.
  if (query.primaryOnly) statement += QStringLiteral(" AND SECONDARY=0");
  statement += QStringLiteral(" group by %1 order by %2").arg(groups, order);
  return SelectBound(table, statement, query.values);
}

}  // namespace

RankingGroups ContingencyGroups(const QString& table, int loadTypeId, const QString& idStudy, int execuNo,
                                bool primaryOnly) {
  // CASEID is grouped but not restricted, so a contingency with rows in cases 4 and -5000 gives
  // two groups.
  return {table,
          {QStringLiteral("CONTINGID"), QStringLiteral("CASEID")},
          QStringLiteral("LOADTYPEID = :LOADTYPEID AND IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO"),
          {{QStringLiteral("LOADTYPEID"), loadTypeId},
           {QStringLiteral("IDSTUDY"), idStudy.trimmed()},
           {QStringLiteral("EXECUNO"), execuNo}},
          primaryOnly};
}

RankingGroups SectionGroups(const QString& table, int loadTypeId, const QString& contingId, bool primaryOnly) {
  return {table,
          {QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO"), QStringLiteral("CASEID")},
          QStringLiteral("LOADTYPEID = :LOADTYPEID AND CONTINGID = :CONTINGID"),
          {{QStringLiteral("LOADTYPEID"), loadTypeId}, {QStringLiteral("CONTINGID"), contingId.trimmed()}},
          primaryOnly};
}

RankingGroups AllGroups(const QString& table, int loadTypeId, bool primaryOnly) {
  return {table,
          {QStringLiteral("CONTINGID"), QStringLiteral("CASEID"), QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO")},
          QStringLiteral("LOADTYPEID = :LOADTYPEID"),
          {{QStringLiteral("LOADTYPEID"), loadTypeId}},
          primaryOnly};
}

bool SelectRanking(tables::TDBBaseTable& table, const RankingQuery& query) {
  return SelectGroups(table, query, query.groupColumns,
                      QStringLiteral("min(%1) as RANKING,max(%2) as PMAX").arg(query.margin, query.percent),
                      QStringLiteral("RANKING,PMAX desc"));
}

bool SelectExposureRanking(tables::TDBBaseTable& table, const ExposureRankingQuery& query) {
  // The level joins the grouping columns, so a section with emergency temperatures 105 and 130
  // gives two rows, each with its own longest time.
  return SelectGroups(table, query, query.groupColumns + QStringList{query.level},
                      QStringLiteral("max(%1) as RANKING").arg(query.time), QStringLiteral("RANKING desc"));
}

// Zero also stands for no query, no such field or no current row, so a caller cannot tell these
// from a stored zero.
double ResultFloat(const tables::TDBBaseTable& table, const QString& name) {
  if (!table.OracleQuery) return 0.0;
  const platform::sql::RowSet& rows = table.OracleQuery->Result();
  const int index = rows.FieldIndex(name);
  return index >= 0 && rows.HasCurrent() ? rows.AsFloat(index) : 0.0;
}

}  // namespace velcor::network
