#include <gtest/gtest.h>

#include "velcor/core/fixed_width.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/words.h"

namespace velcor::core {
namespace {

std::string S(const QString& text) { return text.toStdString(); }

TEST(FixedWidth, JustifyCutsLongTextsFromTheRightAndPadsShortOnes) {
  EXPECT_EQ(S(LeftJustify("CAB", 10)), "CAB       ");
  EXPECT_EQ(S(RightJustify("CAB", 10)), "       CAB");
  EXPECT_EQ(S(LeftJustify("ABCDEFGHIJKL", 10)), "ABCDEFGHIJ");
  EXPECT_EQ(S(RightJustify("ABCDEFGHIJKL", 10)), "ABCDEFGHIJ");
}

TEST(FixedWidth, PadRepeatsTheFillAtMostWidthTimes) {
  EXPECT_EQ(S(PadLeft("7", "0", 3)), "007");
  EXPECT_EQ(S(PadRight("7", "ab", 4)), "7abab");
  EXPECT_EQ(S(PadLeft("abc", "", 5)), "abc");
  EXPECT_EQ(S(PadRight("abcdef", "x", 3)), "abcdef");
}

TEST(FixedWidth, KeySuffixKeepsTheKeyWithinTenCharacters) {
  EXPECT_EQ(S(AppendKeySuffix("ABCDEFGHIJ", "_1")), "ABCDEFGJ_1");
  EXPECT_EQ(S(AppendKeySuffix("ABCDEFGHI", "_12")), "ABCDEI_12");
  EXPECT_EQ(S(AppendKeySuffix("CAB1", "_1")), "CAB1_1");
  EXPECT_EQ(S(AppendKeySuffix("ABCDEFGH", "_1")), "ABCDEFGH_1");
}

TEST(Words, GetWordOverRunsOfBlanks) {
  EXPECT_EQ(S(GetWord("a  b c", 2)), "b");
  EXPECT_EQ(S(GetWord("  a  b c", 1)), "a");
  EXPECT_EQ(S(GetWord("a b", 5)), "b");
  EXPECT_EQ(S(GetWord("", 1)), "");
}

TEST(Words, CharacterRoutines) {
  EXPECT_EQ(S(RemoveSpaces(" a b  c ")), "abc");
  EXPECT_EQ(S(ReplaceSpacesWithBars("a b ")), "a|b|");
  EXPECT_EQ(S(DeleteChars("ABCDEF", 2, 3)), "AEF");
  EXPECT_EQ(S(DeleteChars("ABCDEF", 5, 10)), "ABCD");
  EXPECT_EQ(S(DeleteChars("ABCDEF", 0, 2)), "ABCDEF");
  EXPECT_EQ(S(DeleteChars("ABCDEF", 7, 1)), "ABCDEF");
  EXPECT_EQ(S(RemovePunctuation("a!\"#$b%&'()*+,-./c:;<=>?@d[\\]^_`e{|}~\r\nf")), "ab%&cd_e\nf");
  EXPECT_EQ(S(CommentLine("IEC 60502-2;\r\nclass 2\rCu\nAl")), "IEC 60502-2; class 2 Cu Al");
  EXPECT_EQ(S(GetReportLineFormat()), "%-60s");
}

TEST(ListItemText, KeysAndTitlesOfItemTexts) {
  EXPECT_EQ(S(StripItemNumber("12) Cable title")), "Cable title");
  EXPECT_EQ(S(StripItemNumber("no number")), "no number");
  EXPECT_EQ(S(ExtractTextInParentheses("  (CAB001    ) XLPE 500")), "CAB001");
  EXPECT_EQ(S(ExtractTextInParentheses("no key")), "");
  EXPECT_EQ(S(ExtractTextAfterParenthesis("(CAB001    ) XLPE 500 ")), "XLPE 500");
  EXPECT_EQ(S(ExtractTextBeforeParenthesis(" Feeder A (12, 3)")), "Feeder A");
  EXPECT_EQ(S(ExtractTextBeforeParenthesis(" Feeder A ")), "Feeder A");
  EXPECT_EQ(S(ExtractTextAfterComma("Section (North,2)")), "2");
  EXPECT_EQ(S(ExtractValueAfterEquals("Node (ID=42, more)")), "42");
}

TEST(ListItemText, PointInRectIncludesTheBorders) {
  const QRect rect(QPoint(10, 20), QPoint(30, 40));
  EXPECT_TRUE(PointInRect(10, 20, rect));
  EXPECT_TRUE(PointInRect(30, 40, rect));
  EXPECT_FALSE(PointInRect(31, 30, rect));
  EXPECT_FALSE(PointInRect(20, 19, rect));
}

}  // namespace
}  // namespace velcor::core
