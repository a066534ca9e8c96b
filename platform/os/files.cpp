/*
 * Performs file and folder operations by resolving the path text to a native path, inspecting the
 * entry, refusing what Windows would refuse, and only then making the system call. The order of
 * those refusals decides which error code the caller sees. Operations that replace, rename or
 * delete a regular file also probe its lock and keep it until they return, so the change happens
 * under the lock. Failures go through Fail or FailWithErrno, while the yes-or-no queries leave
 * LastError untouched.
 */
#include "platform/os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/atomic_file.h"
#include "platform/os/error.h"
#include "platform/os/file_lock.h"
#include "platform/os/paths.h"

namespace platform::os {

namespace {

bool StatPath(const std::string& nativePath, struct stat& info) {
  return ::stat(nativePath.c_str(), &info) == 0;
}

bool ModeIsReadOnly(mode_t mode) { return (mode & S_IWUSR) == 0; }

// Inode numbers are unique only within one device, so both fields must match.
bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Copies from the current offset to the end of the input. On failure errno is left for the caller,
// and the output may hold part of the data.
bool CopyBytes(int from, int to) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    ssize_t done = 0;
    // write may take fewer bytes than asked: if 40000 of 65536 go out, the next round starts at
    // offset 40000 with 25536 left.
    while (done < got) {
      ssize_t written = ::write(to, buffer.data() + done, static_cast<size_t>(got - done));
      if (written < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += written;
    }
  }
}

}  // namespace

// stat follows symbolic links, so a dangling link counts as missing.
bool FileExists(std::string_view path) {
  struct stat info;
  return StatPath(NativePath(path), info) && !S_ISDIR(info.st_mode);
}

bool FolderExists(std::string_view path) {
  struct stat info;
  return StatPath(NativePath(path), info) && S_ISDIR(info.st_mode);
}

bool PathExists(std::string_view path) {
  struct stat info;
  return StatPath(NativePath(path), info);
}

bool CopyFile(std::string_view source, std::string_view target, bool failIfExists) {
  const std::string from = NativePath(source);
  const std::string to = NativePath(target);
  Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return FailWithErrno(errno);
  struct stat sourceInfo;
  if (::fstat(in.get(), &sourceInfo) != 0) return FailWithErrno(errno);
  if (S_ISDIR(sourceInfo.st_mode)) return Fail(kAccessDenied);

  struct stat targetInfo;
  const bool targetExists = StatPath(to, targetInfo);
  if (targetExists) {
    // Tested before the attributes, so a read-only target reports 80 here and 5 only when
    // replacing is allowed.
    if (failIfExists) return Fail(kFileExists);
    if (S_ISDIR(targetInfo.st_mode) || ModeIsReadOnly(targetInfo.st_mode)) return Fail(kAccessDenied);
    if (SameEntry(sourceInfo, targetInfo)) return Fail(kSharingViolation);
  }
  // ENOENT maps to 2, so a missing target folder is detected here in order to report 3.
  const std::string targetFolder = FolderPart(to);
  struct stat folderInfo;
  if (!targetFolder.empty() && (!StatPath(targetFolder, folderInfo) || !S_ISDIR(folderInfo.st_mode))) {
    return Fail(kPathNotFound);
  }
  // The lock of an existing target is kept until it has been replaced.
  std::optional<FileLockProbe> targetLock;
  if (targetExists) {
    targetLock.emplace(to);
    if (!targetLock->Locked()) return Fail(targetLock->Error());
  }

  return ReplaceThroughTemp(to, [&](int out) {
    // The times are set after the bytes because each write moves the modification time. They come
    // from the fstat made before the copy read anything.
    const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    return CopyBytes(in.get(), out) && ::fchmod(out, sourceInfo.st_mode & 07777) == 0 &&
           ::futimens(out, times) == 0;
  });
}

bool RenameFile(std::string_view from, std::string_view to) {
  const std::string source = NativePath(from);
  // The target is resolved without its last name so that a change of letter case is kept.
  const std::string target = NativePath(FolderPart(to)) + FileNamePart(to);
  struct stat sourceInfo, targetInfo;
  if (::lstat(source.c_str(), &sourceInfo) != 0) return FailWithErrno(errno);
  // Tested after the lstat, so renaming a missing file to its own name still fails.
  if (target == source) return true;
  // When a.txt becomes A.txt, this lookup finds a.txt itself, which SameEntry lets through; a
  // different file found here is refused with 183.
  const std::string existingTarget = NativePath(to);
  const bool targetExists = ::lstat(existingTarget.c_str(), &targetInfo) == 0;
  if (targetExists && !SameEntry(sourceInfo, targetInfo)) return Fail(kAlreadyExists);
  std::optional<FileLockProbe> sourceLock;
  // Only regular files are locked; folders and links are renamed without a probe.
  if (S_ISREG(sourceInfo.st_mode)) {
    sourceLock.emplace(source);
    if (!sourceLock->Locked()) return Fail(sourceLock->Error());
  }
  // RENAME_NOREPLACE makes the check and the rename one step: a target created since the lstat
  // above gives EEXIST and is not overwritten.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == ENOENT) return Fail(kPathNotFound);  // the source was there: the target's folder is not
  if (errno == EEXIST && targetExists) {
    // Only the letter case changes, on a file system that ignores it.
    return ::rename(source.c_str(), target.c_str()) == 0 || FailWithErrno(errno);
  }
  return FailWithErrno(errno);
}

