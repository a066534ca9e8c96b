#include "platform/xbase/table.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/os/atomic_file.h"
#include "platform/os/file_rights.h"
#include "platform/os/paths.h"
#include "platform/xbase/dbf_header.h"
#include "platform/xbase/field_codec.h"
#include "platform/xbase/index_order.h"
#include "platform/xbase/little_endian.h"
#include "platform/xbase/memo_file.h"
#include "platform/xbase/ntx_file.h"
#include "platform/xbase/open_locked.h"
#include "platform/xbase/shared_update.h"
#include "platform/xbase/table_files.h"
#include "platform/os/windows1252.h"
#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

using platform::os::FromWindows1252;
using platform::os::ToWindows1252;
using platform::os::UpperWindows1252;

namespace {

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return text;
}

// Reads of a table file for the checks of what follows its records.
ReadFileBytes ReaderOf(int fd) {
  return [fd](std::uint64_t offset, std::size_t size) { return ReadAt(fd, size, static_cast<off_t>(offset)); };
}

bool IsPackCopy(int fd) { return ReadAt(fd, kPackCopyMark.size(), kPackCopyMarkOffset) == kPackCopyMark; }

// A copy named from its start (no unnamed files there) is made empty and
// readable by its owner alone: left so, its Pack or Zap was killed before it
// got the table's rights or its mark.
bool IsUnfilledCopy(int fd) {
  struct stat info;
  return ::fstat(fd, &info) == 0 && info.st_size == 0 && (info.st_mode & 07777) == os::kUnfilledTempMode;
}

// Why a Pack may not give the table's file a new one: it goes by other names
// too (hard links), and they would keep the old one.
std::string OtherNamesText(const std::string& path, nlink_t names) {
  const std::vector<std::string> found = os::OtherNamesNearby(path, names - 1);
  std::string text = "the file has " + std::to_string(names) + " names (hard links: also ";
  for (std::size_t i = 0; i < found.size(); ++i) text += (i == 0 ? "" : ", ") + found[i];
  const std::size_t elsewhere = names - 1 - found.size();
  if (elsewhere > 0) text += (found.empty() ? "" : ", and ") + std::to_string(elsewhere) + " elsewhere";
  return text + "), and its new file would take this name only, the others keeping the old records; make them "
                "symbolic links to this one first";
}

// A rename refused in a sticky folder: there only a file's owner replaces it.
std::string StickyFolderText(const std::string& action, const std::string& path, uid_t tableOwner) {
  std::string folder = os::FolderPart(path);
  if (folder.size() > 1) folder.pop_back();
  struct stat info;
  if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0 || (info.st_mode & S_ISVTX) == 0) return {};
  return "Cannot " + action + " " + path + ": the folder " + folder + " is sticky, so only the table's owner " +
         os::UserName(tableOwner) + ", the folder's owner " + os::UserName(info.st_uid) +
         " or an administrator may " + action + " it there";
}

