#pragma once
// A connection to one "Access database": an SQLite 3 file under the name the
// program gives it (VelcorData.mdb, SystemData.mdb). The connection is described
// by a Jet-style connection string whose "Data Source=" names the file, so a
// caller re-points it at another folder by changing that one text.

#include <QSqlDatabase>
#include <QString>

namespace platform::sql {

class AccessConnection {
 public:
  explicit AccessConnection(const QString& name = {});
  ~AccessConnection();
  AccessConnection(const AccessConnection&) = delete;
  AccessConnection& operator=(const AccessConnection&) = delete;

  QString Name() const { return name_; }

  // "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<file>;Persist Security Info=False"
  static QString JetConnectionString(const QString& databasePath);
  QString ConnectionString() const { return connectionString_; }
  void SetConnectionString(const QString& connectionString);  // takes effect at the next Open
  void SetDatabasePath(const QString& path) { SetConnectionString(JetConnectionString(path)); }
  // The file that "Data Source=" names ("\" read as "/"); empty when there is none.
  QString DatabasePath() const;
  // The same file name in another folder; an open connection is reopened there.
  void SetFolder(const QString& folder);

  // Opens the file. Throws SqlError naming the file when it is missing or is not an
  // SQLite 3 database (a Jet file copied from Windows, say), leaving it untouched.
  void Open();
  void Close();  // an open transaction is rolled back
  bool IsOpen() const;

  void BeginTransaction();
  void CommitTransaction();
  void RollbackTransaction();
  bool InTransaction() const { return inTransaction_; }

  // Writes a new, empty database file; refuses to replace an existing file.
  static void CreateDatabase(const QString& path);

  // The open Qt connection, for the commands and tables on this connection.
  QSqlDatabase Database() const;

 private:
  QString name_;
  QString qtName_;
  QString connectionString_;
  bool inTransaction_ = false;
};

}  // namespace platform::sql
