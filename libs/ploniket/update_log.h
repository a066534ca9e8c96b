#pragma once
// The log of the folder runs in mode 3, kept in the data folder.

#include <cstdio>
#include <string>

namespace ploniket {

inline constexpr char kLogFileName[] = "UpdateDBF.log";

class UpdateLog {
 public:
  UpdateLog() = default;
  ~UpdateLog() { close(); }
  UpdateLog(const UpdateLog&) = delete;
  UpdateLog& operator=(const UpdateLog&) = delete;

  // Continues the folder's log, or starts it anew with its heading when it is
  // missing or has grown past 99999 bytes; then writes the run's first line.
  // A log that cannot be written stays closed and the run writes none.
  void open(const std::string& folder);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  void write(const char* format, ...) __attribute__((format(printf, 2, 3)));

  static constexpr unsigned long kLargestKept = 99999;

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace ploniket