std::string_view TrimBoth(std::string_view text) {
  text = TrimRight(text);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

Table::Table() = default;

Table::~Table() {
  try {
    Close();
  } catch (...) {
    // A destructor cannot report; Close called by the owner does.
  }
}

void Table::Create(const std::string& path, const std::vector<FieldDef>& fields) {
  std::string header = EncodeHeader(fields, 0);
  std::string native = os::NativePath(path);
  int fd = OpenLocked(native, O_RDWR | O_CREAT, OpenMode::Exclusive);
  FileDescriptor guard(fd);
  if (::ftruncate(fd, 0) != 0) throw XBaseError("Cannot create " + native + ": " + std::strerror(errno));
  WriteAt(fd, header + '\x1A', 0, native);
  bool memo = std::any_of(fields.begin(), fields.end(), [](const FieldDef& f) { return f.type == 'M' || f.type == 'm'; });
  if (memo) MemoFile::Create(MemoPathOf(native));
}

void Table::Open() {
  std::string folder = databaseName_.empty() ? std::string() : os::AddTrailingSeparator(databaseName_);
  Open(folder + tableName_, exclusiveSetting_ ? OpenMode::Exclusive : OpenMode::Shared, readOnlySetting_);
}

void Table::Open(const std::string& path, OpenMode mode, bool readOnly) {
  Close();
  if (BeforeOpen) BeforeOpen(*this);
  std::string native = os::NativePath(path);
  int fd = OpenLocked(native, readOnly ? O_RDONLY : O_RDWR, mode);
  FileDescriptor guard(fd);
  // Held alone, no Pack or Zap is at work: a copy one left beside the table was
  // killed on the way, and a mark the table bears, one killed right after its rename.
  if (mode == OpenMode::Exclusive && !readOnly) {
    if (const std::string resolved = os::ResolvedPath(native); !resolved.empty())
      os::RemoveLeftoverTemps(resolved, [](int copy) { return IsPackCopy(copy) || IsUnfilledCopy(copy); });
    if (IsPackCopy(fd)) WriteAt(fd, std::string(kPackCopyMark.size(), '\0'), kPackCopyMarkOffset, native);
  }
  DbfHeader header;
  auto memo = std::make_unique<MemoFile>();
  {
    SharedUpdate lock(mode == OpenMode::Shared ? fd : -1, false);
    struct stat info;
    if (::fstat(fd, &info) != 0) throw XBaseError("Cannot read " + native);
    std::string start = ReadAt(fd, 32, 0);
    if (start.size() < 32) throw XBaseError("Not a DBF table: " + native);
    std::size_t headerLength = GetLittleEndian(start, 8, 2);
    try {
      header = DecodeHeader(ReadAt(fd, headerLength, 0), static_cast<std::uint64_t>(info.st_size), ReaderOf(fd));
    } catch (const XBaseError& error) {
      throw XBaseError(native + ": " + error.what());
    }
    // Under the lock too: memos are appended under it, so a memo file another
    // program is growing is never caught between its memo and its header.
    if (header.HasMemo()) memo->Open(MemoPathOf(native), readOnly);
  }

  fd_ = guard.Release();
  path_ = native;
  mode_ = mode;
  readOnly_ = readOnly;
  headerLength_ = header.headerLength;
  recordCount_ = header.recordCount;
  changeCount_ = header.changeCount;
  changeMarked_ = false;
  layout_ = RecordLayout(header.fields);
  memo_ = std::move(memo);
  memosNamedChecked_ = false;
  filter_.reset();
  order_ = 0;
  found_ = false;
  dirty_ = false;
  headerDirty_ = false;
  First();
}

void Table::Close() {
  if (fd_ < 0) return;
  std::exception_ptr failure;
  try {
    Flush();
  } catch (...) {
    failure = std::current_exception();
  }
  indexes_.clear();
  order_ = 0;
  memo_.reset();
  ::close(fd_);
  fd_ = -1;
  filter_.reset();
  recno_ = 0;
  eof_ = bof_ = true;
  dirty_ = false;
  if (failure) std::rethrow_exception(failure);
}

void Table::RequireOpen() const {
  if (fd_ < 0) throw XBaseError("The table is not open");
}

void Table::RequireWritable() const {
  RequireOpen();
  if (readOnly_) throw XBaseError("Table " + path_ + " is open read-only");
}

void Table::RequireRecord() const {
  if (eof_ || recno_ < 1) throw XBaseError("No current record in " + path_);
}

int Table::RequireField(std::string_view name) const {
  RequireOpen();
  int index = layout_.Find(name);
  if (index < 0) throw FieldError("Field " + std::string(name) + " not found in " + path_);
  return index;
}

std::string Table::ReadRecord(std::uint32_t recno) const {
  auto length = static_cast<std::size_t>(layout_.RecordLength());
  std::string record = ReadAt(fd_, length, headerLength_ + static_cast<off_t>(recno - 1) * static_cast<off_t>(length));
  record.resize(length, ' ');
  if (record[0] != ' ' && record[0] != '*')
    throw XBaseError(path_ + ": record " + std::to_string(recno) + " is damaged (its deletion flag is neither blank nor *)");
  return record;
}

void Table::MarkChange() {
  if (mode_ == OpenMode::Exclusive && changeMarked_) return;
  ++changeCount_;
  std::string bytes(4, '\0');
  PutLittleEndian(bytes, 0, changeCount_, 4);
  WriteAt(fd_, bytes, static_cast<off_t>(kDbfChangeCountOffset), path_);
  changeMarked_ = true;
}

void Table::SaveIndex(IndexOrder& index) {
  index.Save(changeCount_);
  changeMarked_ = false;
}

void Table::WriteRecord(std::uint32_t recno, const std::string& bytes) {
  MarkChange();
  auto length = static_cast<off_t>(layout_.RecordLength());
  WriteAt(fd_, bytes, headerLength_ + static_cast<off_t>(recno - 1) * length, path_);
}

std::uint32_t Table::AppendRecord(const std::string& record) {
  MarkChange();
  auto length = static_cast<off_t>(layout_.RecordLength());
  // The record goes past the count first, the count after it: a program
  // killed on the way (a kill can cut a write in two) leaves bytes past the
  // count, which the next open leaves out and the next append writes over.
  const off_t at = headerLength_ + static_cast<off_t>(recordCount_) * length;
  try {
    WriteAt(fd_, record + '\x1A', at, path_);
  } catch (const XBaseError&) {
    // A record written in part (no room left) is taken back: the file ends
    // after the records again. Neither step needs room.
    if (::ftruncate(fd_, at) == 0) {
      try {
        WriteAt(fd_, "\x1A", at, path_);
      } catch (const XBaseError&) {
        // the record's own failure is the one to report
      }
    }
    throw;
  }
  ++recordCount_;
  WriteHeaderStamp();
  return recordCount_;
}

void Table::WriteHeaderStamp() {
  WriteAt(fd_, EncodeUpdateStamp(recordCount_), 1, path_);
  headerDirty_ = false;
}

void Table::Load(std::uint32_t recno) {
  buffer_ = ReadRecord(recno);
  recno_ = recno;
  eof_ = false;
  dirty_ = false;
}

void Table::LoadFromIndex(const std::string& key, std::uint32_t recno) {
  landedKey_ = key;
  landedOrder_ = order_;
  Load(recno);
}

void Table::SetEof() {
  recno_ = recordCount_ + 1;
  buffer_ = layout_.BlankRecord();
  eof_ = true;
  dirty_ = false;
}

bool Table::Shown(std::uint32_t recno, const std::string& record) const {
  if (recno < 1 || recno > recordCount_) return false;
  if (hideDeleted_ && !record.empty() && record[0] == '*') return false;
  if (filter_ && !filter_->Test(record)) return false;
  return true;
}

void Table::PostPending() {
  if (dirty_) Post();
}

Table::FileState Table::ReadFileState() const {
  FileState state{recordCount_, changeCount_};
  std::string header = ReadAt(fd_, 20, 0);
  struct stat info;
  if (header.size() == 20 && ::fstat(fd_, &info) == 0) {
    // Damage that another program left since this open looked is refused
    // before anything here writes beyond the records it counts.
    try {
      state.recordCount = RecordsHeld(GetLittleEndian(header, 4, 4), headerLength_,
                                      static_cast<std::uint16_t>(layout_.RecordLength()),
                                      static_cast<std::uint64_t>(info.st_size), ReaderOf(fd_));
    } catch (const XBaseError& error) {
      throw XBaseError(path_ + ": " + error.what());
    }
    state.changeCount = GetLittleEndian(header, kDbfChangeCountOffset, 4);
  }
  return state;
}

void Table::CatchUp() {
  if (mode_ != OpenMode::Shared) return;
  FileState state = ReadFileState();
  recordCount_ = state.recordCount;
  bool written = state.changeCount != changeCount_;  // another program wrote a record since
  changeCount_ = state.changeCount;
  // Every index is checked against the new count, so that one found behind
  // does not leave the others unchecked yet saved with that count; one found
  // behind earlier is checked again, and refused until it was written anew.
  std::exception_ptr behind;
  for (auto& index : indexes_) {
    if (!written && !index->Stale()) continue;
    try {
      if (index->ReloadIfChanged(recordCount_, changeCount_) && index->Definition().unique) RebuildIndex(*index, false);
    } catch (const IndexError&) {
      if (!behind) behind = std::current_exception();
    }
  }
  if (behind) std::rethrow_exception(behind);
}

void Table::SaveIndexesIfShared() {
  if (mode_ != OpenMode::Shared) return;
  for (auto& index : indexes_) SaveIndex(*index);
}

bool Table::IndexMatchesRecords(const IndexOrder& index) const {
  std::size_t keyed = 0;
  for (std::uint32_t recno = 1; recno <= recordCount_; ++recno) {
    auto key = index.KeyOf(ReadRecord(recno));
    if (!key) continue;
    ++keyed;
    auto at = index.Position(*key, recno);
    if (at == index.End() || at->record != recno || at->key != *key) return false;
  }
  return keyed == index.Size();
}

void Table::RebuildIndex(IndexOrder& index, bool changed) {
  std::vector<IndexOrder::Entry> entries;
  entries.reserve(recordCount_);
  for (std::uint32_t recno = 1; recno <= recordCount_; ++recno)
    if (auto key = index.KeyOf(ReadRecord(recno))) entries.push_back({std::move(*key), recno});
  index.Assign(entries, changed);
}

// ---- moving ----

void Table::First() { MoveToEnd(true); }

void Table::Last() { MoveToEnd(false); }

bool Table::Reachable(std::uint32_t recno, bool check) const {
  return check ? Shown(recno) : recno >= 1 && recno <= recordCount_;
}

void Table::MoveToEnd(bool top) {
  RequireOpen();
  PostPending();
  SharedUpdate lock(*this, false);
  CatchUp();
  bof_ = false;
  bool check = hideDeleted_ || filter_.has_value();
  if (auto* index = ActiveIndex()) {
    for (auto it = top ? index->First() : index->Last(); it != index->End();
         it = top ? index->Next(it) : index->Previous(it))
      if (Reachable(it->record, check)) {
        LoadFromIndex(it->key, it->record);
        return;
      }
  } else {
    for (std::uint32_t i = 0; i < recordCount_; ++i)
      if (Reachable(top ? i + 1 : recordCount_ - i, check)) {
        Load(top ? i + 1 : recordCount_ - i);
        return;
      }
  }
  SetEof();
  bof_ = true;
}

void Table::Skip(std::int64_t count) {
  RequireOpen();
  PostPending();
  if (count == 0) {
    SharedUpdate lock(*this, false);
    CatchUp();
    if (!eof_) Load(recno_);
    return;
  }
  if (eof_ && count < 0) {
    Last();
    if (eof_) return;
    ++count;
    if (count == 0) return;
  }
  if (eof_) return;
  SharedUpdate lock(*this, false);
  CatchUp();
  bof_ = false;
  bool forward = count > 0;
  std::uint64_t steps = static_cast<std::uint64_t>(forward ? count : -count);
  bool check = hideDeleted_ || filter_.has_value();
  std::uint32_t landed = 0;  // last record reached, 0 when none
  const IndexOrder::Entry* landedEntry = nullptr;
  bool ranOut = false;

  if (auto* index = ActiveIndex()) {
    // Go on from the entry this record was reached by while the index still
    // holds it: an index that lags behind a record's key (another program
    // died before writing it) is walked to its end, never round in a loop.
    std::optional<std::string> key;
    if (landedOrder_ == order_) {
      auto at = index->Position(landedKey_, recno_);
      if (at != index->End() && at->record == recno_ && at->key == landedKey_) key = landedKey_;
    }
    if (!key) key = index->KeyOf(buffer_);
    auto it = index->Position(key ? *key : std::string(), recno_);
    bool onCurrent = key && it != index->End() && it->record == recno_ && it->key == *key;
    if (!onCurrent && forward) {
      // Not in the index (left out by its condition): the entry at its place counts as the first step.
      while (it != index->End() && !index->Shown(it)) ++it;
      if (it != index->End() && Reachable(it->record, check)) {
        landed = it->record;
        landedEntry = &*it;
        --steps;
      }
    }
    while (steps > 0) {
      do {
        it = forward ? index->Next(it) : index->Previous(it);
      } while (it != index->End() && !Reachable(it->record, check));
      if (it == index->End()) {
        ranOut = true;
        break;
      }
      landed = it->record;
      landedEntry = &*it;
      --steps;
    }
  } else {
    std::uint32_t recno = recno_;
    while (steps > 0) {
      do {
        recno = forward ? recno + 1 : recno - 1;
      } while (recno >= 1 && recno <= recordCount_ && !Reachable(recno, check));
      if (recno < 1 || recno > recordCount_) {
        ranOut = true;
        break;
      }
      landed = recno;
      --steps;
    }
  }

  if (!ranOut) {
    landedEntry ? LoadFromIndex(landedEntry->key, landedEntry->record) : Load(landed);
  } else if (forward) {
    SetEof();
  } else {
    // Before the first record: stay on the first one with Bof set.
    if (landedEntry)
      LoadFromIndex(landedEntry->key, landedEntry->record);
    else
      Load(landed == 0 ? recno_ : landed);
    bof_ = true;
  }
}

void Table::GoTo(std::uint32_t recno) {
  RequireOpen();
  PostPending();
  SharedUpdate lock(*this, false);
  CatchUp();
  bof_ = false;
  if (recno < 1 || recno > recordCount_) {
    SetEof();
    return;
  }
  Load(recno);
}

std::uint32_t Table::RecCount() {
  RequireOpen();
  SharedUpdate lock(*this, false);
  CatchUp();
  return recordCount_;
}

// ---- writing records ----

void Table::AppendBlank() {
  RequireWritable();
  PostPending();
  SharedUpdate lock(*this, true);
  CatchUp();
  std::string blank = layout_.BlankRecord();
  std::uint32_t recno = AppendRecord(blank);
  for (auto& index : indexes_) index->Insert(recno, blank);
  SaveIndexesIfShared();
  buffer_ = blank;
  recno_ = recno;
  eof_ = bof_ = false;
  dirty_ = false;
}

void Table::Edit() {
  RequireWritable();
  RequireRecord();
  if (!dirty_ && mode_ == OpenMode::Shared) {
    // Start from what the others may have written since we read the record.
    SharedUpdate lock(*this, false);
    CatchUp();
    Load(recno_);
  }
}

void Table::Post() {
  RequireOpen();
  if (!dirty_) return;
  RequireWritable();
  SharedUpdate lock(*this, true);
  CatchUp();
  std::string old = ReadRecord(recno_);
  WriteRecord(recno_, buffer_);
  for (auto& index : indexes_) index->Update(recno_, old, buffer_);
  dirty_ = false;
  headerDirty_ = true;  // the date of the last update, written on flush
  SaveIndexesIfShared();
}

void Table::Delete() {
  RequireWritable();
  RequireRecord();
  if (BeforeDelete) BeforeDelete(*this);
  buffer_[0] = '*';
  dirty_ = true;
  Post();
}

void Table::Recall() {
  RequireWritable();
  RequireRecord();
  buffer_[0] = ' ';
  dirty_ = true;
  Post();
}

bool Table::IsDeleted() const { return !eof_ && !buffer_.empty() && buffer_[0] == '*'; }

void Table::SetHideDeleted(bool hide) { hideDeleted_ = hide; }

void Table::PutRecordBuffer(const std::string& bytes) {
  RequireWritable();
  RequireRecord();
  if (bytes.size() != buffer_.size()) throw XBaseError("Record buffer of the wrong length for " + path_);
  buffer_ = bytes;
  dirty_ = true;
}

void Table::Pack() {
  RequireWritable();
  if (mode_ != OpenMode::Exclusive) throw XBaseError("Pack needs " + path_ + " open exclusively");
  PostPending();
  std::uint32_t recno = 0;
  ReplaceRecords("pack", [&](std::string& record) {
    while (++recno <= recordCount_) {
      record = ReadRecord(recno);
      if (record[0] != '*') return true;
    }
    return false;
  });
  for (auto& index : indexes_) {
    RebuildIndex(*index, true);
    SaveIndex(*index);
  }
  First();
}

void Table::Zap() {
  RequireWritable();
  if (mode_ != OpenMode::Exclusive) throw XBaseError("Zap needs " + path_ + " open exclusively");
  dirty_ = false;
  ReplaceRecords("empty", [](std::string&) { return false; });
  for (auto& index : indexes_) {
    index->Clear();
    SaveIndex(*index);
  }
  SetEof();
  bof_ = true;
}

void Table::ReplaceRecords(const std::string& action, const std::function<bool(std::string& record)>& next) {
  // The new file is written whole beside the table and renamed into its place:
  // a program killed on the way leaves the table as it was or as it is after,
  // never records moved in part (some twice) or a count the file does not hold.
  // Its change count moves on, so indexes not yet written anew are refused.
  std::string header = ReadAt(fd_, headerLength_, 0);
  if (header.size() != headerLength_)
    throw XBaseError("Cannot " + action + " " + path_ + ": its header cannot be read");
  const std::uint32_t changeCount = changeCount_ + 1;
  std::uint32_t count = 0;
  std::exception_ptr failure;
  // Through a symbolic link, the file it names is replaced, never the link.
  const std::string target = os::ResolvedPath(path_);
  if (target.empty()) throw XBaseError("Cannot " + action + " " + path_ + ": " + std::strerror(errno));
  struct stat table;
  if (::fstat(fd_, &table) != 0) throw XBaseError("Cannot " + action + " " + path_ + ": " + std::strerror(errno));
  if (table.st_nlink > 1)
    throw XBaseError("Cannot " + action + " " + path_ + ": " + OtherNamesText(target, table.st_nlink));
  // The mark goes in first, so that the file bears it whenever it has a name
  // of its own; the table gets back its own bytes there once it is in place.
  std::string ownBytes = header.substr(kPackCopyMarkOffset, kPackCopyMark.size());
  if (ownBytes == kPackCopyMark) ownBytes.assign(kPackCopyMark.size(), '\0');
  header.replace(kPackCopyMarkOffset, kPackCopyMark.size(), kPackCopyMark);
  const int fd = os::ReplaceThroughTempKeptOpen(target, [&](int out) {
    try {
      // Locked before it has the table's name: no other open reads it half written.
      if (::flock(out, LOCK_EX | LOCK_NB) != 0) return false;
      // The users who share the table keep it, or nothing is written.
      const os::RightsKept rights = os::KeepRights(fd_, out);
      if (!rights.ownerLoses.empty())
        throw XBaseError("Cannot " + action + " " + path_ + ": " + rights.ownerLoses + "; " + rights.whoMay + " may " +
                         action + " it");
      if (!rights.kept)
        throw XBaseError("Cannot " + action + " " + path_ + ": its new file cannot keep " + rights.what +
                         " of the table (" + std::strerror(rights.errnum) + ")");
      WriteAt(out, header, 0, path_);
      const auto length = static_cast<std::size_t>(layout_.RecordLength());
      constexpr std::size_t kChunk = 1 << 20;
      std::string chunk, record;
      off_t at = headerLength_;
      auto write = [&] {
        WriteAt(out, chunk, at, path_);
        at += static_cast<off_t>(chunk.size());
        chunk.clear();
      };
      while (next(record)) {
        if (record.size() != length) throw XBaseError("Cannot " + action + " " + path_ + ": a record of the wrong length");
        chunk += record;
        ++count;
        if (chunk.size() >= kChunk) write();
      }
      chunk += '\x1A';
      write();
      header.replace(1, 7, EncodeUpdateStamp(count));
      PutLittleEndian(header, kDbfChangeCountOffset, changeCount, 4);
      WriteAt(out, header, 0, path_);
      return ::fsync(out) == 0;
    } catch (...) {
      failure = std::current_exception();
      return false;
    }
  });
  if (failure) std::rethrow_exception(failure);
  // The new file is made and renamed in the table's folder.
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    throw XBaseError(ReadOnlyFolderText(action, target));
  if (fd < 0 && errno == EPERM) {
    if (const std::string sticky = StickyFolderText(action, target, table.st_uid); !sticky.empty())
      throw XBaseError(sticky);
  }
  if (fd < 0) ThrowWriteError("Cannot " + action + " " + path_);
  ::close(fd_);  // the old file, gone from the folder; its lock goes with it
  fd_ = fd;
  recordCount_ = count;
  changeCount_ = changeCount;
  changeMarked_ = true;
  headerDirty_ = false;
  // The table is whole; a mark left by a failure here is taken away by the next exclusive open.
  const ssize_t unmarked = ::pwrite(fd_, ownBytes.data(), ownBytes.size(), kPackCopyMarkOffset);
  (void)unmarked;
}

void Table::Flush() {
  RequireOpen();
  PostPending();
  if (readOnly_) return;
  SharedUpdate lock(*this, true);
  if (headerDirty_) {
    // Others may have appended since this open last looked: the count written
    // is the file's own, never a stale one that would drop their records.
    if (mode_ == OpenMode::Shared) recordCount_ = ReadFileState().recordCount;
    WriteHeaderStamp();
  }
  for (auto& index : indexes_) SaveIndex(*index);
}

// ---- fields ----

std::string Table::MemoText(const FieldDef& field, std::string_view raw) const {
  auto block = ParseMemoBlock(raw);
  if (!block) throw XBaseError("Memo field " + field.name + " of " + path_ + " holds no block number");
  if (!memo_ || !memo_->IsOpen()) return {};
  try {
    return memo_->Read(*block);
  } catch (const XBaseError& error) {
    throw XBaseError("Memo field " + field.name + " of " + path_ + ": " + error.what());
  }
}

std::string Table::MemoFieldBytes(const FieldDef& field, std::string_view text) {
  if (!memo_ || !memo_->IsOpen()) throw XBaseError("Table " + path_ + " has no memo file");
  std::uint32_t block = 0;
  {
    SharedUpdate lock(*this, true);  // two programs never take the same blocks
    if (!memosNamedChecked_) CheckMemosNamed();
    block = memo_->Append(text);
  }
  if (block == 0) return BlankField(field);
  auto bytes = FormatFixed(block, field.length, 0);
  if (!bytes) throw FieldError("Memo block " + std::to_string(block) + " does not fit field " + field.name);
  return *bytes;
}

void Table::CheckMemosNamed() {
  // A read of every record, so once an open, and only by one that writes memos.
  std::vector<int> memoFields;
  for (int i = 0; i < layout_.FieldCount(); ++i)
    if (layout_.Field(i).type == 'M') memoFields.push_back(i);
  const std::uint32_t count = mode_ == OpenMode::Shared ? ReadFileState().recordCount : recordCount_;
  const auto length = static_cast<std::size_t>(layout_.RecordLength());
  const std::size_t perRead = std::max<std::size_t>(1, (1u << 20) / length);
  std::uint32_t highest = 0, namedBy = 0;
  for (std::uint32_t first = 1; first <= count;) {
    const auto records = static_cast<std::uint32_t>(std::min<std::size_t>(perRead, count - first + 1));
    const off_t at = headerLength_ + static_cast<off_t>(first - 1) * static_cast<off_t>(length);
    const std::string bytes = ReadAt(fd_, records * length, at);
    for (std::uint32_t i = 0; i < records && (i + 1) * length <= bytes.size(); ++i) {
      const std::string_view record = std::string_view(bytes).substr(i * length, length);
      for (int field : memoFields) {
        const std::optional<std::uint32_t> block = ParseMemoBlock(layout_.Raw(record, field));
        if (block && *block > highest) highest = *block, namedBy = first + i;
      }
    }
    first += records;
  }
  memo_->CheckNamedBlock(highest, namedBy);
  memosNamedChecked_ = true;
}

std::string Table::GetFieldAsString(std::string_view name) const {
  return GetFieldAsStringByIndex(RequireField(name));
}

std::string Table::GetFieldAsStringByIndex(int index) const {
  RequireOpen();
  if (index < 0 || index >= layout_.FieldCount()) throw FieldError("No field number " + std::to_string(index));
  const auto& field = layout_.Field(index);
  auto raw = layout_.Raw(buffer_, index);
  switch (field.type) {
    case 'N':
    case 'F':
      return std::string(TrimBoth(raw));
    case 'L':
      return DecodeField(raw, field).logical ? "T" : "F";
    case 'D':
      if (TrimBoth(raw).size() != 8) return {};
      return std::string(raw.substr(4, 2)) + "/" + std::string(raw.substr(6, 2)) + "/" + std::string(raw.substr(0, 4));
    case 'M':
      return FromWindows1252(MemoText(field, raw));
    default:
      return FromWindows1252(TrimRight(raw));
  }
}

std::int64_t Table::GetFieldAsInteger(std::string_view name) const {
  return static_cast<std::int64_t>(std::llround(GetFieldAsFloat(name)));
}

double Table::GetFieldAsFloat(std::string_view name) const { return GetFieldAsFloatByIndex(RequireField(name)); }

double Table::GetFieldAsFloatByIndex(int index) const {
  RequireOpen();
  if (index < 0 || index >= layout_.FieldCount()) throw FieldError("No field number " + std::to_string(index));
  const auto& field = layout_.Field(index);
  auto raw = layout_.Raw(buffer_, index);
  if (field.type == 'L') return DecodeField(raw, field).logical ? 1.0 : 0.0;
  if (field.type == 'D' || field.type == 'M') return 0.0;
  return ParseNumber(raw);
}

bool Table::GetFieldAsBoolean(std::string_view name) const {
  int index = RequireField(name);
  const auto& field = layout_.Field(index);
  auto raw = layout_.Raw(buffer_, index);
  if (field.type == 'L') return DecodeField(raw, field).logical;
  if (field.type == 'N' || field.type == 'F') return ParseNumber(raw) != 0.0;
  return TrimBoth(raw) == "T";
}

void Table::Cancel() {
  if (!dirty_) return;
  dirty_ = false;  // first, so that a failed read cannot leave the changes to a later write
  SharedUpdate lock(*this, false);
  Load(recno_);
}

std::string Table::GetFieldAsDate(std::string_view name) const {
  int index = RequireField(name);
  auto raw = TrimBoth(layout_.Raw(buffer_, index));
  if (layout_.Field(index).type == 'D') return std::string(raw);
  auto date = ParseDate(raw);
  return date && TrimBoth(*date).size() == 8 ? *date : std::string();
}

void Table::WriteField(int index, std::string bytes) {
  RequireWritable();
  RequireRecord();
  if (bytes.size() != static_cast<std::size_t>(layout_.Field(index).length))
    throw FieldError("Value of the wrong width for field " + layout_.Field(index).name);
  buffer_.replace(static_cast<std::size_t>(layout_.Offset(index)), static_cast<std::size_t>(layout_.Field(index).length), bytes);
  dirty_ = true;
}

void Table::SetFieldAsString(std::string_view name, std::string_view text) {
  SetFieldAsStringByIndex(RequireField(name), text);
}

void Table::SetFieldAsStringByIndex(int index, std::string_view text) {
  RequireWritable();
  RequireRecord();
  if (index < 0 || index >= layout_.FieldCount()) throw FieldError("No field number " + std::to_string(index));
  const auto& field = layout_.Field(index);
  if (field.type == 'M') {
    WriteField(index, MemoFieldBytes(field, ToWindows1252(text)));
    return;
  }
  WriteField(index, EncodeText(ToWindows1252(text), field));
}

void Table::SetFieldAsInteger(std::string_view name, std::int64_t value) {
  int index = RequireField(name);
  WriteField(index, EncodeNumber(static_cast<double>(value), layout_.Field(index)));
}

void Table::SetFieldAsFloat(std::string_view name, double value) {
  SetFieldAsFloatByIndex(RequireField(name), value);
}

void Table::SetFieldAsFloatByIndex(int index, double value) {
  RequireOpen();
  if (index < 0 || index >= layout_.FieldCount()) throw FieldError("No field number " + std::to_string(index));
  WriteField(index, EncodeNumber(value, layout_.Field(index)));
}

void Table::SetFieldAsBoolean(std::string_view name, bool value) {
  int index = RequireField(name);
  WriteField(index, EncodeLogical(value, layout_.Field(index)));
}

void Table::SetFieldAsDate(std::string_view name, std::string_view date) {
  int index = RequireField(name);
  const auto& field = layout_.Field(index);
  if (field.type != 'D') {
    WriteField(index, EncodeText(ToWindows1252(date), field));
    return;
  }
  auto parsed = ParseDate(date);
  if (!parsed) throw FieldError("Invalid date \"" + std::string(date) + "\" for field " + field.name);
  WriteField(index, *parsed);
}

// ---- indexes ----

int Table::AddIndex(std::unique_ptr<IndexOrder> index) {
  index->SetWriteThrough(mode_ == OpenMode::Shared);
  indexes_.push_back(std::move(index));
  order_ = static_cast<int>(indexes_.size());
  return order_;
}

int Table::CreateIndex(const std::string& path, std::string_view keyExpression, std::string_view condition,
                       bool descending, bool unique) {
  RequireOpen();
  PostPending();
  Expression key = Expression::Compile(keyExpression, layout_);
  std::optional<Expression> filter;
  if (!TrimBoth(condition).empty()) filter = CompileCondition(condition, layout_);
  if (key.KeyWidth() < 1 || key.KeyWidth() > 250)
    throw ExpressionError("Index key \"" + std::string(keyExpression) + "\" is too long");
  NtxDefinition definition;
  definition.keyExpression = ToWindows1252(keyExpression);
  definition.condition = filter ? ToWindows1252(condition) : std::string();
  definition.unique = unique;
  definition.descending = descending;
  definition.keySize = key.KeyWidth();
  definition.keyDecimals = key.KeyDecimals();

  std::string native = os::NativePath(path);
  for (std::size_t i = 0; i < indexes_.size(); ++i)
    if (indexes_[i]->Path() == native) {
      indexes_.erase(indexes_.begin() + static_cast<std::ptrdiff_t>(i));
      order_ = 0;
      break;
    }
  int order = 0;
  {
    SharedUpdate lock(*this, true);
    CatchUp();
    int fd = OpenLocked(native, O_RDWR | O_CREAT, mode_);
    auto index = std::make_unique<IndexOrder>(native, fd, definition, std::move(key), std::move(filter));
    RebuildIndex(*index, true);
    SaveIndex(*index);
    order = AddIndex(std::move(index));
  }
  First();
  return order;
}

int Table::OpenIndex(const std::string& path) {
  RequireOpen();
  PostPending();
  std::string native = os::NativePath(path);
  for (std::size_t i = 0; i < indexes_.size(); ++i)
    if (indexes_[i]->Path() == native) {  // already open here: make it active again
      order_ = static_cast<int>(i) + 1;
      First();
      return order_;
    }
  struct stat info;
  if (::stat(native.c_str(), &info) != 0) throw IndexError("Index file not found: " + native);
  int fd = OpenLocked(native, readOnly_ ? O_RDONLY : O_RDWR, mode_);
  FileDescriptor guard(fd);
  std::unique_ptr<IndexOrder> index;
  {
    SharedUpdate lock(*this, false);
    CatchUp();
    NtxDefinition definition = DecodeNtx(ReadWholeIndexFile(fd, native)).definition;
    std::optional<Expression> key, filter;
    try {
      key = Expression::Compile(FromWindows1252(definition.keyExpression), layout_);
      if (!definition.condition.empty()) filter = CompileCondition(FromWindows1252(definition.condition), layout_);
    } catch (const ExpressionError& error) {
      throw IndexError("Index " + native + " does not fit its table: " + error.what());
    }
    if (key->KeyWidth() != definition.keySize)
      throw IndexError("Index " + native + " has keys of another length than its expression");
    index = std::make_unique<IndexOrder>(native, guard.Release(), definition, std::move(*key), std::move(filter));
    index->Load(recordCount_, changeCount_);
    // A table that no open here has written yet keeps no change count to
    // compare: its index is checked key by key.
    if (changeCount_ == 0 && !definition.unique && !IndexMatchesRecords(*index))
      throw IndexError("Index " + native + " does not match the keys of its table");
    // The file lists only the first record of each key; keep every record to follow changes.
    if (definition.unique) RebuildIndex(*index, false);
  }
  int order = AddIndex(std::move(index));
  First();
  return order;
}

int Table::SetOrder(int order) {
  RequireOpen();
  if (order < 0 || order > static_cast<int>(indexes_.size()))
    throw XBaseError("No index order " + std::to_string(order) + " on " + path_);
  PostPending();
  int previous = order_;
  order_ = order;
  return previous;
}

void Table::CloseIndex() {
  RequireOpen();
  PostPending();
  auto* index = ActiveIndex();
  if (!index) return;
  std::size_t at = static_cast<std::size_t>(order_ - 1);
  if (!readOnly_) {
    SharedUpdate lock(*this, true);
    SaveIndex(*indexes_[at]);
  }
  indexes_.erase(indexes_.begin() + static_cast<std::ptrdiff_t>(at));
  order_ = 0;
}

void Table::CloseIndexes() {
  RequireOpen();
  PostPending();
  if (!readOnly_) {
    SharedUpdate lock(*this, true);
    for (auto& index : indexes_) SaveIndex(*index);
  }
  indexes_.clear();
  order_ = 0;
}

bool Table::Seek(std::string_view key) {
  RequireOpen();
  PostPending();
  SharedUpdate lock(*this, false);
  CatchUp();
  auto* index = ActiveIndex();
  if (!index) throw XBaseError("Seek on " + path_ + " needs an active index");
  std::string wanted = ToWindows1252(key);
  if (wanted.size() > static_cast<std::size_t>(index->Definition().keySize))
    wanted.resize(static_cast<std::size_t>(index->Definition().keySize));
  bool check = hideDeleted_ || filter_.has_value();
  auto it = index->SeekFrom(wanted);
  while (it != index->End() && !Reachable(it->record, check)) it = index->Next(it);
  bof_ = false;
  found_ = it != index->End() && it->key.compare(0, wanted.size(), wanted) == 0;
  if (found_)
    LoadFromIndex(it->key, it->record);
  else
    SetEof();
  return found_;
}

// ---- filters ----

std::uint32_t Table::Query(std::string_view expression) {
  RequireOpen();
  PostPending();
  if (TrimBoth(expression).empty())
    filter_.reset();
  else
    filter_ = CompileCondition(expression, layout_);
  First();
  return QueryRecCount();
}

std::uint32_t Table::QueryRecCount() {
  RequireOpen();
  PostPending();
  SharedUpdate lock(*this, false);
  CatchUp();
  if (!filter_ && !hideDeleted_) return recordCount_;
  std::uint32_t count = 0;
  for (std::uint32_t recno = 1; recno <= recordCount_; ++recno)
    if (Shown(recno)) ++count;
  return count;
}

std::uint32_t Table::Locate(std::string_view expression) {
  RequireOpen();
  Expression condition = CompileCondition(expression, layout_);
  for (First(); !eof_; Skip(1))
    if (condition.Test(buffer_)) {
      found_ = true;
      return recno_;
    }
  found_ = false;
  return 0;
}

}  // namespace platform::xbase
