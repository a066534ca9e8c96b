#pragma once
// A text file held as an ordered list of lines: read from and written to its
// named file, filled line by line (tabs optionally expanded to blanks), read
// back by index or one line after another, with the width of the longest line.

#include <string>
#include <vector>

#include "libs/vessomir/toolbox_strings.h"

namespace vessomir {

class Iofile {
 public:
  // Tab expansion refuses texts this long or longer.
  static constexpr int kMaxExpandedText = 512;
  static constexpr int kMaxFileName = 259;

  explicit Iofile(const char* fileName = nullptr);

  // Appends the file's lines (CR LF or LF ends, any length) to those held;
  // 1, or 0 when the file cannot be opened.
  int readFile();
  // Every line followed by CR LF into the file, created or truncated; 1, or
  // 0 when it cannot be opened.
  int writeFile() const;
  int saveFile() const { return writeFile(); }
  void clear();

  // Copies the line into `buffer`, cut to `size` - 1 bytes; past the end the
  // buffer is emptied and the result is null.
  char* getLine(unsigned index, char* buffer, int size) const;
  // The same for the line at the cursor, which then moves on.
  char* getLine(char* buffer, int size);
  RWCString getLine(unsigned index) const;
  unsigned getNumLine() const { return static_cast<unsigned>(lines.size()); }

  // With tabs expanded; 0 (nothing added) when the text cannot be expanded.
  int addLine(const char* text, int tabWidth);
  int addLine(const char* text);
  int addLine(const RWCString& text);
  int addBlankLine();

  // Expands the tabs of the caller's text in place; the new length, 0 when it
  // cannot be expanded. The buffer form cuts the result to `size` - 1 bytes.
  int getLengthLine(char* text, int size, int tabWidth) const;
  int getLengthLine(RWCString& text, int tabWidth) const;

  int getMaxWidth() const { return maxWidth; }
  void setFileName(const char* name);
  const char* getFileName() const { return fileName.c_str(); }
  std::vector<RWCString>& getListOfString() { return lines; }
  // Keeps the width and the cursor as they were.
  void setListOfString(const std::vector<RWCString>& list);

  // Set by every change of the lines; a window showing them clears it once shown.
  bool isChanged() const { return changed; }
  void setChanged(bool value) { changed = value; }

 protected:
  // Blanks in place of tabs: a tab in column c (from 1) reaches column
  // T * (c / T + 1). 0 (text unchanged) for a text of kMaxExpandedText
  // characters or more, or a width below 1.
  int tab2Space(std::string& text, int tabWidth) const;
  void raiseMaxWidth(int width);

 private:
  void append(std::string line);

  std::vector<RWCString> lines;
  std::string fileName;
  int maxWidth = 0;
  unsigned cursor = 0;
  bool changed = false;
};

}  // namespace vessomir
