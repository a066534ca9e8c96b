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
// Longest memo read or written: a memo without its end mark stops here.
constexpr std::size_t kMaxMemo = 16 << 20;

std::string SystemText() { return std::strerror(errno); }

void WriteAll(int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    ssize_t written = ::pwrite(fd, data, size, offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowWriteError("Cannot write the memo file");
    }
    data += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
}

// Blocks a file of this size reaches into (a last block written short counts;
// whether the memo there ends within the file is checked apart).
std::uint64_t BlocksIn(off_t size) {
  return static_cast<std::uint64_t>((size + static_cast<off_t>(kMemoBlock) - 1) / static_cast<off_t>(kMemoBlock));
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
  path_ = nativePath;
  try {
    CheckNotCutShort();
  } catch (...) {
    Close();
    throw;
  }
}

void MemoFile::CheckNotCutShort() const {
  // A memo is written before the header names the block after it, so a sound
  // file always holds the header's next free block; a shorter one lost memos
  // that records still point to. The header is read before the size: another
  // program's append grows the file first, so a size taken before the header
  // could be older than it and a sound file would look cut.
  char bytes[4] = {};
  if (::pread(fd_, bytes, 4, 0) != 4) throw XBaseError("The memo file " + path_ + " has no header");
  std::uint32_t nextFree = 0;
  for (int i = 3; i >= 0; --i) nextFree = (nextFree << 8) | static_cast<unsigned char>(bytes[i]);
  struct stat info;
  if (::fstat(fd_, &info) != 0) throw XBaseError("Cannot read the memo file " + path_ + ": " + SystemText());
  const std::uint64_t blocks = BlocksIn(info.st_size);
  if (nextFree > blocks)
    throw XBaseError("The memo file " + path_ + " is damaged: it holds " + std::to_string(blocks) +
                     " blocks, its header names block " + std::to_string(nextFree) +
                     " as the next free one (the file was cut short)");
  // A last block written short that the header counts as taken is sound only
  // when the memo there ends in it (writers that do not pad their last memo):
  // cut before its end mark, the memo would read on into the next memo
  // appended. One past the header's count (an append killed before its
  // header) no record names, and the next memo goes after it.
  const auto inLast = static_cast<std::size_t>(info.st_size % static_cast<off_t>(kMemoBlock));
  const off_t lastBlock = info.st_size - static_cast<off_t>(inLast);
  if (inLast == 0 || lastBlock == 0 || blocks > nextFree) return;
  std::string last(inLast, '\0');
  if (::pread(fd_, last.data(), inLast, lastBlock) != static_cast<ssize_t>(inLast))
    throw XBaseError("Cannot read the memo file " + path_ + ": " + SystemText());
  if (last.find('\x1A') == std::string::npos)
    throw XBaseError("The memo file " + path_ + " is damaged: it ends " + std::to_string(inLast) +
                     " bytes into block " + std::to_string(blocks - 1) +
                     ", inside the memo there (the file was cut short)");
}

std::uint64_t MemoFile::UnendedMemoStart(off_t size) const {
  const std::uint64_t blocks = BlocksIn(size);
  if (blocks <= 1) return blocks;
  // Memos start at a block, and a block that holds an end mark ends one: the
  // memo the file ends inside starts after the last such block.
  std::string bytes(kMemoBlock, '\0');
  for (std::uint64_t block = blocks - 1; block >= 1 && blocks - block <= kMaxMemo / kMemoBlock + 2; --block) {
    const off_t at = static_cast<off_t>(block * kMemoBlock);
    const ssize_t got = ::pread(fd_, bytes.data(), kMemoBlock, at);
    if (got < 0) throw XBaseError("Cannot read the memo file " + path_ + ": " + SystemText());
    if (bytes.find('\x1A', 0) < static_cast<std::size_t>(got)) return block == blocks - 1 ? blocks : block + 1;
  }
  return 1;
}

