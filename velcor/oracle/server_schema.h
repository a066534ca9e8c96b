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

// Who writes a table; every role reads every table.
enum ServerWriters : unsigned {
  ClientWrites = 1u,  // the client's statements (logins in velcor_user)
  SolverWrites = 2u,  // the server-side solver
  AdminWrites = 4u,   // administrators only (logins in velcor_admin)
  SolverDeletes = 8u, // the solver removes rows (a deleted network's study)
};

struct ServerTable {
  const tables::TableCatalogue& (*catalogue)();
  unsigned writers = ClientWrites;
  bool uniqueKey = true;         // the catalogue's key names one row
  bool commandSequence = false;  // ids drawn from "<TABLE>_SEQ"
};

const std::vector<ServerTable>& ServerTables();

// The column of each command table (ids drawn from a sequence) where the
// server records who posted the row: session_user at the INSERT, kept by
// every UPDATE, whatever a statement writes into it.
inline constexpr const char* kPosterColumn = "POSTED_BY";

// The password typed for the logon of a copy's destination travels in the
// command row's ORACLE_PASSWORD, which every reader of the table could see:
// the server moves it at the INSERT into this table, which only the solver
// reads (and empties as it reads), and keeps the row's column NULL.
inline constexpr const char* kPostedPasswordTable = "COMMAND_LOGON";

// The statements that make the schema in an empty database, in order:
// tables with their keys, views, sequences, the rows a new database starts
// with, then the grants to the group roles.
QStringList ServerSchemaStatements();
// The schema script: a heading, then each statement ended by ";" on a line.
QString ServerSchemaScript();

}  // namespace velcor::oracle
