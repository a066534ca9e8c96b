/*
 * Expands column specs into one ordered list with a name index, then derives each backend's field
 * list or CREATE TABLE statement from that list. The statement and field builders take their
 * columns from ColumnsIn and translate them one by one through the type functions, so columns come
 * out in the order of the specs. The catalogue offers no way to change it after construction.
 */
#include "velcor/tables/column_catalogue.h"

#include <QtCore/QStringList>

namespace velcor::tables {

TableCatalogue::TableCatalogue(QString tableName, std::initializer_list<ColumnSpec> defs)
    : TableCatalogue(std::move(tableName), std::vector<ColumnSpec>(defs)) {}

TableCatalogue::TableCatalogue(QString tableName, const std::vector<ColumnSpec>& defs)
    : tableName_(std::move(tableName)) {
  auto add = [this](const QString& name, const ColumnSpec& def) {
    Column column{name, def.type, def.width, def.decimals, def.backends, def.key, def.addedLater, def.partialOnly,
                  def.serverName ? QString::fromLatin1(def.serverName) : QString(), def.wide};
    // The size before the append is the position the new column is about to take, so this has to
    // come first. If a name occurs twice, Find returns the later column while both stay in the
    // list.
    byName_.insert(name.toUpper(), static_cast<int>(columns_.size()));
    columns_.append(column);
  };
  for (const ColumnSpec& def : defs) {
    // A count of 0 marks a single column that keeps its bare name; a family is numbered from 1, so
    // CIRCUIT with a count of 45 gives CIRCUIT1 to CIRCUIT45.
    if (def.count <= 0) {
      add(QString::fromLatin1(def.name), def);
      continue;
    }
    for (int i = 1; i <= def.count; ++i) add(FamilyColumnName(def.name, i), def);
  }
}

QList<Column> TableCatalogue::ColumnsIn(unsigned backend) const {
  QList<Column> result;
  for (const Column& column : columns_)
    if (column.StoredIn(backend)) result.append(column);
  return result;
}

QList<Column> TableCatalogue::KeyColumns() const {
  QList<Column> result;
  for (const Column& column : columns_)
    if (column.key) result.append(column);
  return result;
}

// The pointer leads into the catalogue's own list, so it must not outlive the catalogue.
const Column* TableCatalogue::Find(const QString& name) const {
  auto it = byName_.constFind(name.toUpper());
  return it == byName_.constEnd() ? nullptr : &columns_.at(*it);
}

QString FamilyColumnName(const char* prefix, int index) {
  return QString::fromLatin1(prefix) + QString::number(index);
}

platform::xbase::FieldDef DbfField(const Column& column) {
  platform::xbase::FieldDef field;
  field.name = column.name.toUpper().toStdString();
  switch (column.type) {
    case ColumnType::Text:
      field.type = 'C';
      field.length = column.width;
      break;
    case ColumnType::Integer:
      field.type = 'N';
      field.length = column.width;
      break;
    case ColumnType::Real:
      field.type = 'N';
      // The length includes the point and the sign: 19 with 9 decimals leaves 19 - 9 - 1 = 9
      // places before the point, one of them taken by a minus.
      field.length = column.width;
      field.decimals = column.decimals;
      break;
    case ColumnType::Flag:
      field.type = 'L';
      field.length = 1;
      break;
    case ColumnType::Memo:
      field.type = 'M';
      // A dBase memo field holds a ten-character block number and the text lies in the memo file,
      // so the column's width plays no part here.
      field.length = 10;
      break;
  }
  return field;
}

std::vector<platform::xbase::FieldDef> DbfFields(const TableCatalogue& catalogue) {
  std::vector<platform::xbase::FieldDef> fields;
  for (const Column& column : catalogue.ColumnsIn(InXBase)) fields.push_back(DbfField(column));
  return fields;
}

QString AccessColumnType(const Column& column) {
  switch (column.type) {
    case ColumnType::Text: return QStringLiteral("CHAR(%1)").arg(column.width);
    case ColumnType::Integer: return QStringLiteral("Integer");
    case ColumnType::Real: return QStringLiteral("Float");
    case ColumnType::Flag: return QStringLiteral("CHAR(1)");
    case ColumnType::Memo: return QStringLiteral("LONGTEXT");
  }
  return {};
}

// For CALCTYPE this gives "CREATE TABLE CALCTYPE (IDSTUDY CHAR(10), EXECUNO Integer, TAG
// CHAR(1))".
QString AccessCreateTableStatement(const TableCatalogue& catalogue) {
  QStringList columns;
  for (const Column& column : catalogue.ColumnsIn(InAccess))
    columns << column.name + u' ' + AccessColumnType(column);
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(catalogue.TableName(), columns.join(QStringLiteral(", ")));
}

// Texts take what a bound variable can hold: the DBF widths would refuse
// longer texts that the client binds.
QString ServerColumnType(const Column& column) {
  switch (column.type) {
    case ColumnType::Text:
    case ColumnType::Memo: return QStringLiteral("VARCHAR(%1)").arg(kServerTextLength);
    case ColumnType::Integer: return column.wide ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
    case ColumnType::Real: return QStringLiteral("DOUBLE PRECISION");
    case ColumnType::Flag: return QStringLiteral("VARCHAR(1)");
  }
  return {};
}

QString ServerCreateTableStatement(const TableCatalogue& catalogue, bool uniqueKey) {
  QStringList columns;
  for (const Column& column : catalogue.ColumnsIn(InOracle))
    columns << column.ServerName() + u' ' + ServerColumnType(column);
  QStringList keys;
  for (const Column& column : catalogue.KeyColumns())
    if (column.StoredIn(InOracle)) keys << column.ServerName();
  // A table without a key on the server gets no constraint, since an empty UNIQUE () is not valid
  // SQL. CALCTYPE ends in "UNIQUE (IDSTUDY, EXECUNO)".
  if (uniqueKey && !keys.isEmpty()) columns << QStringLiteral("UNIQUE (%1)").arg(keys.join(QStringLiteral(", ")));
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(catalogue.TableName(), columns.join(QStringLiteral(", ")));
}

}  // namespace velcor::tables
