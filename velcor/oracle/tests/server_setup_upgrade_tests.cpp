// scripts/server-setup on a database made by an earlier schema (the one
// shipped before the schema version, the solver's claim tables and the
// result keys, and versions 2 and 3), with rows in its tables, on the private
// cluster; the database's rights and a site's own objects after it; what a
// program login may take of the server in every database it reaches; and
// the built netsolver refusing such a database (the previous release's too)
// until it has been run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"
#include "testing/program_run.h"
#include "testing/server_databases.h"
#include "testing/temp_folder.h"
#include "velcor/oracle/server_schema.h"

namespace velcor::oracle {
namespace {

std::string Env(const char* name) { return qEnvironmentVariable(name).toStdString(); }

// Rows of the tables the earlier schema had: a study, results of a case and
// of its archive (same natural key, negative case), a posted job with its
// detail row, a copy with the password of its destination's logon in its
// row (as posted then), the configuration row with the server's time zone.
const char* const kEarlierRows =
    "INSERT INTO STUDYHED (IDSTUDY, EXECUNO, AMBIENT) VALUES ('N1', 2, 25.5);"
    "INSERT INTO SS_RPT_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, PCTTEMP) VALUES "
    "(1, 1, 0, 'N1', 2, 100), (1, 1, 0, 'N1', 3, 100), (-1, 1, 0, 'N1', 2, 100), (-2, 1, 0, 'N1', 2, 100);"
    "INSERT INTO COMMAND_ANALYSIS (ID, STATUS) VALUES (nextval('COMMAND_ANALYSIS_SEQ'), 'WAIT'), "
    "(nextval('COMMAND_ANALYSIS_SEQ'), 'DONE');"
    "INSERT INTO ANALYSIS_SECTION (COMMANDID, SECTIONID) VALUES (1, 7);"
    "INSERT INTO COMMAND_COPYDB (ID, STATUS, ORACLE_USER, ORACLE_PASSWORD) VALUES "
    "(nextval('COMMAND_COPYDB_SEQ'), 'WAIT', 'alice', 'typed-secret');"
    "UPDATE LUMERA_CONFIG SET TIMEZONE = 3600 WHERE ID = 0;"
    "UPDATE SETTINGS SET F = 60;";

// Rows of a version-2 database: ids taken ahead of the sequences (a copy
// and an analysis's prepared detail rows), a password whose copy is gone;
// and a site's own table (with row-level security and a policy) and view.
const char* const kVersion2Rows =
    "INSERT INTO COMMAND_ANALYSIS (ID, STATUS) VALUES (nextval('COMMAND_ANALYSIS_SEQ'), 'WAIT');"
    "INSERT INTO ANALYSIS_SECTION (COMMANDID, SECTIONID) VALUES (1, 7), (5, 8);"
    "INSERT INTO COMMAND_COPYDB (ID, STATUS, ORACLE_USER, ORACLE_PASSWORD) VALUES "
    "(nextval('COMMAND_COPYDB_SEQ'), 'WAIT', 'alice', 'kept'), (40, 'WAIT', 'alice', 'ahead');"
    "INSERT INTO COMMAND_LOGON (TABLENAME, ID, ORACLE_PASSWORD) VALUES ('COMMAND_COPYDB', 9, 'orphaned');"
    "CREATE TABLE SITE_NOTES (NOTE VARCHAR(100)); INSERT INTO SITE_NOTES VALUES ('kept');"
    "ALTER TABLE SITE_NOTES ENABLE ROW LEVEL SECURITY;"
    "CREATE POLICY SITE_NOTES_READ ON SITE_NOTES FOR SELECT USING (true);"
    "CREATE VIEW SITE_COMMANDS AS SELECT ID, STATUS FROM COMMAND_ANALYSIS;";

class ServerSetupUpgrade : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = velcor::testing::ServerEnvironmentMissing();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not set (scripts/pg-test-cluster)";
    const std::string server = Env("VELCOR_PG_HOST") + ":" + Env("VELCOR_PG_PORT") + ":*:";
    folder_.Write("pgpass", server + Env("VELCOR_PG_USER") + ":" + Env("VELCOR_PG_PASSWORD") + "\n" + server +
                                Env("VELCOR_PG_SOLVER_LOGIN") + ":" + Env("VELCOR_PG_SOLVER_PASSWORD") + "\n");
    chmod((folder_ / "pgpass").c_str(), 0600);
  }
  void TearDown() override {
    for (const std::string& database : made_) Run(Tool("psql"), {"-X", "-q", "-c", "DROP DATABASE IF EXISTS " + database + " WITH (FORCE)"});
    for (const std::string& login : logins_) Run(Tool("psql"), {"-X", "-q", "-c", "DROP ROLE IF EXISTS " + login});
  }

