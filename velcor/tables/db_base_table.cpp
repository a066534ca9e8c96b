// Construction, connections, record operations, navigation and state.
#include "velcor/tables/db_base_table.h"

#include <stdexcept>

#include "platform/sql/access_command.h"
#include "platform/sql/access_table.h"
#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "platform/ui/message_service.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/sql_state.h"

namespace velcor::tables {

TDBBaseTable::TDBBaseTable(int kind, const TableCatalogue* catalogue) : Kind(kind), catalogue_(catalogue) {
  SqlState& state = SharedSqlState();
  state.ShowSQLErrors = true;
  state.ReconnectOnError = true;
  state.LastSQLError.clear();
}

TDBBaseTable::~TDBBaseTable() = default;

ApolloTable& TDBBaseTable::Apollo() const {
  if (!XBaseTable) throw std::logic_error("the xBase table object has no table component");
  return *XBaseTable;
}

platform::sql::AccessTable& TDBBaseTable::Ado() const {
  if (!ADOTable) throw std::logic_error("the Access table object has no table component");
  return *ADOTable;
}

platform::sql::AccessCommand& TDBBaseTable::Command() const {
  if (!ADOCommand) throw std::logic_error("the Access table object has no command");
  return *ADOCommand;
}

platform::sql::OracleQuery& TDBBaseTable::OracleRows() const {
  if (!OracleQuery) throw std::logic_error("the server table object has no query");
  return *OracleQuery;
}

void TDBBaseTable::ShowMisuse(const char* text) const {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                QString::fromUtf8(text));
}

// ---- record operations -------------------------------------------------

void TDBBaseTable::Append() {
  if (Kind == XBaseKind) Apollo().AppendBlank();
  else if (Kind == AccessKind) Ado().Append();
}

void TDBBaseTable::Delete() {
  if (Kind == XBaseKind) Apollo().DeleteRecord();
  else if (Kind == AccessKind) Ado().Delete();
}

void TDBBaseTable::Edit() {
  if (Kind == XBaseKind) Apollo().Edit();
  else if (Kind == AccessKind) Ado().Edit();
}

void TDBBaseTable::Open() {
  if (Kind == XBaseKind) Apollo().OpenTable();
  else if (Kind == AccessKind) Ado().Open();
}

bool TDBBaseTable::Post() {
  if (Kind == XBaseKind) Apollo().Post();
  else if (Kind == AccessKind) Ado().Post();
  return true;
}

// ---- connections --------------------------------------------------------

void TDBBaseTable::SetXBaseApolloTableConnect(ApolloTable* table) {
  if (Kind != XBaseKind)
    return ShowMisuse("Error! Cannot use procedure \"SetXBaseApolloTableConnect\" with a non XBASE table");
  XBaseTable = table;
}

ApolloTable* TDBBaseTable::GetXBaseApolloTableConnect() {
  if (Kind != XBaseKind) {
    ShowMisuse("Error! Cannot use function \"GetXBaseApolloTableConnect\" with a non XBASE table");
    return nullptr;
  }
  return XBaseTable;
}

void TDBBaseTable::SetADOTableConnect(platform::sql::AccessTable* table) {
  if (Kind != AccessKind)
    return ShowMisuse("Error! Cannot use procedure \"SetADOTableConnect\" with a non ADO table");
  ADOTable = table;
}

platform::sql::AccessTable* TDBBaseTable::GetADOTableConnect() {
  if (Kind != AccessKind) {
    ShowMisuse("Error! Cannot use function \"GetADOTableConnect\" with a non ADO table");
    return nullptr;
  }
  return ADOTable;
}

void TDBBaseTable::SetADODataSetConnect(platform::sql::AccessConnection* dataSet) {
  if (Kind != AccessKind)
    return ShowMisuse("Error! Cannot use procedure \"SetADODataSetConnect\" with a non ADO table");
  ADODataSet = dataSet;
}

void TDBBaseTable::SetADOCommandConnect(platform::sql::AccessCommand* command) {
  if (Kind != AccessKind)
    return ShowMisuse("Error! Cannot use procedure \"SetADOCommandConnect\" with a non ADO table");
  ADOCommand = command;
}

