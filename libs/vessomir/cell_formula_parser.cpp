/*
 * Evaluates a small spreadsheet: setCell runs a text through a shift/reduce parser and stores it
 * as a number, a formula or, when it does not parse, plain text. getCell parses a formula again on
 * each read, while references inside it use the values already stored in the other cells. The loop
 * in parse takes tokens from nexttoken, looks up kActions and calls shift or reduce until the
 * input is accepted or errorFlag is set. The stack and current token are shared, so one parse must
 * end before another starts. Stored cells are charged against memoryLeft_.
 */
#include "libs/vessomir/cell_formula_parser.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "libs/vessomir/classic_numbers.h"
#include "platform/os/memory_status.h"

namespace vessomir {

namespace {

// The order is the column order of kActions, because parse uses the token itself as the column
// index. A new token needs a new column in every row.
enum Token { PLUS, MINUS, TIMES, DIVIDE, EXP, COLON, OPAREN, CPAREN, NUM, CELL, FUNC, EOLN, BAD };

// Action codes: 0 error, n + 1 shift to state n, -r reduce by rule r, kAccept accept.
constexpr int kAccept = 100;
// The offset keeps a shift to state 0 apart from the error code 0. The largest shift, S(29), is 30
// and so stays well below kAccept.
#define S(n) ((n) + 1)
#define R(n) (-(n))
constexpr int E = 0;
constexpr int A = kAccept;

// Columns: + - * / ^ : ( ) NUM CELL FUNC EOLN BAD.
constexpr int kActions[31][13] = {
    /* 0 */ {E, S(5), E, E, E, E, S(9), E, S(10), S(7), S(11), E, E},
    /* 1 */ {S(12), S(13), E, E, E, E, E, E, E, E, E, A, E},
    /* 2 */ {R(3), R(3), S(14), S(15), R(3), R(3), R(3), R(3), R(3), R(3), R(3), R(3), R(3)},
    /* 3 */ {R(6), R(6), R(6), R(6), R(6), R(6), R(6), R(6), R(6), R(6), R(6), R(6), R(6)},
    /* 4 */ {R(8), R(8), R(8), R(8), S(16), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8)},
    /* 5 */ {E, E, E, E, E, E, S(9), E, S(10), S(7), S(11), E, E},
    /* 6 */ {R(10), R(10), R(10), R(10), R(10), R(10), R(10), R(10), R(10), R(10), R(10), R(10), R(10)},
    /* 7 */ {R(13), R(13), R(13), R(13), R(13), S(18), R(13), R(13), R(13), R(13), R(13), R(13), R(13)},
    /* 8 */ {R(12), R(12), R(12), R(12), R(12), R(12), R(12), R(12), R(12), R(12), R(12), R(12), R(12)},
    /* 9 */ {E, S(5), E, E, E, E, S(9), E, S(10), S(7), S(11), E, E},
    /* 10 */ {R(15), R(15), R(15), R(15), R(15), R(15), R(15), R(15), R(15), R(15), R(15), R(15), R(15)},
    /* 11 */ {E, E, E, E, E, E, S(20), E, E, E, E, E, E},
    /* 12 */ {E, S(5), E, E, E, E, S(9), E, S(10), S(7), S(11), E, E},
    /* 13 */ {E, S(5), E, E, E, E, S(9), E, S(10), S(7), S(11), E, E},
    /* 14 */ {E, S(5), E, E, E, E, S(9), E, S(10), S(7), S(11), E, E},
    /* 15 */ {E, S(5), E, E, E, E, S(9), E, S(10), S(7), S(11), E, E},
    /* 16 */ {E, S(5), E, E, E, E, S(9), E, S(10), S(7), S(11), E, E},
    /* 17 */ {R(9), R(9), R(9), R(9), R(9), R(9), R(9), R(9), R(9), R(9), R(9), R(9), R(9)},
    /* 18 */ {E, E, E, E, E, E, E, E, E, S(26), E, E, E},
    /* 19 */ {S(12), S(13), E, E, E, E, E, S(27), E, E, E, E, E},
    /* 20 */ {E, S(5), E, E, E, E, S(9), E, S(10), S(7), S(11), E, E},
    /* 21 */ {R(1), R(1), S(14), S(15), R(1), R(1), R(1), R(1), R(1), R(1), R(1), R(1), R(1)},
    /* 22 */ {R(2), R(2), S(14), S(15), R(2), R(2), R(2), R(2), R(2), R(2), R(2), R(2), R(2)},
    /* 23 */ {R(4), R(4), R(4), R(4), R(4), R(4), R(4), R(4), R(4), R(4), R(4), R(4), R(4)},
    /* 24 */ {R(5), R(5), R(5), R(5), R(5), R(5), R(5), R(5), R(5), R(5), R(5), R(5), R(5)},
    /* 25 */ {R(7), R(7), R(7), R(7), R(7), R(7), R(7), R(7), R(7), R(7), R(7), R(7), R(7)},
    /* 26 */ {R(11), R(11), R(11), R(11), R(11), R(11), R(11), R(11), R(11), R(11), R(11), R(11), R(11)},
    /* 27 */ {R(14), R(14), R(14), R(14), R(14), R(14), R(14), R(14), R(14), R(14), R(14), R(14), R(14)},
    /* 28 */ {S(12), S(13), E, E, E, E, E, S(29), E, E, E, E, E},
    /* 29 */ {R(16), R(16), R(16), R(16), R(16), R(16), R(16), R(16), R(16), R(16), R(16), R(16), R(16)},
    /* 30 */ {E, E, E, E, E, E, E, E, E, E, E, E, E},
};
#undef S
#undef R

// The levels run from loosest to tightest: sums, products, powers, negation, ranges, single
// operands. Negation sits below powers, so -2^2 is (-2)^2 = 4. Rule 7 has a power on its right
// side, so 2^3^2 is 2^9 = 512, while sums and products group from the left.
enum Symbol { SYM_E, SYM_T, SYM_F, SYM_S, SYM_R, SYM_V };

// The length is the number of records that reduce pops; it must not exceed the four places of its
// rhs array.
struct Rule {
  Symbol left;
  int length;
};
// Indexed by rule number; entry 0 unused.
constexpr Rule kRules[17] = {{SYM_E, 0}, {SYM_E, 3}, {SYM_E, 3}, {SYM_E, 1}, {SYM_T, 3}, {SYM_T, 3},
                             {SYM_T, 1}, {SYM_F, 3}, {SYM_F, 1}, {SYM_S, 2}, {SYM_S, 1}, {SYM_R, 3},
                             {SYM_R, 1}, {SYM_V, 1}, {SYM_V, 3}, {SYM_V, 1}, {SYM_V, 4}};

// Gives the state that follows when a rule has produced left and the pop has laid bare the state
// uncovered. In 1+2*3 the 2 becomes a product symbol above state 12 and leads to state 21, where *
// is shifted before the addition is reduced, giving 7.
struct GotoEntry {
  Symbol left;
  int uncovered;
  int next;
};
constexpr GotoEntry kGotos[] = {
    {SYM_E, 0, 1},   {SYM_E, 9, 19},  {SYM_E, 20, 28},                                 //
    {SYM_T, 0, 2},   {SYM_T, 9, 2},   {SYM_T, 20, 2},  {SYM_T, 12, 21}, {SYM_T, 13, 22},  //
    {SYM_F, 0, 3},   {SYM_F, 9, 3},   {SYM_F, 12, 3},  {SYM_F, 13, 3},  {SYM_F, 20, 3},   //
    {SYM_F, 14, 23}, {SYM_F, 15, 24}, {SYM_F, 16, 25},                                 //
    {SYM_S, 0, 4},   {SYM_S, 9, 4},   {SYM_S, 12, 4},  {SYM_S, 13, 4},  {SYM_S, 14, 4},   //
    {SYM_S, 15, 4},  {SYM_S, 16, 4},  {SYM_S, 20, 4},                                  //
    {SYM_R, 0, 6},   {SYM_R, 9, 6},   {SYM_R, 12, 6},  {SYM_R, 13, 6},  {SYM_R, 14, 6},   //
    {SYM_R, 15, 6},  {SYM_R, 16, 6},  {SYM_R, 20, 6},  {SYM_R, 5, 17},                   //
    {SYM_V, 0, 8},   {SYM_V, 5, 8},   {SYM_V, 9, 8},   {SYM_V, 12, 8},  {SYM_V, 13, 8},   //
    {SYM_V, 14, 8},  {SYM_V, 15, 8},  {SYM_V, 16, 8},  {SYM_V, 20, 8},
};
// Row 30 of kActions holds nothing but errors, so a missing goto entry ends the parse at the next
// lookup.
constexpr int kNoState = 30;

// A name may have at most nine characters: it travels in the ten bytes of funcname, which
// ROUNDDOWN fills completely, and reduce finds the function again by comparing the whole name.
struct Function {
  const char* name;
  double (*apply)(double);
};
// Tried in this order, each as a prefix of the rest of the text: longer names first
// where one name begins another.
constexpr Function kFunctions[] = {
    {"ABS", [](double x) { return std::fabs(x); }},
    {"ACOS", [](double x) { return std::acos(x); }},
    {"ASIN", [](double x) { return std::asin(x); }},
    {"ATAN", [](double x) { return std::atan(x); }},
    {"COSH", [](double x) { return std::cosh(x); }},
    {"COS", [](double x) { return std::cos(x); }},
    {"EXP", [](double x) { return std::exp(x); }},
    {"LOG10", [](double x) { return std::log10(x); }},
    {"LOG", [](double x) { return std::log(x); }},
    {"POW10", [](double x) { return std::pow(10.0, x); }},
    {"ROUNDDOWN", [](double x) { return std::floor(x); }},
    {"ROUNDUP", [](double x) { return std::ceil(x); }},
    {"ROUND", [](double x) { return std::ceil(x + 0.5); }},
    {"SINH", [](double x) { return std::sinh(x); }},
    {"SIN", [](double x) { return std::sin(x); }},
    {"SQRT", [](double x) { return std::sqrt(x); }},
    {"SQR", [](double x) { return x * x; }},
    {"TANH", [](double x) { return std::tanh(x); }},
    {"TAN", [](double x) { return std::tan(x); }},
    {"TRUNC", [](double x) { return std::floor(x); }},
};

// Class-wide parser state.
Parser::TOKENREC parseStack[Parser::kStackSize];
// nexttoken sets only the fields that belong to the token it found; the others keep values of
// earlier tokens. A rule must therefore read only the fields that suit its operand.
Parser::TOKENREC currentToken;
int errorFlag = 0;

}  // namespace

