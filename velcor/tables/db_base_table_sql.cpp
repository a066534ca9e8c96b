// Statement building and execution, text import and schema operations.
#include <QtCore/QFile>
#include <thread>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/sql/access_table.h"
#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/message_service.h"
#include "platform/xbase/windows1252.h"
#include "platform/xbase/xbase_error.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/connection_string.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/sql_names_check.h"
#include "velcor/tables/sql_state.h"

namespace velcor::tables {
namespace {

const QString kNotConnected = QStringLiteral("not connected to ORACLE... (Attempt to re-establish the connection)");

void ShowSqlError(const QString& text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, text);
}

// The type clause of an added Access column; empty for an unknown type name.
QString AddedColumnClause(const QString& type, int size) {
  if (type == QLatin1String("String")) return QStringLiteral(" CHAR(%1)").arg(size);
  if (type == QLatin1String("Integer")) return QStringLiteral(" Integer");
  if (type == QLatin1String("Float")) return QStringLiteral(" Float");
  if (type == QLatin1String("Boolean")) return QStringLiteral(" YesNo");
  if (type == QLatin1String("DateTime")) return QStringLiteral(" TimeStamp");
  return {};
}

// The lines of a text file as the program wrote them (Windows-1252, CR LF or LF).
bool ReadTextLines(const QString& path, QStringList& lines) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  while (!file.atEnd()) {
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    lines << QString::fromStdString(platform::xbase::FromWindows1252(line.toStdString()));
  }
  return true;
}

}  // namespace

// ---- statements ------------------------------------------------------------

void TDBBaseTable::SetSQL(const QString& text) {
  SqlState& state = SharedSqlState();
  if (Kind == AccessKind) {
    Command().SetText(text + u' ');
    state.LastSQLText = text + u' ';
  } else if (Kind == OracleKind) {
    OracleRows().ClearSQL();
    OracleRows().DeleteVariables();
    OracleRows().AddSQL(text);
    state.LastSQLText = text;
  }
}

void TDBBaseTable::AddSQL(const QString& text) {
  SqlState& state = SharedSqlState();
  if (Kind == AccessKind) {
    const QString piece = text.contains(QLatin1String("where"), Qt::CaseInsensitive) ? u' ' + text : text;
    Command().SetText(Command().Text() + piece);
    state.LastSQLText += piece;
  } else if (Kind == OracleKind) {
    OracleRows().AddSQL(text);
    state.LastSQLText += text;
  }
}

bool TDBBaseTable::ExecSQL() {
  if (Kind == OracleKind) return ExecOracleSQL();
  if (Kind != AccessKind) return true;
  // The statement last built on any table object runs with this object's
  // command and parameters.
  const QString text = SharedSqlState().LastSQLText;
  Command().SetText(text);
  if (text.toUpper().contains(QLatin1String("SELECT")))
    Ado().Install(Command().Query());
  else
    Command().Execute();
  return true;
}

bool TDBBaseTable::ExecSQLFindsRows() { return ExecSQL() && !Eof(); }

bool TDBBaseTable::ExecOracleSQL() {
  SqlState& state = SharedSqlState();
  platform::sql::OracleQuery& query = OracleRows();
  platform::sql::OracleSession& session = OracleMainSession() ? *OracleMainSession() : query.Session();
  using platform::sql::ConnectionCheck;
  if (!state.ShowSQLErrors && session.CheckConnection(false) != ConnectionCheck::Works) {
    state.LastSQLError = kNotConnected;
    return false;
  }
  // Kept for a retry after reconnection: the statement runs again with the
  // values it was built with.
  const QStringList lines = query.SQL();
  const platform::sql::ParameterList variables = query.Variables();
  QString error;
  const auto execute = [&] {
    try {
      query.Execute();
      state.LastSQLError.clear();
      return true;
    } catch (const platform::sql::SqlError& e) {
      error = e.Message();
      return false;
    }
  };
  if (execute()) return true;
  if (state.ReconnectOnError && session.CheckConnection(false) != ConnectionCheck::Works) {
    for (int attempt = 0; attempt < state.ReconnectTries; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(state.ReconnectPause);
      if (session.CheckConnection(true) != ConnectionCheck::Reestablished) continue;
      query.ClearSQL();
      for (const QString& line : lines) query.AddSQL(line);
      query.Variables() = variables;
      if (execute()) return true;
      break;
    }
  }
  if (state.ShowSQLErrors) {
    ShowSqlError(error);
    ShowSqlError(state.LastSQLText);
  }
  state.LastSQLError = error;
  return false;
}

