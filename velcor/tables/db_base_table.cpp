// Construction, connections, record operations, navigation and state.
#include "velcor/tables/db_base_table.h"

#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/tables/sql_state.h"

namespace velcor::tables {

// Carries out a table object's operations by forwarding them to the backend object that matches
// its Kind, while the table itself holds the component pointers and the catalogue. Record,
// navigation and state calls all go through Backend(), which keeps that object in step with Kind.
// The connect methods first compare the backend's component family with the one they serve.
// Construction makes the first backend, then resets the SQL state obtained from SharedSqlState(),
// so creating another table also clears the last error recorded there.
TDBBaseTable::TDBBaseTable(int kind, const TableCatalogue* catalogue)
    : Kind(kind), catalogue_(catalogue), backend_(MakeTableBackend(kind, *this)) {
  SqlState& state = SharedSqlState();
  state.ShowSQLErrors = true;
  state.ReconnectOnError = true;
  state.LastSQLError.clear();
}

// Only the backend is destroyed with the table; the component pointers are raw and are not deleted
// here.
TDBBaseTable::~TDBBaseTable() = default;

// Kind can change through SetKind or by direct assignment, and neither touches the backend, so the
// mismatch is caught here on the next use. Replacing the object destroys the old one: a reference
// kept across a change of Kind dangles. The const_cast and the mutable field let const queries
// trigger this as well.
TableBackend& TDBBaseTable::Backend() const {
  if (backend_->Kind() != Kind) backend_ = MakeTableBackend(Kind, const_cast<TDBBaseTable&>(*this));
  return *backend_;
}

void TDBBaseTable::ShowMisuse(const char* text) const {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                QString::fromUtf8(text));
}

bool TDBBaseTable::ServesComponents(ComponentFamily family, const char* misuse) const {
  if (Backend().Components() == family) return true;
  ShowMisuse(misuse);
  return false;
}

// ---- record operations -------------------------------------------------

void TDBBaseTable::Append() { Backend().Append(); }
// The DeleteWhere variants in the header call Delete virtually, so a subclass that overrides only
// Delete changes them too; Edit and its partial variants work the same way.
void TDBBaseTable::Delete() { Backend().Delete(); }
void TDBBaseTable::Edit() { Backend().Edit(); }
void TDBBaseTable::Open() { Backend().Open(); }

// True means only that the backend call returned; an exception from it passes straight through.
bool TDBBaseTable::Post() {
  Backend().Post();
  return true;
}

void TDBBaseTable::PrepareDeleteWhereIn(const TableCatalogue& table, const QList<QPair<QString, QVariant>>& where) {
  const TableCatalogue* own = catalogue_;
  // PrepareDeleteWhere takes column names but no table, so the other table's catalogue stands in
  // while the statement is built. Both the normal and the throwing path must put the old one back,
  // or later operations would use the wrong table's columns.
  catalogue_ = &table;
  QStringList columns;
  for (const auto& [column, value] : where) columns << column;
  try {
    PrepareDeleteWhere(columns);
  } catch (...) {
    catalogue_ = own;
    throw;
  }
  catalogue_ = own;
  for (const auto& [column, value] : where) BindSQLParameter(column, value);
}

// Builds the condition from the catalogue's key columns alone and, unlike PrepareDeleteWhereIn,
// binds no values here.
void TDBBaseTable::PrepareDelete() {
  if (!catalogue_) throw std::logic_error("a table class with row statements needs its catalogue");
  QStringList keys;
  for (const Column& column : catalogue_->KeyColumns()) keys << column.name;
  PrepareDeleteWhere(keys);
}

// ---- connections --------------------------------------------------------

void TDBBaseTable::SetXBaseApolloTableConnect(ApolloTable* table) {
  if (ServesComponents(ComponentFamily::XBase,
                       "Error! Cannot use procedure \"SetXBaseApolloTableConnect\" with a non XBASE table"))
    XBaseTable = table;
}

