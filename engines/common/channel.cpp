#include "engines/common/channel.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

#include "engines/common/run_time_error.h"
#include "engines/common/short_copy.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace engines::common {

namespace {

bool IsBareName(const std::string& name) { return name.find('/') == std::string::npos; }

// The names of the current folder, read once and then kept up to date by the
// engine's own creates and deletes, so that a lookup ignoring letter case
// does not list the folder again. Names with a folder part go to the platform.
class FolderListing {
 public:
  // The spelling of an existing file: the name itself when it is there, else
  // one that differs in letter case only, else the name itself.
  std::string SpellingOf(const std::string& name) {
    Read();
    if (exact_.count(name)) return name;
    auto found = byLowerCase_.find(LowerCase(name));
    return found != byLowerCase_.end() ? found->second : name;
  }
  bool HoldsExactly(const std::string& name) {
    if (!IsBareName(name)) return false;
    Read();
    return exact_.count(name) > 0;
  }
  // Whether the folder holds the name, letter case ignored.
  bool Holds(const std::string& name) {
    Read();
    return exact_.count(name) || byLowerCase_.count(LowerCase(name));
  }
  void Remember(const std::string& name) {
    if (!read_) return;
    exact_.insert(name);
    byLowerCase_.emplace(LowerCase(name), name);
  }
  void Forget(const std::string& name) {
    if (!read_) return;
    exact_.erase(name);
    const std::string lower = LowerCase(name);
    byLowerCase_.erase(lower);
    for (const std::string& other : exact_)
      if (LowerCase(other) == lower) byLowerCase_.emplace(lower, other);
  }
  void Clear() {
    read_ = false;
    exact_.clear();
    byLowerCase_.clear();
  }

 private:
  static std::string LowerCase(std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
  }
  void Read() {
    if (read_) return;
    read_ = true;
    DIR* folder = ::opendir(".");
    if (folder == nullptr) return;
    while (const dirent* entry = ::readdir(folder)) {
      std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      byLowerCase_.emplace(LowerCase(name), name);
      exact_.insert(std::move(name));
    }
    ::closedir(folder);
  }

  bool read_ = false;
  std::set<std::string> exact_;
  std::unordered_map<std::string, std::string> byLowerCase_;
};

FolderListing& CurrentFolder() {
  static FolderListing listing;
  return listing;
}

void RememberCreated(const std::string& name) {
  if (IsBareName(name)) CurrentFolder().Remember(name);
}

void ForgetDeleted(const std::string& name) {
  if (IsBareName(name)) CurrentFolder().Forget(name);
}

bool StatIs(const std::string& path, bool folder) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) == folder;
}

// The open channels by unit: the engines' units are small numbers and each
// record read or written looks its channel up, so those sit in a direct
// table; any other unit goes to a map.
class ChannelTable {
 public:
  Channel* Find(int unit) {
    if (IsDirect(unit)) return direct_[static_cast<size_t>(unit)].get();
    auto found = others_.find(unit);
    return found != others_.end() ? found->second.get() : nullptr;
  }
  void Put(int unit, std::unique_ptr<Channel> channel) { SlotOf(unit) = std::move(channel); }
  // Forgets the channel without closing its file first.
  void Erase(int unit) {
    if (IsDirect(unit)) direct_[static_cast<size_t>(unit)].reset();
    else others_.erase(unit);
  }
  void Clear() {
    for (auto& channel : direct_) channel.reset();
    others_.clear();
  }

 private:
  static constexpr int kDirectUnits = 128;
  static bool IsDirect(int unit) { return unit >= 0 && unit < kDirectUnits; }
  std::unique_ptr<Channel>& SlotOf(int unit) {
    return IsDirect(unit) ? direct_[static_cast<size_t>(unit)] : others_[unit];
  }

  std::array<std::unique_ptr<Channel>, kDirectUnits> direct_;
  std::map<int, std::unique_ptr<Channel>> others_;
};