bool MoveFileReplacing(std::string_view from, std::string_view to) {
  const std::string source = NativePath(from);
  const std::string target = NativePath(to);
  struct stat sourceInfo, targetInfo;
  if (::lstat(source.c_str(), &sourceInfo) != 0) return FailWithErrno(errno);
  if (S_ISDIR(sourceInfo.st_mode)) return Fail(kAccessDenied);
  FileLockProbe sourceLock(source);
  if (!sourceLock.Locked()) return Fail(sourceLock.Error());
  std::optional<FileLockProbe> targetLock;
  if (::lstat(target.c_str(), &targetInfo) == 0) {
    // Must come before the target's lock: flock treats a second open of the same file as another
    // holder, so the probe would fail with 32.
    if (SameEntry(sourceInfo, targetInfo)) return true;
    if (S_ISDIR(targetInfo.st_mode) || ModeIsReadOnly(targetInfo.st_mode)) return Fail(kAccessDenied);
    targetLock.emplace(target);
    if (!targetLock->Locked()) return Fail(targetLock->Error());
  }
  // rename does not cross file systems; EXDEV then ends up as error 31, with no fallback to
  // copying.
  return ::rename(source.c_str(), target.c_str()) == 0 || FailWithErrno(errno);
}

bool DeleteFile(std::string_view path) {
  const std::string nativePath = NativePath(path);
  struct stat info;
  if (::lstat(nativePath.c_str(), &info) != 0) return FailWithErrno(errno);
  if (S_ISDIR(info.st_mode)) return Fail(kAccessDenied);
  // unlink looks at the folder's permissions, not the file's, so the read-only refusal has to be
  // made explicitly.
  if (S_ISREG(info.st_mode) && ModeIsReadOnly(info.st_mode)) return Fail(kAccessDenied);
  if (S_ISREG(info.st_mode)) {
    FileLockProbe lock(nativePath);
    if (!lock.Locked()) return Fail(lock.Error());
    return ::unlink(nativePath.c_str()) == 0 || FailWithErrno(errno);
  }
  return ::unlink(nativePath.c_str()) == 0 || FailWithErrno(errno);
}

bool CreateFolder(std::string_view path) {
  const std::string nativePath = NativePath(path);
  if (::mkdir(nativePath.c_str(), 0777) == 0) return true;
  // For mkdir, ENOENT means a missing parent, hence 3 and not the usual 2.
  return Fail(errno == ENOENT ? kPathNotFound : ErrorFromErrno(errno));
}

bool CreateFolders(std::string_view path) {
  // The trailing separator lets the loop reach the last name too: /a/b/ creates /a, then /a/b. The
  // search starts at 1 to skip the root slash.
  const std::string nativePath = NativePath(AddTrailingSeparator(path));
  if (nativePath.empty()) return Fail(kPathNotFound);
  for (size_t slash = nativePath.find('/', 1); slash != std::string::npos; slash = nativePath.find('/', slash + 1)) {
    const std::string prefix = nativePath.substr(0, slash);
    // EEXIST is accepted for files as well; a file in mid-path makes the next mkdir fail with
    // ENOTDIR.
    if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return FailWithErrno(errno);
  }
  struct stat info;
  if (!StatPath(nativePath, info)) return FailWithErrno(errno);
  return S_ISDIR(info.st_mode) || Fail(kAlreadyExists);
}

bool RemoveFolder(std::string_view path) {
  return ::rmdir(NativePath(path).c_str()) == 0 || FailWithErrno(errno);
}

std::optional<FileTime> GetFileWriteTime(std::string_view path) {
  struct stat info;
  if (!StatPath(NativePath(path), info)) {
    FailWithErrno(errno);
    return std::nullopt;
  }
  auto sinceEpoch = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  return FileTime(std::chrono::duration_cast<FileTime::duration>(sinceEpoch));
}

bool SetFileWriteTime(std::string_view path, FileTime time) {
  auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
  struct timespec times[2];
  times[0].tv_sec = 0;
  // UTIME_OMIT leaves the access time as it is.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(sinceEpoch.count() / 1000000000);
  times[1].tv_nsec = static_cast<long>(sinceEpoch.count() % 1000000000);
  // Times before 1970 give a negative remainder, but tv_nsec must lie in 0..999999999. For -1.5 s
  // the division yields -1 and -500000000, corrected to -2 and 500000000.
  if (times[1].tv_nsec < 0) {
    times[1].tv_nsec += 1000000000;
    times[1].tv_sec -= 1;
  }
  return ::utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0 || FailWithErrno(errno);
}

std::optional<std::uint64_t> FreeDiskBytes(std::string_view folder) {
  struct statvfs disk {};
  if (::statvfs(NativePath(folder).c_str(), &disk) != 0) {
    FailWithErrno(errno);
    return std::nullopt;
  }
  // f_bavail counts units of f_frsize; widening first keeps the product in 64 bits.
  return static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
}

std::optional<std::uint64_t> FileSize(std::string_view path) {
  struct stat info;
  if (!StatPath(NativePath(path), info)) {
    FailWithErrno(errno);
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode)) {
    Fail(kAccessDenied);
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(info.st_size);
}

bool IsReadOnly(std::string_view path) {
  struct stat info;
  // A path that cannot be examined answers false, the same as a writable file.
  return StatPath(NativePath(path), info) && ModeIsReadOnly(info.st_mode);
}

bool SetReadOnly(std::string_view path, bool readOnly) {
  const std::string nativePath = NativePath(path);
  struct stat info;
  if (!StatPath(nativePath, info)) return FailWithErrno(errno);
  mode_t mode = info.st_mode & 07777;
  // Setting and clearing are not inverse: 0664 becomes 0444, and clearing then gives 0644, because
  // only the owner's write bit returns.
  mode = readOnly ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  return ::chmod(nativePath.c_str(), mode) == 0 || FailWithErrno(errno);
}

}  // namespace platform::os
