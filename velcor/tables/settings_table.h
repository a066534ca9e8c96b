#pragma once
// SETTINGS (program folder): the one row of program-wide settings, and
// CABFLTR (program folder): the named cable filters of the cable library.

#include <optional>

#include "velcor/core/sql_filter.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_table.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::tables {

const TableCatalogue& SettingsCatalogue();
const TableCatalogue& CableFilterCatalogue();

// Creates the system database (SystemData.mdb) of a program folder: its
// SETTINGS table with one metric row and an empty CABFLTR.
void CreateSystemDatabase(const QString& file);

// The values of the settings row, as the windows and decks read them.
struct SettingsValues {
  QString units;
  int frequency = 0;
  int resistanceMethod = 0;
  int ductFill = 0;
  double shortCircuitDuration = 0.0;
};

class TDBBaseTableSettings : public TDBBaseTable {
 public:
  explicit TDBBaseTableSettings(int kind) : TDBBaseTable(kind, &SettingsCatalogue()) {}

  // The first row of an open table, which then stays current; nothing when
  // the table is closed or empty.
  virtual std::optional<SettingsValues> ReadValues();

  // "M" metric; any other text, "m" included, is imperial.
  QString GetUnits() const { return GetColumnString(QStringLiteral("UNITS")); }
  void SetUnits(const QString& v) { SetColumnString(QStringLiteral("UNITS"), v); }
  bool UnitsAreMetric() const { return GetUnits() == QLatin1String("M"); }
  int GetF() const { return GetColumnInteger(QStringLiteral("F")); }
  void SetF(int v) { SetColumnInteger(QStringLiteral("F"), v); }
  // 1 standard resistances, 2 calculated.
  int GetCableResis() const { return GetColumnInteger(QStringLiteral("CABLERESIS")); }
  void SetCableResis(int v) { SetColumnInteger(QStringLiteral("CABLERESIS"), v); }
  // Percent of duct fill.
  int GetDuctFill() const { return GetColumnInteger(QStringLiteral("DUCTFILL")); }
  void SetDuctFill(int v) { SetColumnInteger(QStringLiteral("DUCTFILL"), v); }
  // Seconds; the DBF has no such field and reads 0.0.
  double GetShortCircuitDuration() const { return GetColumnFloat(QStringLiteral("SHORTCIRCUIT_DURATION")); }
  void SetShortCircuitDuration(double v) { SetColumnFloat(QStringLiteral("SHORTCIRCUIT_DURATION"), v); }
};

class TDBBaseEngine;
// The settings values of an engine's table, as ReadValues gives them;
// nothing without an engine or a settings object.
std::optional<SettingsValues> ReadEngineSettings(TDBBaseEngine* engine);
// Writes the settings row as the main window's unit and frequency panels
// do: units, frequency, resistance method and duct fill, and on a local
// table the short-circuit time too (then reopened); false when refused.
bool WriteEngineSettings(TDBBaseEngine& engine, const SettingsValues& values, bool server);

class TDBXBaseTableSettings : public TDBXBaseTableOf<TDBBaseTableSettings> {};

// The table holds one row and has no key: Edit rewrites every row.
class TDBDAOTableSettings : public TDBDAOTableOf<TDBBaseTableSettings> {
 public:
  using TDBDAOTableOf::TDBDAOTableOf;
};

// The server's settings: its Edit rewrites every row, Append and Delete do
// nothing (the row comes with the schema). First selects nothing on the
// server, so each value is read by a select of its own.
class TDBOracleTableSettings : public TDBOracleTableOf<TDBBaseTableSettings> {
 public:
  using TDBOracleTableOf::TDBOracleTableOf;
  void Append() override { TDBBaseTable::Append(); }
  void Delete() override { TDBBaseTable::Delete(); }

  // The first row's value; "" or 0 when the select fails or finds no row.
  QString QueryUnits();
  int QueryF();
  int QueryCableResis();
  int QueryDuctFill();
  // The four queries; never empty, as the server row is read value by value.
  std::optional<SettingsValues> ReadValues() override;

 protected:
  // UNITS is "I" only for exactly "I": the server knows no other imperial mark.
  void WriteColumn(const Column& column, const QVariant& value) override;

 private:
  bool SelectColumn(const char* column);
};

class TDBBaseTableCableFilter : public TDBBaseTable {
 public:
  explicit TDBBaseTableCableFilter(int kind) : TDBBaseTable(kind, &CableFilterCatalogue()) {}

  virtual bool Locate(const QString& /*name*/) { return false; }
  virtual bool SelectAll() { return false; }

  QString GetFilterName() const { return GetColumnString(QStringLiteral("FILTERNAME")); }
  void SetFilterName(const QString& v) { SetColumnString(QStringLiteral("FILTERNAME"), v); }
  QString GetFilterView() const { return GetColumnString(QStringLiteral("FILTERVIEW")); }
  void SetFilterView(const QString& v) { SetColumnString(QStringLiteral("FILTERVIEW"), v); }
  // The stored xBase condition, as the current engine takes it: unchanged
  // for the xBase and Access engines; for the server a WHERE clause whose
  // literals are bound values (or a parse error), never the stored text.
  core::SqlCondition GetFilterCond() const;
  void SetFilterCond(const QString& v) { SetColumnString(QStringLiteral("FILTERCOND"), v); }
  // "M" or "I": the unit system of the values in the condition.
  QString GetSysUnit() const { return GetColumnString(QStringLiteral("SYSUNIT")); }
  void SetSysUnit(const QString& v) { SetColumnString(QStringLiteral("SYSUNIT"), v); }
};

class TDBXBaseTableCableFilter : public TDBXBaseTableOf<TDBBaseTableCableFilter> {
 public:
  // Seeks the name in upper case in the active order (CABFLTR.NTX).
  bool Locate(const QString& name) override { return Seek(name.toUpper()); }
};

class TDBDAOTableCableFilter : public TDBDAOTableOf<TDBBaseTableCableFilter> {
 public:
  using TDBDAOTableOf::TDBDAOTableOf;
  // The name compared upper-cased on both sides, bound.
  bool Locate(const QString& name) override;
  bool SelectAll() override;
};

}  // namespace velcor::tables