  static std::string Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)).toStdString(); }

  velcor::testing::ProgramResult Run(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& login = Env("VELCOR_PG_USER"),
                                     std::chrono::milliseconds timeout = std::chrono::seconds(120)) {
    velcor::testing::ProgramRequest request;
    request.program = program;
    request.arguments = arguments;
    request.environment = {{"PGHOST", Env("VELCOR_PG_HOST")}, {"PGPORT", Env("VELCOR_PG_PORT")},
                           {"PGUSER", login}, {"PGDATABASE", Env("VELCOR_PG_DATABASE")},
                           {"PGPASSFILE", (folder_ / "pgpass").string()}, {"PGPASSWORD", ""}};
    request.timeout = timeout;
    return velcor::testing::RunProgram(request);
  }

  std::string Sql(const std::string& database, const std::string& statements) {
    const velcor::testing::ProgramResult result =
        Run(Tool("psql"), {"-X", "-q", "-tA", "-v", "ON_ERROR_STOP=1", "-d", database, "-c", statements});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    return result.standardOutput;
  }

  // `step` "schema", or "historical" for a historical-load database.
  velcor::testing::ProgramResult ServerSetup(const std::string& database, const std::string& step = "schema") {
    return Run(VELCOR_SOURCE_DIR "/scripts/server-setup", {step, database});
  }

  // A database as an earlier scripts/server-setup left it (which also let
  // the roles make temporary tables), with rows.
  std::string EarlierDatabase(const std::string& suffix, const std::string& rows = kEarlierRows,
                              const std::string& script = EARLIER_SERVER_SCHEMA) {
    const std::string database = Name(suffix);
    Sql(Env("VELCOR_PG_DATABASE"), "CREATE DATABASE " + database);
    const velcor::testing::ProgramResult load =
        Run(Tool("psql"), {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", database, "-f", script});
    EXPECT_EQ(load.exitStatus, 0) << load.standardError;
    Sql(database, "REVOKE ALL ON DATABASE " + database + " FROM PUBLIC; REVOKE CREATE ON SCHEMA public FROM PUBLIC; "
                  "GRANT CONNECT, TEMPORARY ON DATABASE " + database + " TO velcor_user, velcor_solver;" + rows);
    return database;
  }

  // The program's roles that may make temporary tables in the database, one line.
  std::string TemporaryTables(const std::string& database) {
    return Sql(database, "SELECT string_agg(r, ' ' ORDER BY r) FROM unnest(ARRAY['velcor_user', 'velcor_admin', "
                         "'velcor_solver', 'velcor_definer']) r WHERE has_database_privilege(r, current_database(), "
                         "'TEMPORARY')");
  }

  // scripts/server-setup on the database: every row kept, no role makes temporary tables.
  void UpgradeKeepingEveryRow(const std::string& database, const std::string& rows) {
    const velcor::testing::ProgramResult setup = ServerSetup(database);
    ASSERT_EQ(setup.exitStatus, 0) << setup.standardError;
    EXPECT_EQ(Rows(database), rows);
    EXPECT_EQ(TemporaryTables(database), "\n");
  }

  std::string Name(const std::string& suffix) {
    made_.push_back("velcor_" + std::to_string(getpid()) + "_" + suffix);
    return made_.back();
  }

  // The schema as pg_dump writes it, line by line (without its per-run restrict key).
  std::multiset<std::string> SchemaDump(const std::string& database) {
    const velcor::testing::ProgramResult dump = Run(Tool("pg_dump"), {"--schema-only", "-d", database});
    EXPECT_EQ(dump.exitStatus, 0) << dump.standardError;
    std::multiset<std::string> lines;
    std::istringstream text(dump.standardOutput);
    for (std::string line; std::getline(text, line);)
      if (line.rfind("\\restrict", 0) != 0 && line.rfind("\\unrestrict", 0) != 0) lines.insert(line);
    return lines;
  }

  // The lines of one dump that the other lacks, marked "+" (only in `a`) or "-".
  static std::string Differences(const std::multiset<std::string>& a, const std::multiset<std::string>& b) {
    std::vector<std::string> onlyA;
    std::vector<std::string> onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    std::string text;
    for (const std::string& line : onlyA) text += "+" + line + "\n";
    for (const std::string& line : onlyB) text += "-" + line + "\n";
    return text;
  }

  // Every table's row count and a digest of its rows, in name order, without
  // the schema version the upgrade writes and the posted passwords it moves,
  // and without the tables the upgrade adds (the solver's claims, the posted
  // passwords and the historical database's version).
  std::string Rows(const std::string& database) {
    return Sql(database,
               "SELECT string_agg(c.relname || ' ' || (xpath('/row/r/text()', query_to_xml(format("
               "'SELECT count(*) || '' '' || md5(coalesce(string_agg(r, chr(10) ORDER BY r), '''')) AS r FROM "
               "(SELECT (to_jsonb(t) - ''version_major'' - ''version_minor'' - ''oracle_password'')::text AS r FROM %s t) d', "
               "c.relname), false, true, '')))[1]::text, chr(10) ORDER BY c.relname) FROM pg_class c JOIN pg_namespace n ON "
               "n.oid = c.relnamespace WHERE n.nspname = 'public' AND c.relkind = 'r' AND c.relname NOT IN "
               "('command_logon', 'solver_claim', 'solver_run_done', 'historical_schema')");
  }

  velcor::testing::TempFolder folder_{"server-setup"};
  std::vector<std::string> made_;
  std::vector<std::string> logins_;
};

// A site's own objects that read the ids the upgrade widens: a view with
// its comment, rights, column rights and column comment and an INSTEAD OF
// trigger, a materialized view with an index it is clustered on and a
// column's statistics target, a policy on a schema table, and the site's
// triggers on a command table in each state but the usual one (one disabled
// that would refuse every post).
const char* const kSiteObjectsOnIds =
    "CREATE VIEW SITE_COMMANDS AS SELECT ID, STATUS FROM COMMAND_ANALYSIS;"
    "COMMENT ON VIEW SITE_COMMANDS IS 'the site''s view'; COMMENT ON COLUMN SITE_COMMANDS.ID IS 'the command';"
    "GRANT SELECT (ID) ON SITE_COMMANDS TO velcor_solver; GRANT SELECT ON SITE_COMMANDS TO velcor_admin;"
    "CREATE FUNCTION SITE_POST() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN RETURN NEW; END $f$;"
    "CREATE TRIGGER SITE_COMMANDS_POST INSTEAD OF INSERT ON SITE_COMMANDS FOR EACH ROW EXECUTE FUNCTION SITE_POST();"
    "CREATE MATERIALIZED VIEW SITE_DONE AS SELECT COMMANDID, SECTIONID FROM ANALYSIS_SECTION;"
    "CREATE INDEX SITE_DONE_BY_COMMAND ON SITE_DONE (COMMANDID);"
    "ALTER MATERIALIZED VIEW SITE_DONE CLUSTER ON SITE_DONE_BY_COMMAND;"
    "ALTER MATERIALIZED VIEW SITE_DONE ALTER COLUMN SECTIONID SET STATISTICS 500;"
    "CREATE POLICY SITE_OWN_SECTIONS ON ANALYSIS_SECTION AS RESTRICTIVE FOR SELECT TO velcor_user "
    "USING (COMMANDID > 0);"
    "CREATE FUNCTION SITE_REFUSE() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN RAISE EXCEPTION 'refused'; END $f$;"
    "CREATE TRIGGER SITE_REFUSE_DISABLED BEFORE INSERT ON COMMAND_ANALYSIS FOR EACH ROW WHEN (NEW.ID > 0) "
    "EXECUTE FUNCTION SITE_REFUSE(); ALTER TABLE COMMAND_ANALYSIS DISABLE TRIGGER SITE_REFUSE_DISABLED;"
    "CREATE TRIGGER SITE_REFUSE_REPLICA BEFORE INSERT ON COMMAND_ANALYSIS FOR EACH ROW WHEN (NEW.ID > 0) "
    "EXECUTE FUNCTION SITE_REFUSE(); ALTER TABLE COMMAND_ANALYSIS ENABLE REPLICA TRIGGER SITE_REFUSE_REPLICA;"
    "CREATE TRIGGER SITE_REFUSE_ALWAYS BEFORE INSERT ON COMMAND_ANALYSIS FOR EACH ROW WHEN (NEW.ID < 0) "
    "EXECUTE FUNCTION SITE_REFUSE(); ALTER TABLE COMMAND_ANALYSIS ENABLE ALWAYS TRIGGER SITE_REFUSE_ALWAYS;";

TEST_F(ServerSetupUpgrade, AnEarlierDatabaseKeepsEveryRowAndEndsWithTheShippedSchemaRunTwice) {
  const std::string fresh = Name("fresh");
  ASSERT_EQ(ServerSetup(fresh).exitStatus, 0);
  const std::string earlier = EarlierDatabase("earlier");
  const std::string rows = Rows(earlier);
  ASSERT_NE(Differences(SchemaDump(earlier), SchemaDump(fresh)), "");
  ASSERT_EQ(TemporaryTables(earlier), "velcor_admin velcor_solver velcor_user\n");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    ASSERT_NO_FATAL_FAILURE(UpgradeKeepingEveryRow(earlier, rows));
    // The copy's password now waits for the solver alone; no row reads it.
    EXPECT_EQ(Sql(earlier, "SELECT TABLENAME, ID, ORACLE_PASSWORD FROM COMMAND_LOGON"), "COMMAND_COPYDB|1|typed-secret\n");
    EXPECT_EQ(Sql(earlier, "SELECT count(*) FROM COMMAND_COPYDB WHERE ORACLE_PASSWORD IS NOT NULL"), "0\n");
    EXPECT_EQ(Sql(earlier, "SELECT count(*) FROM SOLVER_CLAIM") + Sql(earlier, "SELECT count(*) FROM SOLVER_RUN_DONE"),
              "0\n0\n");
    EXPECT_EQ(Differences(SchemaDump(earlier), SchemaDump(fresh)), "");
  }
  // The version netsolver reads; posted jobs' ids go on from where they were.
  EXPECT_EQ(Sql(earlier, "SELECT VERSION_MAJOR FROM LUMERA_CONFIG WHERE ID = 0"),
            std::to_string(kServerSchemaVersion) + "\n");
  EXPECT_EQ(Sql(earlier, "SELECT nextval('COMMAND_ANALYSIS_SEQ')"), "3\n");
}

