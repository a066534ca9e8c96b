/*
 * Declares the table operations of an xBase file as overrides of TableBackend, so callers can work
 * without knowing the component. The class adds no data of its own; what one call does to row,
 * filter or order is seen by the next. A caller names the folder and table before Open, and
 * brackets field writes with Edit or Append and Post.
 */
#pragma once
// The xBase backend: one DBF file with its NTX indexes through the table
// object's Apollo table component.

#include "velcor/tables/table_backend.h"

namespace velcor::tables {

// The declaration is enough because this header only returns a reference; the implementation
// includes the full class.
class ApolloTable;

class XBaseBackend : public TableBackend {
 public:
  // The table object may still lack its component at this point; it must have one before the first
  // operation.
  explicit XBaseBackend(TDBBaseTable& table);

  void Append() override;
  void Delete() override;
  void Edit() override;
  void Open() override;
  void Post() override;

  void First() override;
  void Last() override;
  void MoveBy(int n) override;
  bool Eof() const override;
  bool Found() const override;
  int RecNo() const override;
  void SetRecNo(int n) override;
  int RecCount() const override;
  bool Active() const override;
  void Close() override;
  bool IsDeleted() const override;
  void Recall() override;
  void GetCurrentRecord(std::string& buffer) const override;
  void PutRecord(const std::string& buffer) override;
  void Commit() override;
  void MarkModified() override;

  QString GetFieldAsString(const QString& name) const override;
  int GetFieldAsInteger(const QString& name) const override;
  double GetFieldAsFloat(const QString& name) const override;
  bool GetFieldAsBoolean(const QString& name) const override;
  void SetFieldAsString(const QString& name, const QString& text) override;
  void SetFieldAsInteger(const QString& name, int value) override;
  void SetFieldAsFloat(const QString& name, double value) override;
  void SetFieldAsBoolean(const QString& name, bool value) override;
  QString GetFieldAsStringByIndex(int index) const override;
  double GetFieldAsFloatByIndex(int index) const override;
  void SetFieldAsStringByIndex(int index, const QString& text) override;
  void SetFieldAsFloatByIndex(int index, double value) override;
  int FieldCount() const override;

  void SetTableName(const QString& name) override;
  QString GetTableName() const override;
  void SetDatabaseName(const QString& folder) override;
  QString GetDatabaseName() const override;
  void SetTableType(const QString& type) override;
  QString GetTableType() const override;
  void SetExclusive(bool exclusive) override;
  bool GetExclusive() const override;
  // A bare file name is looked up in the database folder, so set that folder first.
  int OpenIndex(const QString& file) override;
  int CreateIndex(const QString& file, const QString& expression, const QString& condition, bool descending,
                  int option) override;
  int SetOrder(int order) override;
  void CloseIndex() override;
  void CloseIndexes() override;
  bool Seek(const QString& key) override;
  // Returns the number of matches and leaves the filter in force; an empty expression removes it.
  int Query(const QString& expression) override;
  int QueryRecCount() override;
  int LocateExpression(const QString& expression) override;
  void Pack() override;
  void DeleteAll() override;
  bool CopyFile(const QString& file) override;
  bool CopyStructure(const QString& file) override;

  bool ImportTextFile(const QString& file, int type, const QString& condition) override;
  // Writes false into the column of every row, whatever filter or order was active.
  void ResetFlagColumn(const QString& column) override;
  // After a false result, call Query with an empty expression before relying on seeing all rows.
  bool LocateWithQuery(const QString& expression) override;

  QVariant ReadColumn(const Column& column) const override;
  void WriteColumn(const Column& column, const QVariant& value) override;

 private:
  // The bound component; a missing one is a programming error.
  ApolloTable& Apollo() const;
};

}  // namespace velcor::tables
