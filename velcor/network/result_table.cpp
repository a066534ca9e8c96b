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

ArchiveClock& Clock() {
  static ArchiveClock clock;
  return clock;
}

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

bool SelectRanking(tables::TDBBaseTable& table, const RankingQuery& query) {
  const QString groups = query.groupColumns.join(u',');
  QString statement = QStringLiteral("select %1,min(%2) as RANKING,max(%3) as PMAX from %4 WHERE %5")
                          .arg(groups, query.margin, query.percent, query.table, query.condition);
  if (query.primaryOnly) statement += QStringLiteral(" AND SECONDARY=0");
  statement += QStringLiteral(" group by %1 order by RANKING,PMAX desc").arg(groups);
  return SelectBound(table, statement, query.values);
}

double ResultFloat(const tables::TDBBaseTable& table, const QString& name) {
  if (!table.OracleQuery) return 0.0;
  const platform::sql::RowSet& rows = table.OracleQuery->Result();
  const int index = rows.FieldIndex(name);
  return index >= 0 && rows.HasCurrent() ? rows.AsFloat(index) : 0.0;
}

}  // namespace velcor::network
