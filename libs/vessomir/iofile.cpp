/*
 * Holds the lines of a text file in memory together with a read cursor, the greatest width and a
 * changed flag. Reading and adding go through append, which keeps width and flag in step with the
 * lines, whereas setListOfString swaps the lines and sets the flag alone. Changes reach the disk
 * when writeFile or saveFile is called, and writing does not clear the flag.
 */
#include "libs/vessomir/iofile.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace vessomir {
namespace {

// With size 5, "abcdefg" becomes "abcd" and a terminator. A null buffer or a size below 1 is
// returned with nothing written.
char* CopyCut(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return buffer;
  const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return buffer;
}

}  // namespace

Iofile::Iofile(const char* name) { setFileName(name); }

void Iofile::raiseMaxWidth(int width) { maxWidth = std::max(maxWidth, width); }

void Iofile::append(std::string line) {
  raiseMaxWidth(static_cast<int>(line.size()));
  lines.emplace_back(std::move(line));
  changed = true;
}

int Iofile::readFile() {
  // The cursor returns to the first line held even if the file cannot be opened. Call clear first
  // to replace the lines instead of adding to them.
  cursor = 0;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return 0;
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode leaves the CR of a CR LF end in the line, so one is taken off here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    append(std::move(line));
  }
  return 1;
}

int Iofile::writeFile() const {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) return 0;
  for (const RWCString& line : lines) out << line << "\r\n";
  // Flushed before the stream is tested, so that a write that fails late still gives 0.
  out.flush();
  return out ? 1 : 0;
}

// The file name stays, so a writeFile right after this leaves that file empty.
void Iofile::clear() {
  lines.clear();
  maxWidth = 0;
  cursor = 0;
  changed = true;
}

char* Iofile::getLine(unsigned index, char* buffer, int size) const {
  if (index >= lines.size()) {
    CopyCut({}, buffer, size);
    return nullptr;
  }
  return CopyCut(lines[index], buffer, size);
}

char* Iofile::getLine(char* buffer, int size) {
  char* line = getLine(cursor, buffer, size);
  // At the end the cursor stays put, so lines added later are still read in turn. A null buffer
  // also yields null and does not advance it.
  if (line) ++cursor;
  return line;
}

RWCString Iofile::getLine(unsigned index) const { return index < lines.size() ? lines[index] : RWCString(); }

int Iofile::addLine(const char* text, int tabWidth) {
  std::string line = text ? text : "";
  if (!tab2Space(line, tabWidth)) return 0;
  append(std::move(line));
  return 1;
}

int Iofile::addLine(const char* text) {
  append(text ? text : "");
  return 1;
}

int Iofile::addLine(const RWCString& text) {
  append(text);
  return 1;
}

int Iofile::addBlankLine() {
  append({});
  return 1;
}

int Iofile::getLengthLine(char* text, int size, int tabWidth) const {
  if (!text || size <= 0) return 0;
  // strnlen stops at size, so a buffer without a terminator is not read past its end.
  std::string line(text, strnlen(text, static_cast<size_t>(size)));
  if (!tab2Space(line, tabWidth)) return 0;
  return static_cast<int>(std::strlen(CopyCut(line, text, size)));
}

int Iofile::getLengthLine(RWCString& text, int tabWidth) const {
  std::string line = text;
  if (!tab2Space(line, tabWidth)) return 0;
  text = std::move(line);
  return text.GetLength();
}

int Iofile::tab2Space(std::string& text, int tabWidth) const {
  // The limit applies to the text before expansion; the expanded text may be longer.
  if (static_cast<int>(text.size()) >= kMaxExpandedText || tabWidth < 1) return 0;
  std::string expanded;
  int column = 1;  // of the next character
  for (const char c : text) {
    if (c == '\t') {
      // With width 4, a tab in column 3 gives 4 * 1 - 3 + 1 = 2 blanks and the next character
      // lands in column 5. A tab in column 4 gives 4 * 2 - 4 + 1 = 5 blanks, and the next lands in
      // 9.
      const int blanks = tabWidth * (column / tabWidth + 1) - column + 1;
      expanded.append(static_cast<size_t>(blanks), ' ');
      column += blanks;
    } else {
      expanded.push_back(c);
      ++column;
    }
  }
  text = std::move(expanded);
  return 1;
}

void Iofile::setFileName(const char* name) {
  fileName.assign(name ? name : "");
  // Longer names are cut to 259 bytes without notice, and a null name becomes an empty one.
  if (fileName.size() > kMaxFileName) fileName.resize(kMaxFileName);
}

void Iofile::setListOfString(const std::vector<RWCString>& list) {
  lines = list;
  changed = true;
}

}  // namespace vessomir
