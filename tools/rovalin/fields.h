#pragma once
// Comma-separated fields of the deck records and their numbers.

#include <string>
#include <vector>

namespace rovalin {

// Fields between commas, each trimmed; no quoting. A blank line has 0
// fields, "5" one, ", ," three empty ones.
int SplitFields(const std::string& line, std::vector<std::string>& fields);
// One number scanned from the start of the text (leading blanks skipped,
// what follows the number ignored): "12ab" reads 12.
bool ParseInt(const std::string& text, int& value);
bool ParseDouble(const std::string& text, double& value);
// Blank, tab and line feed (and the carriage return of a CR LF line).
void TrimLeft(std::string& text);
void TrimRight(std::string& text);
void ToLower(std::string& text);
void ToUpper(std::string& text);

}  // namespace rovalin
