/*
 * Reads the script from a binary stdio stream one line per call. The part of a line beyond the
 * limit waits in rest_ and is served before the stream is read again. Without an open file
 * readLine gives an empty text, the same as at the end.
 */
#include "libs/ploniket/script_file.h"

#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/run_messages.h"
#include "libs/vessomir/message_box_style.h"
#include "platform/os/paths.h"

namespace ploniket {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trimmed(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

ScriptFile::~ScriptFile() {
  if (file_) std::fclose(file_);
}

int ScriptFile::open(const std::string& path) {
  if (file_) std::fclose(file_);
  path_ = path;
  file_ = std::fopen(platform::os::NativePath(path).c_str(), "rb");
  if (file_) return 1;
  ShowRunMessage(kInvalidOrBusyFile, std::string("IMPORT"), vessomir::MB_ICONEXCLAMATION, path.c_str());
  return 0;
}

std::string ScriptFile::readLine() {
  std::string line;
  bool endedByLineFeed = false;
  if (hasRest_) {
    line.swap(rest_);
    hasRest_ = false;
    endedByLineFeed = true;
  } else {
    if (!file_) return {};
    int c;
    while ((c = std::fgetc(file_)) != EOF) {
      if (c == '\n') {
        endedByLineFeed = true;
        break;
      }
      line += static_cast<char>(c);
    }
    // A CR LF line without text must become empty here to be returned as "\n"; with its CR it
    // would be trimmed to the empty text that also means the end.
    if (!line.empty() && line.back() == '\r' && endedByLineFeed) line.pop_back();  // CR LF scripts
    if (line.empty() && !endedByLineFeed) return {};
  }
  // 2500 characters come back as 999, 999 and 502, with two messages.
  if (line.size() > kLineRoom) {
    rest_ = line.substr(kLineRoom);
    hasRest_ = true;
    line.resize(kLineRoom);
    ShowRunMessage(kLineTooLong, kLineLengthCaption, vessomir::MB_ICONEXCLAMATION, path_.c_str());
  }
  if (line.empty() && endedByLineFeed) return "\n";
  return Trimmed(line);
}

}  // namespace ploniket