[[gnu::always_inline]] inline ChannelTable& Channels() {
  static ChannelTable table;
  return table;
}

OpenedFile Created(const std::string& name, int fd) {
  if (fd >= 0) RememberCreated(name);
  return {fd, fd >= 0 ? 0 : -1};
}

int OpenExisting(const std::string& name, int flags) { return ::open(name.c_str(), flags | O_CLOEXEC); }

int CreateEmpty(const std::string& name) { return ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); }

// An existing plain file under exactly this name, opened to be written over
// from its start and cut to what is written: the same as a new empty file at
// the end, without the folder updates of a delete and a create, which cost
// more than the rest of a small run.
OpenedFile WrittenOver(const std::string& name) {
  if (!CurrentFolder().HoldsExactly(name)) return {};
  // A link is not followed: it goes, and a file of its own takes its place.
  const int fd = OpenExisting(name, O_RDWR | O_NOFOLLOW);
  if (fd < 0) return {};
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return {};
  }
  return {fd, static_cast<long>(status.st_size), true};
}

// The open file, or fd -1.
OpenedFile OpenFile(const std::string& name, OpenStatus status) {
  std::string existing = ExistingFileName(name);
  switch (status) {
    case OpenStatus::Created: {
      // A folder cannot be opened for update; for reading it could.
      if (int fd = OpenExisting(existing, O_RDWR); fd >= 0) return {fd};
      if (StatIs(existing, true)) return {};
      if (int fd = OpenExisting(existing, O_RDONLY); fd >= 0) return {fd};  // a read-only deck
      if (StatIs(existing, false)) return {};  // there, but not to be opened
      return Created(name, CreateEmpty(name));
    }
    case OpenStatus::Recreated:
      if (OpenedFile file = WrittenOver(name); file.fd >= 0) return file;
      DeleteEngineFile(name);
      return Created(name, CreateEmpty(name));
    case OpenStatus::Replaced:
      if (OpenedFile file = WrittenOver(existing); file.fd >= 0) return file;
      return Created(existing, CreateEmpty(existing));
    case OpenStatus::InMemory:
      return {};
  }
  return {};
}

// Where the record before position starts, given the byte at an index before it.
template <typename ByteAt>
size_t StartOfRecordBefore(size_t position, ByteAt byteAt) {
  if (position > 0 && byteAt(position - 1) == '\n') --position;
  while (position > 0 && byteAt(position - 1) != '\n') --position;
  return position;
}

// The record in text, its line end dropped (LF, and a CR before it or at the end).
void AssignRecord(std::string& record, const char* text, size_t length) {
  if (length > 0 && text[length - 1] == '\n') --length;
  if (length > 0 && text[length - 1] == '\r') --length;
  record.assign(text, length);
}

}  // namespace

Channel::Channel(int unit, std::string path, const OpenedFile& file)
    : unit_(unit), path_(std::move(path)), fd_(file.fd), length_(file.length), atEnd_(file.length == 0 || file.writtenOver),
      cutPending_(file.writtenOver && file.length > 0) {}

Channel::Channel(int unit, std::string path) : unit_(unit), path_(std::move(path)), inMemory_(true) {}

Channel::~Channel() {
  if (fd_ < 0) return;
  Settle(false);  // at the end of the process: nothing left to stop
  Unmap();
  ::close(fd_);
}

// Writes through a mapping stamp the file's time only at the first after each
// write-back: the file is stamped with the time of its last contents.
void Channel::Unmap() {
  if (startPage_ == nullptr) return;
  ::munmap(startPage_, kMappedBytes);
  startPage_ = nullptr;
  const struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
  ::futimens(fd_, times);
}

