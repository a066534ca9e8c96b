#pragma once
// A dBase III table (DBF, with its .DBT memo file) and its Clipper NTX
// indexes: the xBase table component that the table layer, the logon and the
// structure-update libraries work through.
//
// Opening shared or exclusive follows Windows: an exclusive open is refused
// while any other open of the file exists (in this program or another), and a
// shared open while an exclusive one exists. Shared opens see each other's
// writes: every write is made under a short lock and written through, and
// every move first catches up with what the others wrote.
//
// Records are numbered from 1. Setting a field writes into the current
// record's buffer; Post (or any move, Flush or Close) writes it and moves its
// entries in every open index. Text goes in and out as UTF-8 and is kept in
// the files as Windows-1252.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/expression.h"
#include "platform/xbase/field.h"
#include "platform/xbase/record_layout.h"

namespace platform::xbase {

class IndexOrder;
class MemoFile;

enum class OpenMode { Shared, Exclusive };

// Formats of AppendFromText: comma-delimited lines, or fixed-width lines (SDF).
enum class TextFormat { Delimited = 21, Sdf = 22 };

class Table {
 public:
  Table();
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Writes an empty table; replaces an existing file unless a program has it open.
  static void Create(const std::string& path, const std::vector<FieldDef>& fields);

  // Paths are path texts ("\" separates; an existing file is found whatever its letter case).
  // Throws TableInUseError when the open mode is refused, XBaseError for a missing or bad file.
  void Open(const std::string& path, OpenMode mode, bool readOnly = false);
  void Close();
  bool Active() const { return fd_ >= 0; }

  // The settings of the table component, for Open() without arguments: folder,
  // file name, and the mode of the next open.
  void SetDatabaseName(std::string folder) { databaseName_ = std::move(folder); }
  const std::string& GetDatabaseName() const { return databaseName_; }
  void SetTableName(std::string name) { tableName_ = std::move(name); }
  const std::string& GetTableName() const { return tableName_; }
  void SetExclusive(bool exclusive) { exclusiveSetting_ = exclusive; }
  bool GetExclusive() const { return exclusiveSetting_; }
  void SetReadOnly(bool readOnly) { readOnlySetting_ = readOnly; }
  void Open();

  // The component's tag, a number its owner keeps with it (kinds of items, a "modified" mark).
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  // Called before every open, and before a record is marked deleted (on that record).
  std::function<void(Table&)> BeforeOpen;
  std::function<void(Table&)> BeforeDelete;
  bool Exclusive() const { return mode_ == OpenMode::Exclusive; }
  bool ReadOnly() const { return readOnly_; }
  const std::string& Path() const { return path_; }

  // Moves, in the active order, over the records that the filter and the
  // hide-deleted switch let through.
  void First();
  void Last();
  void Skip(std::int64_t count = 1);
  // Goes to a record by number whatever the filter says; beyond the table: end of file.
  void GoTo(std::uint32_t recno);
  std::uint32_t RecNo() const { return recno_; }
  std::uint32_t RecCount();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool Found() const { return found_; }

  void AppendBlank();
  void Edit();
  void Post();
  // Drops the unposted changes of the current record, which then reads as the file holds it.
  void Cancel();
  void Delete();
  void Recall();
  bool IsDeleted() const;
  void SetHideDeleted(bool hide);
  bool HideDeleted() const { return hideDeleted_; }
  // Removes the records marked deleted; the table must be open exclusively.
  void Pack();
  // Removes every record; the table must be open exclusively.
  void Zap();
  void Flush();

  // The current record's bytes (deleted mark first), and writing such bytes back.
  std::string GetRecordBuffer() const { return buffer_; }
  void PutRecordBuffer(const std::string& bytes);

  int FieldCount() const { return layout_.FieldCount(); }
  const std::vector<FieldDef>& Fields() const { return layout_.Fields(); }
  int FieldIndex(std::string_view name) const { return layout_.Find(name); }

  // Character fields come without trailing blanks, numbers as stored (trimmed),
  // logicals "T"/"F", dates "mm/dd/yyyy" (empty when blank), memos as their text.
  std::string GetFieldAsString(std::string_view name) const;
  std::int64_t GetFieldAsInteger(std::string_view name) const;
  double GetFieldAsFloat(std::string_view name) const;
  bool GetFieldAsBoolean(std::string_view name) const;
  // "YYYYMMDD", empty when blank.
  std::string GetFieldAsDate(std::string_view name) const;
  void SetFieldAsString(std::string_view name, std::string_view text);
  void SetFieldAsInteger(std::string_view name, std::int64_t value);
  void SetFieldAsFloat(std::string_view name, double value);
  void SetFieldAsBoolean(std::string_view name, bool value);
  // A date as "YYYYMMDD", "mm/dd/yyyy" or "mm/dd/yy".
  void SetFieldAsDate(std::string_view name, std::string_view date);

  std::string GetFieldAsStringByIndex(int index) const;
  double GetFieldAsFloatByIndex(int index) const;
  void SetFieldAsStringByIndex(int index, std::string_view text);
  void SetFieldAsFloatByIndex(int index, double value);

