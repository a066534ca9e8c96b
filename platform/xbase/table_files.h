#pragma once
// Small file helpers of the table engine: whole reads and writes at an
// offset, a descriptor closed on scope exit, and the memo file's name.

#include <sys/types.h>

#include <string>

namespace platform::xbase {

// Up to size bytes from offset (fewer at the end of the file).
std::string ReadAt(int fd, std::size_t size, off_t offset);
// All bytes at offset; throws XBaseError naming the file on failure.
void WriteAt(int fd, const std::string& bytes, off_t offset, const std::string& path);
// The .DBT beside a table file, found whatever its letter case.
std::string MemoPathOf(const std::string& tablePath);

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

}  // namespace platform::xbase