bool Channel::ReadRecord(std::string& record) {
  if (inMemory_) {
    MakeDeferredRecords();
    if (memoryPosition_ >= memory_.size()) return false;
    size_t end = memory_.find('\n', memoryPosition_);
    end = end == std::string::npos ? memory_.size() : end + 1;
    AssignRecord(record, memory_.data() + memoryPosition_, end - memoryPosition_);
    memoryPosition_ = end;
    return true;
  }
  Settle();
  atEnd_ = false;
  if (position_ < readStart_ || position_ > readStart_ + static_cast<long>(readLength_)) ForgetReadAhead();
  for (;;) {
    const size_t from = static_cast<size_t>(position_ - readStart_);
    const char* start = read_.get() + from;
    const size_t available = readLength_ - from;
    if (const void* newline = available ? std::memchr(start, '\n', available) : nullptr) {
      const size_t length = static_cast<size_t>(static_cast<const char*>(newline) - start) + 1;
      AssignRecord(record, start, length);
      position_ += static_cast<long>(length);
      return true;
    }
    if (available > kLongestRecordBytes) StopOnOverlongRecord(*this, kLongestRecordBytes);
    if (readEnd_ || !Fill()) {
      // Fill may have moved the bytes read ahead into a buffer of their own:
      // the record is taken where they are now.
      const size_t left = readLength_ - static_cast<size_t>(position_ - readStart_);
      if (left == 0) return false;
      AssignRecord(record, read_.get() + (position_ - readStart_), left);  // the last record lacks its end
      position_ += static_cast<long>(left);
      return true;
    }
  }
}

// Reads on from the end of the bytes read ahead, keeping the unread ones;
// false at the end of the file.
bool Channel::Fill() {
  const size_t from = static_cast<size_t>(position_ - readStart_);
  const size_t kept = readLength_ - from;
  if (readCapacity_ == 0 || kept == readCapacity_) {
    // Room for the rest of a small file and its end at once; a large one goes by blocks.
    size_t capacity = kReadBlockBytes;
    if (readCapacity_ == 0) {
      struct stat status;
      if (::fstat(fd_, &status) == 0 && status.st_size >= position_)
        capacity = std::min(kReadBlockBytes, static_cast<size_t>(status.st_size - position_) + 1);
    }
    capacity = std::max({capacity, 2 * kept, size_t{256}});
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (kept) std::memcpy(bigger.get(), read_.get() + from, kept);
    read_ = std::move(bigger);
    readCapacity_ = capacity;
  } else if (from > 0 && kept) {
    std::memmove(read_.get(), read_.get() + from, kept);
  }
  readStart_ = position_;
  readLength_ = kept;
  const ssize_t got = ::pread(fd_, read_.get() + kept, readCapacity_ - kept, readStart_ + static_cast<long>(kept));
  if (got <= 0) {
    readEnd_ = true;
    return false;
  }
  readLength_ += static_cast<size_t>(got);
  // A short read of a plain file is its end.
  if (static_cast<size_t>(got) < readCapacity_ - kept) readEnd_ = true;
  return true;
}

void Channel::ForgetReadAhead() {
  readStart_ = position_;
  readLength_ = 0;
  readEnd_ = false;
}

long Channel::FileLength() {
  if (length_ < 0) {
    struct stat status;
    length_ = ::fstat(fd_, &status) == 0 ? static_cast<long>(status.st_size) : 0;
  }
  return length_;
}

// Cuts the file at length. Should that fail, the old tail stays after the new
// records, as it did when a truncation by path failed.
void Channel::CutAt(long length) {
  if (::ftruncate(fd_, static_cast<off_t>(length)) == 0) length_ = length;
}

namespace {

constexpr size_t kFirstBytes = 4096;
constexpr size_t kWholeBlockBytes = Channel::kBlockBytes + 4096;

// Whole blocks given back, kept for the next channel that needs one: taking
// a mapping down costs more than the end of the process takes to drop them all.
// Never destroyed: the channels still open at exit give theirs back after
// the function statics made later are gone.
std::vector<char*>& SpareBlocks() {
  static auto* spares = new std::vector<char*>;
  return *spares;
}

char* MappedBlock(size_t bytes) {
  if (bytes == kWholeBlockBytes && !SpareBlocks().empty()) {
    char* block = SpareBlocks().back();
    SpareBlocks().pop_back();
    return block;
  }
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  return block == MAP_FAILED ? nullptr : static_cast<char*>(block);
}

}  // namespace

