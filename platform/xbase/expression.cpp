/*
 * Turns an expression's text into a checked tree and runs that tree against the raw bytes of a
 * record. Compile hands the text to Parser, whose Lexer splits it into tokens before parsing
 * starts; each parsing level calls the next tighter one and settles the kind, width and decimals
 * of its node. Eval then walks the tree without checking kinds again, because the parser has
 * already refused operands that do not match. Key relies on the width and decimals fixed during
 * parsing, so keys of one expression have one length. The finished tree is constant and shared
 * between copies of an Expression.
 */
#include "platform/xbase/expression.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "platform/xbase/field_codec.h"
#include "platform/os/windows1252.h"
#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

using platform::os::FromWindows1252;
using platform::os::ToWindows1252;
using platform::os::UpperWindows1252;

// Contains is the $ operator: the left text is looked for inside the right one. Unary plus has no
// entry because ParseUnary returns its operand unchanged.
enum class Op {
  Field, Literal, Concat, Add, Subtract, Multiply, Divide, Negate,
  Equal, ExactEqual, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains,
  And, Or, Not, Upper, Str
};

// Which members count depends on op: field is set for Op::Field, literal for Op::Literal, and the
// others work on args. For Op::Str, width and decimals are also the format that Eval applies, not
// just a description of the result.
struct Expression::Node {
  Op op = Op::Literal;
  Value::Kind kind = Value::Kind::Text;
  int width = 0;     // fixed width of a text, date or number result
  int decimals = 0;  // decimals of a number result
  int field = -1;
  Value literal;
  std::vector<std::shared_ptr<const Node>> args;
};

namespace {

using NodePtr = std::shared_ptr<const Expression::Node>;
using Node = Expression::Node;

// Symbol covers the operators made of punctuation, including !, while DotWord covers both the
// logical operators and the logical constants between dots.
enum class Tok { End, Name, Text, Number, LParen, RParen, Comma, Symbol, DotWord };

struct Token {
  Tok type = Tok::End;
  std::string text;  // name (upper case), literal text, symbol or dot word (upper case)
  std::size_t position = 0;
};

// The cast to unsigned char is required: toupper is undefined for negative values, which bytes
// above 127 give where char is signed. This serves names and dot words; the UPPER function of
// expressions goes through UpperWindows1252 instead.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // Reads the whole text in one pass and closes the list with an End token, also for an empty
  // text. Parser::Peek and Parser::Take depend on that last token. Branches call Fail before
  // moving pos_ past the token, so the reported position is where the token starts.
  std::vector<Token> Run() {
    std::vector<Token> tokens;
    while (true) {
      SkipBlanks();
      Token token;
      token.position = pos_;
      if (pos_ >= text_.size()) {
        tokens.push_back(token);
        return tokens;
      }
      char c = text_[pos_];
      if (c == '\'' || c == '"') {
        // There is no escape character: the next quote of the same sort ends the text, and the
        // other sort may stand inside it. TextLiteral builds its output around this rule.
        auto end = text_.find(c, pos_ + 1);
        if (end == std::string_view::npos) Fail("text without its closing quote");
        token.type = Tok::Text;
        token.text = std::string(text_.substr(pos_ + 1, end - pos_ - 1));
        pos_ = end + 1;
      } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                 (c == '.' && pos_ + 1 < text_.size() &&
                  std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
        // Takes digits and dots loosely, so 1.2.3 becomes one token; ParsePrimary rejects it later
        // because the conversion stops before the end.
        auto start = pos_;
        // A dot that starts a word (3.AND.X) ends the number.
        while (pos_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[pos_])) ||
                (text_[pos_] == '.' && !(pos_ + 1 < text_.size() &&
                                         std::isalpha(static_cast<unsigned char>(text_[pos_ + 1]))))))
          ++pos_;
        token.type = Tok::Number;
        token.text = std::string(text_.substr(start, pos_ - start));
      } else if (c == '.') {
        auto end = text_.find('.', pos_ + 1);
        if (end == std::string_view::npos) Fail("stray '.'");
        token.type = Tok::DotWord;
        token.text = Upper(text_.substr(pos_ + 1, end - pos_ - 1));
        // Checking the words here means that the parser meets only these seven, and that a dot in
        // the wrong place is reported with its position.
        if (token.text != "AND" && token.text != "OR" && token.text != "NOT" && token.text != "T" &&
            token.text != "F" && token.text != "Y" && token.text != "N")
          Fail("unknown ." + token.text + ".");
        pos_ = end + 1;
      } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        auto start = pos_;
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                                       text_[pos_] == '_'))
          ++pos_;
        token.type = Tok::Name;
        token.text = Upper(text_.substr(start, pos_ - start));
      } else if (c == '(') {
        token.type = Tok::LParen;
        ++pos_;
      } else if (c == ')') {
        token.type = Tok::RParen;
        ++pos_;
      } else if (c == ',') {
        token.type = Tok::Comma;
        ++pos_;
      } else {
        // The first match wins, so two-character symbols must stand before their one-character
        // beginnings. With < ahead of <=, the text A<=B would split into < and = and fail to
        // parse.
        static const char* const kSymbols[] = {"==", "<>", "!=", "<=", ">=", "=", "#", "<", ">",
                                               "+",  "-",  "*",  "/",  "$",  "!"};
        token.type = Tok::Symbol;
        for (const char* symbol : kSymbols) {
          std::string_view s(symbol);
          if (text_.substr(pos_, s.size()) == s) {
            token.text = std::string(s);
            break;
          }
        }
        if (token.text.empty()) Fail(std::string("unexpected character '") + c + "'");
        pos_ += token.text.size();
      }
      tokens.push_back(std::move(token));
    }
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  // The position is counted from 1 for the reader, while pos_ counts from 0.
  [[noreturn]] void Fail(const std::string& what) const {
    throw ExpressionError("Expression \"" + std::string(text_) + "\": " + what + " at " +
                          std::to_string(pos_ + 1));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

const char* KindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Text: return "text";
    case Value::Kind::Number: return "number";
    case Value::Kind::Logical: return "logical";
    case Value::Kind::Date: return "date";
  }
  return "?";
}

