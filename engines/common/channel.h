#pragma once
// The engines' numbered file channels. Every engine file is opened on a
// channel number that the reading and writing routines name, and is read and
// written as a sequence of records (lines). A record written at some position
// becomes the last one of the file: rewinding a file and writing replaces its
// contents from the start, which the warning and message files rely on.

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/common/short_copy.h"

namespace engines::common {

enum class OpenStatus {
  Created,    // a missing file is created, an existing one is used as it is
  Recreated,  // an existing file is deleted first, then a new one is made
  Replaced,   // any existing file gives way to a new empty one
  InMemory,   // the engine's own scratch copy: kept in memory, never on disk
};

enum class CloseStatus { Keep, Delete };

// A file as the channel finds it when opened.
struct OpenedFile {
  int fd = -1;
  long length = -1;          // -1: not known (an existing file read or written from its start)
  bool writtenOver = false;  // whatever it holds goes: written from its start, cut to what is written
};

class Channel {
 public:
  Channel(int unit, std::string path, const OpenedFile& file);
  // A channel whose records live in memory only.
  Channel(int unit, std::string path);
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  // Records written go to the file a block of this size at a time.
  static constexpr size_t kBlockBytes = 64 * 1024;
  // No deck record comes near this length: a longer one is a file that is no
  // deck (one without line ends), and reading it ends the run before it fills memory.
  static constexpr size_t kLongestRecordBytes = 1024 * 1024;

  int Unit() const { return unit_; }
  const std::string& Path() const { return path_; }
  // The file offset of the next record read or written (of a file written
  // from its start: the bytes written so far).
  long Position() const { return position_; }

  // The next record without its line end (CR LF or LF); false at the end of the file.
  bool ReadRecord(std::string& record);
  // Writes one record ended by CR LF; records after the current position are gone.
  void WriteRecord(std::string_view text) {
    char* start = QuickRecordRoom(text.size() + 2);
    if (start == nullptr) [[unlikely]]
      start = RecordRoom(text.size() + 2);
    CopyBytes(start, text.data(), text.size());
    start[text.size()] = '\r';
    start[text.size() + 1] = '\n';
    if (!inMemory_ && pending_.size() >= kBlockBytes) [[unlikely]]
      WriteFullBlock();
  }
  // The same, with the record built in place: append its text to what
  // BeginRecord returns, then EndRecord; nothing else may use the channel between.
  std::string& BeginRecord();
  void EndRecord();
  // Writes one record whose text already ends with CR LF.
  void WriteEndedRecord(std::string_view text) {
    WriteEndedRecordInPlace(text);
    if (!inMemory_ && pending_.size() >= kBlockBytes) [[unlikely]]
      WriteFullBlock();
  }
  // The same, returning where the record's text now lies: the caller may
  // edit it there until the channel is next used.
  char* WriteEndedRecordInPlace(std::string_view text) {
    char* start = QuickRecordRoom(text.size());
    if (start == nullptr) [[unlikely]]
      start = EndedRecordRoom(text.size());
    CopyBytes(start, text.data(), text.size());
    return start;
  }
  // A record whose text is made only when an in-memory channel is read:
  // the engine's scratch copies are written each case and seldom read back.
  // text appends the record (several records between CR LF); a file channel
  // writes it at once.
  void WriteDeferredRecord(std::function<void(std::string&)> text);
  void Rewind();
  // Moves back over the record before the current position (the last one
  // read); nothing at the start of the file.
  void Backspace();
  // Writes text as the whole contents, in place: the file is never emptied on
  // the way, so a reader sees the old or the new record.
  void ReplaceContents(std::string_view text);
  // Nothing written stays: the file is cut to nothing.
  void Empty();
  void Close(CloseStatus status);

 private:
  // The file is read and written at explicit offsets, without a stream: a run
  // makes thousands of records per case, and the few calls it makes per file
  // matter as much as the editing.
  bool Fill();
  char ByteAt(long offset);
  long FileLength();
  void CutAt(long length);
  // A write at a position before the file's end: what follows goes.
  void StartWritingAtPosition();
  // Room for n bytes of records at the position, which moves past them.
  char* RecordRoom(size_t n);
  // The same for the usual record, written inline: at the end of a file
  // whose block has room and is not yet full; nullptr otherwise.
  char* QuickRecordRoom(size_t n) {
    if (inMemory_ || !atEnd_ || pending_.size() >= kBlockBytes || !pending_.HasRoom(n)) return nullptr;
    position_ += static_cast<long>(n);
    return pending_.Extend(n);
  }
  // RecordRoom after the full block is written.
  char* EndedRecordRoom(size_t n);
  // Writes the records pending to the file.
  void WritePending(bool stopOnError = true);
  void WriteFullBlock();
  // Writes the records pending before the file offset end; those after stay.
  void WritePendingBefore(long end, bool stopOnError = true);
  // The records written are in the file and it ends after them.
  void Settle(bool stopOnError = true);
  void ForgetReadAhead();

