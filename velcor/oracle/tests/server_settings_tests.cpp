// The settings, configuration, administrator and network defaults objects of
// the server engine on a database of this program with the shipped schema,
// logged on as a person in velcor_user or velcor_admin.
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <memory>

#include "platform/sql/oracle_session.h"
#include "platform/ui/message_answerer.h"
#include "testing/server_databases.h"
#include "velcor/oracle/tests/server_database_suite.h"
#include "velcor/core/data/study_defaults.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/oracle/server_time_zone.h"
#include "velcor/tables/network_configuration_tables.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/sql_state.h"
#include "velcor/tables/study_defaults_tables.h"

namespace velcor::oracle {
namespace {

using platform::sql::OracleSession;
using platform::sql::RowSet;
using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

QString Env(const char* name) { return qEnvironmentVariable(name); }

// Two sessions work side by side: the tables under test go through the engine's login, while owner
// prepares rows and reads back what was committed. A test calls LogOnAs before it uses engine,
// which is null until then.
class ServerSettingsTables : public ServerDatabaseSuite {
 protected:
  void SetUp() override {
    // A skip in SetUp still runs TearDown, which therefore has to cope with an owner that never
    // logged on and an engine that was never made.
    if (const std::string missing = MissingServer(); !missing.empty()) GTEST_SKIP() << missing;
    ServerDatabases::LogOn(owner, databases->Main());
    // The service is handed the address of a member of this fixture, so TearDown has to take it
    // back before the fixture is destroyed.
    core::ServerTimeZoneService().Wire(&timeZone);
  }

  void TearDown() override {
    core::ServerTimeZoneService().Wire(nullptr);
    // The engine was built on the data modules and goes before they are freed.
    if (engine) {
      engine.reset();
      FreeOracleDataModules();
    }
    // This state is shared beyond the fixture; without the reset, one test's last error would
    // still be there in the next.
    tables::SharedSqlState() = tables::SqlState();
    if (!owner.Connected()) return;
    // Back to what the schema starts with.
    owner.Rollback();
    for (const char* statement :
         {"DELETE FROM STUDYHED_DEFAULT", "DELETE FROM SPECDATA_DEFAULT", "DELETE FROM SETTINGS",
          "INSERT INTO SETTINGS (UNITS, F, CABLERESIS, DUCTFILL) VALUES ('M', 50, 1, 100)",
          "DELETE FROM LUMERA_CONFIG", "INSERT INTO LUMERA_CONFIG (ID, TIMEZONE) VALUES (0, 0)"})
      Own(statement);
    owner.Commit();
  }

  // The session is logged on before the engine is built on its module. Nothing from an earlier
  // login is freed here: to change logins, a test first resets engine and then calls
  // FreeOracleDataModules.
  void LogOnAs(ServerLogin login) {
    CreateOracleDataModules();
    ServerDatabases::LogOn(OracleDataModule->MainSession, databases->Main(), login);
    engine = std::make_unique<TOracleEngine>(*OracleDataModule, *SynchronizeOracleDataModule, *TavoroOracleDataModule);
  }

  // A statement of the schema's owner, committed.
  void Own(const QString& statement) {
    // Without the commit, the engine's session, being another connection, would not see the
    // change.
    owner.Execute(statement, {});
    owner.Commit();
  }
  // What the engine's session has committed, read by the owner. The rollback ends the transaction
  // that an earlier read left open, so this read begins in a new one.
  RowSet Committed(const QString& statement) {
    owner.Rollback();
    return owner.Execute(statement, {});
  }

