/*
 * Carries out table operations on a DBF file by passing them to the table object's Apollo
 * component, converting between Qt and standard types on the way. Apollo() fetches that component
 * anew for each use, so row position, filter and index order live in the component and are shared
 * by all these methods. ResetFlagColumn and LocateWithQuery are the exceptions to plain
 * forwarding: they change filter and order in a set sequence. ReadColumn and WriteColumn pick a
 * typed field accessor from the catalogue's column type.
 */
#include "velcor/tables/xbase_backend.h"

#include "platform/xbase/xbase_error.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::tables {
namespace {

constexpr unsigned kXBaseCapabilities =
    static_cast<unsigned>(TableCapability::Seek) | static_cast<unsigned>(TableCapability::FilterLocate) |
    static_cast<unsigned>(TableCapability::Indexes) | static_cast<unsigned>(TableCapability::DeletedMarks) |
    static_cast<unsigned>(TableCapability::RecordBuffer) | static_cast<unsigned>(TableCapability::FileCopy);

// toStdString yields UTF-8, and the string getters reverse it with fromStdString, so both
// directions must keep the same encoding.
std::string FieldText(const QString& text) { return text.toStdString(); }

// An index file name without a folder lies beside its table.
std::string IndexPath(const ApolloTable& table, const QString& file) {
  // A name with either slash counts as a path and is passed on as it stands, as is a bare name
  // when no folder is set.
  if (file.contains(u'/') || file.contains(u'\\') || table.DatabaseName.isEmpty()) return file.toStdString();
  // The probe borrows FilePath to join folder and file name, so the index path follows the same
  // rule as the table's own path and the real table's TableName stays untouched.
  ApolloTable probe;
  probe.DatabaseName = table.DatabaseName;
  probe.TableName = file;
  return probe.FilePath().toStdString();
}

}  // namespace

XBaseBackend::XBaseBackend(TDBBaseTable& table)
    : TableBackend(table, XBaseKind, "xBase", ComponentFamily::XBase, InXBase, kXBaseCapabilities) {}

// Const, yet it returns a mutable reference, because the const getters also have to call the
// component. The component may be bound after this backend is built, so the null test belongs here
// and not in the constructor.
ApolloTable& XBaseBackend::Apollo() const {
  if (!table_.XBaseTable) throw std::logic_error("the xBase table object has no table component");
  return *table_.XBaseTable;
}

// ---- record operations, navigation and state ------------------------------

void XBaseBackend::Append() { Apollo().AppendBlank(); }
// In a DBF file deleting only marks the row: IsDeleted reads the mark, Recall takes it away, and
// Pack removes marked rows for good.
void XBaseBackend::Delete() { Apollo().DeleteRecord(); }
void XBaseBackend::Edit() { Apollo().Edit(); }
void XBaseBackend::Open() { Apollo().OpenTable(); }
void XBaseBackend::Post() { Apollo().Post(); }

void XBaseBackend::First() { Apollo().First(); }
void XBaseBackend::Last() { Apollo().Last(); }
void XBaseBackend::MoveBy(int n) { Apollo().Skip(n); }
bool XBaseBackend::Eof() const { return Apollo().Eof(); }
bool XBaseBackend::Found() const { return Apollo().Found(); }
int XBaseBackend::RecNo() const { return static_cast<int>(Apollo().RecNo()); }
void XBaseBackend::SetRecNo(int n) { Apollo().GoTo(static_cast<std::uint32_t>(n)); }
int XBaseBackend::RecCount() const { return static_cast<int>(Apollo().RecCount()); }
bool XBaseBackend::Active() const { return Apollo().Active(); }
void XBaseBackend::Close() { Apollo().Close(); }
bool XBaseBackend::IsDeleted() const { return Apollo().IsDeleted(); }
void XBaseBackend::Recall() { Apollo().Recall(); }
// The assignment gives the caller's string its own bytes, so they can be kept while the table
// moves to another row and then be handed to PutRecord.
void XBaseBackend::GetCurrentRecord(std::string& buffer) const { buffer = Apollo().GetRecordBuffer(); }
void XBaseBackend::PutRecord(const std::string& buffer) { Apollo().PutRecordBuffer(buffer); }
void XBaseBackend::Commit() { Apollo().Flush(); }
void XBaseBackend::MarkModified() { Apollo().Tag = ApolloTable::kModifiedTag; }