class Parser {
 public:
  // The lexer runs while the parser is being constructed, so bad characters and open quotes throw
  // before any parsing. The text and layout are only referred to and must outlive the parser;
  // Compile keeps it as a temporary within one statement.
  Parser(std::string_view text, const RecordLayout& layout)
      : text_(text), layout_(layout), tokens_(Lexer(text).Run()) {}

  NodePtr Run() {
    // Chains of operators build trees as deep as they are long: keep them short
    // enough for evaluation and release to stay well within the stack.
    if (tokens_.size() > 4000) Fail("too long");
    // ParseOr stops at the first token it cannot use, without an error. The check for End
    // afterwards is what rejects leftovers such as the second = in A = B = C.
    auto root = ParseOr();
    if (Peek().type != Tok::End) Fail("unexpected \"" + Describe(Peek()) + "\"");
    return root;
  }

 private:
  const Token& Peek() const { return tokens_[index_]; }
  // Never moves past the End token, so Peek stays in range however often a truncated expression is
  // read. It returns a copy, which stays usable while parsing goes on.
  Token Take() { return tokens_[index_ < tokens_.size() - 1 ? index_++ : index_]; }

  // .AND. and the bare word AND (the filters of the program write both).
  bool AtWord(const char* word) const {
    const auto& t = Peek();
    return (t.type == Tok::DotWord || t.type == Tok::Name) && t.text == word;
  }

  static std::string Describe(const Token& t) {
    return t.type == Tok::End ? std::string("end") : t.type == Tok::LParen ? "(" :
           t.type == Tok::RParen ? ")" : t.type == Tok::Comma ? "," : t.text;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw ExpressionError("Expression \"" + std::string(text_) + "\": " + what);
  }