  std::unique_ptr<TOracleEngine> engine;
  OracleSession owner;
  // The engine is looked up at each call instead of being stored, because tests replace it when
  // they change logins.
  ConfigurationTimeZone timeZone{[this] { return engine.get(); }};
};

TEST_F(ServerSettingsTables, EditAndPostRewriteEveryRowWithOnlyAnExactIAsImperial) {
  LogOnAs(ServerLogin::Admin);
  // A second row beside the one the schema starts with (F 50, duct fill 100). A post that rewrote
  // just one of them would leave a 100 or an 80 behind.
  Own("INSERT INTO SETTINGS (UNITS, F, CABLERESIS, DUCTFILL) VALUES ('M', 60, 2, 80)");
  const struct {
    const char* given;
    const char* stored;
  } cases[] = {{"I", "I"}, {"i", "M"}, {"I", "I"}, {"Imperial", "M"}, {"", "M"}};  // each changes the last
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    tables::TDBBaseTableSettings& settings = *engine->Settings;
    settings.Edit();
    settings.SetUnits(c.given);
    settings.SetDuctFill(70);
    ASSERT_TRUE(settings.Post()) << settings.GetLastError().toStdString();
    // The test never sets F, so it still tells the rows apart and gives them a fixed order.
    const RowSet rows = Committed("SELECT UNITS, DUCTFILL, F FROM SETTINGS ORDER BY F");
    ASSERT_EQ(rows.RecordCount(), 2);
    RowSet walk = rows;
    for (int row = 0; row < 2; ++row, walk.MoveBy(1)) {
      EXPECT_EQ(walk.AsString(0), c.stored);
      EXPECT_EQ(walk.AsInteger(1), 70);
    }
  }
}

TEST_F(ServerSettingsTables, TheSettingsQueriesReadTheRowAndAnEmptyTableGivesNothing) {
  LogOnAs(ServerLogin::User);
  // Each value differs from the starting row (M, 50, 1, 100), so a built-in default can't pass for
  // one that was read.
  Own("UPDATE SETTINGS SET UNITS = 'I', F = 60, CABLERESIS = 2, DUCTFILL = 40");
  const std::optional<tables::SettingsValues> values = tables::ReadEngineSettings(engine.get());
  ASSERT_TRUE(values);
  EXPECT_EQ(values->units, "I");
  EXPECT_EQ(values->frequency, 60);
  EXPECT_EQ(values->resistanceMethod, 2);
  EXPECT_EQ(values->ductFill, 40);
  EXPECT_EQ(values->shortCircuitDuration, 0.0) << "the server keeps no short-circuit time";

  Own("DELETE FROM SETTINGS");
  // The cast to a reference throws if the engine's settings table is of another class, which fails
  // the test at this line.
  auto& settings = dynamic_cast<tables::TDBOracleTableSettings&>(*engine->Settings);
  EXPECT_EQ(settings.QueryUnits(), "");
  EXPECT_EQ(settings.QueryF(), 0);
  EXPECT_EQ(settings.QueryCableResis(), 0);
  EXPECT_EQ(settings.QueryDuctFill(), 0);
}

TEST_F(ServerSettingsTables, OnlyAdministratorsAreListedAndOnlyTheyChangeTheSettings) {
  platform::ui::MessageAnswerer answerer;  // the refused statement's error box
  LogOnAs(ServerLogin::User);
  tables::TDBBaseTableParvoAdmin& admins = *engine->ParvoAdmin;
  EXPECT_FALSE(admins.ListsUser(Env("VELCOR_PG_USER_LOGIN")));
  EXPECT_TRUE(admins.ListsUser(Env("VELCOR_PG_ADMIN_LOGIN")));
  // Neither the case of a login nor blanks around it matter.
  EXPECT_TRUE(admins.ListsUser(" " + Env("VELCOR_PG_ADMIN_LOGIN").toUpper() + " "));
  // Pasted unescaped into a quoted SQL condition, this name would make it true for every row and
  // so be listed; it has to be compared as plain text.
  EXPECT_FALSE(admins.ListsUser("x' OR '1'='1"));

  tables::TDBBaseTableSettings& settings = *engine->Settings;
  settings.Edit();
  settings.SetUnits("I");
  EXPECT_FALSE(settings.Post());
  // The server's refusal reaches the caller under the Oracle number for insufficient privileges.
  EXPECT_TRUE(settings.GetLastError().startsWith("ORA-01031")) << settings.GetLastError().toStdString();
  EXPECT_EQ(Committed("SELECT UNITS FROM SETTINGS").AsString(0), "M");

  engine.reset();
  FreeOracleDataModules();
  LogOnAs(ServerLogin::Admin);
  engine->Settings->Edit();
  engine->Settings->SetUnits("I");
  EXPECT_TRUE(engine->Settings->Post()) << engine->Settings->GetLastError().toStdString();
  EXPECT_EQ(Committed("SELECT UNITS FROM SETTINGS").AsString(0), "I");
}

// The frequency panel's write, by a program login of either role; the
// units and the duct fill it writes back as stored are an administrator's to change.
TEST_F(ServerSettingsTables, AnyProgramLoginChangesTheFrequencyAndOnlyAnAdministratorTheUnits) {
  platform::ui::MessageAnswerer answerer;  // the refused statement's error box
  for (ServerLogin login : {ServerLogin::User, ServerLogin::Admin}) {
    SCOPED_TRACE(static_cast<int>(login));
    engine.reset();
    FreeOracleDataModules();
    LogOnAs(login);
    tables::SettingsValues values = *tables::ReadEngineSettings(engine.get());
    // The stored frequency is 50 at the start, so the user's pass changes it to 60 and the
    // administrator's changes it back: neither write repeats what is already there.
    values.frequency = login == ServerLogin::User ? 60 : 50;
    values.resistanceMethod = 2;
    EXPECT_TRUE(tables::WriteEngineSettings(*engine, values, true)) << engine->Settings->GetLastError().toStdString();
    EXPECT_EQ(Committed("SELECT F FROM SETTINGS").AsInteger(0), values.frequency);
    values.units = QStringLiteral("I");
    // The user's attempt is refused and leaves M, so the administrator's pass also starts from M
    // and makes a real change.
    EXPECT_EQ(tables::WriteEngineSettings(*engine, values, true), login == ServerLogin::Admin);
    EXPECT_EQ(Committed("SELECT UNITS FROM SETTINGS").AsString(0), login == ServerLogin::Admin ? "I" : "M");
  }
}

TEST_F(ServerSettingsTables, TheConfigurationRowGivesModeMaintenanceAndTimeZone) {
  LogOnAs(ServerLogin::User);
  tables::TDBBaseTableLumeraConfig& config = *engine->LumeraConfig;
  Own("DELETE FROM LUMERA_CONFIG");
  // With no row at all, each question still gets an answer: false, or a zone of 0.
  EXPECT_FALSE(config.IsMaintenanceInProgress());
  EXPECT_FALSE(config.IsMasterDatabase());
  EXPECT_FALSE(config.IsPostmortemDatabase());
  EXPECT_EQ(config.QueryTimeZone(), 0);

  const struct {
    const char* mode;
    int maintenance;
    bool master, postmortem, inProgress;
  } cases[] = {
      {"MASTER", 1, true, false, true},
      {"master", 0, false, false, false},
      {"POSTMORTEM", 2, false, true, false},
  };
  // The same config object answers for each new row, so an answer kept from the row before would
  // fail. The mode has to match in capitals, and a maintenance value of 2 doesn't count as in
  // progress.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Own("DELETE FROM LUMERA_CONFIG");
    Own(QStringLiteral("INSERT INTO LUMERA_CONFIG (ID, DATABASE_MODE, MAINTENANCE_INPROGRESS) VALUES (0, '%1', %2)")
            .arg(c.mode)
            .arg(c.maintenance));
    EXPECT_EQ(config.IsMasterDatabase(), c.master);
    EXPECT_EQ(config.IsPostmortemDatabase(), c.postmortem);
    EXPECT_EQ(config.IsMaintenanceInProgress(), c.inProgress);
  }

