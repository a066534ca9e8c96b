// The prepared INSERT, UPDATE and DELETE statements of the Access classes.
#include <QtCore/QStringList>
#include <stdexcept>

#include "platform/sql/access_command.h"
#include "platform/sql/parameter_list.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::tables {
namespace {

using platform::sql::ParameterType;

// A tag is bound as a single character, while texts and memos keep parameter types of their own.
ParameterType ParameterTypeOf(const Column& column) {
  switch (column.type) {
    case ColumnType::Text: return ParameterType::Text;
    case ColumnType::Integer: return ParameterType::Integer;
    case ColumnType::Real: return ParameterType::Float;
    case ColumnType::Flag: return ParameterType::Character;
    case ColumnType::Memo: return ParameterType::Memo;
  }
  // Reached only by a value outside the listed types; the function still has to return something.
  return ParameterType::Text;
}

// Starting values for a new row. A QVariant that holds an empty QString still counts as valid, so
// texts and memos are assigned here too, unlike the parameters of an update, which start without a
// value.
QVariant InitialValueOf(const Column& column) {
  switch (column.type) {
    case ColumnType::Integer: return 0;
    case ColumnType::Real: return 0.0;
    case ColumnType::Flag: return QStringLiteral("F");
    default: return QString();
  }
}

// The type name AddFieldIfMissing takes for a column.
QString AddedFieldTypeOf(const Column& column) {
  // Flags and memos take the default along with texts, so all three are added as "String".
  switch (column.type) {
    case ColumnType::Integer: return QStringLiteral("Integer");
    case ColumnType::Real: return QStringLiteral("Float");
    default: return QStringLiteral("String");
  }
}

// The columns an UPDATE sets: every Access column but the key and the tags.
bool UpdateSets(const Column& column) { return !column.key && column.type != ColumnType::Flag; }

// Each marker repeats its column's name, which ties it to the parameter added under that name. A
// list of TAG and TAG2 gives "SET TAG = :TAG,TAG2 = :TAG2". An empty list would leave a bare "SET
// ", so callers need at least one column.
QString Assignments(const QList<Column>& columns) {
  QStringList parts;
  for (const Column& column : columns) parts << column.name + QStringLiteral(" = :") + column.name;
  return QStringLiteral("SET ") + parts.join(u',');
}

}  // namespace

// Turns names into catalogue columns in the order given. A misspelt name, or an object without a
// catalogue, throws here while the statement is being prepared rather than failing later in the
// database.
QList<Column> TDBBaseTable::AccessColumns(const QStringList& names) const {
  QList<Column> columns;
  for (const QString& name : names) {
    const Column* column = catalogue_ ? catalogue_->Find(name) : nullptr;
    if (!column) throw std::logic_error("no column " + name.toStdString() + " in the table's catalogue");
    columns.append(*column);
  }
  return columns;
}

// Joins the columns with AND, so IDSTUDY and EXECUNO give "where IDSTUDY = :IDSTUDY AND EXECUNO =
// :EXECUNO". The list must not be empty.
QString TDBBaseTable::AccessCondition(const QList<Column>& columns) {
  QStringList parts;
  for (const Column& column : columns) parts << column.name + QStringLiteral(" = :") + column.name;
  return QStringLiteral("where ") + parts.join(QStringLiteral(" AND "));
}

// Clearing first keeps values of the previous statement out of the next row. The catalogue must be
// set before this runs.
void TDBBaseTable::DeclareAccessParameters() {
  platform::sql::ParameterList& parameters = Command().Parameters();
  parameters.Clear();
  for (const Column& column : catalogue_->ColumnsIn(InAccess))
    parameters.Add(column.name, ParameterTypeOf(column), column.width, InitialValueOf(column));
}

void TDBBaseTable::PrepareAccessInsert() {
  if (!catalogue_) throw std::logic_error("an Access table class needs its catalogue");
  QStringList names;
  QStringList markers;
  // Names and markers are gathered in one pass, so the two lists of the INSERT match position by
  // position.
  for (const Column& column : catalogue_->ColumnsIn(InAccess)) {
    names << column.name;
    markers << u':' + column.name;
  }
  // Drops an edit that was prepared but not posted; otherwise the next post would replace this
  // INSERT with an UPDATE.
  updatePending_ = false;
  SetSQL(QStringLiteral("insert into ") + catalogue_->TableName() + QStringLiteral(" (") + names.join(u',') + u')');
  // Fresh parameters: a new row gets empty texts, zeros and "F" tags unless set.
  DeclareAccessParameters();
  AddSQL(QStringLiteral("VALUES (") + markers.join(u',') + u')');
}

