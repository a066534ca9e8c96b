#pragma once
// The last failure of an operation of this layer, as the Win32 error code that
// callers show and test (2 for a missing file, 32 for a file another program holds).

#include <string>

namespace platform::os {

enum ErrorCode : int {
  kNoError = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kAccessDenied = 5,
  kGeneralFailure = 31,
  kSharingViolation = 32,
  kFileExists = 80,
  kDiskFull = 112,
  kInvalidName = 123,
  kDirectoryNotEmpty = 145,
  kAlreadyExists = 183,
  kWaitTimeout = 258,
  kDatatypeMismatch = 1629,
};

// Error of the last failed operation on this thread; operations that succeed leave it alone.
int LastError();
void SetLastError(int code);

// Records the Win32 code for a POSIX errno and returns false, for "return Fail(errno)".
bool FailWithErrno(int errnum);
bool Fail(int code);

int ErrorFromErrno(int errnum);

}  // namespace platform::os