// A channel's first records go into a page from the heap. A file that
// outgrows it gets room for a whole block and the record that fills it, its
// pages made at once when mapped: a page first written costs a fault, dear
// in a virtual machine, and one call making them all is several times cheaper.
void Channel::PendingBytes::Grow(size_t needed) {
  const size_t capacity = capacity_ == 0 ? std::max(needed, kFirstBytes)
                                         : std::max({needed, 2 * capacity_, kWholeBlockBytes});
  char* bigger = capacity > kFirstBytes ? MappedBlock(capacity) : nullptr;
  const bool mapped = bigger != nullptr;
  if (!mapped) bigger = new char[capacity];
  if (size_ > 0) std::memcpy(bigger, bytes_, size_);
  Release();
  bytes_ = bigger;
  capacity_ = capacity;
  mapped_ = mapped;
}

void Channel::PendingBytes::Release() {
  if (!mapped_) delete[] bytes_;
  else if (capacity_ == kWholeBlockBytes) SpareBlocks().push_back(bytes_);
  else ::munmap(bytes_, capacity_);
  bytes_ = nullptr;
  mapped_ = false;
}

void Channel::StartWritingAtPosition() {
  // The records after this one go when the channel is next used otherwise:
  // the file is written over in place and cut to its new end then, so a
  // file written again at each run is not emptied and refilled.
  if (FileLength() > position_) cutPending_ = true;
  ForgetReadAhead();
  atEnd_ = true;
}

std::string& Channel::BeginRecord() {
  building_.clear();
  return building_;
}

void Channel::EndRecord() { WriteRecord(building_); }

// Room for n bytes of records at the position, which moves past them; what
// followed the position goes.
char* Channel::RecordRoom(size_t n) {
  if (inMemory_) {
    SettleDeferredRecordsForWrite();
    memory_.resize(memoryPosition_ + n);
    memoryPosition_ = memory_.size();
    return memory_.data() + memoryPosition_ - n;
  }
  if (!atEnd_) StartWritingAtPosition();
  position_ += static_cast<long>(n);
  return pending_.Extend(n);
}

// A full block goes to the file with the next record, after this one's edit.
char* Channel::EndedRecordRoom(size_t n) {
  if (!inMemory_ && pending_.size() >= kBlockBytes) WriteFullBlock();
  return RecordRoom(n);
}

void Channel::WriteDeferredRecord(std::function<void(std::string&)> text) {
  if (!inMemory_) {
    std::string record;
    text(record);
    WriteRecord(record);
    return;
  }
  if (memoryPosition_ != kAfterDeferred) {
    // Whatever follows the position goes, as after any write.
    deferred_.clear();
    memory_.resize(memoryPosition_);
  }
  deferred_.push_back(std::move(text));
  memoryPosition_ = kAfterDeferred;
}

void Channel::MakeDeferredRecords() {
  if (deferred_.empty()) return;
  for (auto& text : deferred_) {
    text(memory_);
    memory_.append("\r\n");
  }
  deferred_.clear();
  if (memoryPosition_ == kAfterDeferred) memoryPosition_ = memory_.size();
}

void Channel::SettleDeferredRecordsForWrite() {
  if (memoryPosition_ == kAfterDeferred) MakeDeferredRecords();
  else deferred_.clear();
}

void Channel::Settle(bool stopOnError) {
  WritePending(stopOnError);
  if (cutPending_) {
    cutPending_ = false;
    if (FileLength() > position_) CutAt(position_);
  }
}

void Channel::WritePending(bool stopOnError) {
  if (!pending_.empty()) WritePendingBefore(position_, stopOnError);
}