  int unit_;
  std::string path_;
  int fd_ = -1;
  long position_ = 0;         // of the next record read or written
  long length_ = -1;          // of the file as written so far; -1 not yet known
  bool atEnd_ = false;        // the position is known to be the end of the file
  bool cutPending_ = false;   // the file still has old records after the position
  // Bytes read ahead: the file's bytes from readStart_, readLength_ of them.
  std::unique_ptr<char[]> read_;
  size_t readCapacity_ = 0;
  long readStart_ = 0;
  size_t readLength_ = 0;
  bool readEnd_ = false;      // they reach the end of the file
  // A deck is read a few lines per case: small blocks are still in the
  // cache when their lines are read, and take few pages.
  static constexpr size_t kReadBlockBytes = 8 * 1024;
  // Records written, not yet in the file; they end at position_. A plain
  // block of bytes, so that a record is one copy into it.
  class PendingBytes {
   public:
    PendingBytes() = default;
    ~PendingBytes() { Release(); }
    PendingBytes(const PendingBytes&) = delete;
    PendingBytes& operator=(const PendingBytes&) = delete;
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char* data() const { return bytes_; }
    bool HasRoom(size_t n) const { return size_ + n <= capacity_; }
    // The first n bytes are gone; those after them move to the start.
    void DropFront(size_t n) {
      std::memmove(bytes_, bytes_ + n, size_ - n);
      size_ -= n;
    }
    // n more bytes at the end, for the caller to fill; their start.
    char* Extend(size_t n) {
      if (size_ + n > capacity_) Grow(size_ + n);
      char* start = bytes_ + size_;
      size_ += n;
      return start;
    }

   private:
    void Grow(size_t needed);
    void Release();
    char* bytes_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    bool mapped_ = false;  // bytes_ is a mapping of its own, not from the heap
  };
  PendingBytes pending_;
  std::string building_;      // the record between BeginRecord and EndRecord
  std::string record_;        // the record ReplaceContents writes, kept for its buffer
  // The file's first page, mapped shared for ReplaceContents once it is used.
  static constexpr size_t kMappedBytes = 4096;
  char* startPage_ = nullptr;
  bool MapStart();
  void Unmap();
  static bool CopyIntoMapping(char* to, std::string_view text);
  bool inMemory_ = false;
  std::string memory_;        // the records of an in-memory channel
  size_t memoryPosition_ = 0;
  // The deferred records after memory_, in order; a position past them all
  // is kAfterDeferred.
  void MakeDeferredRecords();
  // A write at the position: the deferred records before it are made, those after it go.
  void SettleDeferredRecordsForWrite();
  std::vector<std::function<void(std::string&)>> deferred_;
  static constexpr size_t kAfterDeferred = static_cast<size_t>(-1);
};

// The name under which an existing file is found (letter case ignored), else the name itself.
// A bare name is looked up in the current folder's listing, read once per run.
std::string ExistingFileName(const std::string& name);
bool EngineFileExists(const std::string& name);
// The size in bytes of an existing file found under the name (letter case
// ignored); -1 when there is none.
long long EngineFileSize(const std::string& name);
// Far larger than any deck or hand-over file the program and the engines
// write: an input file larger than this is refused before it is read.
inline constexpr long long kLargestInputFileBytes = 256LL * 1024 * 1024;
// Deletes a file found under the name (letter case ignored); false when there was none.
bool DeleteEngineFile(const std::string& name);

// The channel table of the process. A channel opened again is closed (kept) first.
bool TryOpenChannel(int unit, const std::string& name, OpenStatus status);
// As TryOpenChannel; a failed open is a run-time error that ends the process.
void OpenChannel(int unit, const std::string& name, OpenStatus status);
bool IsChannelOpen(int unit);
// The open channel; a channel that is not open is a run-time error.
Channel& ChannelOf(int unit);
void CloseChannel(int unit, CloseStatus status = CloseStatus::Keep);
void RewindChannel(int unit);
// True when a record that is not blank follows; the position stays before it
// (blank records on the way are passed).
bool ChannelHasMoreRecords(int unit);
void BackspaceChannel(int unit);
void WriteRecord(int unit, std::string_view text);
// Empties the file of an open channel; nothing when the channel is not open.
void EmptyChannel(int unit);
void WriteDeferredRecord(int unit, std::function<void(std::string&)> text);
// Closes every channel with keep and forgets the folder listing (tests and the end of a run).
void CloseAllChannels();

}  // namespace engines::common