// Shared by whole and partial updates. It writes the complete statement and also keeps both column
// lists, because the post builds a shorter statement from them once it is known which columns were
// set.
void TDBBaseTable::PrepareAccessUpdateOf(const QString& head, const QList<Column>& set, const QList<Column>& where) {
  platform::sql::ParameterList& parameters = Command().Parameters();
  parameters.Clear();
  // Unassigned until a setter runs: Post writes only what was set.
  for (const QList<Column>* columns : {&where, &set})
    for (const Column& column : *columns) parameters.Add(column.name, ParameterTypeOf(column), column.width);
  updatePending_ = true;
  pendingSet_ = set;
  pendingWhere_ = where;
  SetSQL(head + catalogue_->TableName());
  AddSQL(Assignments(set));
  AddSQL(AccessCondition(where));
}

// The key columns appear only in the condition and not among the assignments, so this update
// cannot move a row to another key.
void TDBBaseTable::PrepareAccessUpdate() {
  if (!catalogue_) throw std::logic_error("an Access table class needs its catalogue");
  QList<Column> set;
  for (const Column& column : catalogue_->ColumnsIn(InAccess))
    if (UpdateSets(column)) set.append(column);
  PrepareAccessUpdateOf(QStringLiteral("update "), set, catalogue_->KeyColumns());
}

// The named columns are taken as they are, without the filter of the whole-row update. This is how
// a tag, which that update leaves out, gets written.
void TDBBaseTable::PrepareAccessPartialUpdate(const QStringList& columns) {
  PrepareAccessUpdateOf(QStringLiteral("UPDATE "), AccessColumns(columns), catalogue_->KeyColumns());
}

void TDBBaseTable::PrepareAccessDeleteWhere(const QStringList& whereColumns) {
  // Resolved before anything else changes, so an unknown name throws while the pending update and
  // the old statement are still intact.
  const QList<Column> where = AccessColumns(whereColumns);
  updatePending_ = false;
  SetSQL(QStringLiteral("DELETE FROM ") + catalogue_->TableName());
  platform::sql::ParameterList& parameters = Command().Parameters();
  parameters.Clear();
  // The parameters start without values: the caller sets each condition column after this call and
  // before posting.
  for (const Column& column : where) parameters.Add(column.name, ParameterTypeOf(column), column.width);
  AddSQL(AccessCondition(where));
}

void TDBBaseTable::PrepareAccessDelete() {
  if (!catalogue_) throw std::logic_error("an Access table class needs its catalogue");
  QStringList keys;
  for (const Column& column : catalogue_->KeyColumns()) keys << column.name;
  PrepareAccessDeleteWhere(keys);
}

// Runs whatever was prepared last. For an update it first narrows the assignments to the columns
// that received a value: with TAG and TAG2 pending and only TAG2 set, the statement becomes "SET
// TAG2 = :TAG2" with the same condition. If no column was set it returns true without executing or
// committing anything.
bool TDBBaseTable::PostAccessStatement() {
  if (updatePending_) {
    // Cleared before the early return below, so the mark does not outlive one post.
    updatePending_ = false;
    QList<Column> set;
    const platform::sql::ParameterList& parameters = Command().Parameters();
    for (const Column& column : pendingSet_) {
      const platform::sql::Parameter* parameter = parameters.Find(column.name);
      if (parameter && parameter->value.isValid()) set.append(column);
    }
    // Nothing set since Edit: the row stays as it is.
    if (set.isEmpty()) return true;
    SetSQL(QStringLiteral("update ") + catalogue_->TableName());
    AddSQL(Assignments(set));
    AddSQL(AccessCondition(pendingWhere_));
  }
  const bool result = ExecSQL();
  Commit();
  return result;
}

// Columns marked as added later are created before the open, so a database made without them gains
// them first. An object without a catalogue is simply opened.
void TDBBaseTable::OpenAccessTable() {
  if (catalogue_)
    for (const Column& column : catalogue_->ColumnsIn(InAccess))
      if (column.addedLater) AddFieldIfMissing(QString(), column.name, column.width, AddedFieldTypeOf(column));
  // The qualified name makes this a direct call to the base. The Access classes override Open, and
  // a virtual call would run their override instead.
  TDBBaseTable::Open();
}

}  // namespace velcor::tables
