#include <gtest/gtest.h>

#include "libs/vessomir/tests/keyword_host.h"

namespace vessomir::testing {
namespace {

class KeywordTokenTest : public ::testing::Test {
 protected:
  KeywordTokenTest() : host((folder / "host.ini").string()) {
    Register(host, 1, "A|NUM|Alpha|   3-R");
    Register(host, 2, "B|STRING|Beta|   2-L");
    Register(host, 3, "C|NUM|Gamma|   2-R");   // no value
    Register(host, 4, "D|NUM|Delta|   2-R");   // not matching
    Register(host, 5, "AB|NUM|Long|   2-R");  // begins with an active key
    host.values = {{1, 7}, {2, std::string("bb")}, {4, 5}, {5, 9}};
  }

  velcor::testing::TempFolder folder;
  KeywordHost host;
};

TEST_F(KeywordTokenTest, TokensOfActiveKeywordsBecomeTheirValues) {
  ASSERT_EQ(host.initUDApp(), 0u);
  ASSERT_EQ(host.removeMatchingId(4), 1);
  ASSERT_EQ(host.removeMatchingId(5), 1);
  struct Case {
    const char* text;
    int trim;
    const char* parsed;
  } cases[] = {
      {"no tokens here", 1, "no tokens here"},
      {"A", 1, "A"},
      {"x $A$ y", 1, "x 7 y"},
      {"x $A$ y", 0, "x   7 y"},
      {"x $C$ y", 1, "x  y"},
      {"$A$$B$", 1, "7bb"},
      {"$A$+$A$", 1, "7+7"},
      {"$$A$", 1, "$7"},
      {"$A$$", 1, "7$"},
      {"$B$ then $A", 1, "bb then $A"},   // no closing "$": stays, and ends the walk
      {"$A $B$", 1, "$A bb"},            // the unclosed "$A" runs into the next piece
      {"x $D$ y", 1, "x $D$ y"},          // outside the matching set
      {"x $Z$ y", 1, "x $Z$ y"},          // not registered
      {"$AB$ $A$", 1, "7 $A$"},           // "$A" first found inside the longer token
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host.getParseString(c.text, c.trim), c.parsed) << c.text;
  }
}

TEST_F(KeywordTokenTest, GroupsInTheMatchingSetDoNotActivateTheirMembers) {
  host.initUDApp();
  ASSERT_EQ(host.addIdToGroup(1, 100), 1);
  ASSERT_EQ(host.setMatching(UDManager::IdList{100, 2}), 1);
  EXPECT_EQ(host.isValidToken("A"), 0);
  EXPECT_EQ(host.getParseString("$A$ $B$", 1), "$A$ bb");
}

TEST_F(KeywordTokenTest, NothingIsReplacedBeforeInitialisation) {
  EXPECT_EQ(host.isValidToken("A"), 0);
  EXPECT_EQ(host.getParseString("x $A$ y", 1), "x $A$ y");
  EXPECT_EQ(host.isTokenizeUDManager(), 1);
}

TEST_F(KeywordTokenTest, ReplaceValueNeedsTheClosingSign) {
  host.initUDApp();
  std::string text = "a $A";
  EXPECT_EQ(host.replaceValue(text, "A", 1), 0);
  EXPECT_EQ(text, "a $A");
  text = "a $A$ $A$";
  EXPECT_EQ(host.replaceValue(text, "A", 1), 1);
  EXPECT_EQ(text, "a 7 $A$");
}

}  // namespace
}  // namespace vessomir::testing
