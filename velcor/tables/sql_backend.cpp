/*
 * Builds the INSERT, UPDATE and DELETE of a catalogue table and runs them with bound parameters. A
 * Prepare call starts the statement text and declares the parameters; field setters then fill them
 * through WriteColumn; PostStatement executes and commits. An UPDATE is written twice: once in
 * full when prepared, and again when posted with just the columns that were assigned, so
 * updatePending_, pendingSet_ and pendingWhere_ carry its plan between the two calls.
 */
#include "velcor/tables/sql_backend.h"

#include "platform/sql/parameter_list.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/sql_names_check.h"

namespace velcor::tables {
namespace {

using platform::sql::ParameterType;

// A flag binds as Character because it travels as the one letter "T" or "F", not as a Boolean. A
// wide integer needs the 64-bit type, or large values would not fit.
ParameterType ParameterTypeOf(const Column& column) {
  switch (column.type) {
    case ColumnType::Text: return ParameterType::Text;
    case ColumnType::Integer: return column.wide ? ParameterType::Integer64 : ParameterType::Integer;
    case ColumnType::Real: return ParameterType::Float;
    case ColumnType::Flag: return ParameterType::Character;
    case ColumnType::Memo: return ParameterType::Memo;
  }
  return ParameterType::Text;
}

// The columns a whole UPDATE sets: every row column but the key and the tags.
bool UpdateSets(const Column& column) { return !column.key && column.type != ColumnType::Flag; }

// "NAME = :NAME" in the backend's names: a bind variable is named as its column.
QStringList Pairs(const QList<Column>& columns, unsigned backend) {
  QStringList parts;
  for (const Column& column : columns) {
    const QString& name = column.NameIn(backend);
    parts << name + QStringLiteral(" = :") + name;
  }
  return parts;
}

QString Assignments(const QList<Column>& columns, unsigned backend) {
  return QStringLiteral("SET ") + Pairs(columns, backend).join(u',');
}

// A table without a key (the one settings row) is updated whole.
QString Condition(const QList<Column>& columns, unsigned backend) {
  if (columns.isEmpty()) return QString();
  return QStringLiteral("where ") + Pairs(columns, backend).join(QStringLiteral(" AND "));
}

}  // namespace

const TableCatalogue& SqlBackend::RequireCatalogue() const {
  if (!table_.Catalogue()) throw std::logic_error("a table class with row statements needs its catalogue");
  return *table_.Catalogue();
}

// The columns keep the order of the names, which becomes their order in the statement. The callers
// look names up before they start a statement, so an unknown name throws with the previous one
// intact.
QList<Column> SqlBackend::CatalogueColumns(const QStringList& names) const {
  QList<Column> columns;
  for (const QString& name : names) {
    const Column* column = RequireCatalogue().Find(name);
    if (!column) throw std::logic_error("no column " + name.toStdString() + " in the table's catalogue");
    columns.append(*column);
  }
  return columns;
}

// The columns the INSERT and the whole UPDATE write, in catalogue order.
QList<Column> SqlBackend::RowColumns() const {
  QList<Column> columns;
  // Partial-only columns can still reach a statement through CatalogueColumns, which does not
  // filter them.
  for (const Column& column : RequireCatalogue().ColumnsIn(StoredIn()))
    if (!column.partialOnly) columns.append(column);
  return columns;
}

// The value's own type picks the parameter type, with Bool sent as Integer and a type outside the
// list as Text. Nothing is cleared here, so several calls add up to one statement's parameters;
// "O'NEIL" is added as Text of width 6.
void SqlBackend::BindSQLParameter(const QString& name, const QVariant& value) {
  ParameterType type = ParameterType::Text;
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Bool: type = ParameterType::Integer; break;
    case QMetaType::LongLong: type = ParameterType::Integer64; break;
    case QMetaType::Double: type = ParameterType::Float; break;
    default: break;
  }
  platform::sql::ParameterList& parameters = Parameters();
  parameters.Add(name, type, type == ParameterType::Text ? static_cast<int>(value.toString().size()) : 0);
  parameters.Set(name, value);
}

// Names cannot be bound, so both go into the text and must pass RequirePlainName; a refused name
// throws before SetSQL runs. Without a condition, the reset covers every row.
void SqlBackend::ResetFlagColumn(const QString& column) {
  SetSQL(QStringLiteral("UPDATE ") + RequirePlainName(FlagTableName()) + QStringLiteral(" SET ") +
         RequirePlainName(column) + QStringLiteral("=:") + column);
  platform::sql::ParameterList& parameters = Parameters();
  parameters.Clear();
  parameters.Add(column, ParameterType::Character, 1, QStringLiteral("F"));
  ExecSQL();
}

void SqlBackend::DeclareParameters() {
  platform::sql::ParameterList& parameters = Parameters();
  parameters.Clear();
  for (const Column& column : RowColumns())
    parameters.Add(Name(column), ParameterTypeOf(column), column.width, InitialValue(column));
}

