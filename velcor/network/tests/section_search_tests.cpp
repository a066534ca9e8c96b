// One step of the section list's search over a list of four lines.
#include <gtest/gtest.h>

#include "velcor/network/section_search.h"

namespace velcor::network {
namespace {

const QStringList kLines = {"Sec A Ready", "Sec B Solved", "sec a copy", "Sec C Ready"};

struct SearchCase {
  const char* text;
  bool caseSensitive;
  bool fromCursor;
  bool backward;
  int current;
  int expected;
};

TEST(SectionSearch, TheScanStartsBesideTheCurrentLineInItsDirection) {
  const SearchCase cases[] = {
      {"SEC A", false, true, false, -1, 0},   // no current line: from the first
      {"SEC A", false, true, false, 0, 2},    // the line after the current one, case ignored
      {"Sec A", true, true, false, 0, -1},    // case kept: "sec a" is no match
      {"Ready", false, true, false, 3, 3},    // the last line current: only it is examined
      {"Sec A", false, true, false, 3, -1},
      {"Sec A", false, false, false, 3, 0},   // entire scope: first to last
      {"Sec A", false, true, true, 3, 2},     // backward: from the line before
      {"Sec A", false, true, true, 0, 0},     // the first line current: only it
      {"Sec B", false, true, true, -1, -1},   // backward without a current line
  };
  for (const SearchCase& c : cases) {
    const TSectionSearch search{QString::fromLatin1(c.text), c.caseSensitive, c.fromCursor, c.backward};
    EXPECT_EQ(FindSectionLine(kLines, c.current, search), c.expected)
        << c.text << " from " << c.current << (c.backward ? " backward" : "") << (c.fromCursor ? "" : " entire");
  }
  EXPECT_EQ(FindSectionLine({}, -1, {QStringLiteral("Sec"), false, false, false}), -1);
}

}  // namespace
}  // namespace velcor::network
