#pragma once
// The logon of a server session through the logon dialog: the session's user
// and database are offered, the user types the password; a refused attempt
// shows the server's message and the dialog again, up to `Retries` times
// more. A database that does not hold the schema the program needs, at its
// version, is refused so too, before anything else reads it (what to run
// named, schema_version.h). Cancel, or the last refusal, leaves the session
// disconnected.

#include <QStringList>

namespace platform::sql {
class OracleSession;
}

class QWidget;

namespace velcor::oracle {

struct ServerSchemaKind;

class TOracleLogon {
 public:
  explicit TOracleLogon(platform::sql::OracleSession& session);

  // The databases the drop-down lists.
  QStringList Databases;
  int Retries = 2;
  // The dialog's caption; empty keeps its own.
  QString Caption;
  // Which logon the caller needs, shown under the fields; empty shows none.
  QString Hint;
  // The schema the database must hold: the network database's unless told.
  const ServerSchemaKind* Schema;

  // True when the session is connected at the end.
  bool Execute(QWidget* owner = nullptr);
  // The password of the accepted logon, in memory only, for a caller that
  // logs another session on with it.
  QString AcceptedPassword() const { return acceptedPassword_; }

 private:
  platform::sql::OracleSession& session_;
  QString acceptedPassword_;
};

}  // namespace velcor::oracle