void MemoFile::CheckNamedBlock(std::uint32_t block, std::uint32_t recno) const {
  if (fd_ < 0) return;
  CheckNotCutShort();  // what the header tells first
  if (block == 0) return;
  struct stat info;
  if (::fstat(fd_, &info) != 0) throw XBaseError("Cannot read the memo file " + path_ + ": " + SystemText());
  const std::uint64_t blocks = BlocksIn(info.st_size);
  const std::string record = "record " + std::to_string(recno);
  if (block >= blocks)
    throw XBaseError("The memo file " + path_ + " is damaged: " + record + " names block " + std::to_string(block) +
                     ", past its end (it holds " + std::to_string(blocks) + " blocks; the file was cut short)");
  if (const std::uint64_t unended = UnendedMemoStart(info.st_size); block >= unended)
    throw XBaseError("The memo file " + path_ + " is damaged: " + record +
                     (block == unended ? " names the memo at block " + std::to_string(block)
                                       : " names block " + std::to_string(block) + ", inside the memo at block " +
                                             std::to_string(unended)) +
                     ", which runs to the end of the file without its end mark (the file was cut short)");
}

void MemoFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

std::string MemoFile::Read(std::uint32_t block) const {
  if (fd_ < 0 || block == 0) return {};
  struct stat info;
  if (::fstat(fd_, &info) != 0) throw XBaseError("Cannot read the memo file " + path_ + ": " + SystemText());
  const off_t start = static_cast<off_t>(block) * static_cast<off_t>(kMemoBlock);
  if (start >= info.st_size)
    throw XBaseError("Memo block " + std::to_string(block) + " lies beyond the end of the memo file " + path_);
  std::string text;
  std::string buffer(kMemoBlock, '\0');  // grows for long memos, so they take few reads
  for (off_t offset = start; offset < info.st_size;) {
    ssize_t got = ::pread(fd_, buffer.data(), buffer.size(), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw XBaseError("Cannot read the memo file " + path_ + ": " + SystemText());
    if (got == 0) break;
    const void* end = std::memchr(buffer.data(), 0x1A, static_cast<std::size_t>(got));
    if (end) {
      text.append(buffer.data(), static_cast<std::size_t>(static_cast<const char*>(end) - buffer.data()));
      return text;
    }
    text.append(buffer.data(), static_cast<std::size_t>(got));
    if (buffer.size() < (64u << 10)) buffer.resize(buffer.size() * 2);
    if (text.size() > kMaxMemo)
      throw XBaseError("The memo at block " + std::to_string(block) + " has no end within " +
                       std::to_string(kMaxMemo) + " bytes");
    offset += got;
  }
  // A memo is written whole before a record names it: one that the end of
  // the file cuts off lost its end, and what follows there is not its own.
  throw XBaseError("The memo file " + path_ + " is damaged: the memo at block " + std::to_string(block) +
                   " runs to the end of the file without its end mark (the file was cut short)");
}

std::uint32_t MemoFile::Append(std::string_view text) {
  if (fd_ < 0) throw XBaseError("The memo file is not open");
  if (text.empty()) return 0;
  if (text.size() > kMaxMemo) throw FieldError("A memo holds at most " + std::to_string(kMaxMemo) + " bytes");
  // New memos go at the end of the file: the header's "next free block" may be
  // stale (behind a write of another program); one beyond the end is damage.
  CheckNotCutShort();
  struct stat info;
  if (::fstat(fd_, &info) != 0) throw XBaseError("Cannot read the memo file: " + SystemText());
  const std::uint64_t end = BlocksIn(info.st_size);
  std::uint64_t block = end < 1 ? 1 : end;
  std::string bytes(text);
  bytes += "\x1A\x1A";
  std::size_t blocks = (bytes.size() + kMemoBlock - 1) / kMemoBlock;
  if (block + blocks > 0xFFFFFFFFull) throw XBaseError("The memo file is full");
  bytes.resize(blocks * kMemoBlock, '\0');
  WriteAll(fd_, bytes.data(), bytes.size(), static_cast<off_t>(block * kMemoBlock));
  WriteNextFree(fd_, static_cast<std::uint32_t>(block + blocks));
  return static_cast<std::uint32_t>(block);
}

}  // namespace platform::xbase
