#include "platform/xbase/index_order.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/xbase/little_endian.h"
#include "platform/xbase/ntx_pages.h"
#include "platform/xbase/table_files.h"
#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

namespace {

}  // namespace

std::string ReadWholeIndexFile(int fd, const std::string& path) {
  struct stat info;
  if (::fstat(fd, &info) != 0) throw IndexError("Cannot read the index file " + path);
  // Indexes are far smaller; a bigger file is damaged, not read into memory.
  constexpr off_t kLargestIndex = off_t{1} << 32;
  if (info.st_size > kLargestIndex) throw IndexError("Damaged index file: " + path + " is too large");
  std::string bytes = ReadAt(fd, static_cast<std::size_t>(info.st_size), 0);
  if (bytes.size() != static_cast<std::size_t>(info.st_size)) throw IndexError("Cannot read the index file " + path);
  return bytes;
}

// The header page goes last, and the file is marked as not holding its
// changes until it does: a write cut short leaves a file that is refused.
void IndexOrder::WriteWholeFile(const std::string& bytes) {
  struct stat info;
  if (::fstat(fd_, &info) == 0 && info.st_size >= static_cast<off_t>(kNtxPage))
    WriteAt(fd_, std::string(1, '\1'), static_cast<off_t>(kNtxUnsavedMark), path_);
  WriteAt(fd_, bytes.substr(kNtxPage), static_cast<off_t>(kNtxPage), path_);
  WriteAt(fd_, bytes.substr(0, kNtxPage), 0, path_);
  if (::ftruncate(fd_, static_cast<off_t>(bytes.size())) != 0) ThrowWriteError("Cannot write the index file " + path_);
}

void IndexOrder::ThrowBehind() const {
  throw IndexError("Index " + path_ + " does not hold the last changes of its table");
}

IndexOrder::IndexOrder(std::string nativePath, int fd, NtxDefinition definition, Expression key,
                       std::optional<Expression> condition)
    : path_(std::move(nativePath)),
      fd_(fd),
      definition_(std::move(definition)),
      key_(std::move(key)),
      condition_(std::move(condition)),
      entries_(Less{definition_.descending}) {
  // A file written again goes on from the version it had, so that other
  // programs see the change.
  version_ = ReadStamp().version;
}

IndexOrder::~IndexOrder() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> IndexOrder::KeyOf(std::string_view record) const {
  if (condition_ && !condition_->Test(record)) return std::nullopt;
  return key_.Key(record);
}

void IndexOrder::Touch() {
  dirty_ = true;
  if (writeThrough_ || markedUnsaved_) return;
  WriteAt(fd_, std::string(1, '\1'), static_cast<off_t>(kNtxUnsavedMark), path_);
  markedUnsaved_ = true;
}

void IndexOrder::EraseEntry(const std::string& key, std::uint32_t recno) {
  auto it = entries_.find(Entry{key, recno});
  if (it == entries_.end()) return;
  bool wasShown = Shown(it);
  auto next = std::next(it);
  std::optional<std::uint32_t> heir;  // the record that becomes first of the key
  if (definition_.unique && wasShown && next != entries_.end() && next->key == key) heir = next->record;
  entries_.erase(it);
  Touch();
  if (!writeThrough_) return;
  if (!definition_.unique || wasShown) pending_.push_back({false, key, recno});
  if (heir) pending_.push_back({true, key, *heir});
}

void IndexOrder::InsertEntry(std::string key, std::uint32_t recno) {
  auto [it, inserted] = entries_.insert(Entry{std::move(key), recno});
  if (!inserted) return;
  Touch();
  if (!writeThrough_ || !Shown(it)) return;
  auto next = std::next(it);
  if (definition_.unique && next != entries_.end() && next->key == it->key)
    pending_.push_back({false, next->key, next->record});  // no longer first of its key
  pending_.push_back({true, it->key, recno});
}

void IndexOrder::Update(std::uint32_t recno, std::string_view oldRecord, std::string_view newRecord) {
  auto before = KeyOf(oldRecord), after = KeyOf(newRecord);
  if (before == after) return;
  if (before) EraseEntry(*before, recno);
  if (after) InsertEntry(std::move(*after), recno);
}

void IndexOrder::Insert(std::uint32_t recno, std::string_view record) {
  if (auto key = KeyOf(record)) InsertEntry(std::move(*key), recno);
}

void IndexOrder::Clear() {
  entries_.clear();
  Touch();
  rewriteWhole_ = true;
}

void IndexOrder::Assign(const std::vector<Entry>& entries, bool changed) {
  entries_.clear();
  for (const auto& entry : entries) entries_.insert(entries_.end(), entry);
  dirty_ = changed;
  rewriteWhole_ = changed;
  pending_.clear();
}

bool IndexOrder::Shown(Iterator it) const {
  if (!definition_.unique || it == entries_.begin() || it == entries_.end()) return true;
  return std::prev(it)->key != it->key;
}

IndexOrder::Iterator IndexOrder::First() const { return entries_.begin(); }

IndexOrder::Iterator IndexOrder::Last() const {
  if (entries_.empty()) return entries_.end();
  auto it = std::prev(entries_.end());
  while (!Shown(it)) --it;
  return it;
}

