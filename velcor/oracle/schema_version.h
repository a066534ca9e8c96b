#pragma once
// The schema a server database holds, checked at every logon before the
// database is used (the program's logons, the historical page's, netsolver's
// start): a database of an earlier schema lacks tables, functions and rights
// the statements rely on (a window would open blank, a job wait with no
// message), one of a later schema may have moved them. scripts/server-setup
// records the version it brings a database to.

#include <QtCore/QString>

namespace platform::sql {
class OracleSession;
}

namespace velcor::oracle {

struct ServerSchemaKind {
  const char* name;          // as the refusal names it: "server", "historical-load"
  const char* markerTable;   // a table every database of the kind holds
  // The table whose VERSION_MAJOR holds the version (none in a database made
  // before it was kept) and the condition of its row.
  const char* versionTable;
  const char* versionRow;
  int version;               // the version this build's statements need
  const char* setupStep;     // the step of scripts/server-setup that makes the kind ("" or "historical ")
};

// The network database (LUMERA_CONFIG's VERSION_MAJOR of row 0).
const ServerSchemaKind& NetworkSchema();

// Empty when the session's database holds the schema of `kind` at the
// build's version; else why it is refused, naming the database, both
// versions and what to run or install. `user` is who refuses it ("program",
// "solver"). A version that was never recorded counts as 0.
QString SchemaVersionRefusal(platform::sql::OracleSession& session, const ServerSchemaKind& kind, const QString& user);

}  // namespace velcor::oracle
