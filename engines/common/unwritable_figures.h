#pragma once
// Figures a run could not write (NaN, an infinity, asterisks of a value too
// wide for its field) are no results: an engine watches its run with
// UnwritableFigureWatch and ends it as a failure when one was written, rather
// than hand the files on as a success.

#include <string_view>

namespace engines::common {

// The engines' text for that failure.
inline constexpr std::string_view kUnwritableFiguresText =
    "THE RESULTS HOLD A FIGURE THAT IS NOT A NUMBER OR DOES NOT FIT ITS FIELD";

class UnwritableFigureWatch {
 public:
  UnwritableFigureWatch();
  // A figure written since the watch began was no number.
  bool Seen() const;

 private:
  long long before_;
};

}  // namespace engines::common
