#include "velcor/oracle/server_schema.h"

#include <utility>

#include "velcor/oracle/schema_upgrade.h"

#include "velcor/network/ampacity_temperature_tables.h"
#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/dynamic_rating_command_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/network/dynamic_rating_result_tables.h"
#include "velcor/network/dynamic_rating_temperature_tables.h"
#include "velcor/network/load_flow_tables.h"
#include "velcor/network/network_structure_tables.h"
#include "velcor/network/option_six_report_tables.h"
#include "velcor/network/section_tables.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/steady_state_report_tables.h"
#include "velcor/network/transient_option1_table.h"
// The load-curve assignments, network factors, engine parameter sets and equivalent cables.
#include "velcor/network/engine_parameters_table.h"
#include "velcor/network/equivalent_cables_table.h"
#include "velcor/network/load_curve_assignment_table.h"
#include "velcor/network/network_factors_table.h"

#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/network_configuration_tables.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/study_defaults_tables.h"
#include "velcor/tables/transien_table.h"

namespace velcor::oracle {
namespace {

QString Role(const char* name) { return QString::fromLatin1(name); }

// The administrators: every role that is a member of velcor_admin, directly
// or through another role, by its name upper-cased as the client compares it.
QString AdministratorsView() {
  return QStringLiteral(
             "CREATE VIEW %1 AS WITH RECURSIVE ADMINS(OID) AS ("
             "SELECT M.MEMBER FROM pg_auth_members M JOIN pg_roles R ON R.oid = M.roleid WHERE R.rolname = '%2' "
             "UNION SELECT M.MEMBER FROM pg_auth_members M JOIN ADMINS A ON M.roleid = A.OID) "
             "SELECT CAST(UPPER(R.rolname) AS VARCHAR(%3)) AS USERID FROM pg_roles R JOIN ADMINS A ON R.oid = A.OID")
      .arg(tables::LumeraAdminCatalogue().TableName(), Role(kAdminRole))
      .arg(tables::kServerTextLength);
}

// A new database: metric, 50 Hz, standard resistances, full ducts; the
// configuration row the time-zone query reads, at offset 0, with the
// schema's version.
QStringList FirstRows() {
  return {QStringLiteral("INSERT INTO SETTINGS (UNITS, F, CABLERESIS, DUCTFILL) VALUES ('M', 50, 1, 100)"),
          QStringLiteral("INSERT INTO LUMERA_CONFIG (ID, TIMEZONE) VALUES (0, 0)"),
          QStringLiteral("UPDATE LUMERA_CONFIG SET VERSION_MAJOR = %1, VERSION_MINOR = 0 WHERE ID = 0")
              .arg(kServerSchemaVersion)};
}

// Whether the session's login is a program login of a group role: a member
// that is no superuser (a member of every role) and not the database's
// owner, whose rows keep what they were given.
const QString kProgramLoginFunction = QStringLiteral("VELCOR_PROGRAM_LOGIN");

QString ProgramLoginFunction() {
  return QStringLiteral(
             "CREATE FUNCTION %1(GRP text) RETURNS boolean LANGUAGE sql STABLE AS $$ "
             "SELECT pg_catalog.pg_has_role(session_user, GRP, 'MEMBER') AND NOT r.rolsuper AND r.oid <> d.datdba "
             "FROM pg_catalog.pg_roles r, pg_catalog.pg_database d "
             "WHERE r.rolname = session_user AND d.datname = pg_catalog.current_database() $$")
      .arg(kProgramLoginFunction);
}

QString ProgramLogin(const char* role) { return QStringLiteral("%1('%2')").arg(kProgramLoginFunction, Role(role)); }

// The poster of a command row, recorded by the server: a client cannot
// name another one, nor change it later.
const QString kPosterFunction = QStringLiteral("VELCOR_RECORD_POSTER");

QString PosterFunction() {
  return QStringLiteral(
             "CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF TG_OP = 'INSERT' THEN NEW.%2 := session_user; ELSE NEW.%2 := OLD.%2; END IF; RETURN NEW; END $$")
      .arg(kPosterFunction, QString::fromLatin1(kPosterColumn));
}

QStringList PosterStatements(const QString& table) {
  return {QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 VARCHAR(%3)")
              .arg(table, QString::fromLatin1(kPosterColumn))
              .arg(tables::kServerTextLength),
          QStringLiteral("CREATE TRIGGER %1_POSTER BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION %2()")
              .arg(table, kPosterFunction)};
}

// A result row's natural key: the case, load type, contingency, network
// and section, then what tells the section's rows apart.
QStringList ResultKey(const QStringList& rest) {
  return QStringList{QStringLiteral("CASEID"), QStringLiteral("LOADTYPEID"), QStringLiteral("CONTINGID"),
                     QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO")} +
         rest;
}

// Who may change or delete a command row: its poster, or an administrator.
const QString kMayChangeFunction = QStringLiteral("VELCOR_MAY_CHANGE_COMMAND");

// Whether this session drew the id from the sequence last: a command row
// and its detail rows carry an id its poster drew, never one taken ahead.
const QString kDrawnHereFunction = QStringLiteral("VELCOR_DRAWN_HERE");

QString DrawnHereFunction() {
  return QStringLiteral(
             "CREATE FUNCTION %1(SEQ text, ID bigint) RETURNS boolean LANGUAGE plpgsql AS $$ BEGIN "
             "RETURN currval(SEQ) = ID; EXCEPTION WHEN object_not_in_prerequisite_state OR undefined_table THEN "
             "RETURN false; END $$")
      .arg(kDrawnHereFunction);
}

QString DrawnHereCheck(const QString& commandTable, const QString& idColumn) {
  return QStringLiteral("%1('%2_SEQ', %3)").arg(kDrawnHereFunction, commandTable, idColumn);
}

QStringList CommandRightsFunctions() {
  return {
      DrawnHereFunction(),
      QStringLiteral("CREATE FUNCTION %1(POSTER VARCHAR) RETURNS boolean LANGUAGE sql STABLE AS $$ "
                     "SELECT POSTER = session_user OR pg_has_role(session_user, '%2', 'MEMBER') $$")
          .arg(kMayChangeFunction, Role(kAdminRole)),
      // The client's only change of a posted command is its CANCEL, by the
      // command's id: the id itself stays.
      QStringLiteral("CREATE FUNCTION VELCOR_KEEP_COMMAND_ID() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "IF NEW.ID IS DISTINCT FROM OLD.ID THEN RAISE EXCEPTION 'the id of a command is kept' "
                     "USING ERRCODE = '42501'; END IF; RETURN NEW; END $$"),
      // Sent at the commit of the insert, once however many rows it posted.
      // Left out while a listener that never reads holds the queue half full: a full queue
      // would fail the post at its commit, and the solvers look for work on their own too.
      QStringLiteral("CREATE FUNCTION VELCOR_ANNOUNCE_COMMAND() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "IF pg_catalog.pg_notification_queue_usage() < 0.5 THEN NOTIFY %1; END IF; RETURN NULL; END $$")
          .arg(QString::fromLatin1(kCommandPostedChannel)),
  };
}

// Row-level rights of a command table: everyone reads every row, the
// poster's role posts under an id it drew, changes and deletes its own rows
// (administrators any), the solver moves every row on.
QStringList CommandRowRights(const QString& table, const QString& poster) {
  const QString postCheck = DrawnHereCheck(table, QStringLiteral("ID"));
  return {
      QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(table),
      QStringLiteral("CREATE POLICY %1_READ ON %1 FOR SELECT USING (true)").arg(table),
      QStringLiteral("CREATE POLICY %1_POST ON %1 FOR INSERT TO %2 WITH CHECK (%3)").arg(table, poster, postCheck),
      QStringLiteral("CREATE POLICY %1_CHANGE ON %1 FOR UPDATE TO %2 USING (%3(%4))")
          .arg(table, poster, kMayChangeFunction, QString::fromLatin1(kPosterColumn)),
      // Deleted through the definer's function (kDeleteRowsFunction), for the login that called it.
      QStringLiteral("CREATE POLICY %1_REMOVE ON %1 FOR DELETE TO %2 USING (%3(%4))")
          .arg(table, Role(kDefinerRole), kMayChangeFunction, QString::fromLatin1(kPosterColumn)),
      QStringLiteral("CREATE POLICY %1_SOLVE ON %1 FOR UPDATE TO %2 USING (true) WITH CHECK (true)")
          .arg(table, Role(kSolverRole)),
      QStringLiteral("CREATE TRIGGER %1_ID BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION VELCOR_KEEP_COMMAND_ID()")
          .arg(table),
      QStringLiteral("CREATE TRIGGER %1_POSTED AFTER INSERT ON %1 FOR EACH STATEMENT EXECUTE FUNCTION "
                     "VELCOR_ANNOUNCE_COMMAND()")
          .arg(table),
  };
}

// Columns of an administrators' table that a program login's page writes:
// the frequency panel writes SETTINGS' F and CABLERESIS with UNITS and
// DUCTFILL as stored, the load-curve save NETWORK_FACTORS' LOAD_FACTOR with
// LOSS_FACTOR as read; a trigger refuses a program login that is no
// administrator any change of the columns after the first.
const QString kAdminColumnsFunction = QStringLiteral("VELCOR_ADMIN_COLUMNS_KEPT");

QStringList ProgramLoginColumnWrites() {
  struct Columns {
    const char* table;
    QStringList written;
    QStringList kept;
  };
  const Columns list[] = {{"SETTINGS", {"F", "CABLERESIS"}, {"UNITS", "DUCTFILL"}},
                          {"NETWORK_FACTORS", {"LOAD_FACTOR"}, {"LOSS_FACTOR"}}};
  QStringList statements = {
      QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ DECLARE kept text; BEGIN "
                     "IF %2 AND NOT pg_has_role(session_user, '%3', 'MEMBER') "
                     "THEN FOREACH kept IN ARRAY TG_ARGV LOOP IF (to_jsonb(NEW) -> kept) IS DISTINCT FROM "
                     "(to_jsonb(OLD) -> kept) THEN RAISE EXCEPTION 'only an administrator changes % of %', "
                     "upper(kept), TG_TABLE_NAME USING ERRCODE = '42501'; END IF; END LOOP; END IF; RETURN NEW; END $$")
          .arg(kAdminColumnsFunction, ProgramLogin(kUserRole), Role(kAdminRole))};
  for (const Columns& columns : list) {
    const QString table = QString::fromLatin1(columns.table);
    statements << QStringLiteral("GRANT UPDATE (%1) ON %2 TO %3")
                      .arg((columns.written + columns.kept).join(QStringLiteral(", ")), table, Role(kUserRole))
               << QStringLiteral("CREATE TRIGGER %1_KEPT BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION %2('%3')")
                      .arg(table, kAdminColumnsFunction, columns.kept.join(QStringLiteral("', '")).toLower());
  }
  return statements;
}

// The detail rows of each command table: the table, its command table, its
// column of the command's id and the role that posts it.
struct CommandDetail {
  const tables::TableCatalogue& (*catalogue)();
  const tables::TableCatalogue& (*command)();
  const char* column;
  const char* poster;
};

const std::vector<CommandDetail>& CommandDetails() {
  static const std::vector<CommandDetail> details = {
      {&network::AnalysisSectionCatalogue, &network::CommandAnalysisCatalogue, "COMMANDID", kUserRole},
      {&network::AnalysisNetworkCatalogue, &network::CommandAnalysisCatalogue, "COMMANDID", kUserRole},
      {&network::CopySectionCatalogue, &network::CommandCopyDBCatalogue, "COMMANDID", kUserRole},
      {&network::CopyNetworkCatalogue, &network::CommandCopyDBCatalogue, "COMMANDID", kUserRole},
      {&network::ImportNetworkCatalogue, &network::CommandImportCatalogue, "COMMAND_ID", kAdminRole}};
  return details;
}

// A command's detail rows are added by whoever drew its id in this session
// (before the command row is posted) or posted the command: never to
// another login's job. With the command's own id drawn by its poster, every
// detail row of a command is its poster's.
QStringList DetailRowRights() {
  const std::vector<CommandDetail>& details = CommandDetails();
  QStringList statements;
  for (const CommandDetail& detail : details) {
    const QString table = detail.catalogue().TableName();
    const QString command = detail.command().TableName();
    const QString column = QString::fromLatin1(detail.column);
    statements << QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(table)
               << QStringLiteral("CREATE POLICY %1_READ ON %1 FOR SELECT USING (true)").arg(table)
               << QStringLiteral("CREATE POLICY %1_ADD ON %1 FOR INSERT TO %2 WITH CHECK (%3 OR EXISTS "
                                 "(SELECT 1 FROM %4 C WHERE C.ID = %5 AND C.%6 = session_user))")
                      .arg(table, Role(detail.poster), DrawnHereCheck(command, column), command, column,
                           QString::fromLatin1(kPosterColumn))
               << QStringLiteral("CREATE POLICY %1_SOLVE ON %1 FOR ALL TO %2 USING (true) WITH CHECK (true)")
                      .arg(table, Role(kSolverRole));
  }
  // An import's network row: its status set back by an administrator.
  const QString imports = network::ImportNetworkCatalogue().TableName();
  statements << QStringLiteral("CREATE POLICY %1_CHANGE ON %1 FOR UPDATE TO %2 USING (true)").arg(imports, Role(kAdminRole))
             << QStringLiteral("GRANT UPDATE (STATUS) ON %1 TO %2").arg(imports, Role(kAdminRole));
  return statements;
}

// A status a program login writes is a reset ("Ready", time 0, code "0");
// the solver's and the database owner's writes are not checked.
const QString kStatusResetFunction = QStringLiteral("VELCOR_STATUS_RESET_ONLY");

QString StatusResetFunction() {
  return QStringLiteral(
             "CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF %2 AND NOT pg_has_role(session_user, '%3', 'MEMBER') "
             "AND (NEW.TIMESTAMP IS DISTINCT FROM 0 OR NEW.STATUSFLAG IS DISTINCT FROM 'Ready' "
             "OR NEW.ERRCODE IS DISTINCT FROM '0') THEN "
             "RAISE EXCEPTION 'only the solver writes an analysis status' USING ERRCODE = '42501'; END IF; "
             "RETURN NEW; END $$")
      .arg(kStatusResetFunction, ProgramLogin(kUserRole), Role(kSolverRole));
}

// The solver's claim and finished-run tables (server_schema.h).
QStringList SolverJobTables(const QString& readers) {
  const QString job = QStringLiteral("COMMAND_TABLE VARCHAR(%1), COMMAND_ID BIGINT, RUNKEY VARCHAR(%1)")
                          .arg(tables::kServerTextLength);
  const QString key = QStringLiteral("UNIQUE (COMMAND_TABLE, COMMAND_ID, RUNKEY)");
  QStringList statements;
  for (const auto& [table, columns] :
       {std::pair{QString::fromLatin1(kSolverClaimTable), job},
        std::pair{QString::fromLatin1(kSolverRunDoneTable), job + QStringLiteral(", ERRORS INTEGER")}})
    statements << QStringLiteral("CREATE TABLE %1 (%2, %3)").arg(table, columns, key)
               << QStringLiteral("GRANT SELECT ON %1 TO %2").arg(table, readers)
               << QStringLiteral("GRANT INSERT, UPDATE, DELETE ON %1 TO %2").arg(table, Role(kSolverRole));
  return statements;
}

// A logon's password posted with a command: kept apart from the row at once.
const QString kPasswordFunction = QStringLiteral("VELCOR_KEEP_POSTED_PASSWORD");
const QStringList kPasswordCommandTables = {QStringLiteral("COMMAND_COPYDB"), QStringLiteral("TAVORO_COMMAND_LOADEVENT")};

// The sessions that hold, themselves, what a solver statement that has
// waited the grace waits for: those it waits on directly, and, for a row
// whose queue it stands in, the row's holder (the waiter ahead of it holds
// the row's tuple lock and waits on the holder). Sessions further down a
// chain of waits hold nothing the solver waits for and are left alone.
// Only a program login's session idle inside a transaction for the idle age
// is ended (the program never leaves one open; a save between two
// statements on a slow link is not idle that long); a session running a
// statement, waiting or not, is never ended for what another login asked:
// the solver lets its job go and takes it up again.
QStringList LockHolderEndingStatements() {
  const QString function = QString::fromLatin1(kLockHolderEndFunction) + QStringLiteral("()");
  return QStringList{
             QStringLiteral(
                 "CREATE FUNCTION %1 RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = %2 AS $$ "
                 "DECLARE ended integer := 0; holder integer; BEGIN "
                 "FOR holder IN WITH here AS (SELECT oid, datdba FROM pg_catalog.pg_database "
                 "WHERE datname = pg_catalog.current_database()), "
                 "waiting AS (SELECT l.* FROM pg_catalog.pg_locks l "
                 "JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid JOIN pg_catalog.pg_roles r ON r.oid = a.usesysid "
                 "JOIN here ON here.oid = a.datid WHERE NOT l.granted AND NOT r.rolsuper "
                 "AND l.waitstart <= pg_catalog.clock_timestamp() - pg_catalog.make_interval(secs => %3) "
                 "AND pg_catalog.pg_has_role(r.oid, '%4', 'MEMBER')), "
                 "held (pid) AS (SELECT b.pid FROM waiting w, "
                 "pg_catalog.unnest(pg_catalog.pg_blocking_pids(w.pid)) AS b(pid) "
                 "UNION SELECT b.pid FROM waiting w JOIN pg_catalog.pg_locks t ON w.locktype = 'tuple' "
                 "AND t.locktype = 'tuple' AND t.granted AND t.database = w.database AND t.relation = w.relation "
                 "AND t.page = w.page AND t.tuple = w.tuple, "
                 "pg_catalog.unnest(pg_catalog.pg_blocking_pids(t.pid)) AS b(pid)) "
                 "SELECT DISTINCT h.pid FROM held h JOIN pg_catalog.pg_stat_activity a ON a.pid = h.pid "
                 "JOIN pg_catalog.pg_roles r ON r.oid = a.usesysid JOIN here ON here.oid = a.datid "
                 "WHERE NOT r.rolsuper AND r.oid <> here.datdba AND pg_catalog.pg_has_role(r.oid, '%5', 'MEMBER') "
                 "AND NOT pg_catalog.pg_has_role(r.oid, '%4', 'MEMBER') "
                 "AND a.state IN ('idle in transaction', 'idle in transaction (aborted)') "
                 "AND a.state_change <= pg_catalog.clock_timestamp() - pg_catalog.make_interval(secs => %6) LOOP "
                 "BEGIN IF pg_catalog.pg_terminate_backend(holder) THEN ended := ended + 1; END IF; "
                 "EXCEPTION WHEN insufficient_privilege THEN NULL; END; END LOOP; RETURN ended; END $$")
                 .arg(function, QString::fromLatin1(kDefinerSearchPath))
                 .arg(kLockHolderGraceSeconds)
                 .arg(Role(kSolverRole), Role(kUserRole))
                 .arg(kLockHolderIdleSeconds)}
         << DefinerOwnership(function)
         << QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(function, Role(kSolverRole));
}

QStringList PostedPasswordStatements() {
  const QString table = QString::fromLatin1(kPostedPasswordTable);
  QStringList statements = {
      QStringLiteral("CREATE TABLE %1 (TABLENAME VARCHAR(%2), ID BIGINT, ORACLE_PASSWORD VARCHAR(%2), UNIQUE "
                     "(TABLENAME, ID))")
          .arg(table)
          .arg(tables::kServerTextLength),
      // The poster may not read the table: the function writes it with its owner's rights,
      // with search_path = pg_catalog, public, pg_temp (kDefinerSearchPath): a caller's
      // temporary table never stands in for the one it writes.
      QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = %2 "
                     "AS $$ BEGIN IF TG_OP = 'INSERT' AND NEW.ORACLE_PASSWORD IS NOT NULL THEN INSERT INTO "
                     "public.%3 (TABLENAME, ID, ORACLE_PASSWORD) VALUES (pg_catalog.upper(TG_TABLE_NAME), NEW.ID, "
                     "NEW.ORACLE_PASSWORD); END IF; NEW.ORACLE_PASSWORD := NULL; RETURN NEW; END $$")
          .arg(kPasswordFunction, QString::fromLatin1(kDefinerSearchPath), table)};
  statements << DefinerOwnership(kPasswordFunction + QStringLiteral("()"))
             << QStringLiteral("GRANT INSERT ON %1 TO %2").arg(table, Role(kDefinerRole));
  for (const QString& command : kPasswordCommandTables)
    statements << QStringLiteral(
                      "CREATE TRIGGER %1_PASSWORD BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION %2()")
                      .arg(command, kPasswordFunction)
               // A job posted before the trigger (a database brought up to this schema) keeps its
               // password with the solver, out of its row, as if posted now; nothing in a new database.
               << QStringLiteral("INSERT INTO %1 (TABLENAME, ID, ORACLE_PASSWORD) SELECT '%2', ID, ORACLE_PASSWORD FROM %2 "
                                 "WHERE ORACLE_PASSWORD IS NOT NULL ON CONFLICT DO NOTHING")
                      .arg(table, command)
               << QStringLiteral("UPDATE %1 SET ORACLE_PASSWORD = NULL WHERE ORACLE_PASSWORD IS NOT NULL").arg(command);
  return statements;
}

// The command tables, in the schema's order.
QStringList CommandTables();

// A command's own rows go with it, whoever deletes it: its detail rows and
// the password posted with it (its poster may delete neither itself). The
// function runs with the definer role's rights, which hold these deletes.
const QString kDropCommandRowsFunction = QStringLiteral("VELCOR_DROP_COMMAND_ROWS");

QStringList CommandRowsGoWithIt() {
  const QString definer = Role(kDefinerRole);
  const QString logon = QString::fromLatin1(kPostedPasswordTable);
  QStringList statements = {
      QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = %2 AS $$ "
                     "DECLARE i integer := 0; BEGIN WHILE i < TG_NARGS LOOP "
                     "EXECUTE pg_catalog.format('DELETE FROM public.%I WHERE %I = $1', TG_ARGV[i], TG_ARGV[i + 1]) "
                     "USING OLD.ID; i := i + 2; END LOOP; DELETE FROM public.%3 WHERE TABLENAME = "
                     "pg_catalog.upper(TG_TABLE_NAME) AND ID = OLD.ID; RETURN NULL; END $$")
          .arg(kDropCommandRowsFunction, QString::fromLatin1(kDefinerSearchPath), logon)};
  statements << DefinerOwnership(kDropCommandRowsFunction + QStringLiteral("()"))
             << QStringLiteral("GRANT SELECT (TABLENAME, ID), DELETE ON %1 TO %2").arg(logon, definer);
  for (const CommandDetail& detail : CommandDetails())
    statements << QStringLiteral("GRANT SELECT (%1), DELETE ON %2 TO %3")
                      .arg(QString::fromLatin1(detail.column), detail.catalogue().TableName(), definer)
               << QStringLiteral("CREATE POLICY %1_GONE ON %1 FOR DELETE TO %2 USING (true)")
                      .arg(detail.catalogue().TableName(), definer);
  for (const QString& command : CommandTables()) {
    QStringList rows;
    for (const CommandDetail& detail : CommandDetails())
      if (detail.command().TableName() == command)
        rows << QStringLiteral("'%1', '%2'").arg(detail.catalogue().TableName().toLower(),
                                                 QString::fromLatin1(detail.column).toLower());
    statements << QStringLiteral("CREATE TRIGGER %1_ROWS AFTER DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION %2(%3)")
                      .arg(command, kDropCommandRowsFunction, rows.join(QStringLiteral(", ")));
  }
  return statements;
}

// The server columns of a table, for a column-level UPDATE: a table-level
// one would let the login lock the table in every mode.
QString ServerColumnList(const tables::TableCatalogue& catalogue) {
  QStringList columns;
  for (const tables::Column& column : catalogue.ColumnsIn(tables::InOracle)) columns << column.ServerName();
  return columns.join(QStringLiteral(", "));
}

// The tables each program role deletes from, through the function alone
// (server_schema.h): velcor_user's, and velcor_admin's beside them; the
// database's owner and superusers, whose own rights reach every table,
// delete from any through it too, as the program's sessions call it.
struct ProgramDeletes {
  QStringList user;
  QStringList admin;
  QStringList owner;
};

QStringList DeleteRowsStatements(const ProgramDeletes& deletes) {
  const QString function = QString::fromLatin1(kDeleteRowsFunction);
  const QString signature = function + QStringLiteral("(text, text[], text[])");
  QStringList statements = {
      QStringLiteral(
          "CREATE FUNCTION %1(TAB text, COLS text[], VALS text[]) RETURNS integer LANGUAGE plpgsql SECURITY DEFINER "
          "SET search_path = %2 AS $$ DECLARE allowed text[] := '{}'; target text; cond text := ''; typ text; "
          "i integer; deleted integer; BEGIN "
          "IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = session_user AND (r.rolsuper OR r.oid = "
          "(SELECT d.datdba FROM pg_catalog.pg_database d WHERE d.datname = pg_catalog.current_database()))) THEN "
          "allowed := %7; "
          "ELSIF pg_catalog.pg_has_role(session_user, '%3', 'MEMBER') THEN allowed := %5 || %6; "
          "ELSIF pg_catalog.pg_has_role(session_user, '%4', 'MEMBER') THEN allowed := %5; END IF; "
          "IF NOT (pg_catalog.upper(TAB) = ANY (allowed)) THEN RAISE EXCEPTION 'permission denied for table %', "
          "pg_catalog.lower(TAB) USING ERRCODE = '42501'; END IF; "
          "target := pg_catalog.format('public.%I', pg_catalog.lower(TAB)); "
          "FOR i IN 1 .. COALESCE(pg_catalog.array_length(COLS, 1), 0) LOOP "
          "SELECT pg_catalog.format_type(a.atttypid, a.atttypmod) INTO typ FROM pg_catalog.pg_attribute a WHERE "
          "a.attrelid = target::regclass AND a.attname = pg_catalog.lower(COLS[i]) AND a.attnum > 0 AND NOT "
          "a.attisdropped; "
          "IF typ IS NULL THEN RAISE EXCEPTION 'column % of table % does not exist', pg_catalog.lower(COLS[i]), "
          "pg_catalog.lower(TAB) USING ERRCODE = '42703'; END IF; "
          "cond := cond || CASE WHEN i = 1 THEN ' WHERE ' ELSE ' AND ' END || pg_catalog.format('%I = CAST($1[%s] AS %s)', "
          "pg_catalog.lower(COLS[i]), i, typ); END LOOP; "
          "EXECUTE 'DELETE FROM ' || target || cond USING VALS; GET DIAGNOSTICS deleted = ROW_COUNT; "
          "RETURN deleted; END $$")
          .arg(function, QString::fromLatin1(kDefinerSearchPath), Role(kAdminRole), Role(kUserRole),
               TableArray(deletes.user), TableArray(deletes.admin), TableArray(deletes.owner))};
  statements << DefinerOwnership(signature)
             << QStringLiteral("GRANT EXECUTE ON ROUTINE %1 TO %2").arg(signature, Role(kUserRole));
  for (const QString& table : deletes.owner)
    statements << QStringLiteral("GRANT SELECT, DELETE ON %1 TO %2").arg(table, Role(kDefinerRole));
  return statements;
}

// The USERID of a command a program login posts is that login: the solver
// names its work and status rows after it. The program's own maintenance
// requests mark it with what they ask ("CLEANRESULTS"), kept as posted; so
// is a superuser's or the owner's.
QStringList CommandUserStatements() {
  QStringList statements = {
      QStringLiteral("CREATE FUNCTION VELCOR_RECORD_USERID() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "IF %1 THEN NEW.USERID := session_user; END IF; RETURN NEW; END $$")
          .arg(ProgramLogin(kUserRole))};
  for (const QString& command : CommandTables())
    if (command != network::CommandMaintenanceCatalogue().TableName())
      statements << QStringLiteral(
                        "CREATE TRIGGER %1_USERID BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION VELCOR_RECORD_USERID()")
                        .arg(command);
  return statements;
}

// What the solver's jobs write into a command row: its status, error count
// and progress messages, and the posted password it clears.
QString SolverCommandColumns(const tables::TableCatalogue& catalogue) {
  QStringList columns;
  for (const char* name : {"STATUS", "NBERRORS", "MESSAGE", "ENGINE_MESSAGE", "ORACLE_PASSWORD"}) {
    const tables::Column* column = catalogue.Find(QString::fromLatin1(name));
    if (column && column->StoredIn(tables::InOracle)) columns << column->ServerName();
  }
  return columns.join(QStringLiteral(", "));
}

// Ids a database of an earlier schema holds ahead of its sequence, in
// commands or detail rows: the sequence goes on past them, so that no later
// post meets them. A posted password whose command is gone goes too.
// Nothing to do in a new database.
QStringList CommandIdsTakenAhead() {
  const QString logon = QString::fromLatin1(kPostedPasswordTable);
  QStringList statements;
  for (const QString& command : CommandTables()) {
    QStringList taken = {QStringLiteral("(SELECT MAX(ID) FROM %1)").arg(command),
                         QStringLiteral("(SELECT MAX(ID) FROM %1 WHERE TABLENAME = '%2')").arg(logon, command)};
    for (const CommandDetail& detail : CommandDetails())
      if (detail.command().TableName() == command)
        taken << QStringLiteral("(SELECT MAX(%1) FROM %2)")
                     .arg(QString::fromLatin1(detail.column), detail.catalogue().TableName());
    const QString sequence = command + QStringLiteral("_SEQ");
    statements << QStringLiteral("DO $$ DECLARE taken bigint := GREATEST(%1); BEGIN IF taken >= (SELECT CASE WHEN "
                                 "is_called THEN last_value + 1 ELSE last_value END FROM %2) THEN "
                                 "PERFORM setval('%2', taken); END IF; END $$")
                      .arg(taken.join(QStringLiteral(", ")), sequence)
               << QStringLiteral("DELETE FROM %1 L WHERE L.TABLENAME = '%2' AND NOT EXISTS (SELECT 1 FROM %2 C WHERE "
                                 "C.ID = L.ID)")
                      .arg(logon, command);
  }
  return statements;
}

}  // namespace

QString TableArray(const QStringList& tables) {
  QStringList quoted;
  for (const QString& table : tables) quoted << QLatin1Char('\'') + table.toUpper() + QLatin1Char('\'');
  return QStringLiteral("ARRAY[%1]::text[]").arg(quoted.join(QStringLiteral(", ")));
}

// Advisory locks fill the server's shared lock table: a program login takes
// them only as record locks through this function, at most kRecordLockLimit
// a session. The server's own advisory lock functions are the function
// owner's alone (the unlocks stay everyone's).
QStringList RecordLockStatements() {
  const QString function = QString::fromLatin1(kRecordLockFunction) + QStringLiteral("(integer, integer)");
  return QStringList{
             QStringLiteral(
                 "DO $$ DECLARE f regprocedure; BEGIN FOR f IN SELECT p.oid FROM pg_catalog.pg_proc p "
                 "WHERE p.pronamespace = 'pg_catalog'::regnamespace AND p.proname LIKE 'pg\\_%advisory\\_%lock%' "
                 "AND p.proname NOT LIKE '%unlock%' LOOP "
                 "EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', f); "
                 "EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %1', f); END LOOP; END $$")
                 .arg(Role(kDefinerRole)),
             // OR REPLACE: the network and the historical-load schema may share a database.
             QStringLiteral(
                 "CREATE OR REPLACE FUNCTION %1(TABLEKEY integer, RECORDKEY integer) RETURNS integer LANGUAGE plpgsql "
                 "SECURITY DEFINER SET search_path = %2 AS $$ BEGIN "
                 "IF (SELECT pg_catalog.count(*) FROM pg_catalog.pg_locks l WHERE l.pid = pg_catalog.pg_backend_pid() "
                 "AND l.locktype = 'advisory') >= %3 THEN RAISE EXCEPTION 'this session holds %3 record locks, the most "
                 "a session may hold: close some windows' USING ERRCODE = '53400'; END IF; "
                 "RETURN CASE WHEN pg_catalog.pg_try_advisory_lock(TABLEKEY, RECORDKEY) THEN 1 ELSE 0 END; END $$")
                 .arg(QString::fromLatin1(kRecordLockFunction), QString::fromLatin1(kDefinerSearchPath))
                 .arg(kRecordLockLimit)}
         << DefinerOwnership(function)
         << QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(function, Role(kUserRole));
}

// The owner changes through a passing CREATE on the schema, which a new
// owner must have.
QStringList DefinerOwnership(const QString& signature) {
  const QString definer = Role(kDefinerRole);
  return {QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(definer),
          QStringLiteral("ALTER ROUTINE %1 OWNER TO %2").arg(signature, definer),
          QStringLiteral("REVOKE CREATE ON SCHEMA public FROM %1").arg(definer),
          QStringLiteral("REVOKE ALL ON ROUTINE %1 FROM PUBLIC").arg(signature)};
}

const std::vector<ServerTable>& ServerTables() {
  using namespace velcor::tables;
  static const std::vector<ServerTable> list = {
      {&StudyCatalogue, ClientWrites | SolverWrites},
      {&StudCabCatalogue, ClientWrites | SolverWrites},
      {&CalctypeCatalogue, ClientWrites | SolverWrites},
      {&TransienCatalogue, ClientWrites | SolverWrites},
      {&AlsssCatalogue, ClientWrites | SolverWrites},
      // The libraries: the solver writes them into a copy's destination.
      {&CablesCatalogue, ClientWrites | SolverWrites},
      {&LoadWinCatalogue, ClientWrites | SolverWrites},
      // The day portions of a load are several rows under the load's key.
      {&DayWinCatalogue, ClientWrites | SolverWrites, false},
      {&ShapeWinCatalogue, ClientWrites | SolverWrites},
      {&DuctbankCatalogue, ClientWrites | SolverWrites},
      {&HeatSourceCatalogue, ClientWrites | SolverWrites},
      {&CablesInstallationCatalogue, ClientWrites | SolverWrites},
      // Settings, configuration and study titles; the network defaults.
      // The settings' single row: administrators change it, nobody adds or removes one.
      {&SettingsCatalogue, AdminUpdates},
      {&StudyTitleCatalogue, SolverWrites},
      {&LumeraConfigCatalogue, SolverWrites},
      // The network defaults: the solver writes them only into a load event's post-mortem database.
      {&StudyHedDefaultCatalogue, AdminWrites | SolverWrites},
      {&SpecDataDefaultCatalogue, AdminWrites | SolverWrites},
      // The network structure and load flows: the server's import writes them,
      // the client only the maintenance flags of SECTION_INT.
      {&network::BoroughNameCatalogue, SolverWrites},
      {&network::NetworkBoroughCatalogue, SolverWrites},
      {&network::NetworkNameCatalogue, SolverWrites},
      {&network::NetworkCaseCatalogue, SolverWrites},
      {&network::FeederLocationCatalogue, SolverWrites},
      {&network::SectionLocationCatalogue, SolverWrites},
      {&network::SectionCatalogue, SolverWrites},
      // SECTION_INT's maintenance flags change every network's results:
      // administrators update those alone (granted by column).
      {&network::SectionIntCatalogue, SolverWrites},
      {&network::ContingencyCatalogue, SolverWrites},
      {&network::PrimaryLoadFlowCatalogue, SolverWrites, false},
      {&network::SecondaryLoadFlowCatalogue, SolverWrites, false},
      {&network::CableSegmentCatalogue, SolverWrites, false},
      {&network::LoadEstimatesCatalogue, SolverWrites},
      // The dynamic-rating events and results: the solver writes them, the
      // client updates an event before its solve. A leg or record may carry
      // several flow rows.
      {&network::TavoroEventCatalogue, ClientWrites | SolverWrites},
      {&network::TavoroFevFactorCatalogue, SolverWrites},
      {&network::Tavoro24HoursCatalogue, SolverWrites},
      {&network::TavoroThermalHistoryCatalogue, SolverWrites},
      {&network::TavoroPreEventPrimaryCatalogue, SolverWrites, false},
      {&network::TavoroPreEventSecondaryCatalogue, SolverWrites, false},
      {&network::TavoroPostEventPrimaryCatalogue, SolverWrites, false},
      {&network::TavoroPostEventSecondaryCatalogue, SolverWrites, false},
      {&network::TavoroSectionRankingCatalogue, SolverWrites},
      // The solver's results and statuses, written by the solver alone: the
      // client deletes what its cleanings delete and resets a status to
      // "Ready". A result row is one per natural key; archived rows (negative
      // case) of two cases may share one.
      {&network::SSReportGeneralDRunCatalogue, SolverWrites | ClientDeletes, false, false, ResultKey({"PCTTEMP"})},
      {&network::SSReportGeneralTempRunCatalogue, SolverWrites, false, false, ResultKey({})},
      {&network::SSReportLossesForDRunCatalogue, SolverWrites, false, false, ResultKey({"CABINDEX", "PHASEID", "PCTTEMP"})},
      {&network::SSReportLossesForTempRunCatalogue, SolverWrites, false, false, ResultKey({"CABINDEX", "PHASEID"})},
      {&network::SSReportStandingVoltagesForDRunCatalogue, SolverWrites, false, false,
       ResultKey({"CABINDEX", "PHASEID", "PCTTEMP"})},
      {&network::SSReportStandingVoltagesForTempRunCatalogue, SolverWrites, false, false,
       ResultKey({"CABINDEX", "PHASEID"})},
      {&network::SSReportCurrentByPhaseForDRunCatalogue, SolverWrites, false, false, ResultKey({"PCTTEMP", "CIRCUITNO"})},
      {&network::SSReportCurrentByPhaseForTempRunCatalogue, SolverWrites, false, false, ResultKey({"CIRCUITNO"})},
      {&network::SSReportAmpTempForDRunCatalogue, SolverWrites | ClientDeletes, false, false,
       ResultKey({"CABINDEX", "PHASEID", "PCTTEMP"})},
      {&network::SSReportAmpTempForTempRunCatalogue, SolverWrites | ClientDeletes, false, false,
       ResultKey({"CABINDEX", "PHASEID"})},
      {&network::SSReportStatusDRunCatalogue, SolverWrites | ClientDeletes | ClientResets, false, false, ResultKey({})},
      {&network::SSReportStatusTempCatalogue, SolverWrites | ClientDeletes | ClientResets, false, false, ResultKey({})},
      {&network::TrReportStatusCatalogue, SolverWrites | ClientDeletes | ClientResets, false, false,
       ResultKey({"TR_OPTION"})},
      {&network::TrReportOpt1Catalogue, SolverWrites | ClientDeletes, false, false,
       ResultKey({"SEGMENTNO", "ITERNO", "CABINDEX", "PHASEID"})},
      {&network::TrInputParamCatalogue, SolverWrites | ClientDeletes, false, false, ResultKey({"TR_OPTION"})},
      {&network::SSInputParamCatalogue, SolverWrites, false},
      // The solver's commands, their detail rows and its logs: imports and
      // maintenance are posted by administrators only.
      {&network::CommandAnalysisCatalogue, ClientWrites | SolverWrites, true, true},
      {&network::CommandImportCatalogue, AdminWrites | SolverWrites, true, true},
      {&network::CommandMaintenanceCatalogue, AdminWrites | SolverWrites, true, true},
      {&network::CommandCopyDBCatalogue, ClientWrites | SolverWrites, true, true},
      {&network::AnalysisSectionCatalogue, ClientAppends, false},
      {&network::AnalysisNetworkCatalogue, ClientAppends, false},
      {&network::ImportNetworkCatalogue, AdminAppends | SolverWrites},
      {&network::CopySectionCatalogue, ClientAppends, false},
      {&network::CopyNetworkCatalogue, ClientAppends, false},
      {&network::AnalysisErrorLogCatalogue, SolverWrites, false},
      {&network::ImportErrorLogCatalogue, SolverWrites, false},
      {&network::CopyDBErrorLogCatalogue, SolverWrites, false},
      {&network::RejectSectionCatalogue, SolverWrites, false},
      // The transient option-6 results: the client deletes a case's results.
      {&network::TrReportOpt6MaxCatalogue, SolverWrites | ClientDeletes, false, false, ResultKey({"CABINDEX", "PHASEID"})},
      {&network::EmergencyTotalTimeReportForOpt6Catalogue, SolverWrites | ClientDeletes, false, false,
       ResultKey({"CABINDEX", "PHASEID"})},
      {&network::EmergencyIntervalTimeReportForOpt6Catalogue, SolverWrites | ClientDeletes, false, false,
       ResultKey({"CABINDEX", "PHASEID", "INTERVAL"})},
      // The dynamic-rating commands and their logs.
      {&network::TavoroCommandAnalysisCatalogue, ClientWrites | SolverWrites, true, true},
      {&network::TavoroCommandLoadEventCatalogue, ClientWrites | SolverWrites, true, true},
      {&network::TavoroAnalysisErrorLogCatalogue, SolverWrites, false},
      {&network::TavoroLoadEventErrorLogCatalogue, SolverWrites, false},
      // The load-curve assignments (several rows per network with its feeders),
      // the network factors the server creates and the program updates, the
      // engine parameter sets and the equivalent cables.
      // The solver writes the assignments only into a load event's post-mortem database.
      {&network::AssignLoadCurvesCatalogue, ClientWrites | SolverWrites, false},
      {&network::NetworkFactorsCatalogue, AdminWrites | SolverWrites},
      {&network::EngineParametersCatalogue, AdminWrites},
      {&network::EquivalentThreeCablesCatalogue, SolverWrites, false},
  };
  return list;
}

namespace {

QStringList CommandTables() {
  QStringList tables;
  for (const ServerTable& entry : ServerTables())
    if (entry.commandSequence) tables << entry.catalogue().TableName();
  return tables;
}

}  // namespace

QStringList ServerSchemaStatements() {
  QStringList tables;
  QStringList keys;
  QStringList sequences;
  QStringList posters = {ProgramLoginFunction(), PosterFunction()};
  QStringList rights = CommandRightsFunctions() << StatusResetFunction();
  QStringList grants;
  const QString user = Role(kUserRole);
  const QString solver = Role(kSolverRole);
  const QString readers = QStringList{user, solver}.join(QStringLiteral(", "));
  ProgramDeletes deletes;
  for (const ServerTable& entry : ServerTables()) {
    const tables::TableCatalogue& catalogue = entry.catalogue();
    const QString name = catalogue.TableName();
    deletes.owner << name;
    tables << tables::ServerCreateTableStatement(catalogue, entry.uniqueKey);
    if (!entry.naturalKey.isEmpty())
      keys << QStringLiteral("CREATE UNIQUE INDEX %1_KEY ON %1 (%2) WHERE CASEID >= 0")
                  .arg(name, entry.naturalKey.join(QStringLiteral(", ")));
    grants << QStringLiteral("GRANT SELECT ON %1 TO %2").arg(name, readers);
    if (entry.commandSequence) {
      // Posted by program logins; by administrators alone where only they post a command of the table.
      const QString poster = (entry.writers & ClientWrites) ? user : Role(kAdminRole);
      const QString sequence = name + QStringLiteral("_SEQ");
      sequences << QStringLiteral("CREATE SEQUENCE %1").arg(sequence);
      posters << PosterStatements(name);
      rights << CommandRowRights(name, poster);
      (poster == user ? deletes.user : deletes.admin) << name;
      grants << QStringLiteral("GRANT INSERT ON %1 TO %2").arg(name, poster)
             << QStringLiteral("GRANT UPDATE (ID, CANCEL) ON %1 TO %2").arg(name, poster)
             << QStringLiteral("GRANT UPDATE (%1) ON %2 TO %3").arg(SolverCommandColumns(catalogue), name, solver)
             << QStringLiteral("GRANT USAGE, SELECT ON SEQUENCE %1 TO %2").arg(sequence, poster);
      continue;
    }
    // Program logins update by column and delete through the function; the solver is trusted with the table.
    const QString columns = ServerColumnList(catalogue);
    if (entry.writers & SolverWrites) grants << QStringLiteral("GRANT INSERT, UPDATE, DELETE ON %1 TO %2").arg(name, solver);
    if (entry.writers & ClientWrites) {
      grants << QStringLiteral("GRANT INSERT, UPDATE (%1) ON %2 TO %3").arg(columns, name, user);
      deletes.user << name;
    }
    if (entry.writers & AdminWrites) {
      grants << QStringLiteral("GRANT INSERT, UPDATE (%1) ON %2 TO %3").arg(columns, name, Role(kAdminRole));
      deletes.admin << name;
    }
    if ((entry.writers & SolverDeletes) && !(entry.writers & SolverWrites))
      grants << QStringLiteral("GRANT DELETE ON %1 TO %2").arg(name, solver);
    if (entry.writers & ClientAppends) grants << QStringLiteral("GRANT INSERT ON %1 TO %2").arg(name, user);
    if (entry.writers & AdminAppends) grants << QStringLiteral("GRANT INSERT ON %1 TO %2").arg(name, Role(kAdminRole));
    if (entry.writers & AdminUpdates)
      grants << QStringLiteral("GRANT UPDATE (%1) ON %2 TO %3").arg(columns, name, Role(kAdminRole));
    if (entry.writers & ClientDeletes) deletes.user << name;
    if (entry.writers & ClientResets) {
      grants << QStringLiteral("GRANT UPDATE (TIMESTAMP, STATUSFLAG, ERRCODE) ON %1 TO %2").arg(name, user);
      rights << QStringLiteral("CREATE TRIGGER %1_RESET BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION %2()")
                    .arg(name, kStatusResetFunction);
    }
  }
  const QStringList views = {AdministratorsView()};
  grants << QStringLiteral("GRANT SELECT ON %1 TO %2").arg(tables::LumeraAdminCatalogue().TableName(), readers);
  grants << QStringLiteral("GRANT SELECT, DELETE ON %1 TO %2").arg(QString::fromLatin1(kPostedPasswordTable), Role(kSolverRole));
  return tables + keys + views + sequences + posters + rights + PostedPasswordStatements() + FirstRows() + grants +
         ProgramLoginColumnWrites() + DetailRowRights() +
         QStringList{QStringLiteral("GRANT UPDATE (MAINTENANCE) ON %1 TO %2")
                         .arg(network::SectionIntCatalogue().TableName(), Role(kAdminRole))} +
         SolverJobTables(readers) + LockHolderEndingStatements() + RecordLockStatements() + CommandRowsGoWithIt() + CommandUserStatements() +
         DeleteRowsStatements(deletes) + CommandIdsTakenAhead();
}

QString ServerSchemaScript() {
  QString script = QStringLiteral(
      "-- The server tables of the network edition, written by make_server_schema from\n"
      "-- the column catalogues: change those and run it again, never this file.\n"
      "-- scripts/server-setup loads it into an empty database once the roles\n"
      "-- velcor_user, velcor_admin and velcor_solver exist.\n");
  for (const QString& statement : ServerSchemaStatements()) script += statement + QStringLiteral(";\n");
  return script;
}

QString ServerSchemaUpgradeScript() {
  // Version 5: the hours of an event are kept per cable, a trefoil row's three under the
  // row's number and their phases, as every other result table keeps them.
  static const QList<RetiredKey> retired = {
      {QStringLiteral("TAVORO_TR_24HOURS"), QStringLiteral("EVENTID, IDSTUDY, EXECUNO, CABINDEX")},
      {QStringLiteral("TAVORO_THERMAL_HISTORY"), QStringLiteral("IDSTUDY, EXECUNO, CABINDEX")}};
  return SchemaUpgradeScript(
      QStringLiteral("-- Brings a database made by an earlier server schema up to velcor-schema.sql,\n"
                     "-- keeping every row; written by make_server_schema --upgrade from the column\n"
                     "-- catalogues: change those and run it again, never this file.\n"
                     "-- scripts/server-setup runs it as one transaction on a database that exists.\n"),
      ServerSchemaStatements(), retired);
}

}  // namespace velcor::oracle
