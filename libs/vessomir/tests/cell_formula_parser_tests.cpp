/*
 * Drives the cell parser by setting cells from text or numbers and reading them back. A text that
 * parses becomes a formula, evaluated again at each read; any other text is stored as it is and
 * reads as HUGE_VAL. The error flag is static and so shared by all parsers, which means that a
 * check of it speaks of the latest calls and not of one object. Messages about stack and memory go
 * to standard output, where the tests capture them.
 */
#include "libs/vessomir/cell_formula_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace vessomir {
namespace {

// Sets a cell from a copy of the text and gives back the copy as the parser left it.
std::string Set(Parser& parser, const char* name, const std::string& text) {
  // The parser writes into the text it is given, so it gets a buffer of its own and the caller's
  // string stays unchanged.
  std::string buffer = text;
  parser.setCell(name, buffer.data());
  return buffer;
}

struct ValueCase {
  const char* formula;
  double value;
};

TEST(CellFormulaParser, EvaluatesOperatorsAndFunctionsAsTheGrammarBindsThem) {
  // Powers group from the right, so 2^3^2 is 2^9 = 512, and the minus sign binds before the power,
  // so -2^2 is 4. ROUND goes to the next whole number above, even from 2 to 3, while TRUNC goes
  // down, from -2.5 to -3.
  const ValueCase cases[] = {
      {"1+2*3", 7},         {"(1+2)*3", 9},       {"2^3^2", 512},        {"-2^2", 4},
      {"2^-1", 0.5},        {"8/2/2", 2},         {"1-2-3", -4},         {"1E3", 1000},
      {"1E+3", 1000},       {"1E", 1},            {"1.5e-1", 0.15},      {"ROUND(2)", 3},
      {"ROUND(2.3)", 3},    {"ROUND(-2.7)", -2},  {"TRUNC(-2.5)", -3},   {"ROUNDDOWN(2.7)", 2},
      {"SQR(3)", 9},        {"SQRT(16)", 4},      {"LOG10(100)", 2},     {"POW10(2)", 100},
      {"cosh(0) + cos(0)", 2}, {" 2 * ( 3 + 4 ) ", 14},
  };
  for (const ValueCase& c : cases) {
    Parser parser;
    Set(parser, "A1", c.formula);
    EXPECT_DOUBLE_EQ(parser.getCell("A1"), c.value) << c.formula;
    EXPECT_EQ(Parser::isError(), 0) << c.formula;
  }
}

TEST(CellFormulaParser, StoresWhatIsNoExpressionAsAText) {
  for (const char* text : {"1E1234", ".", "--1", "SUM(A1)", "=A1", "A3:A1", "A1:B2", "1+", "(1", "1 2", "A0+1"}) {
    Parser parser;
    EXPECT_EQ(Set(parser, "B2", text), text) << "the caller's text is left as given";
    EXPECT_EQ(parser.getCell("B2"), HUGE_VAL) << text;
    EXPECT_EQ(Parser::isError(), 1) << text;
  }
}

TEST(CellFormulaParser, FormulasReadTheCellsTheyReferToAgainAtEachRead) {
  Parser parser;
  // Cell names in a formula are turned to capitals in the caller's buffer.
  EXPECT_EQ(Set(parser, "B1", "a1+1"), "A1+1");
  EXPECT_DOUBLE_EQ(parser.getCell("B1"), 1.0) << "an empty cell reads 0";
  parser.setCell("A1", 5.0);
  EXPECT_DOUBLE_EQ(parser.getCell("B1"), 6.0);

  // The numeric form takes the row first and then the column, both from 0.
  parser.setCell(1, 0, 2.0);  // A2
  parser.setCell(2, 0, 3.0);  // A3
  parser.setCell(0, 2, 7.0);  // C1
  Set(parser, "D1", "A1:A3");
  Set(parser, "D2", "A1:C1");
  EXPECT_DOUBLE_EQ(parser.getCell("D1"), 10.0);
  // A range adds its cells: 5 in A1, 6 in B1 and 7 in C1 make 18.
  EXPECT_DOUBLE_EQ(parser.getCell("D2"), 12.0 + 6.0) << "B1 holds the formula's last value, 6";

  // A formula over another formula uses that formula's last computed value.
  Set(parser, "E1", "B1*2");
  parser.setCell("A1", 10.0);
  // Reading E1 does not evaluate B1 again: it doubles the 6 stored there. Reading B1 stores 11,
  // and the next read of E1 gives 22.
  EXPECT_DOUBLE_EQ(parser.getCell("E1"), 12.0);
  EXPECT_DOUBLE_EQ(parser.getCell("B1"), 11.0);
  EXPECT_DOUBLE_EQ(parser.getCell("E1"), 22.0);
  EXPECT_DOUBLE_EQ(parser.getCell(9, 9), 0.0);
}

TEST(CellFormulaParser, DivisionByZeroStoresHugeValAndReadingItSetsTheErrorFlag) {
  Parser parser;
  Set(parser, "A1", "1/0");
  // Storing the formula raises no error; the flag comes with the read.
  EXPECT_EQ(Parser::isError(), 0);
  EXPECT_EQ(parser.getCell("A1"), HUGE_VAL);
  EXPECT_EQ(Parser::isError(), 1);
}

TEST(CellFormulaParser, TooDeepNestingOverflowsTheStackIntoATextCell) {
  Parser parser;
  // 21 open brackets are too many for the parser's stack, while the 15 further down still fit.
  const std::string formula = std::string(21, '(') + "1" + std::string(21, ')');
  testing::internal::CaptureStdout();
  Set(parser, "A1", formula);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\aParser stack overflow.");
  EXPECT_EQ(parser.getCell("A1"), HUGE_VAL);

  testing::internal::CaptureStdout();
  Set(parser, "A2", std::string(15, '(') + "1" + std::string(15, ')'));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_DOUBLE_EQ(parser.getCell("A2"), 1.0);
}

TEST(CellFormulaParser, ChargesEachCellToTheMemoryBudgetAndGivesItBack) {
  Parser parser;
  parser.setMemoryLeft(1000);
  Set(parser, "A1", "abc");
  EXPECT_EQ(parser.getMemoryLeft(), 1000 - 12);
  parser.setCell("A1", 5.0);
  // The 12 charged for "abc" come back before the number's 16 are taken, so 984 is left and not
  // 972.
  EXPECT_EQ(parser.getMemoryLeft(), 1000 - 16) << "replacing a cell gives its charge back";
  Set(parser, "B1", "A1+1");
  EXPECT_EQ(parser.getMemoryLeft(), 1000 - 16 - 22);

  // One less than the 16 that a number costs.
  parser.setMemoryLeft(15);
  testing::internal::CaptureStdout();
  parser.setCell("C3", 1.0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\aNot enough memory to allocate cell.");
  EXPECT_EQ(parser.getCell("C3"), 0.0) << "the cell stays empty";
  EXPECT_EQ(parser.getMemoryLeft(), 15);
}

TEST(CellFormulaParser, ACopyKeepsCellsOfItsOwn) {
  auto first = std::make_unique<Parser>();
  first->setCell("A1", 1.0);
  Parser copy(*first);
  copy.setCell("A1", 2.0);
  EXPECT_DOUBLE_EQ(first->getCell("A1"), 1.0);
  EXPECT_DOUBLE_EQ(copy.getCell("A1"), 2.0);
  Parser assigned;
  assigned = copy;
  // The first parser is destroyed before the last read, so cells shared with it would already be
  // gone.
  first.reset();
  EXPECT_DOUBLE_EQ(assigned.getCell("A1"), 2.0);
}

TEST(CellFormulaParser, ANameThatIsNoCellSetsNothingAndRaisesTheErrorFlag) {
  // Columns end at J and rows at 10, rows count from 1, and a name is one letter and a number with
  // nothing after it.
  for (const char* name : {"K1", "A11", "A0", "AA1", "A1X", ""}) {
    Parser parser;
    parser.setMemoryLeft(1000);
    parser.setCell(name, 3.0);
    EXPECT_EQ(Parser::isError(), 1) << name;
    EXPECT_EQ(parser.getMemoryLeft(), 1000) << name;
    // A bad name reads as 0, like an empty cell, so only the flag tells the two apart.
    EXPECT_EQ(parser.getCell(name), 0.0) << name;
    EXPECT_EQ(Parser::isError(), 1) << name;
  }
  Parser parser;
  parser.setCell("A01", 4.0);
  EXPECT_DOUBLE_EQ(parser.getCell(0, 0), 4.0) << "A01 is the first row";
  EXPECT_DOUBLE_EQ(parser.getCell("j10"), 0.0);
  // The loop above left the shared flag at 1; the valid calls since then have cleared it.
  EXPECT_EQ(Parser::isError(), 0);
}

}  // namespace
}  // namespace vessomir