Parser::Parser() {
  platform::os::MemoryStatus status;
  platform::os::GetMemoryStatus(status);
  // This is a budget for the charges of storeCell, not a reservation. With fewer than 1000 bytes
  // available it starts negative and every store is refused.
  memoryLeft_ = static_cast<std::int64_t>(status.availableVirtual) - 1000;
  errorFlag = 0;
}

Parser::~Parser() { freeCells(); }

Parser::Parser(const Parser& other)
    : curcol_(other.curcol_),
      currow_(other.currow_),
      lastcol_(other.lastcol_),
      lastrow_(other.lastrow_),
      memoryLeft_(other.memoryLeft_) {
  copyCells(other);
}

Parser& Parser::operator=(const Parser& other) {
  if (this == &other) return *this;
  freeCells();
  curcol_ = other.curcol_;
  currow_ = other.currow_;
  lastcol_ = other.lastcol_;
  lastrow_ = other.lastrow_;
  memoryLeft_ = other.memoryLeft_;
  copyCells(other);
  return *this;
}

// Overwrites the pointers without deleting what they held, so the grid must be empty on entry: the
// constructor starts with null cells and the assignment calls freeCells first.
void Parser::copyCells(const Parser& other) {
  for (int col = 0; col < kColumns; ++col)
    for (int row = 0; row < kRows; ++row)
      cells_[col][row] = other.cells_[col][row] ? new Cell(*other.cells_[col][row]) : nullptr;
}

