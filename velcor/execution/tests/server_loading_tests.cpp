// The loader over the server engine on a database of this program with the
// shipped schema: rows read through the table objects, NULLs as defaults.
#include <gtest/gtest.h>

#include <memory>

#include "platform/sql/oracle_session.h"
#include "platform/ui/message_answerer.h"
#include "testing/server_databases.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/engine_execution_tables.h"
#include "velcor/execution/installation_data.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/sql_state.h"

namespace velcor::execution {
namespace {

using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

// Follows one execution, S1 number 2, from stored rows to the loaded record. The study, its cable
// and the library cable are inserted by plain SQL, the installation row through the engine's own
// table object, and cable T1 links them.
TEST(ServerLoading, ASectionsCablesComeFromItsInstallationRowsAndNullColumnsLoadAsTheirDefaults) {
  const QString missing = velcor::testing::ServerEnvironmentMissing();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not set: start scripts/pg-test-cluster";
  // Created only after the environment check, so that a machine without the server skips the test
  // and does not fail it.
  ServerDatabases databases;
  oracle::CreateOracleDataModules();
  ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases.Main(), ServerLogin::User);
  auto engine = std::make_unique<oracle::TOracleEngine>(*oracle::OracleDataModule, *oracle::SynchronizeOracleDataModule,
                                                        *oracle::TavoroOracleDataModule);
  platform::ui::MessageAnswerer answerer;
  {
    platform::sql::OracleSession owner;
    ServerDatabases::LogOn(owner, databases.Main());
    // AMBIENT and BONDING are left NULL while RHOS and INSTSPEC hold values, so one load shows
    // both the default and the stored value being taken.
    for (const char* statement :
         {"INSERT INTO STUDYHED (IDSTUDY, EXECUNO, MODECALC, AMBIENT, RHOS) VALUES ('S1', 2, 1, NULL, 1.5)",
          "INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, NUMCON, BONDING, INSTSPEC) VALUES ('S1', 2, 'T1', 1, NULL, 2)",
          "INSERT INTO CABLES (IDCAB, NUMBCON, TAG) VALUES ('T1', 1, 'F')"})
      owner.Execute(QString::fromLatin1(statement), {});
    // The main session is a separate connection and sees these rows only once they are committed.
    owner.Commit();
  }
  tables::TDBBaseTableCablesInstallation& rows = *engine->CablesInstallation;
  rows.Append();
  rows.SetIdStudy(QStringLiteral("S1"));
  rows.SetExecuNo(2);
  rows.SetCabIndex(1);
  rows.SetCircuit(1);
  rows.SetIdCab(QStringLiteral("T1"));
  rows.SetPhaseId(QStringLiteral("A"));
  rows.SetLayout(QStringLiteral("s"));
  rows.SetYl(1.0);
  ASSERT_TRUE(rows.Post()) << rows.GetLastError().toStdString();

  // As the section opening hands them in: item 1 the ambient, item 33 = 0
  // a secondary cable's bonding 3.
  QVariantList defaults;
  for (int i = 0; i < 43; ++i) defaults << 0;
  defaults[1] = 25.0;
  // The defaults must be in place before Load, which is when the NULL columns are read.
  engine->Study->SetDefaultValues(defaults, {});
  engine->StudCab->SetDefaultValues(defaults, QVariantList{});

  // The callback captures the owning pointer by reference, so it would return null once the engine
  // is reset below.
  tables::TRecordLocation location([&] { return engine.get(); });
  EngineExecutionTables tables(*engine, location);
  TInstallationData record(QStringLiteral("S1"), 2, 0, QString(), QString(), false, false);
  record.Load(tables);
  // The column is NULL, so 25.0 comes from item 1 of the defaults. The 1.5 below can only be the
  // stored one, as the rest of that list is zero.
  EXPECT_DOUBLE_EQ(record.GeneralData[general::Ambient].toDouble(), 25.0);
  EXPECT_DOUBLE_EQ(record.GeneralData[general::Rhos].toDouble(), 1.5);
  ASSERT_EQ(record.CableCount(), 1);
  const QVariantList entry = record.SpecificData.value(0).toList();
  // Neither the rows nor the defaults contain a 3: it is derived from the zero at item 33.
  EXPECT_EQ(entry.value(specific::Bonding).toInt(), 3);
  EXPECT_EQ(entry.value(specific::InstSpec).toInt(), 2);

  // The engine is built on the data modules and so goes before them. The shared SQL state outlives
  // both and is reset last, so that nothing carries over into the next test of the process.
  engine.reset();
  oracle::FreeOracleDataModules();
  tables::SharedSqlState() = tables::SqlState();
}

}  // namespace
}  // namespace velcor::execution
