#pragma once
// The dBase III memo file (.DBT) beside a table: 512-byte blocks, block 0 holds
// the next free block; a memo is its text ended by 0x1A 0x1A, and the memo
// field of the record holds the number of its first block.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::xbase {

class MemoFile {
 public:
  MemoFile() = default;
  ~MemoFile();
  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;

  static void Create(const std::string& nativePath);
  // Throws XBaseError for a file cut short: shorter than its header's next
  // free block, or ending inside its last block before the end of the memo
  // there. The memos it lost would be handed to new memos.
  void Open(const std::string& nativePath, bool readOnly);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // The memo at a block; throws XBaseError naming the file when the block lies
  // beyond the file or the memo runs on without its end mark (to the end of the
  // file: cut short).
  std::string Read(std::uint32_t block) const;
  // Writes a new memo at the end of the file; returns its block number (0 for an empty text).
  // Shared opens call it under the table's update lock. A file cut short since
  // it was opened is refused as at open.
  std::uint32_t Append(std::string_view text);
  // Throws XBaseError naming the file where a record (recno) names a memo the
  // file has cut off: at or past its end, or in the memo it ends inside. The
  // header's next free block does not tell where another program left it
  // behind: what lies past it may then be a record's memo, not what a killed
  // append left, and the next memo would be read into it. block is the
  // highest any record names.
  void CheckNamedBlock(std::uint32_t block, std::uint32_t recno) const;

 private:
  // Throws when the file holds fewer blocks than its header's next free block,
  // or its last block written short ends before the end mark of its memo.
  void CheckNotCutShort() const;
  // The block at which the memo the file ends inside, without its end mark,
  // starts; the file's block count where its last memo ends within it.
  std::uint64_t UnendedMemoStart(off_t size) const;

  int fd_ = -1;
  std::string path_;
};

}  // namespace platform::xbase