void Parser::freeCells() {
  for (auto& column : cells_)
    for (Cell*& cell : column) {
      delete cell;
      cell = nullptr;
    }
}

int Parser::isError() { return errorFlag; }
void Parser::setError(int error) { errorFlag = error; }

void Parser::setCell(int row, int col, char* text) {
  errorFlag = 0;
  // A null text leaves the cell as it was and only clears the error flag.
  if (!text) return;
  if (row < 0 || row >= kRows || col < 0 || col >= kColumns) {
    errorFlag = 1;
    return;
  }
  curcol_ = col;
  currow_ = row;
  act(text);
}

void Parser::setCell(const char* name, char* text) {
  errorFlag = 0;
  if (!text) return;
  int col = 0;
  int row = 0;
  if (!nameToCell(name, &col, &row)) {
    errorFlag = 1;
    return;
  }
  curcol_ = col;
  currow_ = row;
  act(text);
}

void Parser::setCell(int row, int col, double value) {
  char text[64];
  // The number goes through the parser as text and keeps eight significant digits: 3.14159265 is
  // stored as 3.1415927.
  std::snprintf(text, sizeof text, "%.8g", value);
  setCell(row, col, text);
}

void Parser::setCell(const char* name, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.8g", value);
  setCell(name, text);
}

double Parser::getCell(const char* name) {
  int col = 0;
  int row = 0;
  if (!nameToCell(name, &col, &row)) {
    errorFlag = 1;
    return 0.0;
  }
  return getCell(row, col);
}

