#pragma once
// The reader of the update script: lines of at most 999 characters, blanks
// removed at both ends.

#include <cstdio>
#include <string>

namespace ploniket {

class ScriptFile {
 public:
  ScriptFile() = default;
  ~ScriptFile();
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  // 1 when open; else message 1571 and 0.
  int open(const std::string& path);
  // The next line: empty at the end of the file or at a line of blanks, "\n"
  // for a line feed alone. A longer line is cut after 999 characters (message
  // 1504) and its rest is the next line.
  std::string readLine();
  const std::string& path() const { return path_; }

  static constexpr std::size_t kLineRoom = 999;

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string rest_;     // of a line that was too long
  bool hasRest_ = false;
};

}  // namespace ploniket
