/*
 * Moves bytes between a descriptor and memory at explicit offsets, going on after partial or
 * interrupted calls, and derives a memo file's path from its table's.
 */
#include "platform/xbase/table_files.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/os/paths.h"
#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

std::string ReadAt(int fd, std::size_t size, off_t offset) {
  std::string bytes(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::pread(fd, bytes.data() + done, size - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw XBaseError(std::string("Cannot read a table file: ") + std::strerror(errno));
    // End of file: the string is cut to what arrived, so a caller reading in chunks sees the end
    // as an empty result.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

void WriteAt(int fd, const std::string& bytes, off_t offset, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    // Zero counts as failure too, since retrying it could loop without progress.
    if (put <= 0) ThrowWriteError("Cannot write " + path);
    done += static_cast<std::size_t>(put);
  }
}

std::string MemoPathOf(const std::string& tablePath) {
  auto slash = tablePath.find_last_of('/');
  auto dot = tablePath.find_last_of('.');
  // A dot before the last slash belongs to a folder: "a.b/T" stays whole.
  std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                         ? tablePath.substr(0, dot)
                         : tablePath;
  bool lower = dot != std::string::npos && dot + 1 < tablePath.size() &&
               std::islower(static_cast<unsigned char>(tablePath[dot + 1]));
  return os::NativePath(base + (lower ? ".dbt" : ".DBT"));
}

FileDescriptor::~FileDescriptor() {
  // After Release fd_ is -1, so a descriptor handed on stays open.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform::xbase