double Parser::getCell(int row, int col) {
  if (row < 0 || row >= kRows || col < 0 || col >= kColumns) {
    errorFlag = 1;
    return 0.0;
  }
  Cell* cell = cells_[col][row];
  if (!cell) return 0.0;
  if (cell->kind == FORMULA) {
    // parse writes into the buffer it is given, so it works on a copy of the stored text.
    std::string formula = cell->text;
    int kind = TEXT;
    const double value = parse(formula.data(), &kind);
    // A formula that no longer parses keeps its last value, while errorFlag stays set for the
    // caller.
    if (kind != TEXT) cell->value = value;
  }
  const double value = cell->kind == TEXT ? HUGE_VAL : cell->value;
  // HUGE_VAL stands for a text cell, a division by zero or an overflow; the value is still
  // returned, with the flag as the sign that it is unusable.
  if (value == HUGE_VAL || std::isnan(value)) errorFlag = 1;
  return value;
}

bool Parser::nameToCell(const char* name, int* col, int* row) {
  if (!name) return false;
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* p = upper.c_str();
  // The whole name must be used up: for A100 formulastart takes A10 and the remaining 0 makes the
  // name invalid.
  return formulastart(&p, col, row) && *p == '\0';
}

void Parser::act(char* text) {
  // The old cell goes first, which returns its charge before the new one is made. A formula naming
  // its own cell therefore reads 0 there during this parse, and the old content is gone even if
  // storing fails.
  deletecell(curcol_, currow_);
  int kind = TEXT;
  const double value = parse(text, &kind);
  Cell cell;
  cell.kind = static_cast<Kind>(kind);
  if (kind != TEXT) cell.value = value;
  if (kind != VALUE) cell.text = text;
  if (storeCell(std::move(cell))) {
    if (curcol_ > lastcol_) lastcol_ = curcol_;
    if (currow_ > lastrow_) lastrow_ = currow_;
  } else {
    errormsg("Not enough memory to allocate cell.");
  }
}

// Text is charged in whole pairs of characters: a three-letter text costs 2 * 1 + 10 = 12. The
// result depends only on the kind and the text, which do not change once stored, so deletecell
// gives back exactly what storeCell took.
std::int64_t Parser::charge(const Cell& cell) {
  const auto halfLength = static_cast<std::int64_t>(cell.text.size() / 2);
  switch (cell.kind) {
    case TEXT: return 2 * halfLength + 10;
    case VALUE: return 16;
    case FORMULA: return 2 * halfLength + 18;
  }
  return 0;
}

bool Parser::storeCell(Cell cell) {
  const std::int64_t cost = charge(cell);
  if (cost > memoryLeft_) return false;
  memoryLeft_ -= cost;
  cells_[curcol_][currow_] = new Cell(std::move(cell));
  return true;
}

void Parser::deletecell(int col, int row) {
  Cell*& cell = cells_[col][row];
  if (!cell) return;
  memoryLeft_ += charge(*cell);
  delete cell;
  cell = nullptr;
  // The limits shrink only when the deleted cell lay on the edge. The column comes first and scans
  // up to the old last row; the row scan can then rely on the new last column, since no occupied
  // cell lies beyond it.
  if (col == lastcol_) setlastcol();
  if (row == lastrow_) setlastrow();
}

void Parser::setlastcol() {
  for (int col = lastcol_; col >= 0; --col)
    for (int row = 0; row <= lastrow_; ++row)
      if (cells_[col][row]) {
        lastcol_ = col;
        return;
      }
  lastcol_ = 0;
}

void Parser::setlastrow() {
  for (int row = lastrow_; row >= 0; --row)
    for (int col = 0; col <= lastcol_; ++col)
      if (cells_[col][row]) {
        lastrow_ = row;
        return;
      }
  lastrow_ = 0;
}

