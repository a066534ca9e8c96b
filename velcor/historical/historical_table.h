#pragma once
// What the eight historical-load table classes share. The abstract side
// answers nothing (empty texts, 0, the current date, no rows); the server
// side reads the current row of its query and binds its variables, and runs
// each statement on the historical-load session, whose transaction each Post
// commits (unless the commits are held, tables/oracle_sessions.h). Every
// value reaches the server bound, never inside the statement text.

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include "velcor/historical/historical_columns.h"
#include "velcor/tables/db_base_table.h"

namespace platform::sql {
class OracleQuery;
}

namespace velcor::historical {

// A bind variable of a query with its type and value.
struct HistoricalBinding {
  QString name;
  HistoricalColumnType type;
  QVariant value;
};
using HistoricalBindings = QList<HistoricalBinding>;

// Midnight of a day, the form every date is bound in.
inline QDateTime DayStart(const QDate& day) { return QDateTime(day, QTime(0, 0)); }

class THistoricalTable : public tables::TDBBaseTable {
 public:
  explicit THistoricalTable(int kind) : TDBBaseTable(kind) {}

  // Nothing is prepared unless a class says so; Post without a statement
  // has nothing to run.
  void Append() override {}
  void Delete() override {}
  void Edit() override {}
  void Open() override {}
  bool Post() override { return true; }

 protected:
  virtual QVariant ColumnValue(const char* /*name*/) const { return {}; }
  virtual QDateTime DateValue(const char* /*name*/) const { return DayStart(QDate::currentDate()); }
  virtual void BindColumn(const char* /*name*/, const QVariant& /*value*/) {}

  QString Text(const char* name) const { return ColumnValue(name).toString(); }
  int Integer(const char* name) const { return ColumnValue(name).toInt(); }
  double Real(const char* name) const { return ColumnValue(name).toDouble(); }
};

// Column accessors: Get and Set followed by the column name in words.
#define VELCOR_HISTORICAL_TEXT(Name, column)                      \
  QString Get##Name() const { return Text(column); }              \
  void Set##Name(const QString& value) { BindColumn(column, value); }
#define VELCOR_HISTORICAL_INTEGER(Name, column)                   \
  int Get##Name() const { return Integer(column); }               \
  void Set##Name(int value) { BindColumn(column, value); }
#define VELCOR_HISTORICAL_REAL(Name, column)                      \
  double Get##Name() const { return Real(column); }               \
  void Set##Name(double value) { BindColumn(column, value); }
#define VELCOR_HISTORICAL_DATE(Name, column)                      \
  QDateTime Get##Name() const { return DateValue(column); }       \
  void Set##Name(const QDateTime& value) { BindColumn(column, value); }

// The server side of a table class: its data set (whose session commits) and
// its query, the columns of its table declared as bind variables.
template <class Abstract>
class THistoricalOracleTableOf : public Abstract {
 public:
  THistoricalOracleTableOf(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query,
                           const HistoricalTableColumns& columns)
      : Abstract(tables::OracleKind), columns_(columns) {
    this->SetOracleDataSetConnect(dataSet);
    this->SetOracleQueryConnect(query);
    DeclareColumnVariables();
  }

 protected:
  QVariant ColumnValue(const char* name) const override;
  QDateTime DateValue(const char* name) const override { return ColumnValue(name).toDateTime(); }
  void BindColumn(const char* name, const QVariant& value) override;

  // Every bind variable goes; one per column of the table, in its order.
  void DeclareColumnVariables();
  // A statement of several lines with its own variables (none: the table's
  // columns, for an insert).
  void Prepare(const QStringList& lines, const QList<QPair<QString, HistoricalColumnType>>& variables);
  void PrepareInsert(const QStringList& lines) {
    Prepare(lines, {});
    DeclareColumnVariables();
  }
  // Runs the prepared statement and commits the session: true when it ran.
  bool PostAndCommit();
  // Runs a SELECT with its values bound: true when it ran and gave a row.
  bool Select(const QStringList& lines, const HistoricalBindings& bindings = {});
  // Runs the query held: false (and reported) when the server refused it.
  bool Run();

 private:
  const HistoricalTableColumns& columns_;
};

}  // namespace velcor::historical
