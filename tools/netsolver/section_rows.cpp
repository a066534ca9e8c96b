/*
 * Stores and looks up the server rows that section runs leave. The run kind picks a set of tables,
 * and the run key is turned into column and value pairs from which both the SQL text and its bound
 * parameters are built. Writing deletes a key's earlier rows and inserts the new ones, for a whole
 * batch of runs in one transaction that starts over when another writer got in the way. The solved
 * check builds its conditions from the same key columns, so it looks exactly where the writer
 * stored.
 */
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

// STATUSFLAG as the writer stores it: this one for error code 0, the next for any other code.
const QString kSolved = QStringLiteral("SOLVED");
const QString kError = QStringLiteral("ERROR");
const QString kReady = QStringLiteral("Ready");
// The server's unique-key violation, in its Oracle number.
constexpr int kUniqueKeyViolated = 1;
// A writer that keeps meeting others' rows of its key gives up.
constexpr int kWriteAttempts = 5;
constexpr double kSecondaryVoltageLimit = 1000.0;

// The tables of one kind of run (empty: the kind has none); the design
// run's report tables carry PCTTEMP, a transient run's status and input
// parameters TR_OPTION.
struct RunTables {
  QString status;
  // The run's one-row table. For a transient run it holds the input parameters and is keyed with
  // TR_OPTION like the status row.
  QString general;
  QString cables;
  QString losses;
  QString standingVoltages;
  QString currentsByPhase;
  QString exposureTotals;
  QString exposureIntervals;
};

// The sets are function statics, built at the first call, so the returned reference stays valid
// for the callers. An empty name tells the writer to skip that report: option 1 has only its
// cables table beside the status and general ones.
const RunTables& TablesOf(RunKind run) {
  static const RunTables design{QStringLiteral("SS_STATUS_AMP"),          QStringLiteral("SS_RPT_AMP"),
                                QStringLiteral("SS_RPT_AMPTEMP_FOR_AMP"), QStringLiteral("SS_RPT_LOSSES_FOR_AMP"),
                                QStringLiteral("SS_RPT_STDVOLT_FOR_AMP"), QStringLiteral("SS_RPT_CURRENTBYPHASE_FOR_AMP"),
                                {},                                       {}};
  static const RunTables temperature{QStringLiteral("SS_STATUS_TEMP"),          QStringLiteral("SS_RPT_TEMP"),
                                     QStringLiteral("SS_RPT_AMPTEMP_FOR_TEMP"), QStringLiteral("SS_RPT_LOSSES_FOR_TEMP"),
                                     QStringLiteral("SS_RPT_STDVOLT_FOR_TEMP"),
                                     QStringLiteral("SS_RPT_CURRENTBYPHASE_FOR_TEMP"),
                                     {},
                                     {}};
  static const RunTables option1{QStringLiteral("TR_STATUS"), QStringLiteral("TR_INPUT_PARAM"),
                                 QStringLiteral("TR_RPT_AMP_GIVEN_TIMETEMP"), {}, {}, {}, {}, {}};
  // Both transient options share TR_STATUS and TR_INPUT_PARAM, where only TR_OPTION keeps their
  // rows apart. Their report tables differ, so those need no option in the key.
  static const RunTables option6{QStringLiteral("TR_STATUS"),
                                 QStringLiteral("TR_INPUT_PARAM"),
                                 QStringLiteral("TR_RPT_MAXTIMETEMP"),
                                 {},
                                 {},
                                 {},
                                 QStringLiteral("TR_RPT_EXPOSURE_TOT"),
                                 QStringLiteral("TR_RPT_EXPOSURE_INT")};
  switch (run) {
    case RunKind::Design: return design;
    case RunKind::Temperature: return temperature;
    case RunKind::TransientOption1: return option1;
    case RunKind::TransientOption6: return option6;
  }
  return temperature;
}

// Chooses the bind type by what the variant holds. Types not listed are bound as text, strings and
// null variants among them.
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

// The key of a run's rows: `withOption` the status and input-parameter rows
// of a transient run, `withPercentage` a design run's report rows.
ColumnValues KeyColumns(const SectionRunKey& key, bool withPercentage, int withOption = 0) {
  // The study id is trimmed here, so that deletes, inserts and lookups built from these columns
  // agree on its form.
  ColumnValues columns{{QStringLiteral("CASEID"), key.caseId},
                       {QStringLiteral("LOADTYPEID"), key.loadTypeId},
                       {QStringLiteral("CONTINGID"), key.contingencyTag},
                       {QStringLiteral("IDSTUDY"), key.studyId.trimmed()},
                       {QStringLiteral("EXECUNO"), key.executionNumber}};
  if (withPercentage) columns.emplace_back(QStringLiteral("PCTTEMP"), key.percentTemperature);
  // An option of 0 stands for a run that is not transient and leaves the column out, since the
  // steady-state tables are not keyed by it.
  if (withOption != 0) columns.emplace_back(QStringLiteral("TR_OPTION"), withOption);
  return columns;
}

