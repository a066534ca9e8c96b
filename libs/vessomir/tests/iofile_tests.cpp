#include "libs/vessomir/iofile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/temp_folder.h"

namespace vessomir::testing {
namespace {

// Opens the tab expansion to the tests.
struct TextFile : Iofile {
  using Iofile::Iofile;
  using Iofile::tab2Space;
};

TEST(IofileTest, TabsReachTheNextStopAfterTheirColumn) {
  struct Case {
    const char* text;
    int width;
    const char* expanded;
  };
  const Case cases[] = {
      {"\tx", 8, "        x"},            // column 1: 8 blanks
      {"a\tx", 8, "a       x"},           // column 2: 7 blanks
      {"abcdefg\tx", 8, "abcdefg         x"},  // column 8: 9 blanks, not 1
      {"a\t\tx", 3, "a     x"},             // 2 blanks to column 3, then 3 more
      {"no tabs", 4, "no tabs"},
  };
  TextFile file;
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(file.tab2Space(text, c.width), 1) << c.text;
    EXPECT_EQ(text, c.expanded) << c.text;
  }
}

TEST(IofileTest, ExpansionRefusesLongTextsAndWidthsBelowOne) {
  TextFile file;
  std::string longest(511, '\t');
  EXPECT_EQ(file.tab2Space(longest, 1), 1);
  EXPECT_EQ(longest.size(), 1022u);  // a long result is kept whole
  std::string tooLong(512, 'x');
  EXPECT_EQ(file.tab2Space(tooLong, 8), 0);
  EXPECT_EQ(file.addLine(tooLong.c_str(), 8), 0);
  std::string tab = "\t";
  EXPECT_EQ(file.tab2Space(tab, 0), 0);
  EXPECT_EQ(tab, "\t");
  EXPECT_EQ(file.getNumLine(), 0u);
  EXPECT_EQ(file.addLine("a\tb", 4), 1);
  EXPECT_EQ(file.getLine(0u), "a   b");
  EXPECT_EQ(file.getMaxWidth(), 5);
}

TEST(IofileTest, CallersBuffersAreNeverWrittenPastTheirSize) {
  TextFile file;
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  std::strcpy(buffer, "a\tb");
  // "a" then 3 blanks then "b" is 5 long: fits.
  EXPECT_EQ(file.getLengthLine(buffer, 8, 4), 5);
  EXPECT_STREQ(buffer, "a   b");
  std::strcpy(buffer, "\tz");
  EXPECT_EQ(file.getLengthLine(buffer, 8, 8), 7);  // cut at 7 of the 9
  EXPECT_STREQ(buffer, "       ");

  RWCString text = "x\ty";
  EXPECT_EQ(file.getLengthLine(text, 3), 4);
  EXPECT_EQ(text, "x  y");

  file.addLine("a rather long line");
  char small[5];
  EXPECT_EQ(file.getLine(0u, small, sizeof small), small);
  EXPECT_STREQ(small, "a ra");
}

TEST(IofileTest, SequentialReadingEndsWithANullResultAndAnEmptyBuffer) {
  Iofile file;
  file.addLine("first");
  file.addBlankLine();
  file.addLine(RWCString("third"));
  char buffer[32];
  std::vector<std::string> read;
  while (const char* line = file.getLine(buffer, sizeof buffer)) read.emplace_back(line);
  EXPECT_EQ(read, (std::vector<std::string>{"first", "", "third"}));
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(file.getLine(7u, buffer, sizeof buffer), nullptr);
  EXPECT_EQ(file.getLine(7u), "");
}

TEST(IofileTest, CrLfFilesReadWithoutCarriageReturnsAndWriteBackByteForByte) {
  velcor::testing::TempFolder folder;
  std::string bytes = "Cable 1\r\n\r\n";
  bytes.append(600, 'w').append("\r\nlast\r\n");
  folder.Write("in.txt", bytes);
  Iofile file((folder / "in.txt").c_str());
  ASSERT_EQ(file.readFile(), 1);
  ASSERT_EQ(file.getNumLine(), 4u);
  EXPECT_EQ(file.getLine(0u), "Cable 1");
  EXPECT_EQ(file.getLine(2u).size(), 600u);  // a long line is read whole
  EXPECT_EQ(file.getMaxWidth(), 600);

  file.setFileName((folder / "out.txt").c_str());
  ASSERT_EQ(file.writeFile(), 1);
  EXPECT_EQ(folder.Read("out.txt"), bytes);

  // Line feeds alone, and a last line without one.
  folder.Write("lf.txt", "a\nb");
  Iofile lf((folder / "lf.txt").c_str());
  ASSERT_EQ(lf.readFile(), 1);
  EXPECT_EQ(lf.getListOfString(), (std::vector<RWCString>{"a", "b"}));
}

TEST(IofileTest, ReadingTwiceDoublesTheLinesAndClearStartsAfresh) {
  velcor::testing::TempFolder folder;
  folder.Write("t.txt", "one\r\ntwo\r\n");
  Iofile file((folder / "t.txt").c_str());
  ASSERT_EQ(file.readFile(), 1);
  ASSERT_EQ(file.readFile(), 1);
  EXPECT_EQ(file.getListOfString(), (std::vector<RWCString>{"one", "two", "one", "two"}));
  file.clear();
  EXPECT_EQ(file.getNumLine(), 0u);
  EXPECT_EQ(file.getMaxWidth(), 0);
}

TEST(IofileTest, FailuresKeepTheLines) {
  velcor::testing::TempFolder folder;
  Iofile file((folder / "missing.txt").c_str());
  file.addLine("kept");
  EXPECT_EQ(file.readFile(), 0);
  file.setFileName((folder / "no-such-folder" / "x.txt").c_str());
  EXPECT_EQ(file.saveFile(), 0);
  EXPECT_EQ(file.getNumLine(), 1u);
}

TEST(IofileTest, ReplacingTheListKeepsTheWidthAndNamesAreCut) {
  Iofile file(std::string(300, 'n').c_str());
  EXPECT_EQ(std::strlen(file.getFileName()), 259u);
  file.addLine("twelve chars");
  file.setListOfString({"a", "a much longer line than before"});
  EXPECT_EQ(file.getMaxWidth(), 12);
  EXPECT_EQ(file.getNumLine(), 2u);

  Iofile copy = file;
  copy.addLine("only in the copy");
  EXPECT_EQ(file.getNumLine(), 2u);
  EXPECT_EQ(copy.getNumLine(), 3u);
}

}  // namespace
}  // namespace vessomir::testing
