#pragma once
// Databases of one server test program on the private cluster
// (scripts/pg-test-cluster): named after the process id, so programs that
// run side by side never meet, each with the shipped server schema loaded,
// and dropped when the object goes. The cluster's environment
// (VELCOR_PG_HOST, VELCOR_PG_PORT, VELCOR_PG_USER, VELCOR_PG_PASSWORD and
// the logins of the three roles) must be set: ServerEnvironmentMissing
// names what is not, for a test to skip.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace platform::sql {
class OracleSession;
}

namespace velcor::testing {

// The first variable of the cluster's environment that is not set, or empty.
QString ServerEnvironmentMissing();

// A login of the cluster: the owner of the test databases, or one in a role.
// The second login of a role probes what one login may do to another's rows.
enum class ServerLogin { Owner, User, Admin, Solver, User2, Admin2, Solver2 };

class ServerDatabases {
 public:
  // Creates the main and the synchronise database and loads the schema
  // script into each (the shipped one, or an earlier release's, under names
  // ending in `suffix`); throws std::runtime_error with the server's message.
  ServerDatabases();
  ServerDatabases(const QString& schemaFile, const QString& suffix);
  ~ServerDatabases();
  ServerDatabases(const ServerDatabases&) = delete;
  ServerDatabases& operator=(const ServerDatabases&) = delete;

  const QString& Main() const { return main_; }
  const QString& Synchronise() const { return synchronise_; }

  // Puts the server and a login on the session and logs it on to the database.
  static void LogOn(platform::sql::OracleSession& session, const QString& database,
                    ServerLogin login = ServerLogin::Owner);

 private:
  QString main_;
  QString synchronise_;
};

// The shipped server schema script.
QString ServerSchemaFile();

class OwnerConnection;

// A template database holding the schema of `statements`, built once per
// cluster and schema (its name is `prefix` and a hash of the statements):
// a test database made from it takes a copy instead of running the script.
QString SchemaTemplate(OwnerConnection& maintenance, const QString& prefix, const QStringList& statements);

// Statements run as the owner of the test databases, on a plain connection
// outside any transaction (CREATE and DROP DATABASE refuse one) and outside
// the session under test.
class OwnerConnection {
 public:
  explicit OwnerConnection(const QString& database);
  ~OwnerConnection();
  OwnerConnection(const OwnerConnection&) = delete;
  OwnerConnection& operator=(const OwnerConnection&) = delete;
  void Run(const QString& statement);
  // The first column of every row, as text.
  QStringList Column(const QString& select);

 private:
  QString name_;
};

}  // namespace velcor::testing
