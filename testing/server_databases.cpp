/*
 * Gives a test program its own pair of PostgreSQL databases and drops them afterwards. The
 * constructor opens an owner connection to the maintenance database, has SchemaTemplate find or
 * build a template from the schema script, and copies that template twice. Failing statements
 * surface as std::runtime_error with the server's message. Host, port and logins are read from the
 * environment whenever a connection is set up, so the variables must stay set for the object's
 * whole life.
 */
#include "testing/server_databases.h"

#include <unistd.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <stdexcept>

#include "platform/sql/oracle_session.h"

namespace velcor::testing {
namespace {

// Holds the names of environment variables, not their values; LogOn looks the values up.
struct LoginVariables {
  const char* user;
  const char* password;
};

LoginVariables VariablesOf(ServerLogin login) {
  switch (login) {
    case ServerLogin::User: return {"VELCOR_PG_USER_LOGIN", "VELCOR_PG_USER_PASSWORD"};
    case ServerLogin::Admin: return {"VELCOR_PG_ADMIN_LOGIN", "VELCOR_PG_ADMIN_PASSWORD"};
    case ServerLogin::Solver: return {"VELCOR_PG_SOLVER_LOGIN", "VELCOR_PG_SOLVER_PASSWORD"};
    case ServerLogin::User2: return {"VELCOR_PG_USER2_LOGIN", "VELCOR_PG_USER2_PASSWORD"};
    case ServerLogin::Admin2: return {"VELCOR_PG_ADMIN2_LOGIN", "VELCOR_PG_ADMIN2_PASSWORD"};
    case ServerLogin::Solver2: return {"VELCOR_PG_SOLVER2_LOGIN", "VELCOR_PG_SOLVER2_PASSWORD"};
    case ServerLogin::Owner: break;
  }
  return {"VELCOR_PG_USER", "VELCOR_PG_PASSWORD"};
}

// The statements of a schema script: comment lines dropped, each statement
// ending with ";" at the end of a line.
QStringList ScriptStatements(const QString& schemaFile) {
  // Works line by line: "CREATE TABLE a (", "x int" and ");" become one statement without its
  // semicolon. A semicolon in the middle of a line does not split, so two statements on one line
  // stay together, and a line may end in a semicolon only where its statement ends. A comment line
  // is known by "--" in its first column.
  QFile file(schemaFile);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + schemaFile.toStdString());
  QStringList statements;
  QString current;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    if (line.startsWith(QLatin1String("--")) || line.trimmed().isEmpty()) continue;
    current += line + u'\n';
    if (line.trimmed().endsWith(u';')) {
      statements << current.trimmed().chopped(1);
      current.clear();
    }
  }
  return statements;
}

[[noreturn]] void Fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

// Numbers the Qt connections: addDatabase with a name already in use would replace the earlier
// connection.
int connections = 0;

}  // namespace

OwnerConnection::OwnerConnection(const QString& database) : name_(QStringLiteral("velcor-test-%1").arg(++connections)) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
  db.setHostName(qEnvironmentVariable("VELCOR_PG_HOST"));
  db.setPort(qEnvironmentVariableIntValue("VELCOR_PG_PORT"));
  db.setUserName(qEnvironmentVariable("VELCOR_PG_USER"));
  db.setPassword(qEnvironmentVariable("VELCOR_PG_PASSWORD"));
  db.setDatabaseName(database);
  if (!db.open()) Fail(db.lastError().text());
  // Silences notices, such as the one DROP DATABASE IF EXISTS gives for a database that does not
  // exist.
  Run(QStringLiteral("SET client_min_messages TO WARNING"));
}

OwnerConnection::~OwnerConnection() {
  // The `false` keeps Qt from opening the connection again. The temporary handle is gone by the
  // end of this statement, as removeDatabase needs: it warns about a connection still in use.
  QSqlDatabase::database(name_, false).close();
  QSqlDatabase::removeDatabase(name_);
}

void OwnerConnection::Run(const QString& statement) {
  QSqlQuery query(QSqlDatabase::database(name_, false));
  if (!query.exec(statement)) Fail(statement + QStringLiteral(": ") + query.lastError().text());
}

QStringList OwnerConnection::Column(const QString& select) {
  QSqlQuery query(QSqlDatabase::database(name_, false));
  if (!query.exec(select)) Fail(select + QStringLiteral(": ") + query.lastError().text());
  QStringList values;
  while (query.next()) values << query.value(0).toString();
  return values;
}

// A variable that is set but empty counts as missing too.
QString ServerEnvironmentMissing() {
  for (const char* name :
       {"VELCOR_PG_HOST", "VELCOR_PG_PORT", "VELCOR_PG_USER", "VELCOR_PG_PASSWORD", "VELCOR_PG_USER_LOGIN",
        "VELCOR_PG_USER_PASSWORD", "VELCOR_PG_ADMIN_LOGIN", "VELCOR_PG_ADMIN_PASSWORD", "VELCOR_PG_SOLVER_LOGIN",
        "VELCOR_PG_SOLVER_PASSWORD", "VELCOR_PG_USER2_LOGIN", "VELCOR_PG_USER2_PASSWORD", "VELCOR_PG_ADMIN2_LOGIN",
        "VELCOR_PG_ADMIN2_PASSWORD", "VELCOR_PG_SOLVER2_LOGIN", "VELCOR_PG_SOLVER2_PASSWORD"})
    if (qEnvironmentVariableIsEmpty(name)) return QString::fromLatin1(name);
  return {};
}

