/*
 * Carries out the database steps of a structure update: opening the file, building a table
 * definition, and reading and writing rows. Guarded runs the work of the later calls and turns a
 * failure into a message, while openDatabase and tableExists catch database errors themselves
 * because the error code decides their result. openDatabase has to succeed first, since the table
 * calls use connection_ without testing it. A definition gathers in newFields_ from createTableDef
 * to appendTableDef, and a new row goes through addRecord, setFieldValue and updateRecord in that
 * order.
 */
#include "libs/ploniket/dao_routines.h"

#include <limits>
#include <new>

#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/run_messages.h"
#include "libs/vessomir/message_box_style.h"
#include "platform/sql/access_connection.h"
#include "platform/sql/access_error_codes.h"
#include "platform/sql/access_table.h"
#include "platform/sql/sql_error.h"

namespace ploniket {
namespace {

using platform::sql::AccessField;
using platform::sql::AccessFieldType;
using platform::sql::SqlError;

// The messages of one routine: the database's error, and a lack of memory.
struct Messages {
  unsigned short onError;
  unsigned short onMemory;
};

void Report(unsigned short id, const std::string* name, const QString& reason) {
  const std::string text = reason.toStdString();
  if (name)
    ShowRunMessage(id, kRunCaption, vessomir::MB_ICONHAND, name->c_str(), text.c_str());
  else
    ShowRunMessage(id, kRunCaption, vessomir::MB_ICONHAND, text.c_str());
}

// Runs the work; false after the message of its failure. `name` is what the messages name, if anything.
template <class Work>
bool Guarded(Work&& work, Messages messages, const std::string* name) {
  // Other kinds of exception pass through to the caller. What the work assigned before a throw
  // stays, so a result variable starts at its failure value, such as the -1 in recordCount.
  try {
    work();
    return true;
  } catch (const SqlError& failure) {
    Report(messages.onError, name, failure.Message());
  } catch (const std::bad_alloc&) {
    Report(messages.onMemory, name, {});
  }
  return false;
}

template <class Work>
bool Guarded(Work&& work, Messages messages, const QString& name) {
  const std::string text = name.toStdString();
  return Guarded(std::forward<Work>(work), messages, &text);
}

std::optional<QVariant> WholeNumber(const QVariant& value, qint64 low, qint64 high, QString& reason) {
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok) {
    reason = QStringLiteral("Data type conversion error.");
    return std::nullopt;
  }
  const qint64 whole = qRound64(number);
  if (whole < low || whole > high) {
    reason = QStringLiteral("Overflow.");
    return std::nullopt;
  }
  return QVariant(whole);
}

}  // namespace

std::optional<QVariant> StoredValue(const platform::sql::AccessTypeDeclaration& type, const QVariant& value,
                                    QString& reason) {
  // Null passes for every type before any conversion, so whether a field may be empty is not
  // decided here.
  if (value.isNull()) return value;
  switch (type.type) {
    case AccessFieldType::Boolean: {
      // Text has to be one of these words after trimming and lowering: " Yes " gives true, but "1"
      // is a conversion error. A number goes through toBool, where anything but zero is true.
      if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true" || text == u"yes" || text == u"-1") return QVariant(true);
        if (text == u"false" || text == u"no" || text == u"0") return QVariant(false);
        reason = QStringLiteral("Data type conversion error.");
        return std::nullopt;
      }
      return QVariant(value.toBool());
    }
    case AccessFieldType::Byte:
      return WholeNumber(value, 0, 255, reason);
    case AccessFieldType::Integer:
      return WholeNumber(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), reason);
    case AccessFieldType::Long:
      return WholeNumber(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), reason);
    case AccessFieldType::Currency:
    case AccessFieldType::Single:
    case AccessFieldType::Double: {
      bool ok = false;
      const double number = value.toDouble(&ok);
      if (!ok) {
        reason = QStringLiteral("Data type conversion error.");
        return std::nullopt;
      }
      return QVariant(number);
    }
    case AccessFieldType::Text: {
      const QString text = value.toString();
      // A size of 0 or less sets no limit; otherwise text that is too long is refused, not cut.
      if (type.size > 0 && text.size() > type.size) {
        reason = QStringLiteral("The field is too small to accept the amount of data you attempted to add.");
        return std::nullopt;
      }
      return QVariant(text);
    }
    case AccessFieldType::Memo:
      return QVariant(value.toString());
    default:
      return value;
  }
}

DaoRoutines::DaoRoutines() = default;
DaoRoutines::~DaoRoutines() { closeDatabase(); }

int DaoRoutines::openDatabase(const std::string& path, bool reportMissing) {
  closeDatabase();
  auto connection = std::make_unique<platform::sql::AccessConnection>(QStringLiteral("structure update"));
  connection->SetDatabasePath(QString::fromStdString(path));
  try {
    connection->Open();
  } catch (const SqlError& failure) {
    const bool missing = failure.Code() == platform::sql::kJetFileNotFound;
    if (!missing || reportMissing) Report(1633, &path, failure.Message());
    return missing ? 0 : -1;
  } catch (const std::bad_alloc&) {
    Report(1634, &path, {});
    return -1;
  }
  // Only an opened connection is kept, so after a failure databaseOpen() is false and the database
  // open before is closed too.
  connection_ = std::move(connection);
  return 1;
}

void DaoRoutines::closeDatabase() {
  newTable_.clear();
  newFields_.clear();
  if (connection_) connection_->Close();
  connection_.reset();
}

bool DaoRoutines::databaseOpen() const { return connection_ && connection_->IsOpen(); }