TEST_F(ServerSetupUpgrade, AVersion2DatabaseKeepsEveryRowAndTheSitesOwnObjectsAndItsSequencesPassIdsTakenAhead) {
  const std::string fresh = Name("v2_fresh");
  ASSERT_EQ(ServerSetup(fresh).exitStatus, 0);
  EXPECT_EQ(TemporaryTables(fresh), "\n");
  const std::string earlier = EarlierDatabase("v2", kVersion2Rows, VERSION_2_SERVER_SCHEMA);
  const std::string rows = Rows(earlier);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    ASSERT_NO_FATAL_FAILURE(UpgradeKeepingEveryRow(earlier, rows));
    EXPECT_EQ(Sql(earlier, "SELECT (SELECT count(*) FROM pg_views WHERE viewname = 'site_commands') || ' ' || "
                           "(SELECT count(*) FROM pg_policies WHERE policyname = 'site_notes_read') || ' ' || "
                           "(SELECT relrowsecurity FROM pg_class WHERE relname = 'site_notes')"),
              "1 1 true\n");
    // The password of a copy that is gone went; the others wait for the solver.
    EXPECT_EQ(Sql(earlier, "SELECT TABLENAME || '|' || ID || '|' || ORACLE_PASSWORD FROM COMMAND_LOGON ORDER BY ID"),
              "COMMAND_COPYDB|1|kept\nCOMMAND_COPYDB|40|ahead\n");
  }
  EXPECT_EQ(Sql(earlier, "SELECT VERSION_MAJOR FROM LUMERA_CONFIG WHERE ID = 0"), std::to_string(kServerSchemaVersion) + "\n");
  // No id taken ahead is given out again.
  EXPECT_EQ(Sql(earlier, "SELECT nextval('COMMAND_ANALYSIS_SEQ') || ' ' || nextval('COMMAND_COPYDB_SEQ')"), "6 41\n");
  // But for the site's own objects, it is a fresh install.
  Sql(earlier, "DROP VIEW SITE_COMMANDS; DROP TABLE SITE_NOTES");
  EXPECT_EQ(Differences(SchemaDump(earlier), SchemaDump(fresh)), "");
}