  static NodePtr Make(Op op, Value::Kind kind, std::vector<NodePtr> args, int width = 0,
                      int decimals = 0) {
    auto node = std::make_shared<Node>();
    node->op = op;
    node->kind = kind;
    node->args = std::move(args);
    node->width = width;
    node->decimals = decimals;
    return node;
  }

  // The context names the operator or function in the message. Since kinds are checked here, Eval
  // can read the matching member of a Value directly.
  void Expect(const NodePtr& node, Value::Kind kind, const char* context) const {
    if (node->kind != kind)
      Fail(std::string(context) + " needs " + KindName(kind) + ", not " + KindName(node->kind));
  }

  // Nesting is bounded, so that no stored text can exhaust the stack.
  struct Nesting {
    explicit Nesting(Parser& parser) : parser_(parser) {
      if (++parser_.depth_ > 200) parser_.Fail("nested too deeply");
    }
    ~Nesting() { --parser_.depth_; }
    Parser& parser_;
  };

  NodePtr ParseOr() {
    Nesting nesting(*this);
    return ParseJoined("OR", Op::Or, &Parser::ParseAnd);
  }
  NodePtr ParseAnd() { return ParseJoined("AND", Op::And, &Parser::ParseNot); }

  // Operands of one logical operator, left to right.
  NodePtr ParseJoined(const char* word, Op op, NodePtr (Parser::*operand)()) {
    auto left = (this->*operand)();
    while (AtWord(word)) {
      Take();
      auto right = (this->*operand)();
      Expect(left, Value::Kind::Logical, word);
      Expect(right, Value::Kind::Logical, word);
      left = Make(op, Value::Kind::Logical, {left, right}, 1);
    }
    return left;
  }

  // NOT binds looser than comparisons: NOT A = B negates the result of A = B. It calls itself for
  // its operand, so NOT NOT A is accepted.
  NodePtr ParseNot() {
    Nesting nesting(*this);
    if (AtWord("NOT") || (Peek().type == Tok::Symbol && Peek().text == "!")) {
      Take();
      auto operand = ParseNot();
      Expect(operand, Value::Kind::Logical, "NOT");
      return Make(Op::Not, Value::Kind::Logical, {operand}, 1);
    }
    return ParseComparison();
  }

  // Takes at most one comparison, so comparisons do not chain without parentheses. Both sides are
  // additive expressions, and A + B = C compares the sum.
  NodePtr ParseComparison() {
    auto left = ParseAdditive();
    const auto& t = Peek();
    if (t.type != Tok::Symbol) return left;
    static const std::pair<const char*, Op> kComparisons[] = {
        {"=", Op::Equal},     {"==", Op::ExactEqual}, {"<>", Op::NotEqual},
        {"#", Op::NotEqual},  {"!=", Op::NotEqual},   {"<", Op::Less},
        {"<=", Op::LessEqual}, {">", Op::Greater},    {">=", Op::GreaterEqual},
        {"$", Op::Contains}};
    for (const auto& [symbol, op] : kComparisons) {
      if (t.text != symbol) continue;
      Take();
      auto right = ParseAdditive();
      // Kinds must match exactly, with no conversion: a number field compared with '5' fails here
      // at compile time and not on some record.
      if (left->kind != right->kind)
        Fail(std::string("cannot compare ") + KindName(left->kind) + " with " + KindName(right->kind));
      if (op == Op::Contains && left->kind != Value::Kind::Text) Fail("$ needs text");
      if (left->kind == Value::Kind::Logical && op != Op::Equal && op != Op::ExactEqual &&
          op != Op::NotEqual)
        Fail("logicals compare only for equality");
      return Make(op, Value::Kind::Logical, {left, right}, 1);
    }
    return left;
  }

