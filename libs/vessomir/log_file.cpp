/*
 * Writes lines through a binary stream, adding the carriage returns itself; after a failed open or
 * a Close, writing does nothing.
 */
#include "libs/vessomir/log_file.h"

namespace vessomir {

LogFile::LogFile(const std::string& path) : file_(std::fopen(path.c_str(), "wbe")) {}

LogFile::~LogFile() { Close(); }

void LogFile::WriteLine(const std::string& text) {
  if (!file_) return;
  for (char c : text) {
    if (c == '\n') std::fputc('\r', file_);
    std::fputc(c, file_);
  }
  std::fputs("\r\n", file_);
  std::fflush(file_);
}

void LogFile::Close() {
  if (file_) std::fclose(file_);
  // Makes a second Close harmless.
  file_ = nullptr;
}

}  // namespace vessomir
