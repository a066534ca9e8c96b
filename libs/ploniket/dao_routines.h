#pragma once
// The small routines through which the structure update works with an Access
// database (an SQLite file): each turns a failure of the database into its
// message and a result, so the rebuild steps read as a list of results.

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <string>

#include "platform/sql/access_schema.h"

namespace platform::sql {
class AccessConnection;
class AccessTable;
}  // namespace platform::sql

namespace ploniket {

// A table-type record set: the rows of one table, and the values set in its new row.
struct DaoRecordset {
  QString table;
  std::unique_ptr<platform::sql::AccessTable> rows;
  QList<platform::sql::AccessField> fields;
  QMap<int, QVariant> newValues;
};

class DaoRoutines {
 public:
  DaoRoutines();
  ~DaoRoutines();
  DaoRoutines(const DaoRoutines&) = delete;
  DaoRoutines& operator=(const DaoRoutines&) = delete;

  // 1 opened; 0 no such file (reported only when asked); -1 any other failure.
  // The database open before is closed first.
  int openDatabase(const std::string& path, bool reportMissing);
  void closeDatabase();
  bool databaseOpen() const;
  platform::sql::AccessConnection& connection() { return *connection_; }

  // 0 only when the database says there is no such table.
  int tableExists(const QString& table);
  // The fields of an existing table (its definition); nullopt after the message.
  std::optional<QList<platform::sql::AccessField>> openTableDef(const QString& table);
  // A new definition collects fields until it is appended.
  int createTableDef(const QString& table);
  int createField(const platform::sql::AccessField& field);
  int appendTableDef();
  int deleteTableDef(const QString& table);
  int renameTableDef(const QString& table, const QString& newName);
  // 1-based place of a field in a list of fields; -1 when it has none.
  static int fieldOrdinal(const QList<platform::sql::AccessField>& fields, const QString& name);

  std::unique_ptr<DaoRecordset> openRecordset(const QString& table);
  long recordCount(DaoRecordset& recordset);
  // nullopt when the value cannot be read (after the message).
  std::optional<QVariant> fieldValue(const DaoRecordset& recordset, int index);
  // Converts the value to the field's type as the database would; 0 when it cannot be stored.
  int setFieldValue(DaoRecordset& recordset, int index, const QVariant& value);
  int addRecord(DaoRecordset& recordset);
  int updateRecord(DaoRecordset& recordset);

 private:
  std::unique_ptr<platform::sql::AccessConnection> connection_;
  QString newTable_;
  QList<platform::sql::AccessField> newFields_;
};

// The value as a field of this type stores it; nullopt with the database's
// reason when it cannot hold it.
std::optional<QVariant> StoredValue(const platform::sql::AccessTypeDeclaration& type, const QVariant& value,
                                    QString& reason);

}  // namespace ploniket
