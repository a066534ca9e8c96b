#include "platform/xbase/open_locked.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/error.h"
#include "platform/os/file_lock.h"
#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

namespace {

[[noreturn]] void ThrowOpenFailure(const std::string& path, int win32Code) {
  if (win32Code == os::kSharingViolation)
    throw TableInUseError("File " + path + " is in use by another program");
  if (win32Code == os::kFileNotFound || win32Code == os::kPathNotFound)
    throw XBaseError("File not found: " + path);
  throw XBaseError("Cannot open " + path + " (error " + std::to_string(win32Code) + ")");
}

}  // namespace

int OpenLocked(const std::string& nativePath, int flags, OpenMode mode) {
  int fd = -1;
  if (mode == OpenMode::Exclusive) {
    int error = 0;
    fd = os::OpenAndLock(nativePath, flags, error);
    if (fd < 0) ThrowOpenFailure(nativePath, error);
  } else {
    fd = ::open(nativePath.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) ThrowOpenFailure(nativePath, os::ErrorFromErrno(errno));
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
      int lockErrno = errno;
      ::close(fd);
      ThrowOpenFailure(nativePath, lockErrno == EWOULDBLOCK ? os::kSharingViolation : os::ErrorFromErrno(lockErrno));
    }
  }
  // A read-only file opened for reading only where writing was asked for.
  if ((flags & O_ACCMODE) == O_RDWR && (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR) {
    ::close(fd);
    throw XBaseError("File " + nativePath + " is read-only");
  }
  return fd;
}

}  // namespace platform::xbase
