#pragma once
// What a table object does on its database: one backend object per kind
// (xBase files, the Access database, the server), chosen once by the kind.
// `TDBBaseTable` keeps its operations and hands each to its backend.
//
// Each backend declares what it can do. The operations of the table object
// that a backend does not serve answer here, in this base class, with what
// the table object's rules give for them (nothing, False, 0, -1, empty
// text); those are the only no-ops. The operations this layer adds (filter
// locate, bound statements, prepared row statements) have no such answer:
// on a backend that lacks them they throw `TableCapabilityError`.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <memory>
#include <stdexcept>
#include <string>

namespace velcor::tables {

class TDBBaseTable;
struct Column;

enum class TableCapability : unsigned {
  Seek = 1u << 0,                 // Seek on a key
  FilterLocate = 1u << 1,         // LocateWithQuery, Query, LocateExpression
  Indexes = 1u << 2,              // index files and orders
  DeletedMarks = 1u << 3,         // deleted marks, Recall and Pack
  RecordBuffer = 1u << 4,         // whole record buffers, record numbers
  FileCopy = 1u << 5,             // CopyFile, CopyStructure
  Sql = 1u << 6,                  // statements with bound parameters
  PreparedStatements = 1u << 7,   // row INSERT, UPDATE (whole or partial) and DELETE from the catalogue
  AddedColumns = 1u << 8,         // columns added to an older table when it opens
  DataPath = 1u << 9,             // re-pointing the connection at another folder
};

// The components a backend works through; a connection setter of another
// family shows its message.
enum class ComponentFamily { XBase, Access, Oracle };

class TableCapabilityError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class TableBackend {
 public:
  TableBackend(TDBBaseTable& table, int kind, const char* name, ComponentFamily components, unsigned storedIn,
               unsigned capabilities);
  virtual ~TableBackend();
  TableBackend(const TableBackend&) = delete;
  TableBackend& operator=(const TableBackend&) = delete;

  int Kind() const { return kind_; }
  const char* Name() const { return name_; }
  ComponentFamily Components() const { return components_; }
  // The catalogue's backend bit (InXBase, InAccess, InOracle).
  unsigned StoredIn() const { return storedIn_; }
  bool Can(TableCapability capability) const { return (capabilities_ & static_cast<unsigned>(capability)) != 0; }
  // Throws TableCapabilityError naming the backend and the operation.
  void Require(TableCapability capability, const char* operation) const;

  // Record operations of the base class.
  virtual void Append() {}
  virtual void Delete() {}
  virtual void Edit() {}
  virtual void Open() {}
  virtual void Post() {}
  // Open after adding the catalogue's newer columns to an older table; a
  // backend without added columns just opens.
  virtual void OpenWithAddedColumns() { Open(); }

  // Navigation and state.
  virtual void First() {}
  virtual void Last() {}
  virtual void MoveBy(int) {}
  virtual bool Eof() const { return false; }
  virtual bool Found() const { return false; }
  virtual int RecNo() const { return 0; }
  virtual void SetRecNo(int) {}
  virtual int RecCount() const { return 0; }
  virtual bool Active() const { return false; }
  virtual void Close() {}
  virtual void Reopen() {}
  virtual bool IsDeleted() const { return false; }
  virtual void Recall() {}
  virtual void GetCurrentRecord(std::string&) const {}
  virtual void PutRecord(const std::string&) {}
  virtual void Commit() {}
  virtual void MarkModified() {}

  // Fields by name and position.
  virtual QString GetFieldAsString(const QString&) const { return {}; }
  virtual int GetFieldAsInteger(const QString&) const { return 0; }
  virtual double GetFieldAsFloat(const QString&) const { return 0.0; }
  virtual bool GetFieldAsBoolean(const QString&) const { return false; }
  virtual void SetFieldAsString(const QString&, const QString&) {}
  virtual void SetFieldAsInteger(const QString&, int) {}
  virtual void SetFieldAsFloat(const QString&, double) {}
  virtual void SetFieldAsBoolean(const QString&, bool) {}
  virtual QString GetFieldAsStringByIndex(int) const { return {}; }
  virtual double GetFieldAsFloatByIndex(int) const { return 0.0; }
  virtual void SetFieldAsStringByIndex(int, const QString&) {}
  virtual void SetFieldAsFloatByIndex(int, double) {}
  virtual int FieldCount() const { return 0; }

  // Table, file and index operations.
  virtual void SetTableName(const QString&) {}
  virtual QString GetTableName() const { return {}; }
  virtual void SetDatabaseName(const QString&) {}
  virtual QString GetDatabaseName() const { return {}; }
  virtual void SetTableType(const QString&) {}
  virtual QString GetTableType() const { return {}; }
  virtual void SetExclusive(bool) {}
  virtual bool GetExclusive() const { return false; }
  virtual int OpenIndex(const QString&) { return -1; }
  virtual int CreateIndex(const QString&, const QString&, const QString&, bool, int) { return -1; }
  virtual int SetOrder(int) { return 0; }
  virtual void CloseIndex() {}
  virtual void CloseIndexes() {}
  virtual bool Seek(const QString&) { return false; }
  virtual int Query(const QString&) { return 0; }
  virtual int QueryRecCount() { return 0; }
  virtual int LocateExpression(const QString&) { return 1; }
  virtual void Pack() {}
  virtual void DeleteAll() {}
  virtual bool CopyFile(const QString&) { return false; }
  virtual bool CopyStructure(const QString&) { return false; }

  // Statements and schema.
  virtual void SetSQL(const QString&) {}
  virtual void AddSQL(const QString&) {}
  virtual bool ExecSQL() { return true; }
  virtual bool ImportTextFile(const QString&, int, const QString&) { return true; }
  virtual void AddFieldIfMissing(const QString&, const QString&, int, const QString&) {}
  virtual void SetDataPath(const QString&) {}
  virtual void ResetFlagColumn(const QString&) {}

  // The operations this layer adds; refused where the capability is missing.
  virtual bool LocateWithQuery(const QString& expression);
  virtual void BindSQLParameter(const QString& name, const QVariant& value);
  virtual void DeclareParameters();
  virtual void PrepareInsert();
  virtual void PrepareUpdate();
  // The WHERE names `whereColumns`, the key when empty.
  virtual void PreparePartialUpdate(const QStringList& columns, const QStringList& whereColumns);
  virtual void PrepareDeleteWhere(const QStringList& whereColumns);
  virtual bool PostStatement();

  // A catalogue column read from and written to this backend.
  virtual QVariant ReadColumn(const Column& column) const = 0;
  virtual void WriteColumn(const Column& column, const QVariant& value) = 0;

 protected:
  TDBBaseTable& table_;

 private:
  int kind_;
  const char* name_;
  ComponentFamily components_;
  unsigned storedIn_;
  unsigned capabilities_;
};

// The one place that chooses a backend: by the table object's kind. An
// unknown kind is refused.
std::unique_ptr<TableBackend> MakeTableBackend(int kind, TDBBaseTable& table);

}  // namespace velcor::tables
