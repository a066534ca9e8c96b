#pragma once
// The short lock of a shared open around a write (exclusive) or a read of what
// others write (shared): the header, the file sizes, the index and memo files.

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

// Byte that shared opens lock while they write or catch up; beyond any real
// file size, so that it never covers data.
constexpr off_t kUpdateLockOffset = 0x7FFFFFF0;

class Table::SharedUpdate {
 public:
  SharedUpdate(const Table& table, bool write)
      : SharedUpdate(table.mode_ == OpenMode::Shared ? table.fd_ : -1, write && !table.readOnly_) {}
  SharedUpdate(int sharedFd, bool write) : fd_(sharedFd) {
    if (fd_ < 0) return;
    struct flock lock {};
    lock.l_type = static_cast<short>(write ? F_WRLCK : F_RDLCK);
    lock.l_whence = SEEK_SET;
    lock.l_start = kUpdateLockOffset;
    lock.l_len = 1;
    while (::fcntl(fd_, F_OFD_SETLKW, &lock) != 0) {
      if (errno != EINTR) throw XBaseError(std::string("Cannot lock the table: ") + std::strerror(errno));
    }
  }
  ~SharedUpdate() {
    if (fd_ < 0) return;
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kUpdateLockOffset;
    lock.l_len = 1;
    ::fcntl(fd_, F_OFD_SETLK, &lock);
  }
  SharedUpdate(const SharedUpdate&) = delete;
  SharedUpdate& operator=(const SharedUpdate&) = delete;

 private:
  int fd_;
};

}  // namespace platform::xbase