  // Builds an index file over every record and makes it the active order;
  // returns its order number. unique lists only the first record of each key.
  int CreateIndex(const std::string& path, std::string_view keyExpression,
                  std::string_view condition = {}, bool descending = false, bool unique = false);
  // Opens an index file and makes it the active order; returns its order
  // number. Throws IndexError when the file cannot be read or does not match
  // the table (the caller then rebuilds it).
  int OpenIndex(const std::string& path);
  // Makes order n active (0: record order); returns the order that was active.
  int SetOrder(int order);
  int Order() const { return order_; }
  int IndexCount() const { return static_cast<int>(indexes_.size()); }
  void CloseIndex();
  void CloseIndexes();
  // Seeks a key in the active order: the first record whose key starts with it.
  // Not found: end of file.
  bool Seek(std::string_view key);

  // Sets the filter (an empty text removes it), goes to the first record that
  // it lets through and returns how many it lets through.
  std::uint32_t Query(std::string_view expression);
  std::uint32_t QueryRecCount();
  // The first record from the top that satisfies the expression: its number, or 0 (then end of file).
  std::uint32_t Locate(std::string_view expression);

  // An empty table with the same fields.
  void CopyStructure(const std::string& path) const;
  // The whole table (and its memo file) copied to another file.
  void CopyTo(const std::string& path);
  // Appends the records of another table, field by field of the same name;
  // returns how many were appended.
  std::uint32_t AppendFrom(const std::string& path, std::string_view condition = {});
  // Appends one record per line of a text file; returns how many were appended.
  std::uint32_t AppendFromText(const std::string& path, TextFormat format, std::string_view condition = {});

 private:
  class SharedUpdate;

  void RequireOpen() const;
  void RequireWritable() const;
  void RequireRecord() const;
  int RequireField(std::string_view name) const;
  void WriteField(int index, std::string bytes);
  std::string MemoText(const FieldDef& field, std::string_view raw) const;
  // Writes a memo text into the memo file; the memo field's bytes that name it.
  std::string MemoFieldBytes(const FieldDef& field, std::string_view text);
  // Before the first memo this open writes: no record names a memo the memo
  // file has cut off, which the new memo would run on into.
  void CheckMemosNamed();

  std::string ReadRecord(std::uint32_t recno) const;
  void WriteRecord(std::uint32_t recno, const std::string& bytes);
  void WriteHeaderStamp();
  void Load(std::uint32_t recno);
  void LoadFromIndex(const std::string& key, std::uint32_t recno);
  void SetEof();
  bool Shown(std::uint32_t recno, const std::string& record) const;
  bool Shown(std::uint32_t recno) const { return Shown(recno, ReadRecord(recno)); }
  // A record that moves may land on: shown when check (filter or hidden deletes), else present.
  bool Reachable(std::uint32_t recno, bool check) const;
  void MoveToEnd(bool top);
  void PostPending();
  struct FileState {
    std::uint32_t recordCount;
    std::uint32_t changeCount;
  };
  // The record count and change count as the file holds them now (under the lock).
  FileState ReadFileState() const;
  void CatchUp();
  // Raises the change count in the file before a record is written (an
  // exclusive open once until its indexes are written again).
  void MarkChange();
  void SaveIndex(IndexOrder& index);
  void SaveIndexesIfShared();
  void RebuildIndex(IndexOrder& index, bool changed);
  bool IndexMatchesRecords(const IndexOrder& index) const;
  IndexOrder* ActiveIndex() { return order_ > 0 ? indexes_[static_cast<std::size_t>(order_ - 1)].get() : nullptr; }
  int AddIndex(std::unique_ptr<IndexOrder> index);
  std::uint32_t AppendRecord(const std::string& record);
  // Puts in this file's place, in one rename, a table of the same header and the
  // records next gives (Pack, Zap); action names the step in errors.
  void ReplaceRecords(const std::string& action, const std::function<bool(std::string& record)>& next);
  // Appends a record with these bytes, keeping the indexes (the imports).
  void AppendFilled(const std::string& record);
  // A source field's value in the bytes of one of our fields.
  std::string ConvertField(const Table& source, const std::string& sourceRecord, int sourceIndex,
                           int targetIndex);

  std::string path_;
  int fd_ = -1;
  OpenMode mode_ = OpenMode::Shared;
  bool readOnly_ = false;
  std::uint16_t headerLength_ = 0;
  std::uint32_t recordCount_ = 0;
  std::uint32_t changeCount_ = 0;
  bool changeMarked_ = false;
  RecordLayout layout_;
  std::unique_ptr<MemoFile> memo_;
  bool memosNamedChecked_ = false;

  std::uint32_t recno_ = 0;
  bool eof_ = true;
  bool bof_ = true;
  bool found_ = false;
  std::string buffer_;
  bool dirty_ = false;
  bool headerDirty_ = false;  // the date of the last update is to be written

  std::vector<std::unique_ptr<IndexOrder>> indexes_;
  int order_ = 0;
  // The index entry the current record was reached by (order 0: none).
  std::string landedKey_;
  int landedOrder_ = 0;
  std::optional<Expression> filter_;
  bool hideDeleted_ = false;

  std::string databaseName_;
  std::string tableName_;
  bool exclusiveSetting_ = false;
  bool readOnlySetting_ = false;
  int tag_ = 0;
};

}  // namespace platform::xbase