IndexOrder::Iterator IndexOrder::Next(Iterator it) const {
  if (it == entries_.end()) return it;
  ++it;
  while (it != entries_.end() && !Shown(it)) ++it;
  return it;
}

IndexOrder::Iterator IndexOrder::Previous(Iterator it) const {
  while (true) {
    if (it == entries_.begin()) return entries_.end();
    --it;
    if (Shown(it)) return it;
  }
}

IndexOrder::Iterator IndexOrder::Position(const std::string& key, std::uint32_t recno) const {
  return entries_.lower_bound(Entry{key, recno});
}

IndexOrder::Iterator IndexOrder::SeekFrom(std::string_view prefix) const {
  auto it = entries_.lower_bound(Probe{prefix});
  while (it != entries_.end() && !Shown(it)) ++it;
  return it;
}

IndexOrder::FileStamp IndexOrder::ReadStamp() const {
  FileStamp stamp;
  struct stat info;
  if (::fstat(fd_, &info) == 0) stamp.size = info.st_size;
  std::string version = ReadAt(fd_, 2, 2);
  if (version.size() == 2) stamp.version = static_cast<std::uint16_t>(GetLittleEndian(version, 0, 2));
  std::string change = ReadAt(fd_, 4, static_cast<off_t>(kNtxTableChangeOffset));
  if (change.size() == 4) stamp.tableChange = GetLittleEndian(change, 0, 4);
  return stamp;
}

bool IndexOrder::WritePendingInPlace(std::uint32_t tableChange) {
  NtxPages pages(fd_, definition_.keySize, definition_.descending);
  if (!pages.Usable()) return false;
  for (const auto& change : pending_)
    if (!(change.insert ? pages.Insert(change.key, change.record) : pages.Erase(change.key, change.record)))
      return false;
  return pages.Finish(tableChange);
}

void IndexOrder::Save(std::uint32_t tableChange) {
  // An index found behind its table keeps the count it was last written with,
  // so that every open refuses it until it is built anew.
  if (stale_) return;
  if (!dirty_) {
    if (seen_.tableChange == tableChange) return;
    std::string change(4, '\0');
    PutLittleEndian(change, 0, tableChange, 4);
    WriteAt(fd_, change, static_cast<off_t>(kNtxTableChangeOffset), path_);
    seen_ = ReadStamp();
    return;
  }
  if (writeThrough_ && !rewriteWhole_ && WritePendingInPlace(tableChange)) {
    pending_.clear();
    dirty_ = false;
    seen_ = ReadStamp();
    version_ = seen_.version;
    return;
  }
  pending_.clear();
  rewriteWhole_ = false;
  std::vector<NtxEntry> shown;
  shown.reserve(entries_.size());
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (Shown(it)) shown.push_back(NtxEntry{it->key, it->record});
  ++version_;
  WriteWholeFile(EncodeNtx(definition_, shown, version_, tableChange));
  dirty_ = false;
  markedUnsaved_ = false;
  seen_ = ReadStamp();
}

void IndexOrder::Load(std::uint32_t recordCount, std::uint32_t tableChange) {
  NtxContent content = DecodeNtx(ReadWholeIndexFile(fd_, path_));
  if (content.unsaved) throw IndexError("Index " + path_ + " was left without its last changes");
  if (content.tableChange != tableChange) ThrowBehind();
  const Less less{definition_.descending};
  std::vector<Entry> entries;
  entries.reserve(content.entries.size());
  std::vector<bool> named(static_cast<std::size_t>(recordCount) + 1, false);
  for (auto& entry : content.entries) {
    if (entry.record < 1 || entry.record > recordCount)
      throw IndexError("Index " + path_ + " names a record that its table lacks");
    // One entry a record: an entry naming a record another names hides the record it should name.
    if (named[entry.record]) throw IndexError("Index " + path_ + " names a record twice");
    named[entry.record] = true;
    entries.push_back(Entry{std::move(entry.key), entry.record});
    // Keys must be in order; records of one key may come in any order.
    if (entries.size() > 1 && less(Entry{entries.back().key, 0}, Entry{entries[entries.size() - 2].key, 0}))
      throw IndexError("Index " + path_ + " is out of order");
  }
  if (!definition_.unique && definition_.condition.empty() && entries.size() != recordCount)
    throw IndexError("Index " + path_ + " does not match its table");
  Assign(entries, false);
  version_ = content.version;
  seen_ = ReadStamp();
}

bool IndexOrder::ReloadIfChanged(std::uint32_t recordCount, std::uint32_t tableChange) {
  try {
    FileStamp now = ReadStamp();
    // The 16-bit version comes round again after 65 536 writes of keys that
    // left the size as it was: a count of the table's changes that moved tells
    // of them too.
    if (now.size != seen_.size || now.version != seen_.version || now.tableChange != seen_.tableChange) {
      Load(recordCount, tableChange);
      stale_ = false;  // written anew by another program
      return true;
    }
    // Not written since: it must hold the table's changes so far.
    if (now.tableChange != tableChange) ThrowBehind();
    return false;
  } catch (const IndexError&) {
    stale_ = true;
    throw;
  }
}

}  // namespace platform::xbase
