/*
 * Keeps files open under a lock, once per process. The first Hold opens and locks the file and
 * enters it in a table by device and inode; a later Hold of the same file gets a share of that
 * entry. Read and Write work through the shared descriptor, and when the last share goes, ~Entry
 * clears the table slot and closes it. Hold keeps heldTableMutex from lookup to insertion, so two
 * threads cannot both open one file.
 */
#include "platform/os/held_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

#include "platform/os/error.h"
#include "platform/os/file_lock.h"
#include "platform/os/paths.h"

namespace platform::os {

struct HeldFile::Entry {
  int fd = -1;
  std::string path;
  std::pair<dev_t, ino_t> id;
  ~Entry();
};

namespace {

// Files this process holds, by device and inode, so that a second holder shares the first.
std::mutex heldTableMutex;
// Weak pointers, so the table by itself keeps no file held.
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<HeldFile::Entry>>& HeldTable() {
  static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<HeldFile::Entry>> table;
  return table;
}

// The caller holds heldTableMutex. stat follows links, so different paths to one file reach the
// same entry; null also when the last share has gone but ~Entry has not cleared the slot yet.
std::shared_ptr<HeldFile::Entry> FindHeld(const std::string& nativePath) {
  struct stat info;
  if (::stat(nativePath.c_str(), &info) != 0) return nullptr;
  auto found = HeldTable().find({info.st_dev, info.st_ino});
  return found == HeldTable().end() ? nullptr : found->second.lock();
}

}  // namespace

HeldFile::Entry::~Entry() {
  {
    std::lock_guard<std::mutex> guard(heldTableMutex);
    auto found = HeldTable().find(id);
    // The slot may already belong to a newer entry for the same file; only an expired one is
    // erased.
    if (found != HeldTable().end() && found->second.expired()) HeldTable().erase(found);
  }
  if (fd >= 0) ::close(fd);
}

HeldFile::~HeldFile() { Release(); }

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
  if (this != &other) {
    Release();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

HeldFile HeldFile::Hold(std::string_view path, HoldMode mode) {
  const std::string nativePath = NativePath(path);
  // Declared outside the locked block: if the last share is dropped on a failure below, ~Entry
  // takes the same mutex, which must be free by then.
  std::shared_ptr<Entry> entry;
  {
    std::lock_guard<std::mutex> guard(heldTableMutex);
    entry = FindHeld(nativePath);
    if (!entry) {
      int error = kNoError;
      int flags = O_RDWR | (mode == HoldMode::OpenExisting ? 0 : O_CREAT);
      int fd = OpenAndLock(nativePath, flags, error);
      if (fd < 0) {
        SetLastError(error);
        return HeldFile();
      }
      entry = std::make_shared<Entry>();
      entry->fd = fd;
      entry->path = nativePath;
      struct stat info;
      ::fstat(fd, &info);
      entry->id = {info.st_dev, info.st_ino};
      HeldTable()[entry->id] = entry;
    }
  }
  // Emptied only once held, and also when the entry is shared, so the other holders in this
  // process see the empty file too.
  if (mode == HoldMode::CreateEmpty && ::ftruncate(entry->fd, 0) != 0) {
    FailWithErrno(errno);
    return HeldFile();
  }
  return HeldFile(std::move(entry));
}

const std::string& HeldFile::Path() const {
  static const std::string none;
  return entry_ ? entry_->path : none;
}

bool HeldFile::Write(std::string_view bytes) {
  if (!entry_) return Fail(kAccessDenied);
  if (::ftruncate(entry_->fd, 0) != 0) return FailWithErrno(errno);
  size_t done = 0;
  while (done < bytes.size()) {
    // pwrite may take fewer bytes than asked: if 4 of 10 are written, the next turn writes 6 at
    // offset 4.
    ssize_t written = ::pwrite(entry_->fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (written < 0) {
      if (errno == EINTR) continue;
      return FailWithErrno(errno);
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// Reads at explicit offsets, so holders that share the descriptor do not move each other's
// position. After a failure bytes holds what was read until then.
bool HeldFile::Read(std::string& bytes) const {
  if (!entry_) return Fail(kAccessDenied);
  bytes.clear();
  char buffer[4096];
  off_t offset = 0;
  for (;;) {
    ssize_t got = ::pread(entry_->fd, buffer, sizeof buffer, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FailWithErrno(errno);
    }
    if (got == 0) return true;
    bytes.append(buffer, static_cast<size_t>(got));
    offset += got;
  }
}

void HeldFile::Release() { entry_.reset(); }

bool IsFileHeld(std::string_view path) {
  FileLockProbe probe(NativePath(path));
  // A probe that fails for another reason, such as a missing file, does not count as held.
  return !probe.Locked() && probe.Error() == kSharingViolation;
}

}  // namespace platform::os