// From each earlier schema, the site's objects that read the widened ids
// come through as they were, settings and states included; one it cannot
// make again (a statistics object on the materialized view, a rule of a
// table) stops it, named, with nothing changed.
TEST_F(ServerSetupUpgrade, ASitesObjectsOnTheWidenedIdsAreCarriedWithAllTheirPropertiesOrNamedAndNothingChanged) {
  const auto siteLines = [&](const std::string& database) {
    std::multiset<std::string> lines;
    for (const std::string& line : SchemaDump(database))
      for (const char* name : {"site_commands", "site_post", "site_done", "site_own_sections", "site_refuse"})
        if (line.find(name) != std::string::npos) {
          lines.insert(line);
          break;
        }
    return lines;
  };
  const struct {
    const char* name;
    const char* script;
  } earlier[] = {{"ids_v0", EARLIER_SERVER_SCHEMA}, {"ids_v2", VERSION_2_SERVER_SCHEMA}, {"ids_v3", VERSION_3_SERVER_SCHEMA}};
  for (const auto& schema : earlier) {
    SCOPED_TRACE(schema.name);
    const std::string database = EarlierDatabase(schema.name, kSiteObjectsOnIds, schema.script);
    const std::multiset<std::string> site = siteLines(database);
    ASSERT_GT(site.size(), 16u);
    const velcor::testing::ProgramResult setup = ServerSetup(database);
    ASSERT_EQ(setup.exitStatus, 0) << setup.standardError;
    EXPECT_EQ(Differences(siteLines(database), site), "");
    EXPECT_EQ(Sql(database, "SELECT string_agg(format_type(atttypid, NULL), ' ' ORDER BY attrelid::regclass::text) "
                            "FROM pg_attribute WHERE attname IN ('id', 'commandid') AND attrelid IN "
                            "('site_commands'::regclass, 'site_done'::regclass)"),
              "bigint bigint\n");
    // Posts go through: the disabled trigger that would refuse them stayed disabled.
    EXPECT_EQ(Sql(database, "INSERT INTO COMMAND_ANALYSIS (ID, STATUS) VALUES (nextval('COMMAND_ANALYSIS_SEQ'), 'WAIT') "
                            "RETURNING STATUS"),
              "WAIT\n");
  }

  const struct {
    const char* name;
    const char* object;
    const char* named;
  } refusals[] = {
      {"ids_statistics", "CREATE STATISTICS SITE_DONE_STATS ON COMMANDID, SECTIONID FROM SITE_DONE;",
       "statistics object site_done_stats"},
      {"ids_rule", "CREATE TABLE SITE_LOG (ID BIGINT); CREATE RULE SITE_LOG AS ON INSERT TO COMMAND_ANALYSIS "
                   "WHERE NEW.ID > 0 DO ALSO INSERT INTO SITE_LOG VALUES (NEW.ID);",
       "rule site_log on table command_analysis"}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    const std::string refused =
        EarlierDatabase(refusal.name, std::string(kSiteObjectsOnIds) + refusal.object, VERSION_3_SERVER_SCHEMA);
    const std::multiset<std::string> schema = SchemaDump(refused);
    const velcor::testing::ProgramResult setup = ServerSetup(refused);
    EXPECT_NE(setup.exitStatus, 0);
    EXPECT_NE(setup.standardError.find(refusal.named), std::string::npos) << setup.standardError;
    EXPECT_NE(setup.standardError.find("nothing was changed"), std::string::npos) << setup.standardError;
    EXPECT_EQ(Differences(SchemaDump(refused), schema), "");
  }
}

TEST_F(ServerSetupUpgrade, RowsANewKeyWouldRefuseStopItNamingTableAndRowsWithNothingChanged) {
  // Two results of case 1 under one natural key (an earlier solve's leftover);
  // rows with an empty key column never clash.
  const std::string earlier = EarlierDatabase(
      "clash", std::string(kEarlierRows) +
                   "INSERT INTO SS_RPT_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, PCTTEMP, GFACT) VALUES "
                   "(1, 1, 0, 'N1', 2, 100, 512), (1, 1, 0, 'N1', 2, NULL, 1), (1, 1, 0, 'N1', 2, NULL, 2);");
  const std::multiset<std::string> schema = SchemaDump(earlier);
  const std::string rows = Rows(earlier);
  const velcor::testing::ProgramResult setup = ServerSetup(earlier);
  EXPECT_NE(setup.exitStatus, 0);
  EXPECT_NE(setup.standardError.find("table SS_RPT_AMP"), std::string::npos) << setup.standardError;
  EXPECT_NE(setup.standardError.find("(1,1,0,N1,2,100) in 2 rows"), std::string::npos) << setup.standardError;
  EXPECT_EQ(setup.standardError.find(",,"), std::string::npos) << setup.standardError;
  EXPECT_NE(setup.standardError.find("nothing was changed"), std::string::npos) << setup.standardError;
  EXPECT_EQ(Differences(SchemaDump(earlier), schema), "");
  EXPECT_EQ(Rows(earlier), rows);
  // Once one of them is gone it goes through.
  Sql(earlier, "DELETE FROM SS_RPT_AMP WHERE GFACT = 512");
  EXPECT_EQ(ServerSetup(earlier).exitStatus, 0);
}

