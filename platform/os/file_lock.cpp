#include "platform/os/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/error.h"

namespace platform::os {

namespace {

// True when the path still names the file open under fd (not deleted or replaced meanwhile).
bool PathStillNames(const std::string& nativePath, int fd) {
  struct stat byPath, byHandle;
  if (::fstat(fd, &byHandle) != 0 || ::stat(nativePath.c_str(), &byPath) != 0) return false;
  return byPath.st_dev == byHandle.st_dev && byPath.st_ino == byHandle.st_ino;
}

int OpenWithFallback(const std::string& nativePath, int flags) {
  int fd = ::open(nativePath.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EACCES && (flags & O_ACCMODE) == O_RDWR) {
    // A read-only file can still be held: the lock needs no write access.
    fd = ::open(nativePath.c_str(), (flags & ~(O_ACCMODE | O_CREAT | O_TRUNC)) | O_RDONLY | O_CLOEXEC);
    // A file that was to be created is missing now: the refusal to report is the folder's.
    if (fd < 0) errno = EACCES;
  }
  return fd;
}

}  // namespace

int OpenAndLock(const std::string& nativePath, int flags, int& error, bool shared) {
  // A few rounds: a file deleted or replaced between our open and our lock is opened anew.
  for (int attempt = 0; attempt < 100; ++attempt) {
    int fd = OpenWithFallback(nativePath, flags);
    if (fd < 0) {
      error = ErrorFromErrno(errno);
      return -1;
    }
    if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
      int lockErrno = errno;
      ::close(fd);
      error = lockErrno == EWOULDBLOCK ? kSharingViolation : ErrorFromErrno(lockErrno);
      return -1;
    }
    if (PathStillNames(nativePath, fd)) {
      error = kNoError;
      return fd;
    }
    ::close(fd);
  }
  error = kSharingViolation;
  return -1;
}

FileLockProbe::FileLockProbe(const std::string& nativePath) {
  fd_ = OpenAndLock(nativePath, O_RDONLY, error_);
}

FileLockProbe::~FileLockProbe() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform::os
