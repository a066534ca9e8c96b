#include "platform/xbase/memo_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

namespace {

constexpr std::size_t kMemoBlock = 512;

std::string SystemText() { return std::strerror(errno); }

void WriteAll(int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    ssize_t written = ::pwrite(fd, data, size, offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw XBaseError("Cannot write the memo file: " + SystemText());
    }
    data += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
}

std::uint32_t ReadNextFree(int fd) {
  unsigned char bytes[4] = {0, 0, 0, 0};
  if (::pread(fd, bytes, 4, 0) != 4) throw XBaseError("Cannot read the memo file header");
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

void WriteNextFree(int fd, std::uint32_t next) {
  char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((next >> (8 * i)) & 0xFF);
  WriteAll(fd, bytes, 4, 0);
}

}  // namespace

MemoFile::~MemoFile() { Close(); }

void MemoFile::Create(const std::string& nativePath) {
  int fd = ::open(nativePath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw XBaseError("Cannot create the memo file " + nativePath + ": " + SystemText());
  std::string header(kMemoBlock, '\0');
  header[0] = 1;  // the next free block
  try {
    WriteAll(fd, header.data(), header.size(), 0);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

void MemoFile::Open(const std::string& nativePath, bool readOnly) {
  Close();
  fd_ = ::open(nativePath.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd_ < 0) throw XBaseError("Cannot open the memo file " + nativePath + ": " + SystemText());
}

void MemoFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string MemoFile::Read(std::uint32_t block) const {
  if (fd_ < 0 || block == 0) return {};
  std::string text;
  char buffer[kMemoBlock];
  off_t offset = static_cast<off_t>(block) * static_cast<off_t>(kMemoBlock);
  while (true) {
    ssize_t got = ::pread(fd_, buffer, sizeof buffer, offset);
    if (got <= 0) return text;  // a memo cut short by the end of the file
    const void* end = std::memchr(buffer, 0x1A, static_cast<std::size_t>(got));
    if (end) {
      text.append(buffer, static_cast<const char*>(end) - buffer);
      return text;
    }
    text.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
}

std::uint32_t MemoFile::Append(std::string_view text) {
  if (fd_ < 0) throw XBaseError("The memo file is not open");
  if (text.empty()) return 0;
  std::uint32_t block = ReadNextFree(fd_);
  struct stat info;
  if (::fstat(fd_, &info) == 0) {
    // Never write over blocks that lie past a stale "next free" number.
    auto end = static_cast<std::uint32_t>((info.st_size + kMemoBlock - 1) / kMemoBlock);
    if (block < end) block = end;
  }
  if (block == 0) block = 1;
  std::string bytes(text);
  bytes += "\x1A\x1A";
  std::size_t blocks = (bytes.size() + kMemoBlock - 1) / kMemoBlock;
  bytes.resize(blocks * kMemoBlock, '\0');
  WriteAll(fd_, bytes.data(), bytes.size(), static_cast<off_t>(block) * static_cast<off_t>(kMemoBlock));
  WriteNextFree(fd_, block + static_cast<std::uint32_t>(blocks));
  return block;
}

}  // namespace platform::xbase
