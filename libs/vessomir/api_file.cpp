/*
 * Maps Win32 style opening, reading, writing and seeking onto a POSIX descriptor. The constructor
 * turns the access and disposition into open flags, settles who may hold the file, and takes the
 * descriptor over only once every step has succeeded. Failures do not throw: they leave a Win32
 * code in `error`, so a caller checks that after construction and after a call that returns 0.
 * Failed transfers on an open file also show a message, except at the end of the file.
 */
#include "libs/vessomir/api_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "libs/vessomir/gmsg.h"
#include "platform/os/error.h"
#include "platform/os/file_lock.h"
#include "platform/os/files.h"
#include "platform/os/held_files.h"
#include "platform/os/paths.h"

namespace vessomir {

namespace {

constexpr int kInvalidHandleCode = 6;
constexpr int kNegativeSeek = 131;

int OpenFlags(std::uint32_t access, std::uint32_t disposition, int& flags) {
  bool reads = access & GENERIC_READ;
  bool writes = access & GENERIC_WRITE;
  // With neither read nor write asked for, the file is opened for reading, as POSIX has no mode
  // without access.
  flags = reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    // O_TRUNC is left out on purpose: the constructor empties the file after the sharing checks,
    // so a refused open does not destroy its contents.
    case CREATE_ALWAYS: flags |= O_CREAT; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: break;
    default: return platform::os::kInvalidName;
  }
  flags |= O_CLOEXEC;
  return 0;
}

bool Truncates(std::uint32_t disposition) {
  return disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
}

}  // namespace

APIFile::APIFile(const std::string& path, std::uint32_t desiredAccess, std::uint32_t shareMode,
                 std::uint32_t creationDisposition) {
  int flags = 0;
  if (int code = OpenFlags(desiredAccess, creationDisposition, flags)) {
    error = static_cast<std::uint32_t>(code);
    return;
  }
  std::string native = platform::os::NativePath(path);
  // POSIX would let a folder be opened for reading, so it is refused here.
  if (platform::os::FolderExists(native)) {
    error = platform::os::kAccessDenied;
    return;
  }
  int fd = -1;
  // Write access with FILE_SHARE_READ alone holds the file; adding FILE_SHARE_WRITE does not.
  bool holds = (desiredAccess & GENERIC_WRITE) && !(shareMode & FILE_SHARE_WRITE);
  if (holds) {
    int code = 0;
    fd = platform::os::OpenAndLock(native, flags, code);
    if (fd < 0) {
      error = static_cast<std::uint32_t>(code);
      return;
    }
  } else {
    // Someone else's exclusive write open keeps this one out, as a sharing violation.
    if ((desiredAccess & GENERIC_WRITE) || !(shareMode & FILE_SHARE_WRITE)) {
      // A read that shares writing skips this test and can open a file that is held.
      if (platform::os::IsFileHeld(native)) {
        error = platform::os::kSharingViolation;
        return;
      }
    }
    fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0) {
      error = static_cast<std::uint32_t>(platform::os::ErrorFromErrno(errno));
      return;
    }
  }
  if (Truncates(creationDisposition) && ::ftruncate(fd, 0) != 0) {
    // The error is taken before the close, which may overwrite errno.
    error = static_cast<std::uint32_t>(platform::os::ErrorFromErrno(errno));
    ::close(fd);
    return;
  }
  handle = fd;
  name = path;
  access = desiredAccess;
  share = shareMode;
}

// Once the base destructor runs, this class's closeHandle can no longer be reached, so the
// descriptor is closed here.
APIFile::~APIFile() { closeHandle(); }

APIFile& APIFile::operator=(APIFile&& other) noexcept {
  if (this != &other) {
    // The base assignment overwrites the handle, so the old descriptor must be closed first or it
    // would leak.
    closeHandle();
    QZFile::operator=(std::move(other));
  }
  return *this;
}

void APIFile::closeHandle() {
  if (handle != kInvalidHandle) ::close(handle);
  // Resetting the handle makes a second call harmless; closing the same number twice could hit a
  // file opened since.
  handle = kInvalidHandle;
}

// Returns 0 so that a caller can record the code and report failure in one statement.
int APIFile::fail(int code) {
  error = static_cast<std::uint32_t>(code);
  return 0;
}

void APIFile::reportFailure() {
  char text[1024];
  if (GMSG::getLastErrorMsg(error, text, sizeof text) > 0) GMSG::errorMsg("%s", 0, text);
}

