#pragma once
// One free-form line of a scratch copy (D2TEMP, D3TEMP, D5TEMP). Reals are
// written in their shortest exact form, so that a repeat pass reads the very
// values of the first reading, however wide they are.

#include <charconv>
#include <string>

namespace engines::kestw {

// Appends the text std::to_chars gives value in its shortest form; a deck's
// short decimals are made without the general search for the shortest digits.
void AppendShortest(std::string& out, double value);

class ScratchLine {
 public:
  ScratchLine& operator<<(int value) {
    char buffer[16];
    Separate();
    text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    return *this;
  }
  ScratchLine& operator<<(double value) {
    Separate();
    AppendShortest(text_, value);
    return *this;
  }
  const std::string& Str() const { return text_; }

 private:
  void Separate() {
    if (!text_.empty()) text_ += ',';
  }
  std::string text_;
};

}  // namespace engines::kestw