// Parameters take the bare column names, without colon or alias, which is what the placeholders of
// Matching and Insert refer to.
ParameterList Bound(const ColumnValues& columns) {
  ParameterList list;
  for (const auto& [column, value] : columns) list.Add(column, TypeOf(value), 0, value);
  return list;
}

// "COL = :COL AND ...", the columns named with `prefix` (a table's alias).
QString Matching(const ColumnValues& key, const QString& prefix = {}) {
  // The prefix goes on the column and not on the placeholder: "s." with CASEID gives "s.CASEID =
  // :CASEID". Conditions on two aliases can therefore share one bound value, which IsSolved relies
  // on.
  QStringList conditions;
  for (const auto& column : key) conditions << prefix + column.first + QStringLiteral(" = :") + column.first;
  return conditions.join(QStringLiteral(" AND "));
}

// Clears all rows under the key with one statement, however many an earlier run left. A key
// without rows is no error.
void Delete(platform::sql::OracleSession& session, const QString& table, const ColumnValues& key) {
  session.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, Matching(key)), Bound(key));
}

void Insert(platform::sql::OracleSession& session, const QString& table, const ColumnValues& key,
            const ColumnValues& values) {
  // The key columns come first, then the row's own. A row must not repeat a key column, or the
  // statement would name that column twice.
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

// The number serves both as the TR_OPTION value and as the test for a transient run, so 0 has to
// stay free for the other kinds.
int TransientOptionOf(RunKind run) {
  return run == RunKind::TransientOption1 ? 1 : run == RunKind::TransientOption6 ? 6 : 0;
}

// Names are compared exactly, case included, and the first match counts. A column that is there
// with a null value cannot be told from a missing one.
QVariant ColumnOf(const ColumnValues& row, const QString& column) {
  for (const auto& [name, value] : row)
    if (name == column) return value;
  return {};
}

// Asks everything in one COUNT over the status row, narrowed by run kind. For a design run at 90
// percent, SOLVED counts only when SS_RPT_AMP has a row with PCTTEMP 90, while ERROR counts
// without one.
bool IsSolved(platform::sql::OracleSession& session, RunKind run, const SectionRunKey& key) {
  const RunTables& tables = TablesOf(run);
  const int option = TransientOptionOf(run);
  // No percentage even for a design run: its status row is shared by all percentages, and the
  // percentage is tested on the report row instead.
  ColumnValues bound = KeyColumns(key, false, option);
  QString statement = QStringLiteral("SELECT COUNT(*) FROM %1 s WHERE %2 AND COALESCE(s.STATUSFLAG, :READY) <> :READY")
                          .arg(tables.status, Matching(bound, QStringLiteral("s.")));
  bound.emplace_back(QStringLiteral("READY"), kReady);
  if (run == RunKind::Design) {
    // The subquery repeats the outer key placeholders under another alias, so only the error flag
    // and the percentage have to be bound in addition.
    statement += QStringLiteral(" AND (s.STATUSFLAG = :ERROR OR EXISTS (SELECT 1 FROM %1 r WHERE %2))")
                     .arg(tables.general, Matching(KeyColumns(key, true), QStringLiteral("r.")));
    bound.emplace_back(QStringLiteral("ERROR"), kError);
    bound.emplace_back(QStringLiteral("PCTTEMP"), key.percentTemperature);
  } else if (option != 0) {
    // The parameters are compared as one text, so the same option solved with other parameters
    // does not count. A transient run stored without a general row has nothing to match here and
    // reads as not solved.
    statement += QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 p WHERE %2 AND p.INPUTPARAM = :INPUTPARAM)")
                     .arg(tables.general, Matching(KeyColumns(key, false, option), QStringLiteral("p.")));
    bound.emplace_back(QStringLiteral("INPUTPARAM"), key.transientParameters);
  }
  const platform::sql::RowSet rows = session.Execute(statement, Bound(bound));
  return rows.RecordCount() > 0 && rows.AsInteger(0) > 0;
}

int SecondaryFlagOf(double voltage) { return voltage <= kSecondaryVoltageLimit ? 1 : 0; }

