#include "velcor/tables/settings_table.h"

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"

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
      RealColumn("SHORTCIRCUIT_DURATION").Only(InAccess | InOracle).Added(),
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