// A full block goes to the file up to the file's last multiple of the block
// size within it; the bytes after stay for the next block. The file system
// writes whole aligned blocks markedly faster.
void Channel::WriteFullBlock() {
  const long start = position_ - static_cast<long>(pending_.size());
  const long boundary = position_ - position_ % static_cast<long>(kBlockBytes);
  WritePendingBefore(boundary > start ? boundary : position_);
}

void Channel::WritePendingBefore(long end, bool stopOnError) {
  const long start = position_ - static_cast<long>(pending_.size());
  const auto count = static_cast<size_t>(end - start);
  const bool written = ::pwrite(fd_, pending_.data(), count, start) == static_cast<ssize_t>(count);
  pending_.DropFront(count);
  if (written) length_ = std::max(length_, end);
  else if (stopOnError) StopOnFileError(unit_, path_, "cannot write file");
}

void Channel::Rewind() {
  memoryPosition_ = 0;
  if (inMemory_) return;
  Settle();
  position_ = 0;
  atEnd_ = false;
  // Read again: another program may have written the file since.
  ForgetReadAhead();
}

char Channel::ByteAt(long offset) {
  if (offset >= readStart_ && offset < readStart_ + static_cast<long>(readLength_))
    return read_[static_cast<size_t>(offset - readStart_)];
  char c = 0;
  return ::pread(fd_, &c, 1, static_cast<off_t>(offset)) == 1 ? c : '\n';
}

void Channel::Backspace() {
  if (inMemory_) {
    MakeDeferredRecords();
    memoryPosition_ = StartOfRecordBefore(memoryPosition_, [this](size_t at) { return memory_[at]; });
    return;
  }
  Settle();
  if (position_ <= 0) return;
  position_ = static_cast<long>(
      StartOfRecordBefore(static_cast<size_t>(position_), [this](size_t at) { return ByteAt(static_cast<long>(at)); }));
  atEnd_ = false;
}

void Channel::ReplaceContents(std::string_view text) {
  if (inMemory_) {
    deferred_.clear();
    memory_.assign(text).append("\r\n");
    memoryPosition_ = memory_.size();
    return;
  }
  Settle();
  const long before = FileLength();
  record_.assign(text).append("\r\n");
  const long length = static_cast<long>(record_.size());
  // One write at the start: a reader sees the old record or the new one. A
  // record no longer than the file's goes into the file's first page through
  // a shared mapping, the page its readers read: the progress record of every
  // case costs no system call. A longer one makes the file grow by a write.
  const bool mapped =
      length <= before && record_.size() <= kMappedBytes && MapStart() && CopyIntoMapping(startPage_, record_);
  if (!mapped && ::pwrite(fd_, record_.data(), record_.size(), 0) != length) {
    StopOnFileError(unit_, path_, "cannot write file");
  }
  length_ = std::max(before, length);
  // Shorter than before: the rest goes, but the file is never emptied first.
  if (before > length) CutAt(length);
  position_ = length;
  atEnd_ = length_ == length;
  ForgetReadAhead();
}