void AddTemperatureLimits(ColumnValues& cable, double conductorTemperature, double designTemperature,
                          double voltage) {
  // Columns are appended without a look for earlier ones, so this is for one call per cable row. A
  // conductor at 99 with a design temperature of 90 gives 10 percent over; at 81 it gives -10.
  cable.emplace_back(QStringLiteral("MAXDTEMP"), designTemperature);
  // A cable without a design temperature has no percentage over it.
  cable.emplace_back(QStringLiteral("PCTOVER_MAXDTEMP"),
                     designTemperature == 0.0
                         ? QVariant(0.0)
                         : QVariant(100.0 * (conductorTemperature - designTemperature) / designTemperature));
  cable.emplace_back(QStringLiteral("SECONDARY"), SecondaryFlagOf(voltage));
}

namespace {

// One run's rows under its key, on the writer's transaction.
void WriteSectionRows(platform::sql::OracleSession& session, const SectionRows& rows) {
  const RunTables& tables = TablesOf(rows.run);
  const int option = TransientOptionOf(rows.run);
  // Three keys are in play. A design run's percentage is in its report and general rows but not in
  // its status row; a transient run's option is in its status and general rows but not in its
  // reports.
  const ColumnValues statusKey = KeyColumns(rows.key, false, option);
  const ColumnValues rowKey = KeyColumns(rows.key, rows.run == RunKind::Design);
  const ColumnValues& generalKey = option != 0 ? statusKey : rowKey;
  const SectionResults& results = rows.results;
  // Pointers to the caller's lists, so no rows are copied for the loops below. A list whose table
  // name is empty for this kind is neither deleted nor inserted.
  const std::vector<std::pair<QString, const std::vector<ColumnValues>*>> reports{
      {tables.cables, &results.cables},
      {tables.losses, &results.losses},
      {tables.standingVoltages, &results.standingVoltages},
      {tables.currentsByPhase, &results.currentsByPhase},
      {tables.exposureTotals, &results.exposureTotals},
      {tables.exposureIntervals, &results.exposureIntervals}};
  // The flag follows from the error code alone, so a negative code is an ERROR too. The code
  // itself is stored as text.
  ColumnValues statusColumns{{QStringLiteral("TIMESTAMP"), static_cast<int>(rows.status.serverTime)},
                             {QStringLiteral("STATUSFLAG"), rows.status.errorCode == 0 ? kSolved : kError},
                             {QStringLiteral("ERRCODE"), QString::number(rows.status.errorCode)},
                             {QStringLiteral("USERID"), rows.status.userId}};
  // The transient status table has no report mode.
  if (option == 0) statusColumns.emplace_back(QStringLiteral("REPORTMODE"), 0);
  Delete(session, tables.status, statusKey);
  Insert(session, tables.status, statusKey, statusColumns);
  // Earlier reports go even when this run has none to put in their place, so an ERROR status never
  // stands beside the results of an older run.
  Delete(session, tables.general, generalKey);
  for (const auto& [table, reportRows] : reports)
    if (!table.isEmpty()) Delete(session, table, rowKey);
  // Inserting an empty general row would store the bare key, and IsSolved would take it for a
  // design run's results.
  if (!results.general.empty()) Insert(session, tables.general, generalKey, results.general);
  for (const auto& [table, reportRows] : reports)
    if (!table.isEmpty())
      for (const ColumnValues& row : *reportRows) Insert(session, table, rowKey, row);
}

}  // namespace

// An attempt repeats the whole batch, `alongside` included, so that callback must bear being run
// up to five times: a rollback undoes its database changes but not what it changed in memory. An
// exception of it that is no SqlError leaves at once, with neither commit nor retry.
void ReplaceSectionRows(platform::sql::OracleSession& session, const std::vector<SectionRows>& runs,
                        const std::function<void()>& alongside) {
  for (int attempt = 1;; ++attempt) {
    try {
      // Undone whole on any failure: no statement needs a savepoint of its own.
      const platform::sql::AllOrNothing whole(session);
      for (const SectionRows& rows : runs) WriteSectionRows(session, rows);
      if (alongside) alongside();
      session.Commit();
      return;
    } catch (const platform::sql::SqlError& error) {
      // Rolled back before the choice, so that neither the next attempt nor the caller meets a
      // half-written batch.
      session.Rollback();
      // A key violation means another writer inserted the same key first, and the next attempt
      // deletes that writer's rows. Other errors, and the fifth failure in a row, go to the
      // caller.
      const bool again = error.Code() == kUniqueKeyViolated || platform::sql::PlanOutdated(error);
      if (!again || attempt == kWriteAttempts) throw;
    }
  }
}

void ReplaceSectionRows(platform::sql::OracleSession& session, RunKind run, const SectionRunKey& key,
                        const SectionStatus& status, const SectionResults& results,
                        const std::function<void()>& alongside) {
  // A batch of one, so a single run gets the same transaction and the same retries.
  ReplaceSectionRows(session, {SectionRows{run, key, status, results}}, alongside);
}

}  // namespace netsolver
