#pragma once
// The error log: a text file written as a Windows text stream (each line feed
// stored as CR LF), flushed after every line so that a crash loses nothing.

#include <cstdio>
#include <string>

namespace vessomir {

class LogFile {
 public:
  // Opens `path` for writing, emptying an existing file.
  explicit LogFile(const std::string& path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  void WriteLine(const std::string& text);
  void Close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace vessomir
