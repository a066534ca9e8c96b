#pragma once
// The optimiser's text files: whole lines in, CR LF line ends out, so that
// the deck files the main program writes read the same as they are written.

#include <cstdio>
#include <string>

namespace rovalin {

class CTextFile {
 public:
  CTextFile() = default;
  CTextFile(const CTextFile&) = delete;
  CTextFile& operator=(const CTextFile&) = delete;
  virtual ~CTextFile() { Close(); }

  // Modes "rt", "wt" and "a+t": the file is opened in binary and the text
  // mode's line ends are kept by ReadLine and Write themselves.
  bool Open(const std::string& name, const std::string& mode);
  // False when something written did not reach the file; Error() then says why.
  bool Close();
  void Rewind();
  // One whole line without its line feed and without a carriage return
  // before it; false at the end of the file, on a read error or when closed.
  bool ReadLine(std::string& line);
  // Every line feed is written as carriage return and line feed.
  bool Write(const std::string& text);
  // The errno of the first write that failed, 0 when none did.
  int Error() const { return error_; }

 private:
  std::FILE* stream_ = nullptr;
  int error_ = 0;
};

}  // namespace rovalin