namespace {

// A file another process cut shorter than the channel knows it has no page
// behind the mapping's bytes past its end: a write there meets a bus error,
// which turns the write back to the caller instead of ending the process.
thread_local sigjmp_buf* volatile mappedWriteEscape = nullptr;  // read by the handler only

void OnBusError(int signal) {
  if (mappedWriteEscape != nullptr) siglongjmp(*mappedWriteEscape, 1);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

// False when the bytes could not be written there.
bool Channel::CopyIntoMapping(char* to, std::string_view text) {
  static const bool guarded = [] {
    struct sigaction action {};
    action.sa_handler = OnBusError;
    action.sa_flags = SA_NODEFER;  // left by a jump: the signal must not stay blocked
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, nullptr) == 0;
  }();
  if (!guarded) return false;
  sigjmp_buf escape;
  if (sigsetjmp(escape, 0) != 0) {
    mappedWriteEscape = nullptr;
    return false;
  }
  mappedWriteEscape = &escape;
  // The copy stays between the two: the handler is the only reader.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(to, text.data(), text.size());
  std::atomic_signal_fence(std::memory_order_seq_cst);
  mappedWriteEscape = nullptr;
  return true;
}

bool Channel::MapStart() {
  if (startPage_ != nullptr) return true;
  void* start = ::mmap(nullptr, kMappedBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (start == MAP_FAILED) return false;
  startPage_ = static_cast<char*>(start);
  return true;
}

void Channel::Empty() {
  if (inMemory_) {
    deferred_.clear();
    memory_.clear();
    memoryPosition_ = 0;
    return;
  }
  if (!pending_.empty()) pending_.DropFront(pending_.size());
  Unmap();
  CutAt(0);
  position_ = 0;
  cutPending_ = false;
  atEnd_ = true;
  ForgetReadAhead();
}

void Channel::Close(CloseStatus status) {
  if (fd_ < 0) return;
  Settle();
  Unmap();
  ::close(fd_);
  fd_ = -1;
  if (status == CloseStatus::Delete && platform::os::DeleteFile(path_)) ForgetDeleted(path_);
}

std::string ExistingFileName(const std::string& name) {
  return IsBareName(name) ? CurrentFolder().SpellingOf(name) : platform::os::NativePath(name);
}

long long EngineFileSize(const std::string& name) {
  struct stat status;
  const std::string existing = ExistingFileName(name);
  if (::stat(existing.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return -1;
  return static_cast<long long>(status.st_size);
}

bool EngineFileExists(const std::string& name) {
  return IsBareName(name) ? StatIs(ExistingFileName(name), false) : platform::os::FileExists(name);
}

bool DeleteEngineFile(const std::string& name) {
  if (!IsBareName(name)) return platform::os::DeleteFile(name);
  if (!CurrentFolder().Holds(name)) return false;
  const std::string existing = ExistingFileName(name);
  if (!platform::os::DeleteFile(existing)) return false;
  ForgetDeleted(existing);
  return true;
}

bool TryOpenChannel(int unit, const std::string& name, OpenStatus status) {
  CloseChannel(unit);
  if (status == OpenStatus::InMemory) {
    Channels().Put(unit, std::make_unique<Channel>(unit, name));
    return true;
  }
  const OpenedFile file = OpenFile(name, status);
  if (file.fd < 0) return false;
  Channels().Put(unit, std::make_unique<Channel>(unit, ExistingFileName(name), file));
  return true;
}

void OpenChannel(int unit, const std::string& name, OpenStatus status) {
  if (!TryOpenChannel(unit, name, status)) StopOnFileError(unit, name, "cannot open file");
}

bool IsChannelOpen(int unit) { return Channels().Find(unit) != nullptr; }

Channel& ChannelOf(int unit) {
  Channel* channel = Channels().Find(unit);
  if (channel == nullptr) StopOnFileError(unit, "", "channel is not open");
  return *channel;
}

void CloseChannel(int unit, CloseStatus status) {
  Channel* channel = Channels().Find(unit);
  if (channel == nullptr) return;
  channel->Close(status);
  Channels().Erase(unit);
}

bool ChannelHasMoreRecords(int unit) {
  Channel& channel = ChannelOf(unit);
  std::string record;
  while (channel.ReadRecord(record)) {
    if (record.find_first_not_of(" \t") == std::string::npos) continue;
    channel.Backspace();
    return true;
  }
  return false;
}

void RewindChannel(int unit) { ChannelOf(unit).Rewind(); }

void BackspaceChannel(int unit) { ChannelOf(unit).Backspace(); }

void WriteRecord(int unit, std::string_view text) { ChannelOf(unit).WriteRecord(text); }

void EmptyChannel(int unit) {
  if (Channel* channel = Channels().Find(unit)) channel->Empty();
}

void WriteDeferredRecord(int unit, std::function<void(std::string&)> text) {
  ChannelOf(unit).WriteDeferredRecord(std::move(text));
}

void CloseAllChannels() {
  Channels().Clear();
  CurrentFolder().Clear();
}

}  // namespace engines::common
