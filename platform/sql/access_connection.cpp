#include "platform/sql/access_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

#include "platform/os/paths.h"
#include "platform/sql/access_error_codes.h"
#include "platform/sql/jet_dialect.h"
#include "platform/sql/sql_error.h"

namespace platform::sql {
namespace {

QString NextAccessQtName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("velcor-access-%1").arg(++counter);
}

const QLatin1String kDataSourceKey("Data Source=");

// The file under its stored spelling (letter case ignored, as on Windows); empty when missing.
QString ExistingFileIgnoringCase(const QString& path) {
  const QString native = QString::fromStdString(platform::os::NativePath(path.toStdString()));
  return QFileInfo(native).isFile() ? native : QString();
}

bool HoldsSqliteHeader(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw SqlError(QStringLiteral("Could not open the database file '%1'.").arg(path));
  if (file.size() == 0) return true;  // SQLite takes an empty file as an empty database
  static const QByteArray header("SQLite format 3\0", 16);
  return file.read(header.size()) == header;
}

SqlError TransactionError(const QSqlDatabase& database) {
  const QSqlError error = database.lastError();
  return SqlError(error.text(), 0, error.nativeErrorCode(), SqlError::Source::Database);
}

}  // namespace

AccessConnection::AccessConnection(const QString& name) : name_(name), qtName_(NextAccessQtName()) {}

AccessConnection::~AccessConnection() { Close(); }

QString AccessConnection::JetConnectionString(const QString& databasePath) {
  return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False").arg(databasePath);
}

void AccessConnection::SetConnectionString(const QString& connectionString) { connectionString_ = connectionString; }

QString AccessConnection::DatabasePath() const {
  const qsizetype start = connectionString_.indexOf(kDataSourceKey, 0, Qt::CaseInsensitive);
  if (start < 0) return {};
  const qsizetype from = start + kDataSourceKey.size();
  const qsizetype end = connectionString_.indexOf(u';', from);
  QString path = connectionString_.mid(from, end < 0 ? -1 : end - from).trimmed();
  path.replace(u'\\', u'/');
  return path;
}

void AccessConnection::SetFolder(const QString& folder) {
  const bool wasOpen = IsOpen();
  Close();
  QString target = folder;
  target.replace(u'\\', u'/');
  if (!target.isEmpty() && !target.endsWith(u'/')) target += u'/';
  SetDatabasePath(target + QFileInfo(DatabasePath()).fileName());
  if (wasOpen) Open();
}

void AccessConnection::Open() {
  if (IsOpen()) return;
  const QString named = DatabasePath();
  if (named.isEmpty()) throw SqlError(QStringLiteral("The connection string names no database file."));
  const QString path = ExistingFileIgnoringCase(named);
  if (path.isEmpty())
    throw SqlError(QStringLiteral("Could not find file '%1'.").arg(named), kJetFileNotFound, {}, SqlError::Source::Database);
  if (!HoldsSqliteHeader(path))
    throw SqlError(QStringLiteral("'%1' is not a database this program can open: it is not an SQLite 3 database "
                                  "(an Access file made on Windows has to be converted first). The file was left untouched.")
                       .arg(path),
                   kJetUnrecognizedDatabaseFormat, {}, SqlError::Source::Database);
  {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), qtName_);
    database.setDatabaseName(path);
    // Several programs share the file: a writer waits for another one instead of failing.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!database.open()) {
      const QString message = database.lastError().text();
      database = QSqlDatabase();
      QSqlDatabase::removeDatabase(qtName_);
      throw SqlError(QStringLiteral("Could not open the database '%1': %2").arg(path, message));
    }
    InstallJetFunctions(database);
  }
}

void AccessConnection::Close() {
  if (!QSqlDatabase::contains(qtName_)) return;
  {
    QSqlDatabase database = QSqlDatabase::database(qtName_, false);
    if (inTransaction_) database.rollback();
    database.close();
  }
  inTransaction_ = false;
  QSqlDatabase::removeDatabase(qtName_);
}

bool AccessConnection::IsOpen() const {
  return QSqlDatabase::contains(qtName_) && QSqlDatabase::database(qtName_, false).isOpen();
}

QSqlDatabase AccessConnection::Database() const {
  if (!IsOpen()) throw SqlError(QStringLiteral("The Access database connection %1 is not open.").arg(name_));
  return QSqlDatabase::database(qtName_, false);
}

void AccessConnection::BeginTransaction() {
  if (inTransaction_) throw SqlError(QStringLiteral("A transaction is already open on %1.").arg(name_));
  QSqlDatabase database = Database();
  if (!database.transaction()) throw TransactionError(database);
  inTransaction_ = true;
}

void AccessConnection::CommitTransaction() {
  if (!inTransaction_) throw SqlError(QStringLiteral("No transaction is open on %1.").arg(name_));
  QSqlDatabase database = Database();
  if (!database.commit()) throw TransactionError(database);
  inTransaction_ = false;
}

void AccessConnection::RollbackTransaction() {
  if (!inTransaction_) throw SqlError(QStringLiteral("No transaction is open on %1.").arg(name_));
  QSqlDatabase database = Database();
  inTransaction_ = false;
  if (!database.rollback()) throw TransactionError(database);
}

void AccessConnection::CreateDatabase(const QString& path) {
  if (QFileInfo::exists(path)) throw SqlError(QStringLiteral("The database file '%1' already exists.").arg(path));
  const QString qtName = NextAccessQtName();
  QString failure;
  {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), qtName);
    database.setDatabaseName(path);
    if (!database.open()) {
      failure = database.lastError().text();
    } else {
      QSqlQuery query(database);
      // Writing the header page makes the file a database even before its first table.
      if (!query.exec(QStringLiteral("PRAGMA user_version = 1"))) failure = query.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(qtName);
  if (!failure.isEmpty()) throw SqlError(QStringLiteral("Could not create the database '%1': %2").arg(path, failure));
}

}  // namespace platform::sql
