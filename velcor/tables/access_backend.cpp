/*
 * Carries out a table object's record, field, statement and schema operations on its Access
 * components. Reads and navigation use the rows of the table component, while fields set by name
 * become parameters of the command, so a value just set is not what a read returns. A statement is
 * started with SetSQL, extended with AddSQL and run by ExecSQL. Its text lives in the state shared
 * by all table objects, so building another statement in between replaces it. A SELECT puts its
 * rows into the table component, where the reads then find them.
 */
#include "velcor/tables/access_backend.h"

#include <QtCore/QFile>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/sql/access_table.h"
#include "platform/ui/message_service.h"
#include "platform/os/windows1252.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/tables/connection_string.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/sql_names_check.h"
#include "velcor/tables/sql_state.h"

namespace velcor::tables {
namespace {

constexpr unsigned kAccessCapabilities =
    static_cast<unsigned>(TableCapability::Seek) | static_cast<unsigned>(TableCapability::Sql) |
    static_cast<unsigned>(TableCapability::PreparedStatements) |
    static_cast<unsigned>(TableCapability::AddedColumns) | static_cast<unsigned>(TableCapability::DataPath);

// The type clause of an added column; empty for an unknown type name.
QString AddedColumnClause(const QString& type, int size) {
  // Only the text type uses the size: "String" with 10 gives " CHAR(10)". The leading blank parts
  // the clause from the column name before it.
  if (type == QLatin1String("String")) return QStringLiteral(" CHAR(%1)").arg(size);
  if (type == QLatin1String("Integer")) return QStringLiteral(" Integer");
  if (type == QLatin1String("Float")) return QStringLiteral(" Float");
  if (type == QLatin1String("Boolean")) return QStringLiteral(" YesNo");
  if (type == QLatin1String("DateTime")) return QStringLiteral(" TimeStamp");
  return {};
}

// The type name AddFieldIfMissing takes for a catalogue column.
QString AddedFieldTypeOf(const Column& column) {
  // Text, memo and flag columns all become "String"; a flag is held as the text "T" or "F", so it
  // needs no type of its own.
  switch (column.type) {
    case ColumnType::Integer: return QStringLiteral("Integer");
    case ColumnType::Real: return QStringLiteral("Float");
    default: return QStringLiteral("String");
  }
}

// The lines of a text file as the program wrote them (Windows-1252, CR LF or LF).
bool ReadTextLines(const QString& path, QStringList& lines) {
  // False means the file could not be opened, and lines is then untouched; an empty file gives
  // true and no lines.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  while (!file.atEnd()) {
    // readLine keeps the line's ending, which is cut off next. "a", an empty line and "b" give
    // three entries, and a line break at the very end adds none.
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    lines << QString::fromStdString(platform::os::FromWindows1252(line.toStdString()));
  }
  return true;
}

}  // namespace

AccessBackend::AccessBackend(TDBBaseTable& table)
    : SqlBackend(table, AccessKind, "Access", ComponentFamily::Access, InAccess, kAccessCapabilities) {}

// The component is looked up at every call, so one bound to the table object later is picked up
// without further steps.
platform::sql::AccessTable& AccessBackend::Ado() const {
  if (!table_.ADOTable) throw std::logic_error("the Access table object has no table component");
  return *table_.ADOTable;
}

platform::sql::AccessCommand& AccessBackend::Command() const {
  if (!table_.ADOCommand) throw std::logic_error("the Access table object has no command");
  return *table_.ADOCommand;
}

platform::sql::ParameterList& AccessBackend::Parameters() const { return Command().Parameters(); }
QString AccessBackend::FlagTableName() const { return Ado().TableName(); }

// ---- record operations, navigation and state ------------------------------

void AccessBackend::Append() { Ado().Append(); }
void AccessBackend::Delete() { Ado().Delete(); }
void AccessBackend::Edit() { Ado().Edit(); }
void AccessBackend::Open() { Ado().Open(); }
void AccessBackend::Post() { Ado().Post(); }

