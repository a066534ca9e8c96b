#pragma once
// The root of every table class: one object for one database table seen
// through one connection. It knows its backend kind and the components it
// works through, and offers the record, field, index, statement and schema
// operations; each is served by the backend object of its kind
// (table_backend.h), which also says what an operation does on a kind that
// does not serve it. Per-table classes add their catalogue and named column
// accessors; the SQL classes override the record operations with prepared
// statements (dao_table.h, oracle_table.h).
//
// Errors of the components (a missing field, a refused statement) are not
// caught: they reach the calling window as exceptions.

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <memory>
#include <string>

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/table_backend.h"
#include "velcor/tables/table_kind.h"

namespace platform::sql {
class AccessCommand;
class AccessConnection;
class AccessTable;
class OracleQuery;
}  // namespace platform::sql

namespace velcor::tables {

class ApolloTable;

class TDBBaseTable {
 public:
  explicit TDBBaseTable(int kind, const TableCatalogue* catalogue = nullptr);
  virtual ~TDBBaseTable();
  TDBBaseTable(const TDBBaseTable&) = delete;
  TDBBaseTable& operator=(const TDBBaseTable&) = delete;

  // Record operations, overridden per table and backend.
  virtual void Append();
  virtual void Delete();
  virtual void DeleteWhere() { Delete(); }
  virtual void DeleteWhere2() { Delete(); }
  virtual void DeleteWhere3() { Delete(); }
  virtual void Edit();
  virtual void EditPartial() { Edit(); }
  virtual void EditPartial2() { Edit(); }
  virtual void EditPartial3() { Edit(); }
  virtual void EditPartial4() { Edit(); }
  virtual void Open();
  virtual bool Post();

  // Connections: each acts on its own kind only, otherwise shows its message.
  void SetXBaseApolloTableConnect(ApolloTable* table);
  ApolloTable* GetXBaseApolloTableConnect();
  ApolloTable* GetXBaseTable() const;
  void SetADOTableConnect(platform::sql::AccessTable* table);
  platform::sql::AccessTable* GetADOTableConnect();
  void SetADODataSetConnect(platform::sql::AccessConnection* dataSet);
  void SetADOCommandConnect(platform::sql::AccessCommand* command);
  void SetOracleDataSetConnect(platform::sql::OracleQuery* dataSet);
  void SetOracleQueryConnect(platform::sql::OracleQuery* query);
  int GetKind() const { return Kind; }
  void SetKind(int kind) { Kind = kind; }
  const TableCatalogue* Catalogue() const { return catalogue_; }
  // What this object's backend can do.
  bool Can(TableCapability capability) const { return Backend().Can(capability); }
  // Whether this object's backend stores a column of the catalogue.
  bool Stores(const QString& column) const { return StoredColumn(column) != nullptr; }

  // A column by its name, as its catalogue types it. A column the backend
  // does not store reads as an invalid value and takes no write.
  QVariant GetColumnValue(const QString& column) const;
  void SetColumnValue(const QString& column, const QVariant& value);

  // Navigation and state.
  void First();
  void Last();
  void MoveBy(int n);
  bool Eof() const;
  bool Found() const;
  int RecNo() const;
  void SetRecNo(int n);
  int RecCount() const;
  bool Active() const;
  void Close();
  void Reopen();
  bool IsDeleted() const;
  void Recall();
  void AppendBlank();
  void GetCurrentRecord(std::string& buffer) const;
  void PutRecord(const std::string& buffer);
  void Commit();
  void MarkModified();

  // Fields by name and by position.
  QString GetFieldAsString(const QString& name) const;
  int GetFieldAsInteger(const QString& name) const;
  double GetFieldAsFloat(const QString& name) const;
  bool GetFieldAsBoolean(const QString& name) const;
  void SetFieldAsString(const QString& name, const QString& text);
  void SetFieldAsInteger(const QString& name, int value);
  void SetFieldAsFloat(const QString& name, double value);
  void SetFieldAsBoolean(const QString& name, bool value);
  QString GetFieldAsStringByIndex(int index) const;
  double GetFieldAsFloatByIndex(int index) const;
  void SetFieldAsStringByIndex(int index, const QString& text);
  void SetFieldAsFloatByIndex(int index, double value);
  int FieldCount() const;

  // Table, file and index operations (xBase unless stated).
  void SetTableName(const QString& name);
  QString GetTableName() const;
  void SetDatabaseName(const QString& folder);
  QString GetDatabaseName() const;
  void SetTableType(const QString& type);
  QString GetTableType() const;
  void SetExclusive(bool exclusive);
  bool GetExclusive() const;
  int OpenIndex(const QString& file);
  int CreateIndex(const QString& file, const QString& expression, const QString& condition, bool descending,
                  int option);
  int SetOrder(int order);
  void CloseIndex();
  void CloseIndexes();
  bool Seek(const QString& key);
  int Query(const QString& expression);
  int QueryRecCount();
  int LocateExpression(const QString& expression, bool direction, bool continueSearch);
  void Pack();
  void DeleteAll();
  bool CopyFile(const QString& file);
  bool CopyStructure(const QString& file);

