#pragma once
// The engines' numbered file channels. Every engine file is opened on a
// channel number that the reading and writing routines name, and is read and
// written as a sequence of records (lines). A record written at some position
// becomes the last one of the file: rewinding a file and writing replaces its
// contents from the start, which the warning and message files rely on.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace engines::common {

enum class OpenStatus {
  Created,    // a missing file is created, an existing one is used as it is
  Recreated,  // an existing file is deleted first, then a new one is made
  Replaced,   // any existing file gives way to a new empty one
  InMemory,   // the engine's own scratch copy: kept in memory, never on disk
};

enum class CloseStatus { Keep, Delete };

class Channel {
 public:
  // empty: the file was just made or emptied, so writes need not cut it.
  Channel(int unit, std::string path, std::FILE* file, bool empty);
  // A channel whose records live in memory only.
  Channel(int unit, std::string path);
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  int Unit() const { return unit_; }
  const std::string& Path() const { return path_; }

  // The next record without its line end (CR LF or LF); false at the end of the file.
  bool ReadRecord(std::string& record);
  // Writes one record ended by CR LF; records after the current position are gone.
  void WriteRecord(std::string_view text);
  void Rewind();
  // Moves back over the record before the current position (the last one
  // read); nothing at the start of the file.
  void Backspace();
  // Writes text as the whole contents, in place: the file is never emptied on
  // the way, so a reader sees the old or the new record.
  void ReplaceContents(std::string_view text);
  void Close(CloseStatus status);

 private:
  int unit_;
  std::string path_;
  std::FILE* file_;
  char* line_ = nullptr;       // getline's buffer for the records read
  size_t lineCapacity_ = 0;
  bool atEnd_ = false;        // the position is known to be the end of the file
  bool lastWasWrite_ = false;  // stdio needs a seek between a write and a read
  long contentsLength_ = -1;   // of a file written by ReplaceContents; -1 not yet known
  std::string record_;         // the record ReplaceContents writes, kept for its buffer
  bool seekPending_ = false;   // the stream is still to be moved after that record
  void SettlePosition();
  // Records written go to the file a block at a time: a long run writes
  // megabytes of reports, and a call of the stream per record costs more than the editing.
  static constexpr size_t kPendingBytes = 64 * 1024;
  std::string pending_;
  void WritePending();
  bool inMemory_ = false;
  std::string memory_;         // the records of an in-memory channel
  size_t memoryPosition_ = 0;
};

// The name under which an existing file is found (letter case ignored), else the name itself.
// A bare name is looked up in the current folder's listing, read once per run.
std::string ExistingFileName(const std::string& name);
bool EngineFileExists(const std::string& name);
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
// Closes every channel with keep and forgets the folder listing (tests and the end of a run).
void CloseAllChannels();

}  // namespace engines::common
