#pragma once
// The server's tables, one column catalogue each: the same catalogue that
// builds a table object's statements gives its table in the schema, so the
// two cannot drift apart. The schema script (data/server/velcor-schema.sql)
// is written from this list by make_server_schema.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace velcor::tables {
class TableCatalogue;
}

namespace velcor::oracle {

// The group roles the server's logins belong to (scripts/server-setup).
inline constexpr const char* kUserRole = "velcor_user";
inline constexpr const char* kAdminRole = "velcor_admin";
inline constexpr const char* kSolverRole = "velcor_solver";
// The owner of the functions that run with their owner's rights (SECURITY
// DEFINER): no login, no member, only the rights those functions use.
inline constexpr const char* kDefinerRole = "velcor_definer";
// Such a function's search path: the caller's temporary schema last, so
// that none of its objects stands in for the schema's.
inline constexpr const char* kDefinerSearchPath = "pg_catalog, public, pg_temp";

// Who writes a table; every role reads every table.
enum ServerWriters : unsigned {
  ClientWrites = 1u,  // the client's statements (logins in velcor_user)
  SolverWrites = 2u,  // the server-side solver
  AdminWrites = 4u,   // administrators only (logins in velcor_admin)
  SolverDeletes = 8u, // the solver removes rows (a deleted network's study)
  // The solver's results: the client deletes a case's or a section's rows
  // (the cleanings) and resets a status to "Ready", nothing more.
  ClientDeletes = 16u,
  ClientResets = 32u,
  // Detail rows: the client inserts them, never changes them.
  ClientAppends = 64u,
  // Detail rows of a command only administrators post.
  AdminAppends = 128u,
  // A table of one row: administrators update it, nobody inserts or deletes.
  AdminUpdates = 256u,
};

struct ServerTable {
  const tables::TableCatalogue& (*catalogue)();
  unsigned writers = ClientWrites;
  bool uniqueKey = true;         // the catalogue's key names one row
  // ids drawn from "<TABLE>_SEQ": a command table, whose poster (velcor_user,
  // or velcor_admin when only administrators write it) inserts rows and
  // changes (CANCEL) or deletes only its own; administrators any.
  bool commandSequence = false;
  // The natural key of a result row (unique among the rows of cases not
  // archived, CASEID not negative); empty for the others.
  QStringList naturalKey = {};
};

const std::vector<ServerTable>& ServerTables();

// The column of each command table (ids drawn from a sequence) where the
// server records who posted the row: session_user at the INSERT, kept by
// every UPDATE, whatever a statement writes into it.
inline constexpr const char* kPosterColumn = "POSTED_BY";

// The solver's own job bookkeeping, read by everyone, written and locked
// by velcor_solver only (a lock needs UPDATE rights): a claim row per job
// ("job") and per section run of an analysis, held FOR UPDATE by the solver
// working on it for as long as it does; a finished run's row with its error
// count, written with the run's results.
inline constexpr const char* kSolverClaimTable = "SOLVER_CLAIM";
inline constexpr const char* kSolverRunDoneTable = "SOLVER_RUN_DONE";
// The password typed for the logon of a copy's or a load event's destination
// travels in the command row's ORACLE_PASSWORD, which every reader of the table could see:
// the server moves it at the INSERT into this table, which only the solver
// reads (and empties as it reads), and keeps the row's column NULL.
inline constexpr const char* kPostedPasswordTable = "COMMAND_LOGON";

// The channel on which the server announces, at its commit, a command
// posted into a command table: idle solvers wake on it rather than at their
// next look for work.
inline constexpr const char* kCommandPostedChannel = "velcor_solver_jobs";

// A program login's transaction left open keeps a solver's statement
// waiting no longer than this: the solver calls the function (SECURITY
// DEFINER, its owner holding pg_signal_backend, EXECUTE for velcor_solver
// alone) while one of its statements waits, and it ends the sessions of
// program logins (velcor_user and velcor_admin; never a solver, the
// database's owner or a superuser) that have sat idle inside a transaction
// for kLockHolderIdleSeconds while they hold, themselves, a lock that a
// solver's statement has waited for that long; a session further down a
// chain of waiting sessions holds nothing the solver waits for and is left
// alone. A session running a statement is never ended:
// what another login asked cannot cost it its session. The program's own
// sessions never sit in a transaction: their record locks are session
// advisory locks, which no statement of the solver waits for, and their
// writes are committed at once.
inline constexpr const char* kLockHolderEndFunction = "VELCOR_END_LOCK_HOLDERS";

// A program login's record lock (velcor::core record locks): an advisory
// lock taken through this function (SECURITY DEFINER, EXECUTE for
// velcor_user), SELECT VELCOR_RECORD_LOCK(table key, record key) answering
// 1 when taken, 0 when another session holds it; refused (53400) to a
// session that holds kRecordLockLimit advisory locks. No program login may
// take an advisory lock otherwise, so none can fill the server's lock table.
inline constexpr const char* kRecordLockFunction = "VELCOR_RECORD_LOCK";
inline constexpr int kRecordLockLimit = 100;
// The function, and the server's own advisory lock functions taken from
// PUBLIC (the unlocks stay everyone's): in every database of the schema a
// program login reaches (the network and the historical-load database).
QStringList RecordLockStatements();

// PostgreSQL lets a table-level UPDATE, DELETE or TRUNCATE right take every
// lock mode of LOCK TABLE. Program logins (velcor_user, velcor_admin) hold
// column-level UPDATE and INSERT alone on the tables they write, and delete
// through this function (SECURITY DEFINER, EXECUTE for velcor_user): it
// deletes from a table of the caller's role the rows whose columns equal the
// values given (SELECT VELCOR_DELETE_ROWS('TABLE', ARRAY['COL'], ARRAY['value'])),
// a command row only when the caller posted it or is an administrator. So no
// program login can lock a table the solver's jobs read or write in SHARE
// mode or stronger. The program's sessions make every DELETE such a call
// (platform::sql::OracleSession::SetDeleteFunction).
inline constexpr const char* kDeleteRowsFunction = "VELCOR_DELETE_ROWS";
inline constexpr int kLockHolderGraceSeconds = 2;
inline constexpr int kLockHolderIdleSeconds = 3;

// The schema's version, kept in LUMERA_CONFIG's VERSION_MAJOR (row ID 0):
// raised with every change of what the schema holds (tables, functions,
// rights), so that the program and netsolver refuse a database that
// scripts/server-setup has not brought up to date (schema_version.h).
// Databases made before it was kept have none. Version 5: the record-lock
// function and the advisory lock functions taken from program logins.
inline constexpr int kServerSchemaVersion = 5;

// The statements that make the schema in an empty database, in order:
// tables with their keys, views, sequences, the rows a new database starts
// with, then the grants to the group roles.
QStringList ServerSchemaStatements();
// The schema script: a heading, then each statement ended by ";" on a line.
QString ServerSchemaScript();
// The script scripts/server-setup runs on a database that exists
// (data/server/velcor-schema-upgrade.sql, schema_upgrade.h).
QString ServerSchemaUpgradeScript();

// A function that runs with its owner's rights (`signature`, as
// "NAME(text, text[])"): owned by the definer role, which holds only what the
// function writes, and blind to the caller's temporary objects (pg_temp
// searched last, kDefinerSearchPath, the tables named with their schema);
// nobody executes it until granted.
QStringList DefinerOwnership(const QString& signature);

// The tables' names upper-cased as a text array literal of SQL
// ("ARRAY['A', 'B']::text[]"), the list a definer function checks a name against.
QString TableArray(const QStringList& tables);

}  // namespace velcor::oracle