  NodePtr ParseAdditive() {
    auto left = ParseMultiplicative();
    while (Peek().type == Tok::Symbol && (Peek().text == "+" || Peek().text == "-")) {
      bool plus = Take().text == "+";
      auto right = ParseMultiplicative();
      if (left->kind == Value::Kind::Text && right->kind == Value::Kind::Text && plus) {
        // The width of joined texts is the sum of both sides: a 10 byte field joined with a 5 byte
        // one gives a 15 byte key. Texts can be added but not subtracted, and dates take part in
        // neither.
        left = Make(Op::Concat, Value::Kind::Text, {left, right}, left->width + right->width);
      } else if (left->kind == Value::Kind::Number && right->kind == Value::Kind::Number) {
        left = Make(plus ? Op::Add : Op::Subtract, Value::Kind::Number, {left, right},
                    std::max(left->width, right->width), std::max(left->decimals, right->decimals));
      } else {
        Fail(std::string("cannot ") + (plus ? "add " : "subtract ") + KindName(right->kind) +
             " to " + KindName(left->kind));
      }
    }
    return left;
  }

  // Operators of equal rank group from the left, so 8 / 4 / 2 is (8 / 4) / 2 = 1. The result gets
  // a width of 10 whatever the operands have, and the larger number of decimals.
  NodePtr ParseMultiplicative() {
    auto left = ParseUnary();
    while (Peek().type == Tok::Symbol && (Peek().text == "*" || Peek().text == "/")) {
      bool times = Take().text == "*";
      auto right = ParseUnary();
      Expect(left, Value::Kind::Number, times ? "*" : "/");
      Expect(right, Value::Kind::Number, times ? "*" : "/");
      left = Make(times ? Op::Multiply : Op::Divide, Value::Kind::Number, {left, right}, 10,
                  std::max(left->decimals, right->decimals));
    }
    return left;
  }

  NodePtr ParseUnary() {
    Nesting nesting(*this);
    if (Peek().type == Tok::Symbol && (Peek().text == "-" || Peek().text == "+")) {
      bool minus = Take().text == "-";
      auto operand = ParseUnary();
      Expect(operand, Value::Kind::Number, "sign");
      // A plus sign leaves no node behind, so +5 is still a literal and passes ConstantInteger,
      // whereas -5 becomes a Negate node and does not.
      if (!minus) return operand;
      return Make(Op::Negate, Value::Kind::Number, {operand}, operand->width, operand->decimals);
    }
    return ParsePrimary();
  }

  NodePtr Literal(Value value, int width, int decimals = 0) {
    auto node = std::make_shared<Node>();
    node->op = Op::Literal;
    node->kind = value.kind;
    node->literal = std::move(value);
    node->width = width;
    node->decimals = decimals;
    return node;
  }

  NodePtr ParsePrimary() {
    Token t = Take();
    switch (t.type) {
      case Tok::Text:
        // The literal is held as Windows-1252 bytes because it is compared with the raw bytes of
        // fields. Its width is taken after the conversion, as the number of characters in the
        // source text may differ from the number of bytes.
        return Literal(Value::Text(ToWindows1252(t.text)), static_cast<int>(ToWindows1252(t.text).size()));
      case Tok::Number: {
        double number = 0.0;
        auto result = std::from_chars(t.text.data(), t.text.data() + t.text.size(), number);
        // The conversion must use up the whole token; otherwise 1.2.3 would quietly become 1.2.
        if (result.ec != std::errc() || result.ptr != t.text.data() + t.text.size())
          Fail("bad number \"" + t.text + "\"");
        // Decimals come from how the number is written: 1.50 has two, 150 has none. The width is
        // at least 10, so 1.50 gets width 10 and not 4.
        auto dot = t.text.find('.');
        int decimals = dot == std::string::npos ? 0 : static_cast<int>(t.text.size() - dot - 1);
        return Literal(Value::Number(number), std::max(10, static_cast<int>(t.text.size())), decimals);
      }
      case Tok::DotWord:
        if (t.text == "T" || t.text == "Y") return Literal(Value::Logical(true), 1);
        if (t.text == "F" || t.text == "N") return Literal(Value::Logical(false), 1);
        Fail("unexpected ." + t.text + ".");
      case Tok::LParen: {
        auto inner = ParseOr();
        if (Take().type != Tok::RParen) Fail("missing )");
        return inner;
      }
      case Tok::Name:
        // A name is a function only when a parenthesis follows, so a field named STR or UPPER can
        // still be used by itself.
        if (Peek().type == Tok::LParen) return ParseCall(t.text);
        return FieldReference(t.text);
      default:
        Fail("unexpected \"" + Describe(t) + "\"");
    }
  }