void TDBBaseTable::SetOracleDataSetConnect(platform::sql::OracleQuery* dataSet) {
  if (Kind != OracleKind)
    return ShowMisuse("Error! Cannot use procedure \"SetOracleDataSetConnect\" with a non ORACLE table");
  OracleDataSet = dataSet;
}

void TDBBaseTable::SetOracleQueryConnect(platform::sql::OracleQuery* query) {
  if (Kind != OracleKind)
    return ShowMisuse("Error! Cannot use procedure \"SetOracleQueryConnect\" with a non ORACLE table");
  OracleQuery = query;
}

// ---- navigation and state -----------------------------------------------

void TDBBaseTable::First() {
  if (Kind == XBaseKind) Apollo().First();
  else if (Kind == AccessKind) Ado().Rows().First();
}

void TDBBaseTable::Last() {
  if (Kind == XBaseKind) Apollo().Last();
  else if (Kind == AccessKind) Ado().Rows().Last();
}

void TDBBaseTable::MoveBy(int n) {
  if (Kind == XBaseKind) Apollo().Skip(n);
  else if (Kind == AccessKind) Ado().Rows().MoveBy(n);
  else if (Kind == OracleKind)
    for (int i = 0; i < n; ++i) OracleRows().Next();
}

bool TDBBaseTable::Eof() const {
  if (Kind == XBaseKind) return Apollo().Eof();
  if (Kind == AccessKind) return Ado().Rows().Eof();
  if (Kind == OracleKind) return OracleRows().Eof();
  return false;
}

bool TDBBaseTable::Found() const {
  if (Kind == XBaseKind) return Apollo().Found();
  if (Kind == AccessKind) return !Ado().Rows().Eof();
  return false;
}

int TDBBaseTable::RecNo() const { return Kind == XBaseKind ? static_cast<int>(Apollo().RecNo()) : 0; }

void TDBBaseTable::SetRecNo(int n) {
  if (Kind == XBaseKind) Apollo().GoTo(static_cast<std::uint32_t>(n));
}

int TDBBaseTable::RecCount() const {
  if (Kind == XBaseKind) return static_cast<int>(Apollo().RecCount());
  if (Kind == AccessKind) return Ado().Rows().RecordCount();
  if (Kind == OracleKind) return OracleRows().RowsProcessed();
  return 0;
}

bool TDBBaseTable::Active() const {
  if (Kind == XBaseKind) return Apollo().Active();
  if (Kind == AccessKind) return Ado().Active();
  return Kind == OracleKind;
}

void TDBBaseTable::Close() {
  if (Kind == XBaseKind) Apollo().Close();
  else if (Kind == AccessKind) Ado().Close();
  else if (Kind == OracleKind && OracleDataSet) OracleDataSet->Close();
}

void TDBBaseTable::Reopen() {
  if (Kind != AccessKind) return;
  Ado().Close();
  Ado().Open();
}

bool TDBBaseTable::IsDeleted() const { return Kind == XBaseKind && Apollo().IsDeleted(); }

void TDBBaseTable::Recall() {
  if (Kind == XBaseKind) Apollo().Recall();
}

void TDBBaseTable::AppendBlank() { TDBBaseTable::Append(); }

void TDBBaseTable::GetCurrentRecord(std::string& buffer) const {
  if (Kind == XBaseKind) buffer = Apollo().GetRecordBuffer();
}

void TDBBaseTable::PutRecord(const std::string& buffer) {
  if (Kind == XBaseKind) Apollo().PutRecordBuffer(buffer);
}

void TDBBaseTable::Commit() {
  if (Kind == XBaseKind) Apollo().Flush();
  else if (Kind == OracleKind && OracleDataSet) SessionToCommit(OracleDataSet->Session()).Commit();
}

void TDBBaseTable::MarkModified() {
  if (Kind == XBaseKind) Apollo().Tag = ApolloTable::kModifiedTag;
}

}  // namespace velcor::tables
