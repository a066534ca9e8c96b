/*
 * Checks the splitting of delimited texts in which a quoted part may hold the delimiter. The
 * search, the splits and the caret count are each tried with quoted and plain items.
 */
#include <gtest/gtest.h>

#include "velcor/core/delimited_lists.h"

namespace velcor::core {
namespace {

// Turns the variants into plain strings, so that a failed comparison prints readable items.
std::vector<std::string> Items(const QVariantList& list) {
  std::vector<std::string> items;
  for (const QVariant& item : list) items.push_back(item.toString().toStdString());
  return items;
}

using Strings = std::vector<std::string>;

// Positions count from 1 and 0 means none: in "b,c",d the comma at 6 is found, not the one at 3.
// An unclosed quote hides the delimiter too.
TEST(DelimitedLists, DelimiterOutsideTheFirstQuotedPair) {
  EXPECT_EQ(FindDelimiterOutsideQuotes("ab,cd", ','), 3);
  EXPECT_EQ(FindDelimiterOutsideQuotes("a,\"b,c\"", ','), 2);
  EXPECT_EQ(FindDelimiterOutsideQuotes("\"b,c\",d", ','), 6);
  EXPECT_EQ(FindDelimiterOutsideQuotes("\"b,c\"", ','), 0);
  EXPECT_EQ(FindDelimiterOutsideQuotes("\"b,c", ','), 0);
  EXPECT_EQ(FindDelimiterOutsideQuotes("abc", ','), 0);
}

// Count 0 takes as many items as the text holds, and an empty text is one empty item. A fixed
// count cuts the list or fills it with empty items.
TEST(DelimitedLists, SplitQuotedWithAndWithoutAFixedCount) {
  struct Case {
    const char* text;
    int count;
    Strings expected;
  };
  const Case cases[] = {
      {"a,b", 0, {"a", "b"}},
      {"", 0, {""}},
      {"\"x,y\",z", 0, {"x,y", "z"}},
      {"\"x\"y,z", 0, {"xy", "z"}},
      {"a,,c", 0, {"a", "", "c"}},
      {"a,b,c,d", 2, {"a", "b"}},
      {"a", 3, {"a", "", ""}},
      {"a,b", 0, {"a", "b"}},
  };
  for (const Case& c : cases) {
    QVariantList result;
    SplitQuotedToVariantArray(c.text, ',', c.count, result);
    EXPECT_EQ(Items(result), c.expected) << c.text << " count " << c.count;
  }
}

TEST(DelimitedLists, StringListAndUnquotedSplit) {
  // The old entry shows that the list is emptied before it is filled.
  QStringList list{"old"};
  EXPECT_EQ(SplitQuotedToStringList("\"1;2\";3", ';', list), 2);
  EXPECT_EQ(list, (QStringList{"1;2", "3"}));

  QVariantList kept;
  // This split keeps the quotes in the item but still does not divide inside them.
  SplitToVariantArray("\"1;2\";3", ';', 0, kept);
  EXPECT_EQ(Items(kept), (Strings{"\"1;2\"", "3"}));
}

TEST(DelimitedLists, CaretItems) {
  // An empty text counts as no item here, unlike in the quoted split.
  EXPECT_EQ(CountCaretItems(""), 0);
  EXPECT_EQ(CountCaretItems("x"), 1);
  EXPECT_EQ(CountCaretItems("a^\"b^c\""), 2);
  EXPECT_EQ(CountCaretItems("a^b^c"), 3);
}

}  // namespace
}  // namespace velcor::core