  NodePtr FieldReference(const std::string& name) {
    // The lexer has put the name in upper case, as field names are kept, so the case used in the
    // expression does not matter. The node stores the index, which saves a search by name on each
    // record.
    int index = layout_.Find(name);
    if (index < 0) Fail("no field " + name);
    const auto& field = layout_.Field(index);
    auto node = std::make_shared<Node>();
    node->op = Op::Field;
    node->field = index;
    node->width = field.length;
    node->decimals = field.decimals;
    switch (field.type) {
      case 'N':
      case 'F': node->kind = Value::Kind::Number; break;
      case 'L': node->kind = Value::Kind::Logical; break;
      case 'D': node->kind = Value::Kind::Date; break;
      // Character fields and the remaining types, memo among them, count as text. For a memo field
      // that is the stored block number, not the memo's text.
      default: node->kind = Value::Kind::Text; break;
    }
    return node;
  }

  // The width and decimals of STR must be known at compile time because they fix the key's width,
  // so a field or a calculation is refused. A fraction is cut off: 8.9 gives 8.
  int ConstantInteger(const NodePtr& node, const char* what) const {
    if (node->op != Op::Literal || node->kind != Value::Kind::Number)
      Fail(std::string(what) + " must be a number");
    // Far beyond any width: refused here rather than cast out of range.
    double number = node->literal.number;
    if (!(number >= -1e6 && number <= 1e6)) Fail(std::string(what) + " out of range");
    return static_cast<int>(number);
  }

  NodePtr ParseCall(const std::string& name) {
    Take();  // (
    std::vector<NodePtr> args;
    if (Peek().type != Tok::RParen) {
      args.push_back(ParseOr());
      while (Peek().type == Tok::Comma) {
        Take();
        args.push_back(ParseOr());
      }
    }
    if (Take().type != Tok::RParen) Fail("missing ) after the arguments of " + name);
    if (name == "UPPER") {
      if (args.size() != 1) Fail("UPPER takes one argument");
      Expect(args[0], Value::Kind::Text, "UPPER");
      return Make(Op::Upper, Value::Kind::Text, args, args[0]->width);
    }
    if (name == "STR") {
      if (args.empty() || args.size() > 3) Fail("STR takes one to three arguments");
      Expect(args[0], Value::Kind::Number, "STR");
      // STR of a field takes the field's width and decimals; of anything else 10 and 0.
      int width = args[0]->op == Op::Field ? args[0]->width : 10;
      int decimals = args[0]->op == Op::Field ? args[0]->decimals : 0;
      if (args.size() >= 2) {
        // Giving a width drops the decimals of the field as well. For a field of width 8 with 2
        // decimals, STR(F) uses 8 and 2, while STR(F, 8) uses 8 and 0.
        width = ConstantInteger(args[1], "STR width");
        decimals = 0;
      }
      if (args.size() == 3) decimals = ConstantInteger(args[2], "STR decimals");
      if (width < 1 || width > 255 || decimals < 0 || decimals >= width) Fail("bad STR width");
      // Only the number stays as a child; the other arguments have been absorbed into the node's
      // width and decimals.
      return Make(Op::Str, Value::Kind::Text, {args[0]}, width, decimals);
    }
    Fail("unknown function " + name);
  }

  std::string_view text_;
  const RecordLayout& layout_;
  std::vector<Token> tokens_;
  std::size_t index_ = 0;
  int depth_ = 0;
};

// Comparison of texts as xBase does it with EXACT off: the left text is
// compared over the length of the right one.
int CompareTexts(std::string_view left, std::string_view right) {
  for (std::size_t i = 0; i < right.size(); ++i) {
    if (i >= left.size()) return -1;
    auto l = static_cast<unsigned char>(left[i]), r = static_cast<unsigned char>(right[i]);
    if (l != r) return l < r ? -1 : 1;
  }
  return 0;
}