void AccessBackend::First() { Ado().Rows().First(); }
void AccessBackend::Last() { Ado().Rows().Last(); }
void AccessBackend::MoveBy(int n) { Ado().Rows().MoveBy(n); }
bool AccessBackend::Eof() const { return Ado().Rows().Eof(); }
// A search that ends past the last row counts as not found, and so does an empty row set; Seek
// relies on the same end position.
bool AccessBackend::Found() const { return !Ado().Rows().Eof(); }
int AccessBackend::RecCount() const { return Ado().Rows().RecordCount(); }
bool AccessBackend::Active() const { return Ado().Active(); }
void AccessBackend::Close() { Ado().Close(); }

void AccessBackend::Reopen() {
  Ado().Close();
  Ado().Open();
}

// ---- fields: reads from the table component, writes to the parameters -----

QString AccessBackend::GetFieldAsString(const QString& name) const { return Ado().Rows().AsString(name); }
int AccessBackend::GetFieldAsInteger(const QString& name) const { return Ado().Rows().AsInteger(name); }
double AccessBackend::GetFieldAsFloat(const QString& name) const { return Ado().Rows().AsFloat(name); }
bool AccessBackend::GetFieldAsBoolean(const QString& name) const { return Ado().Rows().AsBoolean(name); }
void AccessBackend::SetFieldAsString(const QString& name, const QString& text) { Parameters().Set(name, text); }
void AccessBackend::SetFieldAsInteger(const QString& name, int value) { Parameters().Set(name, value); }
void AccessBackend::SetFieldAsFloat(const QString& name, double value) { Parameters().Set(name, value); }
// Written as text, the form ReadColumn compares with when it reads a flag.
void AccessBackend::SetFieldAsBoolean(const QString& name, bool value) {
  Parameters().Set(name, value ? QStringLiteral("T") : QStringLiteral("F"));
}
QString AccessBackend::GetFieldAsStringByIndex(int index) const { return Ado().Rows().AsString(index); }
double AccessBackend::GetFieldAsFloatByIndex(int index) const { return Ado().Rows().AsFloat(index); }
// Unlike the setters by name, this one writes into the table component's current row and not into
// a parameter.
void AccessBackend::SetFieldAsStringByIndex(int index, const QString& text) { Ado().SetField(index, text); }
int AccessBackend::FieldCount() const { return Ado().Rows().FieldCount(); }

// ---- table operations --------------------------------------------------------

void AccessBackend::SetTableName(const QString& name) { Ado().SetTableName(name); }
QString AccessBackend::GetTableName() const { return Ado().TableName(); }

// A match leaves the rows standing on it; a miss leaves them at the end, so Found is false as
// well. The comparison is exact, including case and blanks.
bool AccessBackend::Seek(const QString& key) {
  // The Access tables are opened on their key order: the first row whose
  // leading key column equals the key.
  platform::sql::RowSet& rows = Ado().Rows();
  const TableCatalogue* catalogue = table_.Catalogue();
  // Without a catalogue or key columns the first field is searched.
  const int field = catalogue && !catalogue->KeyColumns().isEmpty()
                        ? rows.FieldIndex(catalogue->KeyColumns().first().name)
                        : 0;
  for (rows.First(); !rows.Eof(); rows.MoveBy(1))
    if (rows.AsString(field) == key) return true;
  return false;
}

// Goes through SetSQL, so it replaces whatever statement was being built. The table name has to
// stand in the text itself, since a parameter cannot name a table, and is checked for that reason.
void AccessBackend::DeleteAll() {
  SetSQL(QStringLiteral("DELETE FROM ") + RequirePlainName(Ado().TableName()));
  ExecSQL();
}

// ---- statements and schema ---------------------------------------------------

void AccessBackend::SetSQL(const QString& text) {
  // The closing blank keeps the next piece from running into this text. The command and the shared
  // text are given the same string, as ExecSQL runs the shared one.
  Command().SetText(text + u' ');
  SharedSqlState().LastSQLText = text + u' ';
}

void AccessBackend::AddSQL(const QString& text) {
  // A piece with "where" anywhere in it, in any case, gets a blank in front. Other pieces are
  // joined as they are: after "A = 1", the piece "AND B = 2" must bring its own blank.
  const QString piece = text.contains(QLatin1String("where"), Qt::CaseInsensitive) ? u' ' + text : text;
  Command().SetText(Command().Text() + piece);
  SharedSqlState().LastSQLText += piece;
}

