#pragma once
// Held files: on Windows a file that a running program keeps open cannot be
// deleted, and the multi-user files (presence, administrator lock, record locks,
// change notices) rely on it. Here a holder keeps the file open with an exclusive
// advisory lock that ends with the holding process, so the files of a program
// that was killed count as free at once. DeleteFile (files.h) deletes only a file
// whose lock it can take: that is the "try to delete" of the multi-user protocols.

#include <memory>
#include <string>
#include <string_view>

namespace platform::os {

enum class HoldMode {
  OpenExisting,  // the file must exist
  OpenOrCreate,  // created empty when missing, kept as it is otherwise
  CreateEmpty,   // created when missing, emptied once held
};

class HeldFile {
 public:
  HeldFile() = default;
  ~HeldFile();
  HeldFile(HeldFile&& other) noexcept = default;
  HeldFile& operator=(HeldFile&& other) noexcept;
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Holds the file (path text as for NativePath). Fails with LastError 32 when another
  // program holds it, or with the code of a failed open. A file that this process
  // already holds is shared: both holders keep it until the last one releases it,
  // so one part of a program can create a held file and another keep it.
  static HeldFile Hold(std::string_view path, HoldMode mode);

  bool IsHeld() const { return entry_ != nullptr; }
  explicit operator bool() const { return IsHeld(); }
  const std::string& Path() const;  // native path

  // Replaces the whole content; false when the file was opened read-only or the write failed.
  bool Write(std::string_view bytes);
  // The whole content; false when it cannot be read.
  bool Read(std::string& bytes) const;

  // Gives up this holder's share; the file becomes free when no holder of this process is left.
  void Release();

  struct Entry;

 private:
  explicit HeldFile(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
  std::shared_ptr<Entry> entry_;
};

// True when the file exists and a program (this one included) holds it.
bool IsFileHeld(std::string_view path);

}  // namespace platform::os