  // Only the row with ID 0 sets the zone, read at every conversion.
  Own("INSERT INTO LUMERA_CONFIG (ID, TIMEZONE) VALUES (1, 7200)");
  // The loop's last row has ID 0 and is the one updated here. Ten seconds past the epoch then
  // gives 10 + 3600 = 3610; taking the zone from row 1 would give 7210.
  Own("UPDATE LUMERA_CONFIG SET TIMEZONE = 3600 WHERE ID = 0");
  const QDateTime tenSeconds(QDate(1970, 1, 1), QTime(0, 0, 10));
  EXPECT_EQ(core::DateTimeToServerTime(tenSeconds), 3610);
  EXPECT_EQ(core::ServerTimeToDateTime(3610), tenSeconds);
  Own("UPDATE LUMERA_CONFIG SET TIMEZONE = NULL WHERE ID = 0");
  // A NULL zone counts as 0, leaving the 10 seconds as they are.
  EXPECT_EQ(core::DateTimeToServerTime(tenSeconds), 10);
}

TEST_F(ServerSettingsTables, DefaultsOfOneCaseAreSavedAndLoadedWithTheServersFlags) {
  LogOnAs(ServerLogin::Admin);
  tables::TDBBaseTableStudyHedDefault& general = *engine->StudyHedDefault;
  tables::TDBBaseTableSpecDataDefault& specific = *engine->SpecDataDefault;
  EXPECT_EQ(general.GetDefaultsTimeStamp(), 0);

  // No rows: the built-in values, item 28 among them.
  QVariantList record;
  // Case 2 has no row yet, so this also fills the record that the saves below change and store.
  core::LoadStudyDefaults(general, specific, 2, 1, record);
  EXPECT_EQ(record[16].toInt(), 999);
  EXPECT_EQ(record[23].toInt(), 3);
  EXPECT_DOUBLE_EQ(record[29].toDouble(), 0.74);
  EXPECT_DOUBLE_EQ(record[42].toDouble(), 0.605);
  EXPECT_DOUBLE_EQ(record[28].toDouble(), 1.0);

  // Another case's row, to show that saving case 2 adds its own row and leaves this one alone.
  Own("INSERT INTO STUDYHED_DEFAULT (CASEID, INSTTYPE, AMBIENT, EXTHEAT, UPDUCTFLAG) VALUES (1, 1, 15, 'Y', 'Y')");
  record[1] = 25.0;
  // False isn't stored alike for each flag: EXTHEAT gets F and UPDUCTFLAG gets N, while true is
  // stored as Y.
  record[6] = false;   // EXTHEAT
  record[7] = true;    // CABINAIR
  record[31] = false;  // UPDUCTFLAG
  // Taken through the same conversion as the server's times, so it can be compared with the stored
  // stamp, which may be equal or later.
  const qint64 before = core::DateTimeToServerTime(QDateTime::currentDateTime());
  core::SaveStudyDefaults(general, specific, 2, 1, record);
  RowSet rows = Committed("SELECT CASEID, AMBIENT, EXTHEAT, CABINAIR, UPDUCTFLAG, TIMESTAMP FROM STUDYHED_DEFAULT "
                          "ORDER BY CASEID");
  ASSERT_EQ(rows.RecordCount(), 2);
  EXPECT_EQ(rows.AsFloat(1), 15.0) << "case 1 as it was";
  EXPECT_EQ(rows.AsString(2), "Y");
  rows.MoveBy(1);
  EXPECT_EQ(rows.AsFloat(1), 25.0);
  EXPECT_EQ(rows.AsString(2), "F");
  EXPECT_EQ(rows.AsString(3), "Y");
  EXPECT_EQ(rows.AsString(4), "N");
  EXPECT_GE(rows.AsInteger(5), before);
  EXPECT_EQ(Committed("SELECT SEC_ALOS FROM SPECDATA_DEFAULT WHERE CASEID = 2").AsFloat(0), 0.605);

  // A second save edits the case's row, flags included.
  record[6] = true;
  core::SaveStudyDefaults(general, specific, 2, 1, record);
  rows = Committed("SELECT EXTHEAT FROM STUDYHED_DEFAULT WHERE CASEID = 2");
  // Still one row for case 2: the save changed it and did not add a second.
  ASSERT_EQ(rows.RecordCount(), 1);
  EXPECT_EQ(rows.AsString(0), "Y");

  // Only "Y" reads true; a row keeps the caller's item 28.
  Own("UPDATE STUDYHED_DEFAULT SET EXTHEAT = 'F', CABINAIR = 'N', MIGFLAG = 'Y', ISOT = 'T' WHERE CASEID = 2");
  // The items start as empty variants. Comparing with QVariant(false) below, and not through
  // toBool, means that a flag the load never set fails the test.
  QVariantList loaded(core::kStudyDefaultsItems);
  // Differs from the built-in 1.0, so it shows whether the load overwrote the item.
  loaded[28] = 0.5;
  core::LoadStudyDefaults(general, specific, 2, 1, loaded);
  EXPECT_EQ(loaded[6], QVariant(false));
  EXPECT_EQ(loaded[7], QVariant(false));
  EXPECT_EQ(loaded[17], QVariant(true));
  EXPECT_EQ(loaded[19], QVariant(false));
  EXPECT_EQ(loaded[1].toDouble(), 25.0);
  EXPECT_EQ(loaded[28].toDouble(), 0.5);
  // The stamp of the first row the server gives: here the only one.
  Own("DELETE FROM STUDYHED_DEFAULT WHERE CASEID = 1");
  // Case 1's row was inserted without a stamp; had it stayed, the answer could have come from it.
  EXPECT_GE(general.GetDefaultsTimeStamp(), before);
}

TEST_F(ServerSettingsTables, AUserReadsTheDefaultsButCannotWriteThem) {
  platform::ui::MessageAnswerer answerer;  // the refused statements' error boxes
  LogOnAs(ServerLogin::User);
  QVariantList record;
  // Reading is allowed and, with no rows stored, fills the record with built-in values, so the
  // save below has a complete record and fails on the missing right alone.
  core::LoadStudyDefaults(*engine->StudyHedDefault, *engine->SpecDataDefault, 1, 1, record);
  EXPECT_FALSE(core::SaveStudyDefaults(*engine->StudyHedDefault, *engine->SpecDataDefault, 1, 1, record));
  EXPECT_TRUE(engine->StudyHedDefault->GetLastError().startsWith("ORA-01031"));
  // The refused save left no row behind, as seen from the owner's session.
  EXPECT_EQ(Committed("SELECT COUNT(*) FROM STUDYHED_DEFAULT").AsInteger(0), 0);
}

}  // namespace
}  // namespace velcor::oracle
