#include "platform/xbase/open_locked.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/error.h"
#include "platform/os/file_lock.h"
#include "platform/os/paths.h"
#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

namespace {

[[noreturn]] void ThrowOpenFailure(const std::string& path, int win32Code, int errnum) {
  if (win32Code == os::kSharingViolation)
    throw TableInUseError("File " + path + " is in use by another program");
  if (win32Code == os::kFileNotFound || win32Code == os::kPathNotFound)
    throw XBaseError("File not found: " + path);
  throw XBaseError(OpenFailureText(path, errnum));
}

}  // namespace

std::string ReadOnlyFolderText(const std::string& action, const std::string& nativePath) {
  std::string folder = os::FolderPart(nativePath);
  if (folder.size() > 1) folder.pop_back();  // the separator
  return "Cannot " + action + " " + nativePath + ": the folder " + (folder.empty() ? std::string(".") : folder) +
         " is read-only";
}

std::string OpenFailureText(const std::string& nativePath, int errnum) {
  struct stat info;
  const bool exists = ::stat(nativePath.c_str(), &info) == 0;
  // A file that is not there yet was being created: it is its folder that refused.
  if (errnum == EROFS || ((errnum == EACCES || errnum == EPERM) && !exists))
    return ReadOnlyFolderText("write", nativePath);
  if (errnum == EACCES || errnum == EPERM) return "Cannot open " + nativePath + ": access to the file is denied";
  return "Cannot open " + nativePath + " (error " + std::to_string(os::ErrorFromErrno(errnum)) + ": " +
         std::strerror(errnum) + ")";
}

int OpenLocked(const std::string& nativePath, int flags, OpenMode mode) {
  // The lock is taken on the file the path names after it: Pack and Zap put a
  // new file in the table's place, and an open of the old one would read it on.
  int error = 0;
  int fd = os::OpenAndLock(nativePath, flags, error, mode == OpenMode::Shared);
  if (fd < 0) ThrowOpenFailure(nativePath, error, errno);
  // A read-only file opened for reading only where writing was asked for.
  if ((flags & O_ACCMODE) == O_RDWR && (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR) {
    ::close(fd);
    throw XBaseError("File " + nativePath + " is read-only");
  }
  return fd;
}

}  // namespace platform::xbase