void Parser::errormsg(const char* text) {
  std::printf("%c", 7);
  std::printf("%s", text);
  std::fflush(stdout);
}

// Sets kind to VALUE for input without cell references, FORMULA with at least one, and TEXT on any
// error, empty input included. Only accepted input is written back in upper case; on an error the
// caller's buffer stays untouched.
double Parser::parse(char* text, int* kind) {
  errorFlag = 0;
  referredToCell_ = false;
  input_ = text;
  for (char& c : input_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  inputPos_ = 0;

  stackPointer_ = -1;
  // The bottom record has state 0, the start state, and gives the last reduction a state to
  // uncover.
  push(TOKENREC{});
  tokenCode_ = nexttoken();
  while (!errorFlag) {
    const int action = kActions[static_cast<int>(parseStack[stackPointer_].state)][tokenCode_];
    if (action == kAccept) {
      *kind = referredToCell_ ? FORMULA : VALUE;
      // Upper-casing keeps the length, so the copy fits the buffer and leaves its terminating zero
      // in place.
      std::memcpy(text, input_.data(), input_.size());
      return parseStack[stackPointer_].value;
    }
    if (action > 0) {
      shift(action - 1);
    } else if (action < 0) {
      reduce(-action);
    } else {
      errorFlag = 1;
    }
  }
  *kind = TEXT;
  return 0.0;
}

// Returns the table index plus one, so that 0 can mean no function.
int Parser::isfunc(const char* text) {
  for (std::size_t i = 0; i < std::size(kFunctions); ++i)
    if (std::strncmp(text, kFunctions[i].name, std::strlen(kFunctions[i].name)) == 0) return static_cast<int>(i) + 1;
  return 0;
}

// Reads a reference from upper-case text and moves the caller's pointer past what it read, even
// when the result is 0. B3 gives column 1 and row 2; AA1 gives column 26, which is outside the
// grid, and A0 gives row -1, which is refused.
int Parser::formulastart(const char** text, int* col, int* row) {
  const char* p = *text;
  if (!std::isalpha(static_cast<unsigned char>(*p))) return 0;
  int column = *p++ - 'A';
  if (std::isalpha(static_cast<unsigned char>(*p))) column = column * 26 + (*p++ - 'A') + 26;
  *text = p;
  if (column < 0 || column >= kColumns) return 0;
  // At most as many digits as the row count has.
  int number = 0;
  int digits = 0;
  while (digits < 2 && std::isdigit(static_cast<unsigned char>(*p))) {
    number = number * 10 + (*p++ - '0');
    ++digits;
  }
  *text = p;
  if (digits == 0) return 0;
  *col = column;
  *row = number - 1;
  return *row >= 0 && *row < kRows;
}

int Parser::nexttoken() {
  const std::string& s = input_;
  std::size_t& pos = inputPos_;
  while (pos < s.size() && s[pos] == ' ') ++pos;
  if (pos >= s.size()) return EOLN;

  const char c = s[pos];
  if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
    const std::size_t start = pos;
    bool dot = false;
    while (pos < s.size() && (std::isdigit(static_cast<unsigned char>(s[pos])) || (s[pos] == '.' && !dot))) {
      if (s[pos] == '.') dot = true;
      ++pos;
    }
    if (pos - start == 1 && c == '.') return BAD;
    // An E right after a number is taken as its exponent, with at most three digits. If no digits
    // follow it is used up without effect: 2E reads as 2.
    if (pos < s.size() && s[pos] == 'E') {
      ++pos;
      if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
      for (int digits = 0; digits < 3 && pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])); ++digits)
        ++pos;
    }
    const std::string number = s.substr(start, pos - start);
    ClassicNumbers classic;
    // strtod sets errno on a range error but does not clear it on success, so an older value would
    // reject a good number. 1E400 overflows and becomes BAD.
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE) return BAD;
    currentToken.value = value;
    return NUM;
  }
  if (std::isalpha(static_cast<unsigned char>(c))) {
    // Functions are tried before references. This hides no cell, since every function name starts
    // with three letters and a reference has at most two before its digits.
    if (const int function = isfunc(s.c_str() + pos)) {
      const char* name = kFunctions[function - 1].name;
      std::snprintf(currentToken.funcname, sizeof currentToken.funcname, "%s", name);
      pos += std::strlen(name);
      return FUNC;
    }
    const char* p = s.c_str() + pos;
    int col = 0;
    int row = 0;
    const int found = formulastart(&p, &col, &row);
    pos = static_cast<std::size_t>(p - s.c_str());
    if (!found) return BAD;
    currentToken.col = col;
    currentToken.row = row;
    referredToCell_ = true;
    return CELL;
  }
  ++pos;
  switch (c) {
    case '+': return PLUS;
    case '-': return MINUS;
    case '*': return TIMES;
    case '/': return DIVIDE;
    case '^': return EXP;
    case ':': return COLON;
    case '(': return OPAREN;
    case ')': return CPAREN;
    default: return BAD;
  }
}

