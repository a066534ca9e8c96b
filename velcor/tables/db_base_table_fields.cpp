// Fields by name and position; table, file and index operations.
#include "velcor/tables/db_base_table.h"

namespace velcor::tables {

// Fields bypass the catalogue: the name goes to the backend as it stands, with neither the
// logic_error nor the default value that StoredColumn leads to. What an unknown name does is
// therefore up to the backend.
QString TDBBaseTable::GetFieldAsString(const QString& name) const { return Backend().GetFieldAsString(name); }
int TDBBaseTable::GetFieldAsInteger(const QString& name) const { return Backend().GetFieldAsInteger(name); }
double TDBBaseTable::GetFieldAsFloat(const QString& name) const { return Backend().GetFieldAsFloat(name); }
bool TDBBaseTable::GetFieldAsBoolean(const QString& name) const { return Backend().GetFieldAsBoolean(name); }
void TDBBaseTable::SetFieldAsString(const QString& name, const QString& text) {
  Backend().SetFieldAsString(name, text);
}
void TDBBaseTable::SetFieldAsInteger(const QString& name, int value) { Backend().SetFieldAsInteger(name, value); }
void TDBBaseTable::SetFieldAsFloat(const QString& name, double value) { Backend().SetFieldAsFloat(name, value); }
void TDBBaseTable::SetFieldAsBoolean(const QString& name, bool value) { Backend().SetFieldAsBoolean(name, value); }

// The position is passed on without a range check here; FieldCount gives the number of fields.
// Integers and booleans have no form by position.
QString TDBBaseTable::GetFieldAsStringByIndex(int index) const { return Backend().GetFieldAsStringByIndex(index); }
double TDBBaseTable::GetFieldAsFloatByIndex(int index) const { return Backend().GetFieldAsFloatByIndex(index); }
void TDBBaseTable::SetFieldAsStringByIndex(int index, const QString& text) {
  Backend().SetFieldAsStringByIndex(index, text);
}
void TDBBaseTable::SetFieldAsFloatByIndex(int index, double value) { Backend().SetFieldAsFloatByIndex(index, value); }
int TDBBaseTable::FieldCount() const { return Backend().FieldCount(); }

void TDBBaseTable::SetTableName(const QString& name) {
  Backend().SetTableName(name);
  // The column accessors look names up in catalogue_, so it has to follow the table. A name that
  // CatalogueOfTable does not know leaves the former catalogue in place: a table under a name of
  // its own keeps the columns its class was built with.
  if (const TableCatalogue* twin = CatalogueOfTable(name)) catalogue_ = twin;
}
QString TDBBaseTable::GetTableName() const { return Backend().GetTableName(); }
void TDBBaseTable::SetDatabaseName(const QString& folder) { Backend().SetDatabaseName(folder); }
QString TDBBaseTable::GetDatabaseName() const { return Backend().GetDatabaseName(); }
void TDBBaseTable::SetTableType(const QString& type) { Backend().SetTableType(type); }
QString TDBBaseTable::GetTableType() const { return Backend().GetTableType(); }
void TDBBaseTable::SetExclusive(bool exclusive) { Backend().SetExclusive(exclusive); }
bool TDBBaseTable::GetExclusive() const { return Backend().GetExclusive(); }

// The int results of the index calls are the backend's own and come back unchanged; nothing here
// reads them, so the caller has to.
int TDBBaseTable::OpenIndex(const QString& file) { return Backend().OpenIndex(file); }

int TDBBaseTable::CreateIndex(const QString& file, const QString& expression, const QString& condition,
                              bool descending, int option) {
  return Backend().CreateIndex(file, expression, condition, descending, option);
}

int TDBBaseTable::SetOrder(int order) { return Backend().SetOrder(order); }
void TDBBaseTable::CloseIndex() { Backend().CloseIndex(); }
void TDBBaseTable::CloseIndexes() { Backend().CloseIndexes(); }
bool TDBBaseTable::Seek(const QString& key) { return Backend().Seek(key); }
int TDBBaseTable::Query(const QString& expression) { return Backend().Query(expression); }
bool TDBBaseTable::LocateWithQuery(const QString& expression) { return Backend().LocateWithQuery(expression); }
int TDBBaseTable::QueryRecCount() { return Backend().QueryRecCount(); }

// The program only ever locates from the top, both flags False.
int TDBBaseTable::LocateExpression(const QString& expression, bool, bool) {
  // Both flags are unnamed and dropped, so passing true has no effect on the search.
  return Backend().LocateExpression(expression);
}

// Pack and DeleteAll return nothing, so the caller gets no result to test, unlike the two copies
// below with their bool.
void TDBBaseTable::Pack() { Backend().Pack(); }
void TDBBaseTable::DeleteAll() { Backend().DeleteAll(); }
bool TDBBaseTable::CopyFile(const QString& file) { return Backend().CopyFile(file); }
bool TDBBaseTable::CopyStructure(const QString& file) { return Backend().CopyStructure(file); }

}  // namespace velcor::tables