// ---- fields ----------------------------------------------------------------

QString XBaseBackend::GetFieldAsString(const QString& name) const {
  return QString::fromStdString(Apollo().GetFieldAsString(FieldText(name)));
}
int XBaseBackend::GetFieldAsInteger(const QString& name) const {
  return static_cast<int>(Apollo().GetFieldAsInteger(FieldText(name)));
}
double XBaseBackend::GetFieldAsFloat(const QString& name) const { return Apollo().GetFieldAsFloat(FieldText(name)); }
bool XBaseBackend::GetFieldAsBoolean(const QString& name) const {
  return Apollo().GetFieldAsBoolean(FieldText(name));
}
void XBaseBackend::SetFieldAsString(const QString& name, const QString& text) {
  Apollo().SetFieldAsString(FieldText(name), FieldText(text));
}
void XBaseBackend::SetFieldAsInteger(const QString& name, int value) {
  Apollo().SetFieldAsInteger(FieldText(name), value);
}
void XBaseBackend::SetFieldAsFloat(const QString& name, double value) {
  Apollo().SetFieldAsFloat(FieldText(name), value);
}
void XBaseBackend::SetFieldAsBoolean(const QString& name, bool value) {
  Apollo().SetFieldAsBoolean(FieldText(name), value);
}
QString XBaseBackend::GetFieldAsStringByIndex(int index) const {
  return QString::fromStdString(Apollo().GetFieldAsStringByIndex(index));
}
double XBaseBackend::GetFieldAsFloatByIndex(int index) const { return Apollo().GetFieldAsFloatByIndex(index); }
void XBaseBackend::SetFieldAsStringByIndex(int index, const QString& text) {
  Apollo().SetFieldAsStringByIndex(index, FieldText(text));
}
void XBaseBackend::SetFieldAsFloatByIndex(int index, double value) { Apollo().SetFieldAsFloatByIndex(index, value); }
int XBaseBackend::FieldCount() const { return Apollo().FieldCount(); }

// ---- table, file and index operations --------------------------------------

void XBaseBackend::SetTableName(const QString& name) { Apollo().TableName = name; }
QString XBaseBackend::GetTableName() const { return Apollo().TableName; }
void XBaseBackend::SetDatabaseName(const QString& folder) { Apollo().DatabaseName = folder; }
QString XBaseBackend::GetDatabaseName() const { return Apollo().DatabaseName; }
void XBaseBackend::SetTableType(const QString& type) { Apollo().TableType = type; }
QString XBaseBackend::GetTableType() const { return Apollo().TableType; }
void XBaseBackend::SetExclusive(bool exclusive) { Apollo().Exclusive = exclusive; }
bool XBaseBackend::GetExclusive() const { return Apollo().Exclusive; }

// The Table:: qualifier here and below selects the base class member, even where ApolloTable has
// one of the same name, and bypasses virtual dispatch.
int XBaseBackend::OpenIndex(const QString& file) { return Apollo().Table::OpenIndex(IndexPath(Apollo(), file)); }

int XBaseBackend::CreateIndex(const QString& file, const QString& expression, const QString& condition,
                              bool descending, int option) {
  // Only option 1 makes the last argument true; 0, 2 or any other value makes it false.
  return Apollo().Table::CreateIndex(IndexPath(Apollo(), file), expression.toStdString(), condition.toStdString(),
                                     descending, option == 1);
}

// Returns the order that was active before the call; ResetFlagColumn and LocateWithQuery keep that
// value to put the order back.
int XBaseBackend::SetOrder(int order) { return Apollo().Table::SetOrder(order); }
void XBaseBackend::CloseIndex() { Apollo().Table::CloseIndex(); }
void XBaseBackend::CloseIndexes() { Apollo().Table::CloseIndexes(); }
bool XBaseBackend::Seek(const QString& key) { return Apollo().Table::Seek(FieldText(key)); }
int XBaseBackend::Query(const QString& expression) {
  return static_cast<int>(Apollo().Table::Query(FieldText(expression)));
}
int XBaseBackend::QueryRecCount() { return static_cast<int>(Apollo().Table::QueryRecCount()); }

