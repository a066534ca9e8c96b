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

std::string ReadWholeFile(int fd, const std::string& path) {
  struct stat info;
  if (::fstat(fd, &info) != 0) throw IndexError("Cannot read the index file " + path);
  std::string bytes = ReadAt(fd, static_cast<std::size_t>(info.st_size), 0);
  if (bytes.size() != static_cast<std::size_t>(info.st_size)) throw IndexError("Cannot read the index file " + path);
  return bytes;
}

void WriteWholeFile(int fd, const std::string& bytes, const std::string& path) {
  WriteAt(fd, bytes, 0, path);
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
    throw XBaseError("Cannot write the index file " + path + ": " + std::strerror(errno));
}

}  // namespace

IndexOrder::IndexOrder(std::string nativePath, int fd, NtxDefinition definition, Expression key,
                       std::optional<Expression> condition)
    : path_(std::move(nativePath)),
      fd_(fd),
      definition_(std::move(definition)),
      key_(std::move(key)),
      condition_(std::move(condition)),
      entries_(Less{definition_.descending}) {}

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
  if (::fstat(fd_, &info) == 0) {
    stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.size = info.st_size;
  }
  unsigned char version[2] = {0, 0};
  if (::pread(fd_, version, 2, 2) == 2) stamp.version = static_cast<std::uint16_t>(version[0] | (version[1] << 8));
  return stamp;
}

bool IndexOrder::WritePendingInPlace() {
  NtxPages pages(fd_, definition_.keySize, definition_.descending);
  if (!pages.Usable()) return false;
  for (const auto& change : pending_)
    if (!(change.insert ? pages.Insert(change.key, change.record) : pages.Erase(change.key, change.record)))
      return false;
  return pages.Finish();
}

void IndexOrder::Save() {
  if (!dirty_) return;
  if (writeThrough_ && !rewriteWhole_ && WritePendingInPlace()) {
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
  WriteWholeFile(fd_, EncodeNtx(definition_, shown, version_), path_);
  dirty_ = false;
  markedUnsaved_ = false;
  seen_ = ReadStamp();
}

void IndexOrder::Load(std::uint32_t recordCount) {
  NtxContent content = DecodeNtx(ReadWholeFile(fd_, path_));
  if (content.unsaved) throw IndexError("Index " + path_ + " was left without its last changes");
  const Less less{definition_.descending};
  std::vector<Entry> entries;
  entries.reserve(content.entries.size());
  for (auto& entry : content.entries) {
    if (entry.record < 1 || entry.record > recordCount)
      throw IndexError("Index " + path_ + " names a record that its table lacks");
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

bool IndexOrder::ReloadIfChanged(std::uint32_t recordCount) {
  if (ReadStamp() == seen_) return false;
  Load(recordCount);
  return true;
}

}  // namespace platform::xbase