TEST_F(ServerSetupUpgrade, AHistoricalDatabaseWithAStatusTheNewCheckRefusesIsNamedAndLeftAsItWas) {
  const std::string fresh = Name("hist_fresh");
  ASSERT_EQ(ServerSetup(fresh, "historical").exitStatus, 0);
  const std::string earlier = EarlierDatabase(
      "hist", "INSERT INTO HISTLOAD_INFO (LOAD_ID, NAME, STATUS) VALUES ('L1', 'feeder 1', 'S'), ('L2', 'feeder 2', 'X'), "
              "('L3', 'feeder 3', NULL); INSERT INTO SIMULATION VALUES ('1996-01-17'); "
              "INSERT INTO PEXAL_24HR_RESULTS (LOAD_ID, READ_DATE, IDSTUDY, EXECUNO, T24) VALUES "
              "('L1', '1996-01-15', 'S1', 1, 41.5);",
      EARLIER_HISTORICAL_SCHEMA);
  const std::multiset<std::string> schema = SchemaDump(earlier);
  const std::string rows = Rows(earlier);
  const velcor::testing::ProgramResult refused = ServerSetup(earlier, "historical");
  EXPECT_NE(refused.exitStatus, 0);
  EXPECT_NE(refused.standardError.find("table HISTLOAD_INFO: 1 rows break the rule"), std::string::npos)
      << refused.standardError;
  EXPECT_NE(refused.standardError.find("(L2,\"feeder 2\",X)"), std::string::npos) << refused.standardError;
  EXPECT_EQ(Differences(SchemaDump(earlier), schema), "");
  EXPECT_EQ(Rows(earlier), rows);
  // Its status set right, the check goes on with every row kept.
  Sql(earlier, "UPDATE HISTLOAD_INFO SET STATUS = 'D' WHERE LOAD_ID = 'L2'");
  const std::string corrected = Rows(earlier);
  const velcor::testing::ProgramResult setup = ServerSetup(earlier, "historical");
  ASSERT_EQ(setup.exitStatus, 0) << setup.standardError;
  EXPECT_EQ(Rows(earlier), corrected);
  EXPECT_EQ(TemporaryTables(earlier), "\n");
  EXPECT_EQ(Differences(SchemaDump(earlier), SchemaDump(fresh)), "");
}

// One program login cannot take every free connection: server-setup's roles
// step gives each program login without a limit one of 10 sessions (an
// administrator's own limit kept, a solver's login left without), and the
// schema step each database a bound on a session's temporary files. The
// login's eleventh session is refused while another login logs on.
TEST_F(ServerSetupUpgrade, AProgramLoginBeyondItsConnectionLimitIsRefusedWhileOthersLogOn) {
  const std::string database = Name("limits");
  ASSERT_EQ(ServerSetup(database).exitStatus, 0);
  const std::string probe = "velcor_probe_" + std::to_string(getpid());
  logins_ = {probe, probe + "_kept", probe + "_solver"};
  Sql(database, "CREATE ROLE " + probe + " LOGIN PASSWORD 'probe' IN ROLE velcor_user; CREATE ROLE " + probe +
                    "_kept LOGIN CONNECTION LIMIT 20 IN ROLE velcor_admin; CREATE ROLE " + probe +
                    "_solver LOGIN IN ROLE velcor_solver");
  const velcor::testing::ProgramResult setup = Run(VELCOR_SOURCE_DIR "/scripts/server-setup", {"roles"});
  ASSERT_EQ(setup.exitStatus, 0) << setup.standardError;
  EXPECT_EQ(Sql(database, "SELECT string_agg(rolconnlimit::text, ' ' ORDER BY rolname) FROM pg_roles WHERE rolname "
                          "LIKE '" + probe + "%'"),
            "10 20 -1\n");
  EXPECT_EQ(Sql(database, "SHOW temp_file_limit"), "256MB\n");

  const auto logOn = [&](platform::sql::OracleSession& session) {
    session.SetServer(qEnvironmentVariable("VELCOR_PG_HOST"), qEnvironmentVariableIntValue("VELCOR_PG_PORT"));
    session.SetLogon(QString::fromStdString(probe), QStringLiteral("probe"), QString::fromStdString(database));
    session.LogOn();
  };
  std::vector<std::unique_ptr<platform::sql::OracleSession>> sessions;
  for (int n = 0; n < 10; ++n) {
    sessions.push_back(std::make_unique<platform::sql::OracleSession>());
    ASSERT_NO_THROW(logOn(*sessions.back())) << "session " << n + 1;
  }
  platform::sql::OracleSession eleventh;
  EXPECT_THROW(logOn(eleventh), platform::sql::SqlError);
  platform::sql::OracleSession other;
  velcor::testing::ServerDatabases::LogOn(other, QString::fromStdString(database), velcor::testing::ServerLogin::User2);
  EXPECT_EQ(other.Execute(QStringLiteral("SELECT 1"), {}).AsInteger(0), 1);
}

