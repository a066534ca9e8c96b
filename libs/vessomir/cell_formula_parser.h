#pragma once
// A ten-by-ten grid of cells holding texts, numbers or formulas, with a table-driven
// shift/reduce parser for + - * / ^, cell references, ranges and one-argument functions.
// The parse stack, the current token and the error flag are class-wide, as the library
// offers them: every Parser must be used from one thread.

#include <cstdint>
#include <string>

namespace vessomir {

class Parser {
 public:
  enum Kind { TEXT = 0, VALUE = 1, FORMULA = 2 };

  struct TOKENREC {
    char state = 0;
    double value = 0.0;  // NUM and the reduced symbols
    int row = 0;          // CELL
    int col = 0;
    char funcname[10] = {};  // FUNC
  };

  Parser();
  ~Parser();
  // Each object owns its cells: a copy gets cells of its own.
  Parser(const Parser& other);
  Parser& operator=(const Parser& other);

  // A text that parses is written back upper-cased into the caller's buffer.
  void setCell(int row, int col, char* text);
  void setCell(const char* name, char* text);
  void setCell(int row, int col, double value);
  void setCell(const char* name, double value);
  double getCell(int row, int col);
  double getCell(const char* name);

  std::int64_t getMemoryLeft() const { return memoryLeft_; }
  void setMemoryLeft(std::int64_t bytes) { memoryLeft_ = bytes; }

  static int isError();
  static void setError(int error);

  static constexpr int kColumns = 10;
  static constexpr int kRows = 10;
  static constexpr int kStackSize = 20;

 private:
  struct Cell {
    Kind kind = TEXT;
    double value = 0.0;
    std::string text;
  };

  void act(char* text);
  double parse(char* text, int* kind);
  int nexttoken();
  int isfunc(const char* text);
  static int formulastart(const char** text, int* col, int* row);
  bool nameToCell(const char* name, int* col, int* row);
  bool push(const TOKENREC& record);
  TOKENREC pop();
  void shift(int state);
  void reduce(int rule);
  static int gotostate(int rule, int uncovered);
  double cellvalue(int col, int row) const;
  double rangesum(const TOKENREC& first, const TOKENREC& second);
  bool storeCell(Cell cell);
  void deletecell(int col, int row);
  void setlastcol();
  void setlastrow();
  static std::int64_t charge(const Cell& cell);
  static void errormsg(const char* text);
  void copyCells(const Parser& other);
  void freeCells();

  Cell* cells_[kColumns][kRows] = {};
  int curcol_ = 0;
  int currow_ = 0;
  int lastcol_ = 0;
  int lastrow_ = 0;
  std::int64_t memoryLeft_ = 0;
  int stackPointer_ = -1;
  int tokenCode_ = 0;
  std::string input_;
  std::size_t inputPos_ = 0;
  bool referredToCell_ = false;
};

}  // namespace vessomir
