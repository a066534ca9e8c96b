#include "tools/rovalin/fields.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace rovalin {
namespace {

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

void TrimLeft(std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && IsTrimmed(text[start])) ++start;
  text.erase(0, start);
}

void TrimRight(std::string& text) {
  while (!text.empty() && IsTrimmed(text.back())) text.pop_back();
}

void ToLower(std::string& text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void ToUpper(std::string& text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

int SplitFields(const std::string& line, std::vector<std::string>& fields) {
  fields.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    std::string field = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    TrimLeft(field);
    TrimRight(field);
    fields.push_back(field);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // A line without a comma and with nothing in it has no field at all.
  if (fields.size() == 1 && fields.front().empty()) fields.clear();
  return static_cast<int>(fields.size());
}

bool ParseInt(const std::string& text, int& value) {
  // As "%d" reads it (blanks, a sign, digits, anything after), but a number
  // past the integer range is refused rather than wrapped.
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long number = std::strtoll(start, &end, 10);
  if (end == start || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

bool ParseDouble(const std::string& text, double& value) { return std::sscanf(text.c_str(), "%lf", &value) == 1; }

}  // namespace rovalin