// A program's insert not yet committed holds up the upgrade: server-setup
// names the session it waits behind while it waits.
TEST_F(ServerSetupUpgrade, AnUpgradeHeldUpByAnotherSessionNamesThatSession) {
  const std::string database = Name("held");
  ASSERT_EQ(ServerSetup(database).exitStatus, 0);
  platform::sql::OracleSession holder;
  velcor::testing::ServerDatabases::LogOn(holder, QString::fromStdString(database), velcor::testing::ServerLogin::User);
  holder.Execute(QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO) VALUES ('N1', 1)"), {});
  // The upgrade's standard error goes to a file read while it waits: once it
  // names the holder, the holder ends its transaction and the upgrade finishes.
  const std::filesystem::path progress = folder_ / "held-progress.txt";
  std::atomic<bool> ended = false;
  velcor::testing::ProgramResult upgraded;
  std::thread upgrade([&] {
    upgraded = Run("/bin/sh", {"-c", "exec \"$0\" schema \"$1\" 2>\"$2\"", VELCOR_SOURCE_DIR "/scripts/server-setup",
                               database, progress.string()});
    ended = true;
  });
  const std::string named = "server-setup: waiting for the session of " + Env("VELCOR_PG_USER_LOGIN") + " (process " +
                            std::to_string(holder.ServerProcess()) + ", idle in transaction since ";
  // It names the holder every 5 s: a minute without it is a failure, not a longer wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::string seen;
  while (!ended && seen.find(named) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (std::filesystem::exists(progress)) seen = velcor::testing::ReadFileBytes(progress);
  }
  holder.Rollback();
  upgrade.join();
  seen = velcor::testing::ReadFileBytes(progress);
  EXPECT_NE(seen.find(named), std::string::npos) << seen;
  EXPECT_EQ(upgraded.exitStatus, 0) << seen;
}

// The previous release's event hours keep one row per CABINDEX; this one's one per
// CABINDEX and phase (a trefoil row's three cables share the row's number): its rows are
// kept, the old key goes, and the schema ends as a fresh install's.
TEST_F(ServerSetupUpgrade, AVersion4DatabasesEventHoursAreKeptAndTakeEachCableOfATrefoilRow) {
  const std::string fresh = Name("hours_fresh");
  ASSERT_EQ(ServerSetup(fresh).exitStatus, 0);
  const std::string earlier =
      EarlierDatabase("hours_v4",
                      "INSERT INTO TAVORO_TR_24HOURS (EVENTID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, TSTART, T1) VALUES "
                      "(9, 'N1', 2, 1, 'A', 40, 41), (9, 'N1', 2, 2, 'B', 42, 43);"
                      "INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, CABINDEX, PHASEID, T1) VALUES "
                      "('N1', 2, 1, 'A', 30), ('N1', 2, 2, 'B', 31);",
                      VERSION_4_SERVER_SCHEMA);
  const std::string rows = Rows(earlier);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    ASSERT_NO_FATAL_FAILURE(UpgradeKeepingEveryRow(earlier, rows));
    EXPECT_EQ(Differences(SchemaDump(earlier), SchemaDump(fresh)), "");
  }
  Sql(earlier, "INSERT INTO TAVORO_TR_24HOURS (EVENTID, IDSTUDY, EXECUNO, CABINDEX, PHASEID) VALUES (9, 'N1', 2, 1, 'B'), "
               "(9, 'N1', 2, 1, 'C'); INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, CABINDEX, PHASEID) VALUES "
               "('N1', 2, 1, 'B'), ('N1', 2, 1, 'C')");
  EXPECT_EQ(Sql(earlier, "SELECT (SELECT count(*) FROM TAVORO_TR_24HOURS) || ' ' || "
                         "(SELECT count(*) FROM TAVORO_THERMAL_HISTORY)"),
            "4 4\n");
  // A cable's second row is still refused.
  const velcor::testing::ProgramResult twice =
      Run(Tool("psql"), {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", earlier, "-c",
                         "INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, CABINDEX, PHASEID) VALUES "
                         "('N1', 2, 1, 'C')"});
  EXPECT_NE(twice.exitStatus, 0);
  EXPECT_NE(twice.standardError.find("duplicate key"), std::string::npos) << twice.standardError;
}

