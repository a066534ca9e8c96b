/*
 * Builds one PostgreSQL database per test suite and refills it for each test. SetUpTestSuite
 * copies it from a schema template and keeps an owner connection, through which rows are seeded
 * and checked, while the module under test logs on as an ordinary user. SetUp empties the tables,
 * seeds them and then makes the server modules, the data module and the engine, in that order
 * because each needs the ones before; TearDown frees them in reverse. Two free functions prepare
 * the Access study databases for tests that need them.
 */
#include "velcor/historical/tests/historical_database.h"

#include <unistd.h>

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <stdexcept>

#include "velcor/core/short_date_format.h"
#include "velcor/historical/historical_columns.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/sql_state.h"
#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/db_base_table_cables.h"

namespace velcor::historical::testing {

void OpenStudyDatabases(tables::TDAOData& data, const QString& folder,
                        std::initializer_list<const tables::TableCatalogue*> studyTables) {
  // File names are appended directly, so the folder must end with a separator. The files have to
  // exist and the folders have to be set before the connections are opened.
  platform::sql::AccessConnection::CreateDatabase(folder + "VelcorData.mdb");
  platform::sql::AccessConnection::CreateDatabase(folder + "SystemData.mdb");
  data.SetFolders(folder, folder);
  data.ADOVelcorConnection.Open();
  data.ADOSystemConnection.Open();
  for (const tables::TableCatalogue* catalogue : studyTables) {
    platform::sql::AccessCommand command(data.ADOVelcorConnection);
    // The statement is derived from the program's own table catalogue, so the test tables have the
    // columns the program expects.
    command.SetText(tables::AccessCreateTableStatement(*catalogue));
    command.Execute();
  }
}

void AttachStudyCableTables(tables::TDAOData& data, tables::TDAOEngine& study) {
  data.ADOCablesInstTable.SetTableName(QStringLiteral("CABLES_INST"));
  data.ADOStudCabTable.SetTableName(QStringLiteral("STUDCAB"));
  study.CablesInstallation->SetADOTableConnect(&data.ADOCablesInstTable);
  study.StudCab->SetADOTableConnect(&data.ADOStudCabTable);
}

void HistoricalDatabase::SetUpTestSuite() {
  // Without the server settings no owner is made. SetUp then skips each test, and
  // TearDownTestSuite sees the null owner and does nothing.
  if (!velcor::testing::ServerEnvironmentMissing().isEmpty()) return;
  // The process id keeps test programs that run at the same time on databases of their own.
  database = QStringLiteral("velcor_hist_%1").arg(getpid());
  {
    OwnerConnection maintenance(qEnvironmentVariable("VELCOR_PG_DATABASE"));
    const QString schema = velcor::testing::SchemaTemplate(maintenance, QStringLiteral("velcor_hist_schema_"),
                                                           HistoricalSchemaStatements());
    // Removes a database left by an earlier process with the same id, which would make the CREATE
    // fail.
    maintenance.Run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    maintenance.Run(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(database, schema));
  }
  owner = std::make_unique<OwnerConnection>(database);
}

void HistoricalDatabase::TearDownTestSuite() {
  if (!owner) return;
  // Closed before the drop, which is run from another database because PostgreSQL cannot drop the
  // one a session is connected to.
  owner.reset();
  OwnerConnection maintenance(qEnvironmentVariable("VELCOR_PG_DATABASE"));
  maintenance.Run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
}

void HistoricalDatabase::SetUp() {
  const QString missing = velcor::testing::ServerEnvironmentMissing();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not set: start scripts/pg-test-cluster";
  for (const HistoricalTableColumns* table : HistoricalTables())
    owner->Run(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table->table)));
  for (const QString& day : {QStringLiteral("1996-01-15"), QStringLiteral("1996-01-16"), QStringLiteral("1996-01-17")}) {
    Record(QStringLiteral("L1"), day, 24, 100);
    // The gap on the 16th gives L2 an incomplete day between two full ones.
    Record(QStringLiteral("L2"), day, day.endsWith(QLatin1String("16")) ? 23 : 24, 50);
  }
  owner->Run(QStringLiteral("INSERT INTO HISTLOAD_INFO VALUES ('L1', 'Feeder one', 'S'), ('L2', '', 'D'), "
                            "('L3', 'Feeder three', 'I')"));
  core::SetShortDateFormat(QStringLiteral("mm/dd/yyyy"));
  // Shared by the whole process, so TearDown sets it back.
  tables::SharedSqlState().ShowSQLErrors = false;
  oracle::CreateOracleDataModules();
  module = std::make_unique<TTovoPexalDataModule>();
  module->ProgramFolder = [this] { return FolderText(); };
  engine = std::make_unique<TPexalOracleEngine>(*oracle::OracleDataModule, *oracle::SynchronizeOracleDataModule,
                                                *oracle::TavoroOracleDataModule, *module);
  module->HistoricalEngine = [this] { return engine.get(); };
  module->StudyEngine = [] { return nullptr; };
  velcor::testing::ServerDatabases::LogOn(module->MainSession, database, velcor::testing::ServerLogin::User);
}

void HistoricalDatabase::TearDown() {
  engine.reset();
  module.reset();
  oracle::FreeOracleDataModules();
  tables::SharedSqlState().ShowSQLErrors = true;
}

void HistoricalDatabase::Record(const QString& load, const QString& day, int hours, double base) {
  // The series includes its end, hence hours - 1: 24 hours from a base of 100 give 100 A at 00:00
  // up to 123 A at 23:00. With hours 0 the series is empty and nothing is inserted.
  owner->Run(QStringLiteral("INSERT INTO HISTLOAD_DATA SELECT '%1', TIMESTAMP '%2' + h * INTERVAL '1 hour', %3 + h "
                            "FROM generate_series(0, %4) AS h")
                 .arg(load, day)
                 .arg(base)
                 .arg(hours - 1));
}

}  // namespace velcor::historical::testing
