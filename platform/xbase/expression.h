#pragma once
// The xBase expressions that the program uses for index keys, filters and
// locates: field names, '...' and "..." texts, numbers, .T./.F., + - * /,
// = == <> # != < <= > >= $, .AND. .OR. .NOT. (also written and/or/not),
// parentheses, UPPER(text) and STR(number[, width[, decimals]]).
//
// An expression is compiled once against the table's fields, so a bad stored
// filter fails as an ExpressionError before any record is read.

#include <memory>
#include <string>
#include <string_view>

#include "platform/xbase/record_layout.h"
#include "platform/xbase/value.h"

namespace platform::xbase {

class Expression {
 public:
  struct Node;

  // Throws ExpressionError when the text does not parse, names a field the
  // layout lacks or mixes kinds that cannot be compared.
  static Expression Compile(std::string_view text, const RecordLayout& layout);

  Value Evaluate(std::string_view record) const;
  // For filters and conditions: the logical result on a record.
  bool Test(std::string_view record) const;
  // Index key bytes of a record: fixed width, numbers coded so that byte
  // order follows numeric order.
  std::string Key(std::string_view record) const;

  Value::Kind ResultKind() const;
  // Width of a key (text and number results have a fixed width).
  int KeyWidth() const;
  int KeyDecimals() const;
  const std::string& Text() const { return text_; }

 private:
  std::shared_ptr<const Node> root_;
  std::shared_ptr<const RecordLayout> layout_;
  std::string text_;
};

// Throws ExpressionError unless the expression is logical (a filter or a condition).
Expression CompileCondition(std::string_view text, const RecordLayout& layout);

// An expression that stands for exactly this text, whatever quotes it holds:
// the way to put a key or a title into a filter without pasting it in.
std::string TextLiteral(std::string_view text);

}  // namespace platform::xbase