  // Statements and schema.
  void SetSQL(const QString& text);
  void AddSQL(const QString& text);
  bool ExecSQL();
  // Runs a SELECT built with SetSQL: True when it ran and gave at least one
  // row, which is then current.
  bool ExecSQLFindsRows();
  QString GetLastError() const;
  void EnableErrorMessages();
  void DisableErrorMessages();
  void EnableReconnect();
  void DisableReconnect();
  bool ImportTextFile(const QString& file, int type, const QString& condition);
  void AddFieldIfMissing(const QString& table, const QString& field, int size, const QString& type);
  void SetDataPath(const QString& folder);
  void ResetFlagColumn(const QString& column);
  // Declares (or replaces) a named parameter of the statement being built and
  // gives it a value: the locates and counts of the table classes pass their
  // keys this way, never inside the statement text. SQL backends only.
  void BindSQLParameter(const QString& name, const QVariant& value);
  // The xBase locate by filter: when a record matches, the filter is removed
  // and the first match stays current (True); when none does, the filter
  // stays in force and the answer is False. xBase only.
  bool LocateWithQuery(const QString& expression);

 protected:
  // Generic column access for the named accessors of the table classes,
  // through the catalogue: a column the backend does not store reads as
  // empty text, 0, 0.0 or False, and its setter does nothing.
  QString GetColumnString(const QString& name) const;
  int GetColumnInteger(const QString& name) const;
  qint64 GetColumnInteger64(const QString& name) const;
  double GetColumnFloat(const QString& name) const;
  bool GetColumnBoolean(const QString& name) const;
  void SetColumnString(const QString& name, const QString& value);
  void SetColumnInteger(const QString& name, int value);
  void SetColumnInteger64(const QString& name, qint64 value);
  void SetColumnFloat(const QString& name, double value);
  void SetColumnBoolean(const QString& name, bool value);
  // Numbered families: the prefix and the index.
  QString GetColumnString(const char* prefix, int index) const { return GetColumnString(FamilyColumnName(prefix, index)); }
  int GetColumnInteger(const char* prefix, int index) const { return GetColumnInteger(FamilyColumnName(prefix, index)); }
  double GetColumnFloat(const char* prefix, int index) const { return GetColumnFloat(FamilyColumnName(prefix, index)); }
  void SetColumnString(const char* prefix, int index, const QString& v) { SetColumnString(FamilyColumnName(prefix, index), v); }
  void SetColumnInteger(const char* prefix, int index, int v) { SetColumnInteger(FamilyColumnName(prefix, index), v); }
  void SetColumnFloat(const char* prefix, int index, double v) { SetColumnFloat(FamilyColumnName(prefix, index), v); }

  // How a column is read and written on this object's backend: the xBase
  // record; the Access table component and command parameters; the current
  // row of the server query and its bind variables. A class with columns of
  // its own making overrides them.
  virtual QVariant ReadColumn(const Column& column) const;
  virtual void WriteColumn(const Column& column, const QVariant& value);

  // The prepared statements of the SQL classes (dao_table.h, oracle_table.h):
  // the INSERT, UPDATE and DELETE of the catalogue's columns with one named
  // parameter per column. Post after an UPDATE writes only the columns set
  // since Edit; the others keep their stored values. Refused on xBase.
  void DeclareParameters() { Backend().DeclareParameters(); }
  void PrepareInsert() { Backend().PrepareInsert(); }
  void PrepareUpdate() { Backend().PrepareUpdate(); }
  void PrepareDelete();
  // The partial updates and bulk deletes of the table classes: an UPDATE of a
  // few columns on the key, a DELETE on some columns.
  void PreparePartialUpdate(const QStringList& columns, const QStringList& whereColumns = {}) {
    Backend().PreparePartialUpdate(columns, whereColumns);
  }
  void PrepareDeleteWhere(const QStringList& whereColumns) { Backend().PrepareDeleteWhere(whereColumns); }
  // The DELETE of the rows of another table of the same family (a
  // historical twin) whose columns hold the given values, whatever table
  // this object serves now.
  void PrepareDeleteWhereIn(const TableCatalogue& table, const QList<QPair<QString, QVariant>>& where);
  // The catalogue of the table an object is switched to by SetTableName, for
  // the classes that serve twin tables of different columns; nullptr keeps
  // the current one.
  virtual const TableCatalogue* CatalogueOfTable(const QString& /*name*/) const { return nullptr; }
  bool PostStatement() { return Backend().PostStatement(); }
  // Adds the columns that newer versions introduced, then opens the table.
  void OpenWithAddedColumns() { Backend().OpenWithAddedColumns(); }

  // The catalogue column behind a name for this object's backend, or nullptr.
  const Column* StoredColumn(const QString& name) const;
  void ShowMisuse(const char* text) const;

 public:
  // Components, in the order the table object holds them.
  QString OracleTableName;
  ApolloTable* XBaseTable = nullptr;
  int Kind = XBaseKind;
  platform::sql::AccessTable* ADOTable = nullptr;
  platform::sql::AccessConnection* ADODataSet = nullptr;
  platform::sql::AccessCommand* ADOCommand = nullptr;
  platform::sql::OracleQuery* OracleDataSet = nullptr;
  platform::sql::OracleQuery* OracleQuery = nullptr;

 private:
  // The backend of the current kind, made again when the kind was changed.
  TableBackend& Backend() const;
  // Acts only when this object's backend works through that family of
  // components; otherwise shows the message.
  bool ServesComponents(ComponentFamily family, const char* misuse) const;

  const TableCatalogue* catalogue_;
  mutable std::unique_ptr<TableBackend> backend_;
};

}  // namespace velcor::tables
