#include <gtest/gtest.h>

#include "platform/xbase/expression.h"
#include "platform/xbase/field_codec.h"
#include "platform/os/windows1252.h"
#include "platform/xbase/xbase_error.h"

using namespace platform::xbase;
using platform::os::ToWindows1252;

namespace {

// A study-cable-like record: IDSTUDY C10, EXECUNO N3, IDCAB C10, VOLTAGE N10.1, TAG L, TITLE C20.
class ExpressionTest : public ::testing::Test {
 protected:
  RecordLayout layout{{{"IDSTUDY", 'C', 10, 0},
                       {"EXECUNO", 'N', 3, 0},
                       {"IDCAB", 'C', 10, 0},
                       {"VOLTAGE", 'N', 10, 1},
                       {"TAG", 'L', 1, 0},
                       {"TITLE", 'C', 20, 0}}};

  std::string Record(const std::string& study, double execuno, const std::string& cable, double voltage,
                     bool tag, const std::string& title) {
    std::string record = " ";
    record += EncodeText(study, layout.Field(0));
    record += EncodeNumber(execuno, layout.Field(1));
    record += EncodeText(cable, layout.Field(2));
    record += EncodeNumber(voltage, layout.Field(3));
    record += EncodeLogical(tag, layout.Field(4));
    record += EncodeText(title, layout.Field(5));
    return record;
  }
};

TEST_F(ExpressionTest, FiltersOfTheProgramSelectTheRightRecords) {
  std::string record = Record("ST1", 2, "CAB7", 13800, true, "Cable run");
  struct Case {
    const char* filter;
    bool expected;
  } cases[] = {
      // Locate filters: keys padded to the field width, lower-case "and".
      {"IDSTUDY='ST1       ' and EXECUNO=2", true},
      {"IDSTUDY='ST1       ' and EXECUNO=3", false},
      {"IDSTUDY='ST1       ' and EXECUNO=2 and IDCAB='CAB7      '", true},
      // xBase '=' compares over the length of the right text; '==' is exact.
      {"IDSTUDY='ST'", true},
      {"IDSTUDY=''", true},
      {"IDSTUDY=='ST1'", false},
      {"IDSTUDY=='ST1       '", true},
      {"'ST'=IDSTUDY", false},
      // Cable filter conditions: numbers, negatives, ranges, .OR. groups.
      {"(VOLTAGE >= 13000.0 .AND. VOLTAGE <= 15000.0)", true},
      {"(EXECUNO=1 .OR. EXECUNO=3) .AND. VOLTAGE > 10", false},
      {"EXECUNO<>0 ", true},
      {"EXECUNO=2.AND.VOLTAGE>10", true},  // dots of the word right after a number
      {"EXECUNO=1.OR.EXECUNO=2.5", false},
      {"EXECUNO#2", false},
      {"-EXECUNO=-2", true},
      {"VOLTAGE / 1000 > 13.7 .AND. EXECUNO * 2 = 4", true},
      {".NOT. TAG", false},
      {"!TAG .OR. TAG = .T.", true},
      {"not (IDSTUDY='X') or EXECUNO=9", true},
      {"'run' $ TITLE", true},
      {"UPPER(TITLE)='CABLE RUN'", true},
      {"\"Cable\" = TITLE", false},
      {"TITLE = \"Cable\"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(CompileCondition(c.filter, layout).Test(record), c.expected);
  }
}

TEST_F(ExpressionTest, IndexKeysHaveTheWidthOfTheirFieldsAndSortNumbersNumerically) {
  auto key = Expression::Compile("IDSTUDY+STR(EXECUNO)+IDCAB", layout);
  EXPECT_EQ(key.KeyWidth(), 23);
  EXPECT_EQ(key.Key(Record("ST1", 2, "CAB7", 0, false, "")), "ST1         2CAB7      ");

  EXPECT_EQ(Expression::Compile("upper(TITLE)", layout).Key(Record("", 0, "", 0, false, "C\xE2" "ble")),
            std::string("C\xC2" "BLE") + std::string(15, ' '));
  EXPECT_EQ(Expression::Compile("STR(VOLTAGE)", layout).Key(Record("", 0, "", 12.25, false, "")), "      12.3");
  EXPECT_EQ(Expression::Compile("STR(EXECUNO,5)", layout).KeyWidth(), 5);
  EXPECT_EQ(Expression::Compile("STR(VOLTAGE,8,2)", layout).Key(Record("", 0, "", -1.5, false, "")), "   -1.50");

  // A key on a number: byte order follows numeric order, negatives first.
  auto numeric = Expression::Compile("VOLTAGE", layout);
  std::vector<double> values = {-250.5, -3, -0.5, 0, 0.5, 7, 100, 12345.6};
  for (std::size_t i = 1; i < values.size(); ++i)
    EXPECT_LT(numeric.Key(Record("", 0, "", values[i - 1], false, "")),
              numeric.Key(Record("", 0, "", values[i], false, "")))
        << values[i - 1] << " < " << values[i];
}

TEST_F(ExpressionTest, TextLiteralsStandForTheirTextWhateverQuotesItHolds) {
  for (std::string title : {"plain", "it's", "say \"hi\"", "it's \"both\" ''", "'", "\"'\"", "x'+TITLE+'y", "Câble"}) {
    SCOPED_TRACE(title);
    std::string record = Record("", 0, "", 0, false, ToWindows1252(title));
    EXPECT_TRUE(CompileCondition("TITLE=" + TextLiteral(title), layout).Test(record));
    EXPECT_FALSE(CompileCondition("TITLE=" + TextLiteral(title + "z"), layout).Test(record));
  }
}

TEST_F(ExpressionTest, BadExpressionsAreErrorsNotCrashes) {
  const char* bad[] = {
      "IDSTUDY='ST1",         // open text
      "IDSTUDY=",             // missing operand
      "NOSUCHFIELD=1",        // unknown field
      "IDSTUDY=1",            // text against number
      "EXECUNO .AND. TAG",    // number in a logical operator
      "IDSTUDY+EXECUNO",      // text plus number
      "LEFT(IDSTUDY,2)='ST'", // function we do not have
      "(EXECUNO=1",           // missing )
      "EXECUNO=1)",           // stray )
      ".XOR. TAG",            // unknown dot word
      "IDSTUDY; DROP",        // stray character
      "STR(EXECUNO, VOLTAGE)",// width must be a number
      "STR(EXECUNO, 1509606238044)='1'",  // width far beyond an int
      "STR(EXECUNO, 5, -1E300)='1'",      // decimals far below one
      "",                     // nothing
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(CompileCondition(text, layout), ExpressionError);
  }
  // Deep nesting in a stored text is refused before it can exhaust the stack.
  EXPECT_THROW(CompileCondition(std::string(100000, '(') + "TAG" + std::string(100000, ')'), layout), ExpressionError);
  EXPECT_THROW(CompileCondition(std::string(100000, '!') + "TAG", layout), ExpressionError);
  std::string chain = "TAG";
  for (int i = 0; i < 50000; ++i) chain += " .AND. TAG";
  EXPECT_THROW(CompileCondition(chain, layout), ExpressionError);
  // A key expression is no condition.
  EXPECT_THROW(CompileCondition("IDSTUDY+IDCAB", layout), ExpressionError);
}

}  // namespace