// A number that does not fit becomes a row of asterisks of the full width, so 12345 in width 3
// gives ***. The length stays fixed either way.
std::string StrOf(double number, int width, int decimals) {
  auto text = FormatFixed(number, width, decimals);
  return text ? *text : std::string(static_cast<std::size_t>(width), '*');
}

// Declared ahead because Truth and Eval call each other.
Value Eval(const Node& node, std::string_view record, const RecordLayout& layout);

bool Truth(const Node& node, std::string_view record, const RecordLayout& layout) {
  return Eval(node, record, layout).logical;
}

Value Eval(const Node& node, std::string_view record, const RecordLayout& layout) {
  // Operands are evaluated when asked for, not beforehand.
  auto arg = [&](std::size_t i) { return Eval(*node.args[i], record, layout); };
  switch (node.op) {
    case Op::Field:
      return DecodeField(layout.Raw(record, node.field), layout.Field(node.field));
    case Op::Literal:
      return node.literal;
    case Op::Concat:
      return Value::Text(arg(0).text + arg(1).text);
    case Op::Add: return Value::Number(arg(0).number + arg(1).number);
    case Op::Subtract: return Value::Number(arg(0).number - arg(1).number);
    case Op::Multiply: return Value::Number(arg(0).number * arg(1).number);
    case Op::Divide: {
      // The divisor is evaluated first, and a zero divisor gives 0, so a filter such as A / B > 1
      // is simply false on records where B is blank or 0.
      double divisor = arg(1).number;
      return Value::Number(divisor == 0.0 ? 0.0 : arg(0).number / divisor);
    }
    case Op::Negate: return Value::Number(-arg(0).number);
    // The right side is skipped when the left side already decides the result; Or does the same.
    case Op::And: return Value::Logical(Truth(*node.args[0], record, layout) && Truth(*node.args[1], record, layout));
    case Op::Or: return Value::Logical(Truth(*node.args[0], record, layout) || Truth(*node.args[1], record, layout));
    case Op::Not: return Value::Logical(!Truth(*node.args[0], record, layout));
    case Op::Upper: return Value::Text(UpperWindows1252(arg(0).text));
    case Op::Str: return Value::Text(StrOf(arg(0).number, node.width, node.decimals));
    default: break;
  }
  // Comparisons.
  Value left = arg(0), right = arg(1);
  // Holds the sign of left against right; the switch at the end turns it into the answer for each
  // operator.
  int order = 0;
  bool exact = node.op == Op::ExactEqual;
  switch (left.kind) {
    case Value::Kind::Number:
      order = left.number < right.number ? -1 : left.number > right.number ? 1 : 0;
      break;
    case Value::Kind::Logical:
      // Logicals have no real order, so 1 only means different. That is enough because
      // ParseComparison admits just the equality operators for them.
      order = left.logical == right.logical ? 0 : 1;
      break;
    case Value::Kind::Date:
      // Dates are YYYYMMDD text, so byte order is calendar order, and a blank date comes before
      // every filled one because a blank sorts below the digits.
      order = left.text.compare(right.text);
      break;
    case Value::Kind::Text:
      if (node.op == Op::Contains) return Value::Logical(right.text.find(left.text) != std::string::npos);
      // Exact comparison includes the length: a field holding 'AB' and a trailing blank is = 'AB'
      // but not == 'AB', as fields keep their padding.
      order = exact ? left.text.compare(right.text) : CompareTexts(left.text, right.text);
      break;
  }
  switch (node.op) {
    case Op::Equal:
    case Op::ExactEqual: return Value::Logical(order == 0);
    case Op::NotEqual: return Value::Logical(order != 0);
    case Op::Less: return Value::Logical(order < 0);
    case Op::LessEqual: return Value::Logical(order <= 0);
    case Op::Greater: return Value::Logical(order > 0);
    case Op::GreaterEqual: return Value::Logical(order >= 0);
    default: return Value::Logical(false);
  }
}

