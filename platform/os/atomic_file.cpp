#include "platform/os/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/os/error.h"
#include "platform/os/paths.h"

namespace platform::os {

namespace {

bool WriteAllTo(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// Holds the folder's lock for the length of one update.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder)
      : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool Locked() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace

// The name of the temporary files beside a target: ".name." and six letters.
static std::string SiblingTempPrefix(const std::string& nativeTarget) { return "." + FileNamePart(nativeTarget) + "."; }
constexpr std::size_t kTempSuffixLength = 6;

// A new file beside the target (".name.XXXXXX", close-on-exec); -1 on failure.
static int CreateSiblingTemp(const std::string& nativeTarget, std::string& tempPath) {
  const std::string text = FolderPart(nativeTarget) + SiblingTempPrefix(nativeTarget) + "XXXXXX";
  std::vector<char> pattern(text.begin(), text.end());
  pattern.push_back('\0');
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) tempPath = pattern.data();
  return fd;
}

bool ReadWholeFile(const std::string& nativePath, std::string& bytes) {
  bytes.clear();
  int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || FailWithErrno(errno);
  char buffer[8192];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      int readErrno = errno;
      ::close(fd);
      return got == 0 || FailWithErrno(readErrno);
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
}

bool UpdateFileLocked(const std::string& nativePath, int newFileMode,
                      const std::function<bool(std::string&)>& change) {
  FolderLock lock(FolderPart(nativePath));
  if (!lock.Locked()) return FailWithErrno(errno);
  std::string bytes;
  if (!ReadWholeFile(nativePath, bytes) || !change(bytes)) return false;

  struct stat existing;
  const bool exists = ::stat(nativePath.c_str(), &existing) == 0;
  if (exists && (existing.st_mode & S_IWUSR) == 0) return Fail(kAccessDenied);  // read-only, as on Windows
  const mode_t mode = exists ? (existing.st_mode & 07777) : static_cast<mode_t>(newFileMode);
  return ReplaceThroughTemp(nativePath, [&](int fd) {
    return WriteAllTo(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  });
}

bool ReplaceThroughTemp(const std::string& nativeTarget, const std::function<bool(int)>& fill) {
  int fd = ReplaceThroughTempKeptOpen(nativeTarget, fill);
  if (fd < 0) return FailWithErrno(errno);
  ::close(fd);  // the file is in place; fill has flushed what it needs
  return true;
}

int ReplaceThroughTempKeptOpen(const std::string& nativeTarget, const std::function<bool(int)>& fill) {
  std::string tempPath;
  int fd = CreateSiblingTemp(nativeTarget, tempPath);
  if (fd < 0) return -1;
  if (fill(fd) && ::rename(tempPath.c_str(), nativeTarget.c_str()) == 0) return fd;
  const int failure = errno;
  ::close(fd);
  ::unlink(tempPath.c_str());
  errno = failure;
  return -1;
}

void RemoveLeftoverTemps(const std::string& nativeTarget) {
  if (FileNamePart(nativeTarget).empty()) return;
  const std::string folder = FolderPart(nativeTarget), prefix = SiblingTempPrefix(nativeTarget);
  std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  if (!entries) return;
  while (const dirent* entry = ::readdir(entries.get())) {
    const std::string name = entry->d_name;
    if (name.size() != prefix.size() + kTempSuffixLength || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string path = folder + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info;
    // A writer still at work holds its file locked; a killed one's lock went with it.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(path.c_str());
    ::close(fd);
  }
}

std::string ResolvedPath(const std::string& nativePath) {
  std::unique_ptr<char, void (*)(void*)> resolved(::realpath(nativePath.c_str(), nullptr), std::free);
  return resolved ? std::string(resolved.get()) : std::string();
}

}  // namespace platform::os
