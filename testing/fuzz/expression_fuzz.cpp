// Compiles an input as an xBase expression over a table's fields and, when it
// compiles, evaluates it on a few records. Any error but ExpressionError is a crash.

#include <cstdint>
#include <string>

#include "platform/xbase/expression.h"
#include "platform/xbase/xbase_error.h"

using namespace platform::xbase;

namespace {

const RecordLayout& Layout() {
  static const RecordLayout layout({{"NAME", 'C', 10, 0},
                                    {"AMT", 'N', 12, 3},
                                    {"COUNT", 'N', 4, 0},
                                    {"FLAG", 'L', 1, 0},
                                    {"DAY", 'D', 8, 0},
                                    {"NOTE", 'M', 10, 0}});
  return layout;
}

// Records in the layout's bytes: ordinary, blank, and damaged numbers.
const std::string kRecords[] = {
    " Câble 1   -12345.678  12T20240229         1",
    std::string(1 + 10 + 12 + 4 + 1 + 8 + 10, ' '),
    "*ZZZZZZZZZZ9999999999999999?X99999999-2        ",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    Expression expression = Expression::Compile(text, Layout());
    for (const auto& record : kRecords) {
      std::string bytes = record;
      bytes.resize(static_cast<std::size_t>(Layout().RecordLength()), ' ');
      (void)expression.Evaluate(bytes);
      if (expression.ResultKind() == Value::Kind::Logical) (void)expression.Test(bytes);
      if (expression.KeyWidth() >= 1 && expression.KeyWidth() <= 250) (void)expression.Key(bytes);
    }
  } catch (const ExpressionError&) {
    // refused as the layer's own error
  }
  return 0;
}