// A site's own object the upgrade cannot live with stops it before
// anything changes, named with what the site may do, and no advice to drop
// it with what depends on it: a key the wider event-hour keys cannot live
// with (a foreign key on the old key, a unique constraint or index within
// its columns that would refuse a trefoil row's phases B and C), a view
// over a view the upgrade makes again. Once the site has dropped it, the
// upgrade goes through.
TEST_F(ServerSetupUpgrade, ASitesObjectTheUpgradeCannotLiveWithIsNamedWithNothingChangedAndNoCascade) {
  const struct {
    const char* name;
    const char* made;
    const char* named;
    const char* dropped;
  } sites[] = {
      {"hours_fk",
       "CREATE TABLE SITE_HOUR_NOTES (EVENTID INTEGER, IDSTUDY VARCHAR(4000), EXECUNO INTEGER, CABINDEX INTEGER, "
       "CONSTRAINT SITE_NOTE_HOUR FOREIGN KEY (EVENTID, IDSTUDY, EXECUNO, CABINDEX) REFERENCES TAVORO_TR_24HOURS "
       "(EVENTID, IDSTUDY, EXECUNO, CABINDEX))",
       "constraint site_note_hour on table site_hour_notes", "DROP TABLE SITE_HOUR_NOTES"},
      {"history_unique",
       "ALTER TABLE TAVORO_THERMAL_HISTORY ADD CONSTRAINT SITE_TH_ONE_PER_CABLE UNIQUE (IDSTUDY, EXECUNO, CABINDEX)",
       "constraint site_th_one_per_cable on table tavoro_thermal_history", nullptr},
      {"hours_index",
       "CREATE UNIQUE INDEX SITE_HOURS_ONE_PER_CABLE ON TAVORO_TR_24HOURS (IDSTUDY, EXECUNO, CABINDEX) "
       "WHERE EVENTID > 0",
       "index site_hours_one_per_cable", nullptr},
      {"admin_view", "CREATE VIEW SITE_ADMINS AS SELECT * FROM LUMERA_ADMIN", "view site_admins", nullptr},
  };
  for (const auto& site : sites) {
    SCOPED_TRACE(site.name);
    const std::string earlier =
        EarlierDatabase(site.name,
                        std::string("INSERT INTO TAVORO_TR_24HOURS (EVENTID, IDSTUDY, EXECUNO, CABINDEX, PHASEID) VALUES "
                                    "(9, 'N1', 2, 1, 'A'); INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, "
                                    "CABINDEX, PHASEID) VALUES ('N1', 2, 1, 'A');") +
                            site.made,
                        VERSION_4_SERVER_SCHEMA);
    const std::string rows = Rows(earlier);
    const std::multiset<std::string> schema = SchemaDump(earlier);
    const velcor::testing::ProgramResult refused = ServerSetup(earlier);
    EXPECT_NE(refused.exitStatus, 0);
    EXPECT_NE(refused.standardError.find(site.named), std::string::npos) << refused.standardError;
    EXPECT_NE(refused.standardError.find("nothing was changed: drop each of them by name, run scripts/server-setup "
                                         "again"),
              std::string::npos)
        << refused.standardError;
    EXPECT_EQ(refused.standardError.find("CASCADE"), std::string::npos) << refused.standardError;
    EXPECT_EQ(Rows(earlier), rows);
    EXPECT_EQ(Differences(SchemaDump(earlier), schema), "");
    if (!site.dropped) continue;
    Sql(earlier, site.dropped);
    const velcor::testing::ProgramResult setup = ServerSetup(earlier);
    EXPECT_EQ(setup.exitStatus, 0) << setup.standardError;
  }
}

// The schema made before the version was kept, and the previous release's
// (version 4, which lacks what this one's statements call).
TEST_F(ServerSetupUpgrade, NetsolverRefusesAnEarlierDatabaseUntilServerSetupHasRun) {
  const struct {
    const char* name;
    const char* script;
    int version;
  } earlier[] = {{"solver_v0", EARLIER_SERVER_SCHEMA, 0}, {"solver_v4", VERSION_4_SERVER_SCHEMA, 4}};
  for (const auto& schema : earlier) {
    SCOPED_TRACE(schema.name);
    const std::string database = EarlierDatabase(schema.name, "", schema.script);
    const auto solve = [&](std::chrono::milliseconds timeout) {
      return Run(velcor::testing::ProgramPath("netsolver").string(), {"--database", database, "--work-root", "work"},
                 Env("VELCOR_PG_SOLVER_LOGIN"), timeout);
    };
    const velcor::testing::ProgramResult refused = solve(std::chrono::seconds(60));
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.standardOutput.find("serving"), std::string::npos) << refused.standardOutput;
    EXPECT_NE(refused.standardError.find("the database " + database + " holds an older server schema (version " +
                                         std::to_string(schema.version) + ", this solver needs " +
                                         std::to_string(kServerSchemaVersion) + "): run scripts/server-setup " +
                                         database + " to bring it up to date"),
              std::string::npos)
        << refused.standardError;
    ASSERT_EQ(ServerSetup(database).exitStatus, 0);
    // Now it serves (and is ended by the time-out).
    const velcor::testing::ProgramResult serving = solve(std::chrono::seconds(5));
    EXPECT_NE(serving.standardOutput.find("serving " + database), std::string::npos)
        << serving.standardOutput << serving.standardError;
  }
}

