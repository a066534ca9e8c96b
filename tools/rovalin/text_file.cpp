/*
 * Turns a C stream into lines and back. Open clears the stored error, and Write and Close keep
 * only the first failure in it, so a caller that skips the result of a Write still learns of it
 * from Close.
 */
#include "tools/rovalin/text_file.h"

#include <cerrno>

#include "platform/os/paths.h"

namespace rovalin {

bool CTextFile::Open(const std::string& name, const std::string& mode) {
  // Closing the previous file can set error_, so it is cleared only afterwards.
  Close();
  error_ = 0;
  std::string binary;
  for (char c : mode)
    if (c != 't') binary += c;
  binary += 'b';
  // Names are found whatever their letter case, as the deck writer's are.
  stream_ = std::fopen(platform::os::NativePath(name).c_str(), binary.c_str());
  return stream_ != nullptr;
}

bool CTextFile::Close() {
  // Buffered text may reach the disk only in fclose, so a write can first fail here.
  if (stream_ && std::fclose(stream_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
  stream_ = nullptr;
  return error_ == 0;
}

void CTextFile::Rewind() {
  if (stream_) std::rewind(stream_);
}

bool CTextFile::ReadLine(std::string& line) {
  line.clear();
  if (!stream_) return false;
  int c = std::getc(stream_);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line += static_cast<char>(c);
    c = std::getc(stream_);
  }
  if (c == EOF && std::ferror(stream_)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool CTextFile::Write(const std::string& text) {
  if (!stream_) return false;
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  errno = 0;
  if (std::fwrite(out.data(), 1, out.size(), stream_) == out.size()) return true;
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
  return false;
}

}  // namespace rovalin