// Only a transfer of every byte asked for succeeds. Running into the end of the
// file records 38 and is no error to report: Eof tells it.
int APIFile::read(void* buffer, std::uint32_t count) {
  if (handle == kInvalidHandle) return fail(kInvalidHandleCode);
  auto* bytes = static_cast<char*>(buffer);
  std::uint32_t done = 0;
  while (done < count) {
    // One call may deliver less than asked. With 60 bytes left and 100 wanted, the first call
    // gives 60 and the next 0, so the read fails with 38 although 60 bytes are in the buffer.
    ssize_t got = ::read(handle, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      fail(platform::os::ErrorFromErrno(errno));
      reportFailure();
      return 0;
    }
    if (got == 0) return fail(ERROR_HANDLE_EOF);
    done += static_cast<std::uint32_t>(got);
  }
  return 1;
}

int APIFile::write(const void* buffer, std::uint32_t count) {
  if (handle == kInvalidHandle) return fail(kInvalidHandleCode);
  const auto* bytes = static_cast<const char*>(buffer);
  std::uint32_t done = 0;
  while (done < count) {
    ssize_t put = ::write(handle, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    // A write that takes nothing counts as a full disk; otherwise the loop would never end.
    if (put <= 0) {
      fail(put < 0 ? platform::os::ErrorFromErrno(errno) : platform::os::kDiskFull);
      reportFailure();
      return 0;
    }
    done += static_cast<std::uint32_t>(put);
  }
  return 1;
}

std::uint32_t APIFile::CurOffset() {
  off_t position = ::lseek(handle, 0, SEEK_CUR);
  // 0xFFFFFFFF is the failure result, so the highest offset that can be returned is 0xFFFFFFFE;
  // larger ones fail rather than being cut to 32 bits.
  if (position < 0 || position > 0xFFFFFFFEll) {
    fail(position < 0 ? platform::os::ErrorFromErrno(errno) : kNegativeSeek);
    return 0xFFFFFFFFu;
  }
  return static_cast<std::uint32_t>(position);
}

// Looks at the recorded error, not at the position: a read that stops exactly at the last byte
// does not set it, the next one does.
int APIFile::Eof() { return error == ERROR_HANDLE_EOF ? 1 : 0; }

int APIFile::IsEmpty() {
  struct stat info;
  // This 0 looks the same as "not empty"; only the recorded error tells them apart.
  if (::fstat(handle, &info) != 0) return fail(platform::os::ErrorFromErrno(errno));
  return info.st_size == 0 ? 1 : 0;
}

int APIFile::SeekTo(std::int32_t position) {
  if (position < 0) return fail(kNegativeSeek);  // a negative seek
  if (::lseek(handle, position, SEEK_SET) < 0) return fail(platform::os::ErrorFromErrno(errno));
  return 1;
}

int APIFile::SeekToEnd() {
  if (::lseek(handle, 0, SEEK_END) < 0) return fail(platform::os::ErrorFromErrno(errno));
  return 1;
}

int APIFile::Exists(const std::string& path) {
  return platform::os::FindEntries(path).empty() ? 0 : 1;
}

std::string APIFile::backupName(const std::string& path) {
  std::string::size_type dot = path.rfind('.');
  // "a.txt" has its dot at 1 and size 5, so 1 + 4 reaches the end and it becomes "a.bak";
  // "notes.html" gives 9 against 10 and becomes "notes.html.bak". The separator test keeps a dot
  // in a folder name from counting, so "dir.x/a" becomes "dir.x/a.bak".
  if (dot != std::string::npos && dot + 4 >= path.size() &&
      path.find_first_of("/\\", dot) == std::string::npos)
    return path.substr(0, dot) + ".bak";
  return path + ".bak";
}

int APIFile::createBak(const std::string& path) {
  if (platform::os::CopyFile(path, backupName(path), false)) return 0;
  int code = platform::os::LastError();
  // A failed copy without a code must not return 0, which means success.
  return code != 0 ? code : platform::os::kGeneralFailure;
}

// The trial file takes a name made unique at its creation, so no file of the
// user is ever replaced or deleted by the test.
int APIFile::isReadOnly(const std::string& path) {
  if (platform::os::PathExists(path) && platform::os::IsReadOnly(path)) return 1;
  std::string::size_type slash = path.find_last_of("/\\");
  std::string folder = slash == std::string::npos ? std::string(".\\") : path.substr(0, slash + 1);
  if (platform::os::FolderExists(folder) && platform::os::IsReadOnly(folder)) return 1;
  std::string trial = platform::os::NativePath(folder) + "tmpXXXXXX";
  // mkstemp writes the chosen name over the X's in place, and the later unlink relies on that.
  int fd = ::mkstemp(trial.data());
  if (fd < 0) return 1;
  ::close(fd);
  ::unlink(trial.c_str());
  return 0;
}

}  // namespace vessomir
