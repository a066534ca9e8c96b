// Fields by name and position; table, file and index operations.
#include <QtCore/QFileInfo>

#include "platform/sql/access_command.h"
#include "platform/sql/access_table.h"
#include "platform/sql/field_value.h"
#include "platform/sql/oracle_query.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/sql_names_check.h"

namespace velcor::tables {
namespace {

std::string FieldText(const QString& text) { return text.toStdString(); }

}  // namespace

// ---- fields by name: xBase reads and writes the record, Access reads the
// table component and writes the prepared statement's parameters ----------

QString TDBBaseTable::GetFieldAsString(const QString& name) const {
  if (Kind == XBaseKind) return QString::fromStdString(Apollo().GetFieldAsString(FieldText(name)));
  if (Kind == AccessKind) return Ado().Rows().AsString(name);
  return {};
}

int TDBBaseTable::GetFieldAsInteger(const QString& name) const {
  if (Kind == XBaseKind) return static_cast<int>(Apollo().GetFieldAsInteger(FieldText(name)));
  if (Kind == AccessKind) return Ado().Rows().AsInteger(name);
  return 0;
}

double TDBBaseTable::GetFieldAsFloat(const QString& name) const {
  if (Kind == XBaseKind) return Apollo().GetFieldAsFloat(FieldText(name));
  if (Kind == AccessKind) return Ado().Rows().AsFloat(name);
  return 0.0;
}

bool TDBBaseTable::GetFieldAsBoolean(const QString& name) const {
  if (Kind == XBaseKind) return Apollo().GetFieldAsBoolean(FieldText(name));
  if (Kind == AccessKind) return Ado().Rows().AsBoolean(name);
  return false;
}

void TDBBaseTable::SetFieldAsString(const QString& name, const QString& text) {
  if (Kind == XBaseKind) Apollo().SetFieldAsString(FieldText(name), FieldText(text));
  else if (Kind == AccessKind) Command().Parameters().Set(name, text);
}

void TDBBaseTable::SetFieldAsInteger(const QString& name, int value) {
  if (Kind == XBaseKind) Apollo().SetFieldAsInteger(FieldText(name), value);
  else if (Kind == AccessKind) Command().Parameters().Set(name, value);
}

void TDBBaseTable::SetFieldAsFloat(const QString& name, double value) {
  if (Kind == XBaseKind) Apollo().SetFieldAsFloat(FieldText(name), value);
  else if (Kind == AccessKind) Command().Parameters().Set(name, value);
}

void TDBBaseTable::SetFieldAsBoolean(const QString& name, bool value) {
  if (Kind == XBaseKind) Apollo().SetFieldAsBoolean(FieldText(name), value);
  else if (Kind == AccessKind) Command().Parameters().Set(name, value ? QStringLiteral("T") : QStringLiteral("F"));
}

// ---- fields by position ----------------------------------------------------

QString TDBBaseTable::GetFieldAsStringByIndex(int index) const {
  if (Kind == XBaseKind) return QString::fromStdString(Apollo().GetFieldAsStringByIndex(index));
  if (Kind == AccessKind) return Ado().Rows().AsString(index);
  if (Kind == OracleKind) return OracleRows().Result().AsString(index);
  return {};
}

double TDBBaseTable::GetFieldAsFloatByIndex(int index) const {
  if (Kind == XBaseKind) return Apollo().GetFieldAsFloatByIndex(index);
  if (Kind == AccessKind) return Ado().Rows().AsFloat(index);
  if (Kind == OracleKind) return OracleRows().Result().AsFloat(index);
  return 0.0;
}

void TDBBaseTable::SetFieldAsStringByIndex(int index, const QString& text) {
  if (Kind == XBaseKind) Apollo().SetFieldAsStringByIndex(index, FieldText(text));
  else if (Kind == AccessKind) Ado().SetField(index, text);
}

void TDBBaseTable::SetFieldAsFloatByIndex(int index, double value) {
  if (Kind == XBaseKind) Apollo().SetFieldAsFloatByIndex(index, value);
}

int TDBBaseTable::FieldCount() const {
  if (Kind == XBaseKind) return Apollo().FieldCount();
  if (Kind == AccessKind) return Ado().Rows().FieldCount();
  return 0;
}

// ---- table, file and index operations --------------------------------------

void TDBBaseTable::SetTableName(const QString& name) {
  if (Kind == XBaseKind) Apollo().TableName = name;
  else if (Kind == AccessKind) Ado().SetTableName(name);
  else if (Kind == OracleKind) OracleTableName = name;
}

QString TDBBaseTable::GetTableName() const {
  if (Kind == XBaseKind) return Apollo().TableName;
  if (Kind == AccessKind) return Ado().TableName();
  return {};
}

void TDBBaseTable::SetDatabaseName(const QString& folder) {
  if (Kind == XBaseKind) Apollo().DatabaseName = folder;
}

QString TDBBaseTable::GetDatabaseName() const { return Kind == XBaseKind ? Apollo().DatabaseName : QString(); }

void TDBBaseTable::SetTableType(const QString& type) {
  if (Kind == XBaseKind) Apollo().TableType = type;
}

QString TDBBaseTable::GetTableType() const { return Kind == XBaseKind ? Apollo().TableType : QString(); }

void TDBBaseTable::SetExclusive(bool exclusive) {
  if (Kind == XBaseKind) Apollo().Exclusive = exclusive;
}

bool TDBBaseTable::GetExclusive() const { return Kind == XBaseKind && Apollo().Exclusive; }

namespace {
// An index file name without a folder lies beside its table.
std::string IndexPath(const ApolloTable& table, const QString& file) {
  if (file.contains(u'/') || file.contains(u'\\') || table.DatabaseName.isEmpty()) return file.toStdString();
  ApolloTable probe;
  probe.DatabaseName = table.DatabaseName;
  probe.TableName = file;
  return probe.FilePath().toStdString();
}
}  // namespace

int TDBBaseTable::OpenIndex(const QString& file) {
  if (Kind != XBaseKind) return -1;
  return Apollo().Table::OpenIndex(IndexPath(Apollo(), file));
}

int TDBBaseTable::CreateIndex(const QString& file, const QString& expression, const QString& condition,
                              bool descending, int option) {
  if (Kind != XBaseKind) return -1;
  return Apollo().Table::CreateIndex(IndexPath(Apollo(), file), expression.toStdString(), condition.toStdString(),
                                     descending, option == 1);
}

int TDBBaseTable::SetOrder(int order) { return Kind == XBaseKind ? Apollo().Table::SetOrder(order) : 0; }

void TDBBaseTable::CloseIndex() {
  if (Kind == XBaseKind) Apollo().Table::CloseIndex();
}

void TDBBaseTable::CloseIndexes() {
  if (Kind == XBaseKind) Apollo().Table::CloseIndexes();
}

bool TDBBaseTable::Seek(const QString& key) {
  if (Kind == XBaseKind) return Apollo().Table::Seek(FieldText(key));
  if (Kind != AccessKind) return false;
  // The Access tables are opened on their key order: the first row whose
  // leading key column equals the key.
  platform::sql::RowSet& rows = Ado().Rows();
  const int field = catalogue_ && !catalogue_->KeyColumns().isEmpty()
                        ? rows.FieldIndex(catalogue_->KeyColumns().first().name)
                        : 0;
  for (rows.First(); !rows.Eof(); rows.MoveBy(1))
    if (rows.AsString(field) == key) return true;
  return false;
}

int TDBBaseTable::Query(const QString& expression) {
  return Kind == XBaseKind ? static_cast<int>(Apollo().Table::Query(FieldText(expression))) : 0;
}

bool TDBBaseTable::LocateWithQuery(const QString& expression) {
  if (Query(expression) <= 0) return false;
  if (Eof()) {
    // A unique order lists only the first record of each key and may hide
    // every match: the first match in record order is the one.
    const int order = SetOrder(0);
    First();
    SetOrder(order);
  }
  const int recno = RecNo();
  Query(QString());
  SetRecNo(recno);
  return true;
}

int TDBBaseTable::QueryRecCount() {
  return Kind == XBaseKind ? static_cast<int>(Apollo().Table::QueryRecCount()) : 0;
}

int TDBBaseTable::LocateExpression(const QString& expression, bool direction, bool continueSearch) {
  if (Kind != XBaseKind) return 1;
  // The program only ever locates from the top, both flags False.
  static_cast<void>(direction);
  static_cast<void>(continueSearch);
  return static_cast<int>(Apollo().Locate(FieldText(expression)));
}

void TDBBaseTable::Pack() {
  if (Kind == XBaseKind) Apollo().Table::Pack();
}

void TDBBaseTable::DeleteAll() {
  if (Kind == XBaseKind) {
    Apollo().Zap();
  } else if (Kind == AccessKind) {
    SetSQL(QStringLiteral("DELETE FROM ") + RequirePlainName(Ado().TableName()));
    ExecSQL();
  }
}

bool TDBBaseTable::CopyFile(const QString& file) {
  if (Kind != XBaseKind) return false;
  Apollo().CopyTo(file.toStdString());
  return true;
}

bool TDBBaseTable::CopyStructure(const QString& file) {
  if (Kind != XBaseKind) return false;
  Apollo().Table::CopyStructure(file.toStdString());
  return true;
}

}  // namespace velcor::tables