void SqlBackend::PrepareInsert() {
  QStringList names;
  QStringList markers;
  for (const Column& column : RowColumns()) {
    names << Name(column);
    markers << u':' + Name(column);
  }
  // An UPDATE prepared but never posted would otherwise make PostStatement replace this INSERT
  // with its own text.
  updatePending_ = false;
  SetSQL(QStringLiteral("insert into ") + RequireCatalogue().TableName() + QStringLiteral(" (") + names.join(u',') +
         u')');
  // Fresh parameters: a new row gets the backend's initial values unless set.
  DeclareParameters();
  AddSQL(QStringLiteral("VALUES (") + markers.join(u',') + u')');
}

void SqlBackend::PrepareUpdateOf(const QString& head, const QList<Column>& set, const QList<Column>& where) {
  // The statement first: starting one on the server clears its variables.
  SetSQL(head + RequireCatalogue().TableName());
  platform::sql::ParameterList& parameters = Parameters();
  parameters.Clear();
  // Unassigned until a setter runs: Post writes only what was set.
  for (const QList<Column>* columns : {&where, &set})
    for (const Column& column : *columns) parameters.Add(Name(column), ParameterTypeOf(column), column.width);
  updatePending_ = true;
  pendingSet_ = set;
  pendingWhere_ = where;
  AddSQL(Assignments(set, StoredIn()));
  if (!where.isEmpty()) AddSQL(Condition(where, StoredIn()));
}

void SqlBackend::PrepareUpdate() {
  QList<Column> set;
  for (const Column& column : RowColumns())
    if (UpdateSets(column)) set.append(column);
  PrepareUpdateOf(QStringLiteral("update "), set, RequireCatalogue().KeyColumns());
}

// Flags and partial-only columns may be set here, unlike in PrepareUpdate, because the names are
// taken as given.
void SqlBackend::PreparePartialUpdate(const QStringList& columns, const QStringList& whereColumns) {
  PrepareUpdateOf(QStringLiteral("UPDATE "), CatalogueColumns(columns),
                  whereColumns.isEmpty() ? RequireCatalogue().KeyColumns() : CatalogueColumns(whereColumns));
}

// An empty list gives no WHERE, so the DELETE then takes every row; it does not fall back to the
// key as a partial update does.
void SqlBackend::PrepareDeleteWhere(const QStringList& whereColumns) {
  const QList<Column> where = CatalogueColumns(whereColumns);
  updatePending_ = false;
  SetSQL(QStringLiteral("DELETE FROM ") + RequireCatalogue().TableName());
  platform::sql::ParameterList& parameters = Parameters();
  parameters.Clear();
  for (const Column& column : where) parameters.Add(Name(column), ParameterTypeOf(column), column.width);
  AddSQL(Condition(where, StoredIn()));
}

QVariant SqlBackend::InitialValue(const Column& column) const {
  switch (column.type) {
    case ColumnType::Integer: return 0;
    case ColumnType::Real: return 0.0;
    case ColumnType::Flag: return QStringLiteral("F");
    default: return QString();
  }
}

// After Edit and a new title alone, the set list shrinks to STUDYTITLE and the text becomes
// "update SAMPLE SET STUDYTITLE = :STUDYTITLE" plus the key condition. With nothing assigned it
// returns true without executing or committing. An INSERT or DELETE skips the rebuilding and runs
// as prepared.
bool SqlBackend::PostStatement() {
  if (updatePending_) {
    updatePending_ = false;
    QList<Column> set;
    // A copy, not a reference: SetSQL below may clear the live list, and the values, those of the
    // condition included, are put back afterwards.
    const platform::sql::ParameterList values = Parameters();
    for (const Column& column : pendingSet_) {
      const platform::sql::Parameter* parameter = values.Find(Name(column));
      if (parameter && parameter->assigned) set.append(column);
    }
    // Nothing set since Edit: the row stays as it is.
    if (set.isEmpty()) return true;
    SetSQL(QStringLiteral("update ") + RequireCatalogue().TableName());
    AddSQL(Assignments(set, StoredIn()));
    if (!pendingWhere_.isEmpty()) AddSQL(Condition(pendingWhere_, StoredIn()));
    Parameters() = values;
  }
  const bool result = ExecSQL();
  Commit();
  return result;
}

void SqlBackend::WriteColumn(const Column& column, const QVariant& value) {
  platform::sql::ParameterList& parameters = Parameters();
  if (!parameters.Contains(Name(column))) return;
  // The letter is chosen here, so a caller with other marks must pass the column as Text, as
  // AsText arranges.
  if (column.type == ColumnType::Flag)
    parameters.Set(Name(column), value.toBool() ? QStringLiteral("T") : QStringLiteral("F"));
  else
    parameters.Set(Name(column), value);
}

}  // namespace velcor::tables
