#pragma once
// One open NTX index held in memory as a sorted set of (key, record), kept
// equal to the table on every write and written back to its file. A unique
// index keeps every record too but shows only the first record of each key,
// so that deleting or changing that record lets the next one take its place.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/expression.h"
#include "platform/xbase/ntx_file.h"

namespace platform::xbase {

// The bytes of an index file, read under the lock of its table (so that a file
// another program is growing is not read short); throws IndexError.
std::string ReadWholeIndexFile(int fd, const std::string& path);

class IndexOrder {
 public:
  struct Entry {
    std::string key;
    std::uint32_t record;
  };
  struct Probe {
    std::string_view prefix;
  };
  struct Less {
    using is_transparent = void;
    bool descending = false;
    bool operator()(const Entry& a, const Entry& b) const {
      int c = a.key.compare(b.key);
      if (c != 0) return descending ? c > 0 : c < 0;
      return a.record < b.record;
    }
    bool operator()(const Entry& a, const Probe& p) const {
      int c = a.key.compare(0, p.prefix.size(), p.prefix);
      return descending ? c > 0 : c < 0;
    }
    bool operator()(const Probe& p, const Entry& a) const {
      int c = a.key.compare(0, p.prefix.size(), p.prefix);
      return descending ? c < 0 : c > 0;
    }
  };
  using Set = std::set<Entry, Less>;
  using Iterator = Set::const_iterator;

  IndexOrder(std::string nativePath, int fd, NtxDefinition definition, Expression key,
             std::optional<Expression> condition);
  ~IndexOrder();
  IndexOrder(const IndexOrder&) = delete;
  IndexOrder& operator=(const IndexOrder&) = delete;

  const std::string& Path() const { return path_; }
  const NtxDefinition& Definition() const { return definition_; }

  // The record's key, or nothing when the index's condition leaves it out.
  std::optional<std::string> KeyOf(std::string_view record) const;
  // Takes the record's old and new contents and moves its entry when the key changed.
  void Update(std::uint32_t recno, std::string_view oldRecord, std::string_view newRecord);
  void Insert(std::uint32_t recno, std::string_view record);
  void Clear();
  // Replaces the whole content; entries need not be sorted. changed: the file
  // no longer holds this content and is written at the next Save.
  void Assign(const std::vector<Entry>& entries, bool changed = true);

  // Navigation over the entries that the index shows.
  Iterator First() const;
  Iterator Last() const;  // End() when empty
  Iterator Next(Iterator it) const;
  Iterator Previous(Iterator it) const;  // End() before the first
  Iterator End() const { return entries_.end(); }
  // The entry of a record with this key, or where it would stand.
  Iterator Position(const std::string& key, std::uint32_t recno) const;
  // The first shown entry whose key starts at or after the prefix.
  Iterator SeekFrom(std::string_view prefix) const;
  bool Shown(Iterator it) const;
  std::size_t Size() const { return entries_.size(); }

  // Writes the file when the content changed since the last write or read:
  // the changed keys in place when writing through, else the whole file; and
  // records that the file holds the table's changes up to tableChange.
  void Save(std::uint32_t tableChange);
  // Shared opens write every change through at once, page by page.
  void SetWriteThrough(bool on) { writeThrough_ = on; }
  // Reads the file again when another program changed it since we last saw it;
  // true when it did. Throws IndexError when the file does not hold the
  // table's changes up to tableChange (its writer died half-way); the index
  // then stays stale, never saved, until a later reload finds it written anew.
  bool ReloadIfChanged(std::uint32_t recordCount, std::uint32_t tableChange);
  bool Stale() const { return stale_; }
  // Reads and checks the file against a table of recordCount records whose
  // change count is tableChange; throws IndexError when it is damaged, was
  // left without changes, or does not match the table.
  void Load(std::uint32_t recordCount, std::uint32_t tableChange);
  bool Dirty() const { return dirty_; }

 private:
  // What tells that another program changed the file: every write of keys
  // raises the version (which wraps) and the change count; a write that took
  // in no key raises only the change count.
  struct FileStamp {
    std::int64_t size = 0;
    std::uint16_t version = 0;
    std::uint32_t tableChange = 0;
  };
  FileStamp ReadStamp() const;
  void EraseEntry(const std::string& key, std::uint32_t recno);
  void InsertEntry(std::string key, std::uint32_t recno);
  bool WritePendingInPlace(std::uint32_t tableChange);
  void WriteWholeFile(const std::string& bytes);
  [[noreturn]] void ThrowBehind() const;
  // Records a change; a deferred open first marks the file as not holding it.
  void Touch();

  // A key to take out of or put into the file (what the file lists: for a
  // unique index only the first record of each key).
  struct FileChange {
    bool insert;
    std::string key;
    std::uint32_t record;
  };

  std::string path_;
  int fd_;
  NtxDefinition definition_;
  Expression key_;
  std::optional<Expression> condition_;
  Set entries_;
  bool dirty_ = false;
  bool writeThrough_ = false;
  bool rewriteWhole_ = false;  // changed otherwise than key by key
  bool markedUnsaved_ = false;
  bool stale_ = false;
  std::vector<FileChange> pending_;
  std::uint16_t version_ = 0;
  FileStamp seen_;
};

}  // namespace platform::xbase
