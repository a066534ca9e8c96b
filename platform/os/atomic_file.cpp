#include "platform/os/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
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

static std::string FolderOf(const std::string& nativeTarget) {
  const std::string folder = FolderPart(nativeTarget);
  return folder.empty() ? "." : folder;
}

// A fresh temporary name beside the target (".name." and six random letters), or "".
static std::string RandomSiblingName(const std::string& nativeTarget) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[kTempSuffixLength];
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return {};
  std::string name = FolderPart(nativeTarget) + SiblingTempPrefix(nativeTarget);
  for (unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
  return name;
}

// A new file beside the target (".name.XXXXXX", close-on-exec); -1 on failure.
// Made readable by its owner alone (its filler gives it its mode), so that one
// a run killed before filling it left is told from a user's file of such a
// name (kUnfilledTempMode) and may still be opened to see it is not in use.
static int CreateSiblingTemp(const std::string& nativeTarget, std::string& tempPath) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::string name = RandomSiblingName(nativeTarget);
    if (name.empty()) return -1;
    const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, kUnfilledTempMode);
    if (fd >= 0) {
      tempPath = name;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// A new file in the target's folder without a name (it gets one once filled),
// so that a run killed while filling it leaves nothing; -1 with errno set, and
// *unsupported where the system or the file system has no such files.
static int CreateUnnamedSibling(const std::string& nativeTarget, bool& unsupported) {
  unsupported = ::access("/proc/self/fd", F_OK) != 0;  // how an unnamed file gets its name
  if (unsupported) return -1;
  const int fd = ::open(FolderOf(nativeTarget).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  unsupported = fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL);
  return fd;
}

// Gives a filled unnamed file its temporary name beside the target.
static bool NameSiblingTemp(int fd, const std::string& nativeTarget, std::string& tempPath) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int tries = 0; tries < 100; ++tries) {
    const std::string name = RandomSiblingName(nativeTarget);
    if (name.empty()) return false;
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      tempPath = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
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
  bool unsupported = false;
  int fd = CreateUnnamedSibling(nativeTarget, unsupported);
  const bool unnamed = fd >= 0;
  if (!unnamed && unsupported) fd = CreateSiblingTemp(nativeTarget, tempPath);
  if (fd < 0) return -1;
  if (fill(fd) && (!unnamed || NameSiblingTemp(fd, nativeTarget, tempPath)) &&
      ::rename(tempPath.c_str(), nativeTarget.c_str()) == 0)
    return fd;
  const int failure = errno;
  ::close(fd);
  if (!tempPath.empty()) ::unlink(tempPath.c_str());
  errno = failure;
  return -1;
}

void RemoveLeftoverTemps(const std::string& nativeTarget, const std::function<bool(int fd)>& leftByAReplace) {
  if (FileNamePart(nativeTarget).empty()) return;
  const std::string folder = FolderPart(nativeTarget), prefix = SiblingTempPrefix(nativeTarget);
  std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(FolderOf(nativeTarget).c_str()), ::closedir);
  if (!entries) return;
  while (const dirent* entry = ::readdir(entries.get())) {
    const std::string name = entry->d_name;
    if (name.size() != prefix.size() + kTempSuffixLength || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string path = folder + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info, named;
    // A writer still at work holds its file locked; a killed one's lock went
    // with it. Its name alone is no proof: the mark its writer left is.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && leftByAReplace(fd) && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == info.st_dev && named.st_ino == info.st_ino)
      ::unlink(path.c_str());
    ::close(fd);
  }
}

std::vector<std::string> OtherNamesNearby(const std::string& nativePath, std::size_t wanted) {
  std::vector<std::string> names;
  struct stat file;
  if (wanted == 0 || ::stat(nativePath.c_str(), &file) != 0) return names;
  std::string folder = FolderOf(nativePath);
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // The folder first, then the folders beside it; a bounded look.
  std::vector<std::string> folders = {folder};
  const std::string parent = folder + "/..";
  std::size_t looked = 0;
  constexpr std::size_t kMostEntries = 100000;
  if (std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(parent.c_str()), ::closedir); entries) {
    while (const dirent* entry = ::readdir(entries.get())) {
      const std::string name = entry->d_name;
      if (++looked > kMostEntries) break;
      if (name == "." || name == ".." || (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)) continue;
      folders.push_back(parent + "/" + name);
    }
  }
  const std::string resolvedFolder = ResolvedPath(folder);
  for (std::size_t i = 0; i < folders.size() && names.size() < wanted && looked <= kMostEntries; ++i) {
    const std::string resolved = ResolvedPath(folders[i]);
    if (resolved.empty() || (i > 0 && resolved == resolvedFolder)) continue;
    std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(resolved.c_str()), ::closedir);
    if (!entries) continue;
    while (const dirent* entry = ::readdir(entries.get())) {
      if (++looked > kMostEntries || names.size() >= wanted) break;
      if (entry->d_ino != file.st_ino) continue;
      const std::string path = (resolved == "/" ? "" : resolved) + "/" + entry->d_name;
      struct stat other;
      if (::lstat(path.c_str(), &other) == 0 && other.st_dev == file.st_dev && other.st_ino == file.st_ino &&
          ResolvedPath(path) != ResolvedPath(nativePath))
        names.push_back(path);
    }
  }
  return names;
}

std::string ResolvedPath(const std::string& nativePath) {
  std::unique_ptr<char, void (*)(void*)> resolved(::realpath(nativePath.c_str(), nullptr), std::free);
  return resolved ? std::string(resolved.get()) : std::string();
}

}  // namespace platform::os