// The name ends in the first 12 hex digits of the script's SHA-1, so a changed schema gets a new
// template and the old one is not reused. The prefix must be in lower case: the name stands
// unquoted in CREATE DATABASE, where PostgreSQL folds it, but is compared as it is with datname.
QString SchemaTemplate(OwnerConnection& maintenance, const QString& prefix, const QStringList& statements) {
  const QByteArray script = statements.join(u';').toUtf8();
  const QString name =
      prefix + QString::fromLatin1(QCryptographicHash::hash(script, QCryptographicHash::Sha1).toHex().left(12));
  // One builder at a time; the others wait and then find it built.
  maintenance.Run(QStringLiteral("SELECT pg_advisory_lock(hashtext('%1'))").arg(name));
  try {
    // Asked after the lock is held; asked before, two programs could both find the template absent
    // and both build it.
    if (maintenance.Column(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(name)).isEmpty()) {
      // Built under another name and renamed, so a builder that dies leaves no half-loaded template.
      const QString building = name + QStringLiteral("_building");
      // Clears what a builder that died left behind; FORCE also ends sessions still connected to
      // it.
      maintenance.Run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
      maintenance.Run(QStringLiteral("CREATE DATABASE %1").arg(building));
      {
        // In a scope of its own, so the connection is closed before the rename, which PostgreSQL
        // refuses while a session is connected to the database.
        OwnerConnection loader(building);
        for (const QString& statement : statements) loader.Run(statement);
      }
      maintenance.Run(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
    }
  } catch (...) {
    // The lock belongs to the session, not to a transaction, and the caller's connection lives on
    // after the exception, so it must be released here.
    maintenance.Run(QStringLiteral("SELECT pg_advisory_unlock(hashtext('%1'))").arg(name));
    throw;
  }
  maintenance.Run(QStringLiteral("SELECT pg_advisory_unlock(hashtext('%1'))").arg(name));
  return name;
}

QString ServerSchemaFile() { return QStringLiteral(VELCOR_SOURCE_DIR "/data/server/velcor-schema.sql"); }

ServerDatabases::ServerDatabases() : ServerDatabases(ServerSchemaFile(), {}) {}

// Process 4711 with the suffix "_old" gets velcor_4711_old and velcor_4711_old_sync. Two objects
// alive in one process need different suffixes, since the second would drop the databases of the
// first.
ServerDatabases::ServerDatabases(const QString& schemaFile, const QString& suffix)
    : main_(QStringLiteral("velcor_%1%2").arg(getpid()).arg(suffix)),
      synchronise_(QStringLiteral("velcor_%1%2_sync").arg(getpid()).arg(suffix)) {
  OwnerConnection maintenance(qEnvironmentVariable("VELCOR_PG_DATABASE"));
  const QString schema = SchemaTemplate(maintenance, QStringLiteral("velcor_schema_"), ScriptStatements(schemaFile));
  for (const QString& database : {main_, synchronise_}) {
    // A database left by an earlier program of the same process id.
    maintenance.Run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    // PostgreSQL copies a template only while no other session is connected to it, so nothing
    // should keep a connection to the template open.
    maintenance.Run(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(database, schema));
    // As scripts/server-setup leaves it: the roles connect, nobody makes temporary tables.
    maintenance.Run(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(database));
    // The roles scripts/server-setup makes (velcor_admin is a member of velcor_user).
    maintenance.Run(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO velcor_user, velcor_solver").arg(database));
  }
}

ServerDatabases::~ServerDatabases() {
  // An exception leaving a destructor would end the test program, so a failed connection or drop
  // is swallowed.
  try {
    OwnerConnection maintenance(qEnvironmentVariable("VELCOR_PG_DATABASE"));
    for (const QString& database : {main_, synchronise_})
      maintenance.Run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
  } catch (const std::exception&) {
    // The cluster goes with its folder anyway.
  }
}

// Server and logon are put on the session before LogOn uses them. The session belongs to the
// caller, who should be done with it before the databases are dropped: FORCE ends open sessions.
void ServerDatabases::LogOn(platform::sql::OracleSession& session, const QString& database, ServerLogin login) {
  const LoginVariables variables = VariablesOf(login);
  session.SetServer(qEnvironmentVariable("VELCOR_PG_HOST"), qEnvironmentVariableIntValue("VELCOR_PG_PORT"));
  session.SetLogon(qEnvironmentVariable(variables.user), qEnvironmentVariable(variables.password), database);
  session.LogOn();
}

}  // namespace velcor::testing