ApolloTable* TDBBaseTable::GetXBaseApolloTableConnect() {
  if (!ServesComponents(ComponentFamily::XBase,
                        "Error! Cannot use function \"GetXBaseApolloTableConnect\" with a non XBASE table"))
    return nullptr;
  return XBaseTable;
}

// Unlike GetXBaseApolloTableConnect, this answers nullptr on another family without showing a
// message, so it suits code that merely probes.
ApolloTable* TDBBaseTable::GetXBaseTable() const {
  return Backend().Components() == ComponentFamily::XBase ? XBaseTable : nullptr;
}

void TDBBaseTable::SetADOTableConnect(platform::sql::AccessTable* table) {
  if (ServesComponents(ComponentFamily::Access,
                       "Error! Cannot use procedure \"SetADOTableConnect\" with a non ADO table"))
    ADOTable = table;
}

platform::sql::AccessTable* TDBBaseTable::GetADOTableConnect() {
  if (!ServesComponents(ComponentFamily::Access,
                        "Error! Cannot use function \"GetADOTableConnect\" with a non ADO table"))
    return nullptr;
  return ADOTable;
}

void TDBBaseTable::SetADODataSetConnect(platform::sql::AccessConnection* dataSet) {
  // After a mismatch the previous pointer stays as it was.
  if (ServesComponents(ComponentFamily::Access,
                       "Error! Cannot use procedure \"SetADODataSetConnect\" with a non ADO table"))
    ADODataSet = dataSet;
}

void TDBBaseTable::SetADOCommandConnect(platform::sql::AccessCommand* command) {
  if (ServesComponents(ComponentFamily::Access,
                       "Error! Cannot use procedure \"SetADOCommandConnect\" with a non ADO table"))
    ADOCommand = command;
}

void TDBBaseTable::SetOracleDataSetConnect(platform::sql::OracleQuery* dataSet) {
  if (ServesComponents(ComponentFamily::Oracle,
                       "Error! Cannot use procedure \"SetOracleDataSetConnect\" with a non ORACLE table"))
    OracleDataSet = dataSet;
}

void TDBBaseTable::SetOracleQueryConnect(platform::sql::OracleQuery* query) {
  if (ServesComponents(ComponentFamily::Oracle,
                       "Error! Cannot use procedure \"SetOracleQueryConnect\" with a non ORACLE table"))
    OracleQuery = query;
}

// ---- navigation and state -----------------------------------------------

void TDBBaseTable::First() { Backend().First(); }
// The navigation and state methods are not virtual, so differences between kinds belong in the
// backend, not in a table subclass.
void TDBBaseTable::Last() { Backend().Last(); }
void TDBBaseTable::MoveBy(int n) { Backend().MoveBy(n); }
bool TDBBaseTable::Eof() const { return Backend().Eof(); }
bool TDBBaseTable::Found() const { return Backend().Found(); }
int TDBBaseTable::RecNo() const { return Backend().RecNo(); }
void TDBBaseTable::SetRecNo(int n) { Backend().SetRecNo(n); }
int TDBBaseTable::RecCount() const { return Backend().RecCount(); }
bool TDBBaseTable::Active() const { return Backend().Active(); }
void TDBBaseTable::Close() { Backend().Close(); }
void TDBBaseTable::Reopen() { Backend().Reopen(); }
bool TDBBaseTable::IsDeleted() const { return Backend().IsDeleted(); }
void TDBBaseTable::Recall() { Backend().Recall(); }
// The base Append, never a subclass's override.
void TDBBaseTable::AppendBlank() { Backend().Append(); }
void TDBBaseTable::GetCurrentRecord(std::string& buffer) const { Backend().GetCurrentRecord(buffer); }
void TDBBaseTable::PutRecord(const std::string& buffer) { Backend().PutRecord(buffer); }
void TDBBaseTable::Commit() { Backend().Commit(); }
void TDBBaseTable::MarkModified() { Backend().MarkModified(); }

}  // namespace velcor::tables