// Numbers in keys: zero-filled digits, negatives with their digits inverted
// below '0', so that byte order is numeric order.
std::string NumberKey(double number, int width, int decimals) {
  // Formats the size without its sign, so that no minus stands among the digits; the loop marks
  // negatives through their characters instead.
  auto text = StrOf(number < 0 ? -number : number, width, decimals);
  for (char& c : text) {
    if (c == ' ') c = '0';
    // Maps 9 to ! up to 0 to *, all below the digit 0. In width 4, -12 becomes **)( and -13
    // becomes **)' which sorts lower, while 12 becomes 0012 and sorts above both.
    if (number < 0 && c >= '0' && c <= '9') c = static_cast<char>('!' + ('9' - c));
  }
  return text;
}

}  // namespace

Expression Expression::Compile(std::string_view text, const RecordLayout& layout) {
  Expression expression;
  expression.root_ = Parser(text, layout).Run();
  // The layout is copied, so the expression does not depend on the caller's layout object after
  // Compile returns. The field indexes in the tree fit the field order of this copy, and records
  // passed later must have that same order.
  expression.layout_ = std::make_shared<RecordLayout>(layout);
  expression.text_ = std::string(text);
  return expression;
}

Value Expression::Evaluate(std::string_view record) const { return Eval(*root_, record, *layout_); }

// Meaningful for logical expressions only; CompileCondition makes sure of the kind up front.
bool Expression::Test(std::string_view record) const { return Truth(*root_, record, *layout_); }

std::string Expression::Key(std::string_view record) const {
  Value value = Evaluate(record);
  switch (value.kind) {
    case Value::Kind::Number:
      return NumberKey(value.number, root_->width, root_->decimals);
    case Value::Kind::Logical:
      return value.logical ? "T" : "F";
    default: {
      std::string key = std::move(value.text);
      // Pads or cuts to the compiled width, so keys compare byte by byte at equal length. Dates
      // come this way too.
      key.resize(static_cast<std::size_t>(root_->width), ' ');
      return key;
    }
  }
}

Value::Kind Expression::ResultKind() const { return root_->kind; }
int Expression::KeyWidth() const { return root_->kind == Value::Kind::Date ? 8 : root_->width; }
int Expression::KeyDecimals() const { return root_->kind == Value::Kind::Number ? root_->decimals : 0; }

std::string TextLiteral(std::string_view text) {
  // One sort of quote is enough unless the text holds both: O'Neil is simply put between double
  // quotes. An empty text gives two apostrophes.
  if (text.find('\'') == std::string_view::npos) return "'" + std::string(text) + "'";
  if (text.find('"') == std::string_view::npos) return "\"" + std::string(text) + "\"";
  // Both quotes: runs without ' between ', runs of ' between ", joined with +.
  std::string literal;
  std::size_t at = 0;
  while (at < text.size()) {
    // Each run holds only apostrophes or none at all, so one sort of quote can always enclose it.
    // The text a'b"c gives 'a'+"'"+'b"c'. The joined result needs no parentheses beside a
    // comparison, since + binds tighter.
    bool apostrophes = text[at] == '\'';
    std::size_t end = at;
    while (end < text.size() && (text[end] == '\'') == apostrophes) ++end;
    if (!literal.empty()) literal += '+';
    char quote = apostrophes ? '"' : '\'';
    literal += quote + std::string(text.substr(at, end - at)) + quote;
    at = end;
  }
  return literal;
}

Expression CompileCondition(std::string_view text, const RecordLayout& layout) {
  auto expression = Expression::Compile(text, layout);
  // Checked once here, so that a number or a text used as a filter is refused before any record is
  // tested.
  if (expression.ResultKind() != Value::Kind::Logical)
    throw ExpressionError("Expression \"" + std::string(text) + "\" is not a condition");
  return expression;
}

}  // namespace platform::xbase