// The program only ever locates from the top, so the direction and continue
// flags are not handed on.
int XBaseBackend::LocateExpression(const QString& expression) {
  return static_cast<int>(Apollo().Locate(FieldText(expression)));
}

void XBaseBackend::Pack() { Apollo().Table::Pack(); }
void XBaseBackend::DeleteAll() { Apollo().Zap(); }

// True means only that CopyTo returned. Nothing is caught here, so an exception reaches the
// caller, unlike in ImportTextFile.
bool XBaseBackend::CopyFile(const QString& file) {
  Apollo().CopyTo(file.toStdString());
  return true;
}

bool XBaseBackend::CopyStructure(const QString& file) {
  Apollo().Table::CopyStructure(file.toStdString());
  return true;
}

bool XBaseBackend::ImportTextFile(const QString& file, int type, const QString& condition) {
  using platform::xbase::TextFormat;
  // The test comes before the cast, so AppendFromText gets no TextFormat value other than these
  // two.
  if (type != static_cast<int>(TextFormat::Delimited) && type != static_cast<int>(TextFormat::Sdf)) return false;
  // Only an XBaseError becomes a false result; other exceptions pass through to the caller.
  try {
    Apollo().AppendFromText(file.toStdString(), static_cast<TextFormat>(type), condition.toStdString());
    return true;
  } catch (const platform::xbase::XBaseError&) {
    return false;
  }
}

void XBaseBackend::ResetFlagColumn(const QString& column) {
  // Every row, in record order: a filter left by a locate that missed, or a
  // unique order showing one record per key, would hide some.
  ApolloTable& apollo = Apollo();
  // An empty expression removes the filter, and it is not put back afterwards. Order 0 is plain
  // record order.
  apollo.Table::Query(std::string());
  const int order = apollo.Table::SetOrder(0);
  for (apollo.First(); !apollo.Eof(); apollo.Skip(1)) {
    apollo.Edit();
    apollo.SetFieldAsString(FieldText(column), "F");
    apollo.Post();
  }
  // The order is restored but the row is not: the loop has run to the end of the table, so a
  // caller that needs its old row must go back to it.
  apollo.Table::SetOrder(order);
}

// Leaves the first match current with no filter, or returns false with the filter still set.
// Suppose records 3 and 7 match, but the active unique order lists only record 1 for their key.
// Query returns 2 while Eof is true, so order 0 is selected, First lands on record 3, and the old
// order returns. Record 3 is then noted, the filter removed and record 3 made current again.
bool XBaseBackend::LocateWithQuery(const QString& expression) {
  if (Query(expression) <= 0) return false;
  if (Eof()) {
    // A unique order lists only the first record of each key and may hide
    // every match: the first match in record order is the one.
    const int order = SetOrder(0);
    First();
    SetOrder(order);
  }
  // The record number has to be read before the filter is cleared, since clearing it may move the
  // current row.
  const int recno = RecNo();
  Query(QString());
  SetRecNo(recno);
  return true;
}

// ---- catalogue columns -----------------------------------------------------

QVariant XBaseBackend::ReadColumn(const Column& column) const {
  // With no default case, a compiler can warn when a new ColumnType lacks a branch. A value
  // outside the enum gives an invalid QVariant.
  switch (column.type) {
    case ColumnType::Text:
    case ColumnType::Memo: return GetFieldAsString(column.name);
    case ColumnType::Integer: return GetFieldAsInteger(column.name);
    case ColumnType::Real: return GetFieldAsFloat(column.name);
    case ColumnType::Flag: return GetFieldAsBoolean(column.name);
  }
  return {};
}

// The mirror of ReadColumn, and both need the same type mapping. A QVariant that is empty or
// cannot be converted is written as empty text, 0 or false, with no error.
void XBaseBackend::WriteColumn(const Column& column, const QVariant& value) {
  switch (column.type) {
    case ColumnType::Text:
    case ColumnType::Memo: SetFieldAsString(column.name, value.toString()); break;
    case ColumnType::Integer: SetFieldAsInteger(column.name, value.toInt()); break;
    case ColumnType::Real: SetFieldAsFloat(column.name, value.toDouble()); break;
    case ColumnType::Flag: SetFieldAsBoolean(column.name, value.toBool()); break;
  }
}

}  // namespace velcor::tables
