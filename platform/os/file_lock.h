#pragma once
// The exclusive advisory lock that stands for "a program holds this file open".
// Internal to the platform layers: held files take it for as long as they are held, and
// deleting, replacing or renaming a file takes it for the moment of the change.

#include <string>

namespace platform::os {

class FileLockProbe {
 public:
  // Opens the existing file at a native path and tries its lock without waiting.
  explicit FileLockProbe(const std::string& nativePath);
  ~FileLockProbe();
  FileLockProbe(const FileLockProbe&) = delete;
  FileLockProbe& operator=(const FileLockProbe&) = delete;

  bool Locked() const { return fd_ >= 0; }
  // Why the lock was not taken: kFileNotFound, kSharingViolation (held) or another code.
  int Error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

// Opens a file (flags as for open(2), close-on-exec added) and takes its exclusive lock
// (shared: its shared lock) without waiting, making sure the lock is on the file that
// the path still names, not one replaced meanwhile. Returns the descriptor, or -1 with
// the Win32 code in error.
int OpenAndLock(const std::string& nativePath, int flags, int& error, bool shared = false);

}  // namespace platform::os
