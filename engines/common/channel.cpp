#include "engines/common/channel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "engines/common/run_time_error.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace engines::common {

namespace {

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
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
      std::string name = entry.path().filename().string();
      byLowerCase_.emplace(LowerCase(name), name);
      exact_.insert(std::move(name));
    }
  }

  bool read_ = false;
  std::set<std::string> exact_;
  std::unordered_map<std::string, std::string> byLowerCase_;
};

FolderListing& CurrentFolder() {
  static FolderListing listing;
  return listing;
}

bool IsBareName(const std::string& name) { return name.find('/') == std::string::npos; }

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

ChannelTable& Channels() {
  static ChannelTable table;
  return table;
}

// Cuts the file at length. Should that fail, the old tail stays after the new
// records, as it did when a truncation by path failed.
void CutAt(std::FILE* file, long length) {
  std::fflush(file);
  if (::ftruncate(fileno(file), static_cast<off_t>(length)) != 0) return;
}

std::FILE* Created(const std::string& name, std::FILE* file, bool& empty) {
  if (file) RememberCreated(name);
  empty = file != nullptr;
  return file;
}

// The open file, or null; empty tells that it was made or emptied here.
std::FILE* OpenFile(const std::string& name, OpenStatus status, bool& empty) {
  empty = false;
  std::string existing = ExistingFileName(name);
  switch (status) {
    case OpenStatus::Created:
      // A folder cannot be opened for update; for reading it could.
      if (std::FILE* file = std::fopen(existing.c_str(), "r+b")) return file;
      if (StatIs(existing, true)) return nullptr;
      if (std::FILE* file = std::fopen(existing.c_str(), "rb")) return file;  // a read-only deck
      if (StatIs(existing, false)) return nullptr;  // there, but not to be opened
      return Created(name, std::fopen(name.c_str(), "w+b"), empty);
    case OpenStatus::Recreated:
      DeleteEngineFile(name);
      return Created(name, std::fopen(name.c_str(), "w+b"), empty);
    case OpenStatus::Replaced:
      return Created(existing, std::fopen(existing.c_str(), "w+b"), empty);
    case OpenStatus::InMemory:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

Channel::Channel(int unit, std::string path, std::FILE* file, bool empty)
    : unit_(unit), path_(std::move(path)), file_(file), atEnd_(empty) {}

Channel::Channel(int unit, std::string path) : unit_(unit), path_(std::move(path)), file_(nullptr), inMemory_(true) {}

Channel::~Channel() {
  if (file_) {
    WritePending();
    std::fclose(file_);
  }
  std::free(line_);
}

bool Channel::ReadRecord(std::string& record) {
  if (inMemory_) {
    if (memoryPosition_ >= memory_.size()) return false;
    size_t end = memory_.find('\n', memoryPosition_);
    if (end == std::string::npos) end = memory_.size();
    record.assign(memory_, memoryPosition_, end - memoryPosition_);
    memoryPosition_ = end < memory_.size() ? end + 1 : end;
    if (!record.empty() && record.back() == '\r') record.pop_back();
    return true;
  }
  SettlePosition();
  WritePending();
  if (lastWasWrite_) {
    std::fseek(file_, 0, SEEK_CUR);
    lastWasWrite_ = false;
  }
  atEnd_ = false;
  record.clear();
  const ssize_t length = ::getline(&line_, &lineCapacity_, file_);
  if (length < 0) return false;
  size_t end = static_cast<size_t>(length);
  if (end > 0 && line_[end - 1] == '\n') --end;
  if (end > 0 && line_[end - 1] == '\r') --end;
  record.assign(line_, end);
  return true;
}

void Channel::WriteRecord(std::string_view text) {
  if (inMemory_) {
    memory_.resize(memoryPosition_);
    memory_.append(text).append("\r\n");
    memoryPosition_ = memory_.size();
    return;
  }
  SettlePosition();
  if (!atEnd_) {
    const long position = std::ftell(file_);
    struct stat status;
    if (::fstat(fileno(file_), &status) == 0 && status.st_size > position) CutAt(file_, position);
    std::fseek(file_, position, SEEK_SET);
    atEnd_ = true;
  }
  if (pending_.capacity() < kPendingBytes) pending_.reserve(kPendingBytes + 256);
  pending_.append(text).append("\r\n");
  if (pending_.size() >= kPendingBytes) WritePending();
  lastWasWrite_ = true;
}

void Channel::Rewind() {
  memoryPosition_ = 0;
  if (inMemory_) return;
  seekPending_ = false;
  WritePending();
  std::fflush(file_);
  std::rewind(file_);
  atEnd_ = false;
  lastWasWrite_ = false;
}

namespace {

// Where the record before position starts, given the byte at an index before it.
template <typename ByteAt>
size_t StartOfRecordBefore(size_t position, ByteAt byteAt) {
  if (position > 0 && byteAt(position - 1) == '\n') --position;
  while (position > 0 && byteAt(position - 1) != '\n') --position;
  return position;
}

}  // namespace

void Channel::Backspace() {
  if (inMemory_) {
    memoryPosition_ = StartOfRecordBefore(memoryPosition_, [this](size_t at) { return memory_[at]; });
    return;
  }
  SettlePosition();
  WritePending();
  std::fflush(file_);
  const long position = std::ftell(file_);
  if (position <= 0) return;
  const int fd = fileno(file_);
  auto byteAt = [fd](size_t at) {
    char c = 0;
    return ::pread(fd, &c, 1, static_cast<off_t>(at)) == 1 ? c : '\n';
  };
  std::fseek(file_, static_cast<long>(StartOfRecordBefore(static_cast<size_t>(position), byteAt)), SEEK_SET);
  atEnd_ = false;
  lastWasWrite_ = false;
}

void Channel::ReplaceContents(std::string_view text) {
  if (inMemory_) {
    memory_.assign(text).append("\r\n");
    memoryPosition_ = memory_.size();
    return;
  }
  WritePending();
  std::fflush(file_);
  const int fd = fileno(file_);
  if (contentsLength_ < 0) {
    struct stat status;
    contentsLength_ = ::fstat(fd, &status) == 0 ? static_cast<long>(status.st_size) : 0;
  }
  record_.assign(text).append("\r\n");
  const long length = static_cast<long>(record_.size());
  // One write at the start: a reader sees the old record or the new one.
  if (::pwrite(fd, record_.data(), record_.size(), 0) != length) StopOnFileError(unit_, path_, "cannot write file");
  // Shorter than before: the rest goes, but the file is never emptied first.
  if (contentsLength_ > length) CutAt(file_, length);
  contentsLength_ = length;
  // The stream itself is moved after the record only when it is used again.
  seekPending_ = true;
}

void Channel::WritePending() {
  if (pending_.empty()) return;
  fwrite_unlocked(pending_.data(), 1, pending_.size(), file_);
  pending_.clear();
}

void Channel::SettlePosition() {
  if (!seekPending_) return;
  seekPending_ = false;
  std::fseek(file_, contentsLength_, SEEK_SET);
  atEnd_ = true;
  lastWasWrite_ = false;
}

void Channel::Close(CloseStatus status) {
  if (!file_) return;
  WritePending();
  std::fclose(file_);
  file_ = nullptr;
  if (status == CloseStatus::Delete && platform::os::DeleteFile(path_)) ForgetDeleted(path_);
}

std::string ExistingFileName(const std::string& name) {
  return IsBareName(name) ? CurrentFolder().SpellingOf(name) : platform::os::NativePath(name);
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
  bool empty = false;
  std::FILE* file = OpenFile(name, status, empty);
  if (!file) return false;
  Channels().Put(unit, std::make_unique<Channel>(unit, ExistingFileName(name), file, empty));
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

void CloseAllChannels() {
  Channels().Clear();
  CurrentFolder().Clear();
}

}  // namespace engines::common
