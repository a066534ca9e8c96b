#pragma once
// One catalogue per table: every column with its type, DBF width and
// decimals, and the backends that store it. It drives the DBF field lists,
// the SQL statements and the generic column get and set, so a table adds
// its catalogue and thin named accessors, nothing per backend and column.
//
// The DBF widths and decimals live here and nowhere else: the structure
// update writes its files from the same catalogues.

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <initializer_list>
#include <vector>

#include "platform/xbase/field.h"

namespace velcor::tables {

enum class ColumnType {
  Text,     // character field / text of a declared size
  Integer,  // number without decimals / 32-bit integer
  Real,     // number with decimals / double
  Flag,     // logical field / one-character "T" or "F"
  Memo,     // memo field / long text
};

// Which backends store a column; a column that a backend lacks reads as
// empty text, 0, 0.0 or False there and its setter does nothing.
enum Backends : unsigned {
  InXBase = 1u,
  InAccess = 2u,
  InOracle = 4u,
  InAll = InXBase | InAccess | InOracle,
};

// Widths of the DBF number fields unless a column says otherwise. Reals are
// stored in SI units (metres, square metres), so a conductor area of a few mm²
// needs nine decimals to keep its third significant figure; 19 is dBase III's
// widest number field.
inline constexpr int kDbfIntegerWidth = 10;
inline constexpr int kDbfRealWidth = 19;
inline constexpr int kDbfRealDecimals = 9;

// How a catalogue is written: one line per column or numbered family.
struct ColumnSpec {
  const char* name = "";
  ColumnType type = ColumnType::Text;
  int width = 0;     // text and memo: characters; numbers: DBF width
  int decimals = 0;  // reals: DBF decimals
  unsigned backends = InAll;
  int count = 0;     // > 0: the family NAME1 ... NAMEcount
  bool key = false;
  bool addedLater = false;  // added to older Access databases when the table opens
  bool partialOnly = false;  // written only by the partial updates that name it
  const char* serverName = nullptr;  // the server's name when it differs
  bool wide = false;  // an integer of 64 bits on the server (ids drawn from a sequence)

  constexpr ColumnSpec Added() const { ColumnSpec c = *this; c.addedLater = true; return c; }
  constexpr ColumnSpec PartialOnly() const { ColumnSpec c = *this; c.partialOnly = true; return c; }
  constexpr ColumnSpec Key() const { ColumnSpec c = *this; c.key = true; return c; }
  constexpr ColumnSpec Only(unsigned b) const { ColumnSpec c = *this; c.backends = b; return c; }
  constexpr ColumnSpec Family(int n) const { ColumnSpec c = *this; c.count = n; return c; }
  constexpr ColumnSpec Dbf(int w, int d = 0) const { ColumnSpec c = *this; c.width = w; c.decimals = d; return c; }
  // A column the server names otherwise: its statements and schema use that
  // name, the accessors and local backends the catalogue's.
  constexpr ColumnSpec OnServer(const char* name) const { ColumnSpec c = *this; c.serverName = name; return c; }
  constexpr ColumnSpec Wide() const { ColumnSpec c = *this; c.wide = true; return c; }
};

constexpr ColumnSpec TextColumn(const char* name, int width) { return {name, ColumnType::Text, width, 0}; }
constexpr ColumnSpec IntegerColumn(const char* name) { return {name, ColumnType::Integer, kDbfIntegerWidth, 0}; }
constexpr ColumnSpec RealColumn(const char* name) {
  return {name, ColumnType::Real, kDbfRealWidth, kDbfRealDecimals};
}
constexpr ColumnSpec FlagColumn(const char* name) { return {name, ColumnType::Flag, 1, 0}; }
constexpr ColumnSpec MemoColumn(const char* name, int maxLength) { return {name, ColumnType::Memo, maxLength, 0}; }
// A command's id, or a column that holds one: drawn from a sequence, 64 bits
// wide on the server so that no login can use the ids up.
constexpr ColumnSpec CommandIdColumn(const char* name) { return IntegerColumn(name).Wide(); }

struct Column {
  QString name;  // DBF field and Access column; the server's too unless serverName says otherwise
  ColumnType type = ColumnType::Text;
  int width = 0;
  int decimals = 0;
  unsigned backends = InAll;
  bool key = false;
  bool addedLater = false;
  bool partialOnly = false;
  QString serverName;  // empty: the server uses `name`
  bool wide = false;

  bool StoredIn(unsigned backend) const { return (backends & backend) != 0; }
  // The column's name in the statements and rows of a backend.
  const QString& NameIn(unsigned backend) const {
    return backend == InOracle && !serverName.isEmpty() ? serverName : name;
  }
  const QString& ServerName() const { return NameIn(InOracle); }
};

class TableCatalogue {
 public:
  TableCatalogue(QString tableName, std::initializer_list<ColumnSpec> defs);
  // Catalogues assembled from shared column lists (two tables of one layout).
  TableCatalogue(QString tableName, const std::vector<ColumnSpec>& defs);

  const QString& TableName() const { return tableName_; }
  const QList<Column>& Columns() const { return columns_; }
  // The columns one backend stores, in catalogue order.
  QList<Column> ColumnsIn(unsigned backend) const;
  QList<Column> KeyColumns() const;
  // By the catalogue's name, any letter case; nullptr when the table has no such column.
  const Column* Find(const QString& name) const;

 private:
  QString tableName_;
  QList<Column> columns_;
  QHash<QString, int> byName_;  // upper-cased name -> position
};

// The name of member `index` of a numbered family: prefix and the index
// without leading zeros.
QString FamilyColumnName(const char* prefix, int index);

// The DBF field of a column, and the fields of the table's DBF file.
platform::xbase::FieldDef DbfField(const Column& column);
std::vector<platform::xbase::FieldDef> DbfFields(const TableCatalogue& catalogue);

// The column type in an Access "CREATE TABLE" or "ALTER TABLE ... ADD".
QString AccessColumnType(const Column& column);
// "CREATE TABLE NAME (COL TYPE, ...)" for the Access columns.
QString AccessCreateTableStatement(const TableCatalogue& catalogue);
// The longest text a server column holds: the most a bound variable carries.
inline constexpr int kServerTextLength = 4000;
// The column type on the server (the PostgreSQL server in the Oracle's place).
QString ServerColumnType(const Column& column);
// "CREATE TABLE NAME (COL TYPE, ...)" for the server columns; when uniqueKey
// (a key that names one row) no two rows share the key columns. A unique key
// rather than a primary one: a row appended with nothing set is all NULL.
QString ServerCreateTableStatement(const TableCatalogue& catalogue, bool uniqueKey);

}  // namespace velcor::tables
