#include "section_rows.h"

#include <QtCore/QStringList>

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"

namespace netsolver {

using platform::sql::ParameterList;
using platform::sql::ParameterType;

namespace {

const QString kSolved = QStringLiteral("SOLVED");
const QString kError = QStringLiteral("ERROR");
constexpr double kSecondaryVoltageLimit = 1000.0;

// The tables of one kind of run; the design run's report tables carry PCTTEMP.
struct RunTables {
  QString status;
  QString general;
  QString cables;
  QString losses;
  QString standingVoltages;
  QString currentsByPhase;
};

const RunTables& TablesOf(SteadyStateRun run) {
  static const RunTables design{QStringLiteral("SS_STATUS_AMP"),          QStringLiteral("SS_RPT_AMP"),
                                QStringLiteral("SS_RPT_AMPTEMP_FOR_AMP"), QStringLiteral("SS_RPT_LOSSES_FOR_AMP"),
                                QStringLiteral("SS_RPT_STDVOLT_FOR_AMP"), QStringLiteral("SS_RPT_CURRENTBYPHASE_FOR_AMP")};
  static const RunTables temperature{QStringLiteral("SS_STATUS_TEMP"),          QStringLiteral("SS_RPT_TEMP"),
                                     QStringLiteral("SS_RPT_AMPTEMP_FOR_TEMP"), QStringLiteral("SS_RPT_LOSSES_FOR_TEMP"),
                                     QStringLiteral("SS_RPT_STDVOLT_FOR_TEMP"),
                                     QStringLiteral("SS_RPT_CURRENTBYPHASE_FOR_TEMP")};
  return run == SteadyStateRun::Design ? design : temperature;
}

ParameterType TypeOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool: return ParameterType::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return ParameterType::Float;
    default: return ParameterType::Text;
  }
}

ColumnValues KeyColumns(const SectionRunKey& key, bool withPercentage) {
  ColumnValues columns{{QStringLiteral("CASEID"), key.caseId},
                       {QStringLiteral("LOADTYPEID"), key.loadTypeId},
                       {QStringLiteral("CONTINGID"), key.contingencyTag},
                       {QStringLiteral("IDSTUDY"), key.studyId.trimmed()},
                       {QStringLiteral("EXECUNO"), key.executionNumber}};
  if (withPercentage) columns.emplace_back(QStringLiteral("PCTTEMP"), key.percentTemperature);
  return columns;
}

ParameterList Bound(const ColumnValues& columns) {
  ParameterList list;
  for (const auto& [column, value] : columns) list.Add(column, TypeOf(value), 0, value);
  return list;
}

QString Matching(const ColumnValues& key) {
  QStringList conditions;
  for (const auto& column : key) conditions << column.first + QStringLiteral(" = :") + column.first;
  return conditions.join(QStringLiteral(" AND "));
}

void Delete(platform::sql::OracleSession& session, const QString& table, const ColumnValues& key) {
  session.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, Matching(key)), Bound(key));
}

void Insert(platform::sql::OracleSession& session, const QString& table, const ColumnValues& key,
            const ColumnValues& values) {
  ColumnValues row = key;
  row.insert(row.end(), values.begin(), values.end());
  QStringList columns;
  QStringList parameters;
  for (const auto& column : row) {
    columns << column.first;
    parameters << QLatin1Char(':') + column.first;
  }
  session.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", "))),
                  Bound(row));
}

}  // namespace

QVariant ColumnOf(const ColumnValues& row, const QString& column) {
  for (const auto& [name, value] : row)
    if (name == column) return value;
  return {};
}

bool HasStatusSince(platform::sql::OracleSession& session, SteadyStateRun run, const SectionRunKey& key,
                    qint64 serverTime) {
  ColumnValues bound = KeyColumns(key, false);
  const QString matching = Matching(bound);
  bound.emplace_back(QStringLiteral("SINCE"), static_cast<int>(serverTime));
  const platform::sql::RowSet rows = session.Execute(
      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND TIMESTAMP >= :SINCE").arg(TablesOf(run).status, matching),
      Bound(bound));
  return rows.RecordCount() > 0 && rows.AsInteger(0) > 0;
}

void AddTemperatureLimits(ColumnValues& cable, double conductorTemperature, double designTemperature,
                          double voltage) {
  cable.emplace_back(QStringLiteral("MAXDTEMP"), designTemperature);
  // A cable without a design temperature has no percentage over it.
  cable.emplace_back(QStringLiteral("PCTOVER_MAXDTEMP"),
                     designTemperature == 0.0
                         ? QVariant(0.0)
                         : QVariant(100.0 * (conductorTemperature - designTemperature) / designTemperature));
  cable.emplace_back(QStringLiteral("SECONDARY"), voltage <= kSecondaryVoltageLimit ? 1 : 0);
}

void ReplaceSectionRows(platform::sql::OracleSession& session, SteadyStateRun run, const SectionRunKey& key,
                        const SectionStatus& status, const SectionResults& results) {
  const RunTables& tables = TablesOf(run);
  const bool design = run == SteadyStateRun::Design;
  const ColumnValues statusKey = KeyColumns(key, false);
  const ColumnValues rowKey = KeyColumns(key, design);
  try {
    Delete(session, tables.status, statusKey);
    for (const QString& table :
         {tables.general, tables.cables, tables.losses, tables.standingVoltages, tables.currentsByPhase})
      Delete(session, table, rowKey);
    Insert(session, tables.status, statusKey,
           {{QStringLiteral("TIMESTAMP"), static_cast<int>(status.serverTime)},
            {QStringLiteral("STATUSFLAG"), status.errorCode == 0 ? kSolved : kError},
            {QStringLiteral("ERRCODE"), QString::number(status.errorCode)},
            {QStringLiteral("USERID"), status.userId},
            {QStringLiteral("REPORTMODE"), 0}});
    if (!results.general.empty()) Insert(session, tables.general, rowKey, results.general);
    for (const ColumnValues& row : results.cables) Insert(session, tables.cables, rowKey, row);
    for (const ColumnValues& row : results.losses) Insert(session, tables.losses, rowKey, row);
    for (const ColumnValues& row : results.standingVoltages) Insert(session, tables.standingVoltages, rowKey, row);
    for (const ColumnValues& row : results.currentsByPhase) Insert(session, tables.currentsByPhase, rowKey, row);
    session.Commit();
  } catch (const platform::sql::SqlError&) {
    session.Rollback();
    throw;
  }
}

}  // namespace netsolver
