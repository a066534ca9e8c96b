/*
 * Holds one error code per thread and translates errno values to Win32 codes. The two Fail
 * functions store a code and return false, so callers can record a failure and return in one
 * expression.
 */
#include "platform/os/error.h"

#include <cerrno>

namespace platform::os {

namespace {
thread_local int lastErrorCode = kNoError;
}

int LastError() { return lastErrorCode; }

void SetLastError(int code) { lastErrorCode = code; }

int ErrorFromErrno(int errnum) {
  switch (errnum) {
    case 0: return kNoError;
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kAccessDenied;
    case EWOULDBLOCK: return kSharingViolation;
    case EEXIST: return kAlreadyExists;
    case ENOTEMPTY: return kDirectoryNotEmpty;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case ENAMETOOLONG:
    case EINVAL: return kInvalidName;
    // Unlisted values, such as EIO, become 31.
    default: return kGeneralFailure;
  }
}

bool FailWithErrno(int errnum) { return Fail(ErrorFromErrno(errnum)); }

bool Fail(int code) {
  lastErrorCode = code;
  return false;
}

}  // namespace platform::os
