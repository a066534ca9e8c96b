#include "velcor/tables/settings_table.h"

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::tables {

void CreateSystemDatabase(const QString& file) {
  platform::sql::AccessConnection::CreateDatabase(file);
  platform::sql::AccessConnection connection;
  connection.SetDatabasePath(file);
  connection.Open();
  platform::sql::AccessCommand command(connection);
  for (const TableCatalogue* catalogue : {&SettingsCatalogue(), &CableFilterCatalogue()}) {
    command.SetText(AccessCreateTableStatement(*catalogue));
    command.Execute();
  }
  // A new installation: metric, 50 Hz, standard resistances, full ducts.
  command.SetText(QStringLiteral("INSERT INTO SETTINGS (UNITS, F, CABLERESIS, DUCTFILL, SHORTCIRCUIT_DURATION) "
                                 "VALUES ('M', 50, 1, 100, 0.1)"));
  command.Execute();
}

const TableCatalogue& SettingsCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("SETTINGS"), {
      TextColumn("UNITS", 1),
      IntegerColumn("F").Dbf(4),
      IntegerColumn("CABLERESIS").Dbf(2),
      IntegerColumn("DUCTFILL").Dbf(4),
      // The server's settings carry no short-circuit time.
      RealColumn("SHORTCIRCUIT_DURATION").Only(InAccess).Added(),
  });
  return catalogue;
}

const TableCatalogue& CableFilterCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("CABFLTR"), {
      TextColumn("FILTERNAME", 100).Key(),
      MemoColumn("FILTERVIEW", 700),
      MemoColumn("FILTERCOND", 512),
      TextColumn("SYSUNIT", 1),
  });
  return catalogue;
}

std::optional<SettingsValues> TDBBaseTableSettings::ReadValues() {
  if (!Active()) return std::nullopt;
  First();
  if (Eof()) return std::nullopt;
  return SettingsValues{GetUnits(), GetF(), GetCableResis(), GetDuctFill(), GetShortCircuitDuration()};
}

std::optional<SettingsValues> ReadEngineSettings(TDBBaseEngine* engine) {
  if (!engine || !engine->Settings) return std::nullopt;
  return engine->Settings->ReadValues();
}

bool WriteEngineSettings(TDBBaseEngine& engine, const SettingsValues& values, bool server) {
  TDBBaseTableSettings& settings = *engine.Settings;
  settings.Edit();
  settings.SetUnits(values.units);
  settings.SetF(values.frequency);
  settings.SetCableResis(values.resistanceMethod);
  settings.SetDuctFill(values.ductFill);
  if (server) return settings.Post();
  settings.SetShortCircuitDuration(values.shortCircuitDuration);
  const bool posted = settings.Post();
  settings.Reopen();
  return posted;
}

bool TDBOracleTableSettings::SelectColumn(const char* column) {
  SetSQL(QStringLiteral("Select %1 from SETTINGS").arg(QLatin1String(column)));
  return ExecSQLFindsRows();
}

QString TDBOracleTableSettings::QueryUnits() { return SelectColumn("UNITS") ? GetUnits() : QString(); }
int TDBOracleTableSettings::QueryF() { return SelectColumn("F") ? GetF() : 0; }
int TDBOracleTableSettings::QueryCableResis() { return SelectColumn("CABLERESIS") ? GetCableResis() : 0; }
int TDBOracleTableSettings::QueryDuctFill() { return SelectColumn("DUCTFILL") ? GetDuctFill() : 0; }

std::optional<SettingsValues> TDBOracleTableSettings::ReadValues() {
  SettingsValues values;
  values.units = QueryUnits();
  values.frequency = QueryF();
  values.resistanceMethod = QueryCableResis();
  values.ductFill = QueryDuctFill();
  return values;
}

void TDBOracleTableSettings::WriteColumn(const Column& column, const QVariant& value) {
  if (column.name == QLatin1String("UNITS"))
    TDBBaseTable::WriteColumn(column, value.toString() == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("M"));
  else
    TDBBaseTable::WriteColumn(column, value);
}

core::SqlCondition TDBBaseTableCableFilter::GetFilterCond() const {
  const QString stored = GetColumnString(QStringLiteral("FILTERCOND"));
  if (core::CurrentEngineKind() != core::EngineKind::Oracle) return core::SqlCondition{stored, {}, {}};
  return core::XBaseFilterToSqlWhere(stored, core::EngineKind::Oracle);
}

bool TDBDAOTableCableFilter::Locate(const QString& name) {
  SetSQL(QStringLiteral("Select * from CABFLTR WHERE UPPER(FILTERNAME) = :FILTERNAME"));
  BindSQLParameter(QStringLiteral("FILTERNAME"), name.toUpper());
  return ExecSQLFindsRows();
}

bool TDBDAOTableCableFilter::SelectAll() {
  SetSQL(QStringLiteral("Select * from CABFLTR"));
  return ExecSQLFindsRows();
}

}  // namespace velcor::tables
