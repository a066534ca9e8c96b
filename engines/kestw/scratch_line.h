#pragma once
// One free-form line of a scratch copy (D2TEMP, D3TEMP, D5TEMP). Reals are
// written in their shortest exact form, so that a repeat pass reads the very
// values of the first reading, however wide they are.

#include <charconv>
#include <string>

namespace engines::kestw {

class ScratchLine {
 public:
  ScratchLine& operator<<(int value) { return Append(value); }
  ScratchLine& operator<<(double value) { return Append(value); }
  const std::string& Str() const { return text_; }

 private:
  template <typename T>
  ScratchLine& Append(T value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    if (!text_.empty()) text_ += ',';
    text_.append(buffer, end);
    return *this;
  }
  std::string text_;
};

}  // namespace engines::kestw
