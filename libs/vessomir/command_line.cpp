#include "libs/vessomir/command_line.h"

namespace vessomir {

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  std::size_t at = 0;
  while (at < commandLine.size()) {
    const char c = commandLine[at];
    if ((c == ' ' || c == '\t') && !quoted) {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
      ++at;
      continue;
    }
    inArgument = true;
    if (c == '\\') {
      std::size_t slashes = 0;
      while (at < commandLine.size() && commandLine[at] == '\\') ++slashes, ++at;
      if (at < commandLine.size() && commandLine[at] == '"') {
        // 2n backslashes and a quote: n backslashes, the quote groups;
        // 2n + 1: n backslashes and a literal quote.
        current.append(slashes / 2, '\\');
        if (slashes % 2 == 1) {
          current += '"';
          ++at;
        }
      } else {
        current.append(slashes, '\\');
      }
      continue;
    }
    if (c == '"') {
      if (quoted && at + 1 < commandLine.size() && commandLine[at + 1] == '"') {
        current += '"';  // "" inside quotes is a literal quote
        at += 2;
        continue;
      }
      quoted = !quoted;
      ++at;
      continue;
    }
    current += c;
    ++at;
  }
  if (inArgument) arguments.push_back(current);
  return arguments;
}

}  // namespace vessomir