// The bottom record takes one of the twenty places, so nineteen remain for open symbols; twenty
// opening parentheses in a row overflow and end the parse with an error.
bool Parser::push(const TOKENREC& record) {
  if (stackPointer_ + 1 >= kStackSize) {
    errormsg("Parser stack overflow.");
    errorFlag = 1;
    return false;
  }
  parseStack[++stackPointer_] = record;
  return true;
}

Parser::TOKENREC Parser::pop() { return parseStack[stackPointer_--]; }

void Parser::shift(int state) {
  currentToken.state = static_cast<char>(state);
  if (!push(currentToken)) return;
  // The next token is read only after the push, because nexttoken overwrites currentToken.
  tokenCode_ = nexttoken();
}

int Parser::gotostate(int rule, int uncovered) {
  for (const GotoEntry& entry : kGotos)
    if (entry.left == kRules[rule].left && entry.uncovered == uncovered) return entry.next;
  return kNoState;
}

// Returns the stored value without parsing a formula again. That keeps the shared stack intact
// during the running parse and lets formulas refer to each other without endless recursion.
double Parser::cellvalue(int col, int row) const {
  const Cell* cell = cells_[col][row];
  if (!cell) return 0.0;
  if (cell->kind == TEXT) return HUGE_VAL;
  return cell->value;
}

// Accepts a range along one row or one column, from the lower to the higher index. A1:C1 adds
// three cells and A1:A1 one; B1:A1 and A1:B2 set the error flag. Empty cells add 0.
double Parser::rangesum(const TOKENREC& first, const TOKENREC& second) {
  double sum = 0.0;
  if (first.row == second.row && second.col >= first.col) {
    for (int col = first.col; col <= second.col; ++col) sum += cellvalue(col, first.row);
  } else if (first.col == second.col && second.row > first.row) {
    for (int row = first.row; row <= second.row; ++row) sum += cellvalue(first.col, row);
  } else {
    errorFlag = 1;
  }
  return sum;
}

void Parser::reduce(int rule) {
  TOKENREC rhs[4];
  const int length = kRules[rule].length;
  // The last operand lies on top, so the records are filled in from the right.
  for (int i = length - 1; i >= 0; --i) rhs[i] = pop();

  TOKENREC result;
  switch (rule) {
    case 1: result.value = rhs[0].value + rhs[2].value; break;
    case 2: result.value = rhs[0].value - rhs[2].value; break;
    case 4: result.value = rhs[0].value * rhs[2].value; break;
    // A zero divisor yields HUGE_VAL instead of stopping the parse, so the formula is still stored
    // and can give a usable value once the divisor changes.
    case 5: result.value = rhs[2].value == 0.0 ? HUGE_VAL : rhs[0].value / rhs[2].value; break;
    case 7: result.value = std::pow(rhs[0].value, rhs[2].value); break;
    case 9: result.value = -rhs[1].value; break;
    case 11: result.value = rangesum(rhs[0], rhs[2]); break;
    case 13: result.value = cellvalue(rhs[0].col, rhs[0].row); break;
    case 14: result.value = rhs[1].value; break;
    case 16: {
      result.value = 0.0;
      for (const Function& function : kFunctions)
        if (std::strcmp(function.name, rhs[0].funcname) == 0) result.value = function.apply(rhs[2].value);
      break;
    }
    default: result.value = rhs[0].value; break;  // 3, 6, 8, 10, 12 and 15 pass their operand on
  }
  // A bad range has set the flag; nothing is pushed, and the loop in parse ends.
  if (errorFlag) return;
  // With the operands popped, the top record is the state that preceded them, which together with
  // the rule selects the next state.
  result.state = static_cast<char>(gotostate(rule, parseStack[stackPointer_].state));
  push(result);
}

}  // namespace vessomir