// An error other than item-not-found counts as existing: createTableDef then refuses the name, and
// deleteTableDef goes on to the drop, whose own failure gets the message.
int DaoRoutines::tableExists(const QString& table) {
  try {
    return platform::sql::TableExists(*connection_, table) ? 1 : 0;
  } catch (const SqlError& failure) {
    return failure.Code() == platform::sql::kJetItemNotFound ? 0 : 1;
  }
}

std::optional<QList<AccessField>> DaoRoutines::openTableDef(const QString& table) {
  QList<AccessField> fields;
  if (!Guarded([&] { fields = platform::sql::TableFields(*connection_, table); }, {1625, 1626}, table))
    return std::nullopt;
  return fields;
}

// Writes nothing to the database; the name and the field list are only remembered until
// appendTableDef.
int DaoRoutines::createTableDef(const QString& table) {
  if (tableExists(table)) {
    const std::string name = table.toStdString();
    ShowRunMessage(1622, kRunCaption, vessomir::MB_ICONHAND, name.c_str());
    return 0;
  }
  newTable_ = table;
  newFields_.clear();
  return 1;
}

int DaoRoutines::createField(const AccessField& field) {
  if (fieldOrdinal(newFields_, field.name) > 0) {
    const std::string name = field.name.toStdString();
    ShowRunMessage(1645, kRunCaption, vessomir::MB_ICONHAND, name.c_str());
    return 0;
  }
  return Guarded(
             [&] {
               // Thrown inside the guarded work, so a type without a declaration is reported like
               // a database error and the field is not added.
               if (platform::sql::DeclarationOf(field.declaration).isEmpty())
                 throw SqlError(QStringLiteral("Invalid field data type."));
               newFields_.append(field);
             },
             {1616, 1617}, field.name)
             ? 1
             : 0;
}

int DaoRoutines::appendTableDef() {
  const bool appended =
      Guarded([&] { platform::sql::CreateTable(*connection_, newTable_, newFields_); }, {1627, 1628}, newTable_);
  // The fields go whether or not the table was created, so a retry has to start from
  // createTableDef.
  newFields_.clear();
  return appended ? 1 : 0;
}

int DaoRoutines::deleteTableDef(const QString& table) {
  if (!tableExists(table)) return 1;
  return Guarded([&] { platform::sql::DropTable(*connection_, table); }, {1631, 1632}, table) ? 1 : 0;
}

int DaoRoutines::renameTableDef(const QString& table, const QString& newName) {
  return Guarded([&] { platform::sql::RenameTable(*connection_, table, newName); }, {1631, 1632}, table) ? 1 : 0;
}

// The result counts from 1, while fieldValue and setFieldValue take an index from 0: the first
// field gives 1 here and is index 0 there. Case is ignored, so createField refuses CODE after
// Code.
int DaoRoutines::fieldOrdinal(const QList<AccessField>& fields, const QString& name) {
  for (qsizetype at = 0; at < fields.size(); ++at)
    if (fields[at].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(at) + 1;
  return -1;
}

// One index serves both fields and rows, so the two have to list the columns in the same order.
// When a step fails, the half-built record set is destroyed and the caller gets null.
std::unique_ptr<DaoRecordset> DaoRoutines::openRecordset(const QString& table) {
  auto recordset = std::make_unique<DaoRecordset>();
  recordset->table = table;
  const bool opened = Guarded(
      [&] {
        recordset->fields = platform::sql::TableFields(*connection_, table);
        recordset->rows = std::make_unique<platform::sql::AccessTable>(*connection_);
        recordset->rows->SetTableName(table);
        recordset->rows->Open();
      },
      {1611, 1614}, table);
  if (!opened) return nullptr;
  return recordset;
}

long DaoRoutines::recordCount(DaoRecordset& recordset) {
  long count = -1;
  Guarded([&] { count = recordset.rows->Rows().RecordCount(); }, {1637, 1638}, nullptr);
  return count;
}

std::optional<QVariant> DaoRoutines::fieldValue(const DaoRecordset& recordset, int index) {
  std::optional<QVariant> value;
  Guarded(
      [&] {
        // A current row is required even for a value set by setFieldValue. Such a value wins over
        // the one in the row until updateRecord.
        if (index < 0 || index >= recordset.fields.size() || !recordset.rows->Rows().HasCurrent())
          throw SqlError(QStringLiteral("Item not found in this collection."), platform::sql::kJetItemNotFound);
        value = recordset.newValues.contains(index) ? recordset.newValues.value(index)
                                                    : recordset.rows->Rows().Value(index);
      },
      {1639, 1613}, nullptr);
  return value;
}

int DaoRoutines::setFieldValue(DaoRecordset& recordset, int index, const QVariant& value) {
  return Guarded(
             [&] {
               if (index < 0 || index >= recordset.fields.size())
                 throw SqlError(QStringLiteral("Item not found in this collection."),
                                platform::sql::kJetItemNotFound);
               QString reason;
               // Conversion comes first, then the row, then newValues, so a failure in the first
               // two leaves newValues as it was. fieldValue later returns the converted value, not
               // the one passed in.
               const auto stored = StoredValue(recordset.fields[index].declaration, value, reason);
               if (!stored) throw SqlError(reason);
               recordset.rows->SetField(index, *stored);
               recordset.newValues[index] = *stored;
             },
             {1640, 1612}, nullptr)
             ? 1
             : 0;
}

int DaoRoutines::addRecord(DaoRecordset& recordset) {
  // Values left from an earlier row would otherwise be returned by fieldValue for the new one.
  recordset.newValues.clear();
  return Guarded([&] { recordset.rows->Append(); }, {1641, 1642}, nullptr) ? 1 : 0;
}

int DaoRoutines::updateRecord(DaoRecordset& recordset) {
  const bool written = Guarded([&] { recordset.rows->Post(); }, {1643, 1644}, nullptr);
  recordset.newValues.clear();
  return written ? 1 : 0;
}

}  // namespace ploniket
