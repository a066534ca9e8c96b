#pragma once
// A value of the expression language and of a field read as what it is.

#include <string>

namespace platform::xbase {

struct Value {
  enum class Kind { Text, Number, Logical, Date };
  Kind kind = Kind::Text;
  std::string text;     // Text: Windows-1252 bytes; Date: "YYYYMMDD" or blanks
  double number = 0.0;  // Number
  bool logical = false; // Logical

  static Value Text(std::string bytes) { return {Kind::Text, std::move(bytes), 0.0, false}; }
  static Value Number(double n) { return {Kind::Number, {}, n, false}; }
  static Value Logical(bool b) { return {Kind::Logical, {}, 0.0, b}; }
  static Value Date(std::string yyyymmdd) { return {Kind::Date, std::move(yyyymmdd), 0.0, false}; }
};

}  // namespace platform::xbase
