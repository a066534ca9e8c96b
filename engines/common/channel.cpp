#include "engines/common/channel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "engines/common/run_time_error.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace engines::common {

namespace {

std::map<int, std::unique_ptr<Channel>>& ChannelTable() {
  static std::map<int, std::unique_ptr<Channel>> table;
  return table;
}

// Cuts the file at length. Should that fail, the old tail stays after the new
// records, as it did when a truncation by path failed.
void CutAt(std::FILE* file, long length) {
  std::fflush(file);
  if (::ftruncate(fileno(file), static_cast<off_t>(length)) != 0) return;
}

std::FILE* OpenFile(const std::string& name, OpenStatus status) {
  std::string existing = ExistingFileName(name);
  if (platform::os::FolderExists(existing)) return nullptr;
  switch (status) {
    case OpenStatus::Created:
      if (std::FILE* file = std::fopen(existing.c_str(), "r+b")) return file;
      if (std::FILE* file = std::fopen(existing.c_str(), "rb")) return file;  // a read-only deck
      if (EngineFileExists(name)) return nullptr;  // there, but not to be opened
      return std::fopen(name.c_str(), "w+b");
    case OpenStatus::Recreated:
      DeleteEngineFile(name);
      return std::fopen(name.c_str(), "w+b");
    case OpenStatus::Replaced:
      return std::fopen(existing.c_str(), "w+b");
    case OpenStatus::InMemory:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

Channel::Channel(int unit, std::string path, std::FILE* file)
    : unit_(unit), path_(std::move(path)), file_(file) {}

Channel::Channel(int unit, std::string path) : unit_(unit), path_(std::move(path)), file_(nullptr), inMemory_(true) {}

Channel::~Channel() {
  if (file_) std::fclose(file_);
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
  if (lastWasWrite_) {
    std::fseek(file_, 0, SEEK_CUR);
    lastWasWrite_ = false;
  }
  atEnd_ = false;
  record.clear();
  int c = std::getc(file_);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    record += static_cast<char>(c);
    c = std::getc(file_);
  }
  if (!record.empty() && record.back() == '\r') record.pop_back();
  return true;
}

void Channel::WriteRecord(std::string_view text) {
  if (inMemory_) {
    memory_.resize(memoryPosition_);
    memory_.append(text).append("\r\n");
    memoryPosition_ = memory_.size();
    return;
  }
  if (!atEnd_) {
    long position = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    if (std::ftell(file_) > position) CutAt(file_, position);
    std::fseek(file_, position, SEEK_SET);
    atEnd_ = true;
  }
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fwrite("\r\n", 1, 2, file_);
  lastWasWrite_ = true;
}

void Channel::Rewind() {
  memoryPosition_ = 0;
  if (inMemory_) return;
  std::fflush(file_);
  std::rewind(file_);
  atEnd_ = false;
  lastWasWrite_ = false;
}

void Channel::ReplaceContents(std::string_view text) {
  if (inMemory_) {
    memory_.assign(text).append("\r\n");
    memoryPosition_ = memory_.size();
    return;
  }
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
  std::fseek(file_, length, SEEK_SET);
  atEnd_ = true;
  lastWasWrite_ = false;
}

void Channel::Close(CloseStatus status) {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  if (status == CloseStatus::Delete) platform::os::DeleteFile(path_);
}

std::string ExistingFileName(const std::string& name) { return platform::os::NativePath(name); }

bool EngineFileExists(const std::string& name) { return platform::os::FileExists(name); }

bool DeleteEngineFile(const std::string& name) { return platform::os::DeleteFile(name); }

bool TryOpenChannel(int unit, const std::string& name, OpenStatus status) {
  CloseChannel(unit);
  if (status == OpenStatus::InMemory) {
    ChannelTable()[unit] = std::make_unique<Channel>(unit, name);
    return true;
  }
  std::FILE* file = OpenFile(name, status);
  if (!file) return false;
  ChannelTable()[unit] = std::make_unique<Channel>(unit, ExistingFileName(name), file);
  return true;
}

void OpenChannel(int unit, const std::string& name, OpenStatus status) {
  if (!TryOpenChannel(unit, name, status)) StopOnFileError(unit, name, "cannot open file");
}

bool IsChannelOpen(int unit) { return ChannelTable().count(unit) != 0; }

Channel& ChannelOf(int unit) {
  auto found = ChannelTable().find(unit);
  if (found == ChannelTable().end()) StopOnFileError(unit, "", "channel is not open");
  return *found->second;
}

void CloseChannel(int unit, CloseStatus status) {
  auto found = ChannelTable().find(unit);
  if (found == ChannelTable().end()) return;
  found->second->Close(status);
  ChannelTable().erase(found);
}

void RewindChannel(int unit) { ChannelOf(unit).Rewind(); }

void WriteRecord(int unit, std::string_view text) { ChannelOf(unit).WriteRecord(text); }

void CloseAllChannels() { ChannelTable().clear(); }

}  // namespace engines::common