// Advisory locks and temporary tables take room in the server's shared lock
// table: a program login that takes them without bound in any database it
// reaches stops every other login's logons and posts. In a historical-load
// database as in the network one it takes advisory locks only as record
// locks, 100 a session, and no temporary table; in the server's own
// databases, after server-setup's roles step, neither (postgres keeps its
// CONNECT for a site's other tools; template1 lets no program login in).
TEST_F(ServerSetupUpgrade, NoProgramLoginFillsTheLockTableFromAHistoricalDatabaseOrTheServersOwn) {
  const std::string historical = Name("hist_locks");
  const velcor::testing::ProgramResult setup = ServerSetup(historical, "historical");
  ASSERT_EQ(setup.exitStatus, 0) << setup.standardError;
  for (const std::string& database : {historical, std::string("postgres")}) {
    SCOPED_TRACE(database);
    platform::sql::OracleSession alice;
    velcor::testing::ServerDatabases::LogOn(alice, QString::fromStdString(database), velcor::testing::ServerLogin::User);
    for (const char* statement :
         {"SELECT pg_advisory_lock(1)", "SELECT pg_try_advisory_lock(1, 2)", "SELECT pg_advisory_xact_lock(1)",
          "SELECT pg_advisory_lock_shared(1, 2)", "SELECT pg_try_advisory_xact_lock_shared(1)",
          "CREATE TEMPORARY TABLE PIN (N INTEGER)", "CREATE TABLE PIN (N INTEGER)"}) {
      SCOPED_TRACE(statement);
      EXPECT_THROW(alice.Execute(QString::fromLatin1(statement), {}), platform::sql::SqlError);
      alice.Rollback();
    }
  }
  platform::sql::OracleSession alice;
  velcor::testing::ServerDatabases::LogOn(alice, QString::fromStdString(historical), velcor::testing::ServerLogin::User);
  EXPECT_THROW(
      alice.Execute("SELECT COUNT(*) FROM generate_series(1, 20000) g WHERE VELCOR_RECORD_LOCK(7, g) = 1", {}),
      platform::sql::SqlError);
  alice.Rollback();
  EXPECT_EQ(alice.Execute("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()", {})
                .AsInteger(0),
            kRecordLockLimit);
  // Another login still locks and logs on.
  platform::sql::OracleSession bob;
  velcor::testing::ServerDatabases::LogOn(bob, QString::fromStdString(historical), velcor::testing::ServerLogin::User2);
  EXPECT_EQ(bob.Execute("SELECT VELCOR_RECORD_LOCK(8, 1)", {}).AsInteger(0), 1);
  platform::sql::OracleSession intruder;
  EXPECT_THROW(velcor::testing::ServerDatabases::LogOn(intruder, QStringLiteral("template1"),
                                                       velcor::testing::ServerLogin::User),
               platform::sql::SqlError);
}

// Large objects outlive their session and only their owner removes them:
// in every database the program's roles reach (the network one, new and
// upgraded, the historical one, postgres), no program login creates one,
// nor writes into or extends one it owns. A session of any login left idle
// in a transaction there is ended after the bound the database sets, also
// for a login made after server-setup ran.
TEST_F(ServerSetupUpgrade, NoProgramLoginStoresALargeObjectAndNoneStaysIdleInATransactionUnbounded) {
  const std::string network = Name("objects");
  const std::string historical = Name("hist_objects");
  for (int run = 1; run <= 2; ++run) {
    const velcor::testing::ProgramResult setup = ServerSetup(network);
    ASSERT_EQ(setup.exitStatus, 0) << setup.standardError;
  }
  const velcor::testing::ProgramResult setup = ServerSetup(historical, "historical");
  ASSERT_EQ(setup.exitStatus, 0) << setup.standardError;
  const std::string late = "velcor_late_" + std::to_string(getpid());
  logins_ = {late};
  Sql(network, "CREATE ROLE " + late + " LOGIN PASSWORD 'late' IN ROLE velcor_admin");
  const auto logOn = [&](platform::sql::OracleSession& session, const std::string& database, bool lateLogin) {
    if (!lateLogin) {
      velcor::testing::ServerDatabases::LogOn(session, QString::fromStdString(database),
                                              velcor::testing::ServerLogin::User);
      return;
    }
    session.SetServer(qEnvironmentVariable("VELCOR_PG_HOST"), qEnvironmentVariableIntValue("VELCOR_PG_PORT"));
    session.SetLogon(QString::fromStdString(late), QStringLiteral("late"), QString::fromStdString(database));
    session.LogOn();
  };
  for (const std::string& database : {network, historical, std::string("postgres")}) {
    // An object the login owns from before: written into or extended no more.
    const std::string created = Sql(database, "SELECT lo_create(0)");
    const std::string object = created.substr(0, created.find('\n'));
    Sql(database, "ALTER LARGE OBJECT " + object + " OWNER TO " + Env("VELCOR_PG_USER_LOGIN"));
    for (const bool lateLogin : {false, true}) {
      SCOPED_TRACE(database + (lateLogin ? " (a login made after server-setup)" : ""));
      platform::sql::OracleSession alice;
      logOn(alice, database, lateLogin);
      const QString into = QString::fromStdString(object);
      for (const QString& statement :
           {QStringLiteral("SELECT lo_from_bytea(0, '\\x00')"), QStringLiteral("SELECT lo_create(0)"),
            QStringLiteral("SELECT lo_creat(-1)"), QStringLiteral("SELECT lo_import('/etc/hostname')"),
            QStringLiteral("SELECT lo_put(%1, 0, '\\x00')").arg(into),
            QStringLiteral("SELECT lowrite(lo_open(%1, 131072), '\\x00')").arg(into),
            QStringLiteral("SELECT lo_truncate(lo_open(%1, 131072), 1000000)").arg(into),
            QStringLiteral("SELECT lo_truncate64(lo_open(%1, 131072), 1000000)").arg(into)}) {
        SCOPED_TRACE(statement.toStdString());
        EXPECT_THROW(alice.Execute(statement, {}), platform::sql::SqlError);
        alice.Rollback();
      }
      if (database != "postgres") {
        EXPECT_EQ(alice.Execute(QStringLiteral("SHOW idle_in_transaction_session_timeout"), {}).AsString(0), "30s");
      }
    }
    Sql(database, "SELECT lo_unlink(" + object + ")");
  }
  EXPECT_EQ(Sql(network, "SELECT count(*) FROM pg_largeobject_metadata"), "0\n");
}

}  // namespace
}  // namespace velcor::oracle