bool AccessBackend::ExecSQL() {
  // The statement last built on any table object runs with this object's
  // command and parameters.
  const QString text = SharedSqlState().LastSQLText;
  // Needed because the shared text may come from another table object, whose command holds it
  // while this one does not.
  Command().SetText(text);
  // SELECT in any case and at any place in the text makes it a query, whose rows replace those of
  // the table component; other statements run without giving rows.
  if (text.toUpper().contains(QLatin1String("SELECT")))
    Ado().Install(Command().Query());
  else
    Command().Execute();
  return true;
}

// Replaces the table's rows with one row per line of the file. The file is read completely before
// anything is deleted, so one that cannot be opened leaves the table as it was.
bool AccessBackend::ImportTextFile(const QString& file, int type, const QString&) {
  QStringList lines;
  if (!ReadTextLines(file, lines)) return false;
  platform::sql::AccessTable& table = Ado();
  const int fieldCount = table.Rows().FieldCount();
  table.Refresh();
  // The delete runs through the command, past the table component, which is therefore refreshed to
  // drop the rows it still holds.
  if (table.Rows().RecordCount() > 0) {
    DeleteAll();
    table.Refresh();
  }
  // Rows go in through the table component itself: an Access class's
  // Append prepares a statement instead.
  for (const QString& line : lines) {
    table.Append();
    // A table of one column takes the whole line, commas included: "a,b" stays one value.
    if (fieldCount == 1) {
      table.SetField(0, line);
    } else {
      QVariantList parts;
      if (type == 21) core::SplitQuotedToVariantArray(line, u',', fieldCount, parts);
      else core::SplitToVariantArray(line, u',', fieldCount, parts);
      // value(k) gives an empty variant past the end of the list, so fields a short line lacks are
      // set to empty text.
      for (int k = 0; k < fieldCount; ++k) table.SetField(k, parts.value(k).toString());
    }
    table.Post();
  }
  table.Refresh();
  table.Rows().First();
  return true;
}

// A table name given here stays set on the component afterwards. The component is left open when
// the field was already there, and closed when a column was added or could not be.
void AccessBackend::AddFieldIfMissing(const QString& table, const QString& field, int size, const QString& type) {
  platform::sql::AccessTable& component = Ado();
  if (!table.isEmpty()) component.SetTableName(table);
  const QString tableName = component.TableName();
  if (tableName.isEmpty()) {
    platform::ui::ShowMessageText(
        platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
        QStringLiteral("Error! Cannot add any new field because no table name has been defined."));
    return;
  }
  component.Open();
  if (component.Rows().FieldIndex(field) >= 0) return;
  // Access cannot alter a table that is in use, so the component lets go of it first.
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

// The connection string can change only while the connection is closed, hence the close, change
// and open in this order. Only the connection is opened again here, not the table component.
void AccessBackend::SetDataPath(const QString& folder) {
  platform::sql::AccessConnection& connection = Ado().Connection();
  connection.Close();
  const QString connectionString = ReplaceDataSourceFolder(connection.ConnectionString(), folder);
  // When both are the same object, the next line alone sets the string.
  if (table_.ADODataSet && table_.ADODataSet != &connection) table_.ADODataSet->SetConnectionString(connectionString);
  connection.SetConnectionString(connectionString);
  connection.Open();
}

// The columns come first, since adding one needs the table closed. The empty table name means the
// one already set on the component.
void AccessBackend::OpenWithAddedColumns() {
  if (const TableCatalogue* catalogue = table_.Catalogue())
    for (const Column& column : catalogue->ColumnsIn(InAccess))
      if (column.addedLater) AddFieldIfMissing(QString(), column.name, column.width, AddedFieldTypeOf(column));
  Open();
}

// Picks the getter by the catalogue's type, so the variant holds text, an integer, a double or a
// bool.
QVariant AccessBackend::ReadColumn(const Column& column) const {
  switch (column.type) {
    case ColumnType::Text:
    case ColumnType::Memo: return GetFieldAsString(column.name);
    case ColumnType::Integer: return GetFieldAsInteger(column.name);
    case ColumnType::Real: return GetFieldAsFloat(column.name);
    // Flags are kept as "T"/"F": anything but "T" is False.
    case ColumnType::Flag: return GetFieldAsString(column.name) == QLatin1String("T");
  }
  return {};
}

}  // namespace velcor::tables