void TDBBaseTable::BindSQLParameter(const QString& name, const QVariant& value) {
  if (Kind != AccessKind && Kind != OracleKind) return;
  using platform::sql::ParameterType;
  ParameterType type = ParameterType::Text;
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool: type = ParameterType::Integer; break;
    case QMetaType::Double: type = ParameterType::Float; break;
    default: break;
  }
  platform::sql::ParameterList& parameters = Kind == AccessKind ? Command().Parameters() : OracleRows().Variables();
  parameters.Add(name, type, type == ParameterType::Text ? static_cast<int>(value.toString().size()) : 0);
  parameters.Set(name, value);
}

QString TDBBaseTable::GetLastError() const { return SharedSqlState().LastSQLError; }
void TDBBaseTable::EnableErrorMessages() { SharedSqlState().ShowSQLErrors = true; }
void TDBBaseTable::DisableErrorMessages() { SharedSqlState().ShowSQLErrors = false; }
void TDBBaseTable::EnableReconnect() { SharedSqlState().ReconnectOnError = true; }
void TDBBaseTable::DisableReconnect() { SharedSqlState().ReconnectOnError = false; }

// ---- import and schema -----------------------------------------------------

bool TDBBaseTable::ImportTextFile(const QString& file, int type, const QString& condition) {
  if (Kind == XBaseKind) {
    using platform::xbase::TextFormat;
    if (type != static_cast<int>(TextFormat::Delimited) && type != static_cast<int>(TextFormat::Sdf)) return false;
    try {
      Apollo().AppendFromText(file.toStdString(), static_cast<TextFormat>(type), condition.toStdString());
      return true;
    } catch (const platform::xbase::XBaseError&) {
      return false;
    }
  }
  if (Kind != AccessKind) return true;
  QStringList lines;
  if (!ReadTextLines(file, lines)) return false;
  platform::sql::AccessTable& table = Ado();
  const int fieldCount = table.Rows().FieldCount();
  table.Refresh();
  if (table.Rows().RecordCount() > 0) {
    DeleteAll();
    table.Refresh();
  }
  // Rows go in through the table component itself: an Access class's
  // Append prepares a statement instead.
  for (const QString& line : lines) {
    table.Append();
    if (fieldCount == 1) {
      table.SetField(0, line);
    } else {
      QVariantList parts;
      if (type == 21) core::SplitQuotedToVariantArray(line, u',', fieldCount, parts);
      else core::SplitToVariantArray(line, u',', fieldCount, parts);
      for (int k = 0; k < fieldCount; ++k) table.SetField(k, parts.value(k).toString());
    }
    table.Post();
  }
  table.Refresh();
  table.Rows().First();
  return true;
}

void TDBBaseTable::AddFieldIfMissing(const QString& table, const QString& field, int size, const QString& type) {
  if (Kind != AccessKind) return;
  platform::sql::AccessTable& component = Ado();
  if (!table.isEmpty()) component.SetTableName(table);
  const QString tableName = component.TableName();
  if (tableName.isEmpty()) {
    ShowSqlError(QStringLiteral("Error! Cannot add any new field because no table name has been defined."));
    return;
  }
  component.Open();
  if (component.Rows().FieldIndex(field) >= 0) return;
  component.Close();
  const QString clause = AddedColumnClause(type, size);
  // An unknown type adds no column.
  if (clause.isEmpty()) return;
  try {
    SetSQL(QStringLiteral("Alter Table ") + RequirePlainName(tableName) + QStringLiteral(" ADD ") +
           RequirePlainName(field) + clause);
    ExecSQL();
  } catch (const std::exception&) {
    // A column that cannot be added stays missing; the open that follows tells.
  }
}

void TDBBaseTable::SetDataPath(const QString& folder) {
  if (Kind != AccessKind) return;
  platform::sql::AccessConnection& connection = Ado().Connection();
  connection.Close();
  const QString connectionString = ReplaceDataSourceFolder(connection.ConnectionString(), folder);
  if (ADODataSet && ADODataSet != &connection) ADODataSet->SetConnectionString(connectionString);
  connection.SetConnectionString(connectionString);
  connection.Open();
}

void TDBBaseTable::ResetFlagColumn(const QString& column) {
  if (Kind == XBaseKind) {
    for (First(); !Eof(); MoveBy(1)) {
      TDBBaseTable::Edit();
      SetFieldAsString(column, QStringLiteral("F"));
      TDBBaseTable::Post();
    }
    return;
  }
  const QString tableName = Kind == AccessKind ? Ado().TableName() : OracleTableName;
  if (Kind != AccessKind && Kind != OracleKind) return;
  SetSQL(QStringLiteral("UPDATE ") + RequirePlainName(tableName) + QStringLiteral(" SET ") +
         RequirePlainName(column) + QStringLiteral("=:") + column);
  platform::sql::ParameterList& parameters = Kind == AccessKind ? Command().Parameters() : OracleRows().Variables();
  parameters.Clear();
  parameters.Add(column, platform::sql::ParameterType::Character, 1, QStringLiteral("F"));
  ExecSQL();
}

}  // namespace velcor::tables
