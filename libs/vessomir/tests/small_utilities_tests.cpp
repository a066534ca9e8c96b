#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "libs/vessomir/assertion_report.h"
#include "libs/vessomir/benchmark.h"
#include "libs/vessomir/object_registries.h"
#include "libs/vessomir/string_helpers.h"
#include "libs/vessomir/tests/toolbox_fixture.h"
#include "libs/vessomir/time_helpers.h"
#include "platform/ui/string_table.h"

namespace vessomir::testing {
namespace {

TEST(ObjectRegistries, HandlesFindTheirObjectsAndUnknownOnesThePendingObject) {
  int first = 0, second = 0, pending = 0;
  QWidget a, b, unknown;
  EXPECT_EQ(GetHandleObject(&unknown, 0), nullptr);  // nothing pending yet

  SetHandleObject(&first, &a);
  SetHandleObject(&second, &b);
  SetHandleObject(&pending, nullptr);
  EXPECT_EQ(GetHandleObject(&b, 0), &second);
  EXPECT_EQ(GetHandleObject(&unknown, 0), &pending);
  EXPECT_EQ(GetHandleObject(&a, 1), &first);
  EXPECT_EQ(GetHandleObject(&a, 0), &pending);  // removed
  GetHandleObject(&b, 1);
  SetHandleObject(nullptr, nullptr);
}

TEST(ObjectRegistries, PointersAndWindowPointers) {
  int key = 0, object = 0;
  SetPointerObject(&object, nullptr);  // a null key does nothing
  EXPECT_EQ(GetPointerObject(nullptr, 0), nullptr);
  SetPointerObject(&object, &key);
  EXPECT_EQ(GetPointerObject(&key, 1), &object);
  EXPECT_EQ(GetPointerObject(&key, 0), nullptr);

  QWidget window;
  EXPECT_EQ(GetWindowPtr(&window), nullptr);
  SetWindowPtr(&window, &object);
  EXPECT_EQ(GetWindowPtr(&window), &object);
}

TEST(TimeHelpers, SecondsSplitWithDivisionTowardZero) {
  struct Case {
    long seconds;
    int h, m, s;
  } cases[] = {{3725, 1, 2, 5}, {-61, 0, -1, -1}, {0, 0, 0, 0}, {86399, 23, 59, 59}};
  for (const Case& c : cases) {
    int h = 9, m = 9, s = 9;
    Secs2HMS(c.seconds, &h, &m, &s);
    EXPECT_EQ(h, c.h) << c.seconds;
    EXPECT_EQ(m, c.m) << c.seconds;
    EXPECT_EQ(s, c.s) << c.seconds;
  }
}

TEST(TimeHelpers, SleepOutsideOneToSixtyFiveSecondsReturnsAtOnce) {
  QElapsedTimer timer;
  timer.start();
  Sleep(0);
  Sleep(66);
  Sleep(-5);
  EXPECT_LT(timer.elapsed(), 500);
}

TEST(TimeHelpers, SleepHandlesEventsWhileItWaits) {
  bool ran = false;
  QTimer::singleShot(10, [&ran] { ran = true; });
  QElapsedTimer timer;
  timer.start();
  Sleep(1);
  EXPECT_TRUE(ran);
  EXPECT_GE(timer.elapsed(), 900);
}

class StringHelpersTest : public ToolboxTest {};

TEST_F(StringHelpersTest, TheSeventeenthStringOverwritesTheFirstBuffer) {
  char* first = GetString(&host_, kHostOnly);
  EXPECT_STREQ(first, "host %s");
  for (int call = 2; call <= 16; ++call) EXPECT_NE(GetString(nullptr, kDashes), first);
  char* seventeenth = GetString(nullptr, kFourLetters);
  EXPECT_EQ(seventeenth, first);
  EXPECT_STREQ(first, "abcd");
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(StringHelpersTest, AMissingStringIsReportedAndGivesItsId) {
  EXPECT_STREQ(GetString(&host_, 61999), "61999");
  ASSERT_EQ(answerer_.Count(), 1u);
  EXPECT_EQ(answerer_.Last().caption, "Fatal error");
  EXPECT_EQ(answerer_.Last().text, "String resource not found\n\nResource ID = 61999");
  EXPECT_EQ(answerer_.Last().kind, platform::ui::MessageKind::Error);
}

TEST(StringHelpers, LeadRemovesLeadingBlanks) {
  struct Case {
    const char* text;
    int result;
    const char* after;
  } cases[] = {{"   ", 0, "   "}, {"abc", 3, "abc"}, {"  ab c", 4, "ab c"}, {"", 0, ""}};
  for (const Case& c : cases) {
    char buffer[16];
    std::strcpy(buffer, c.text);
    EXPECT_EQ(Lead(buffer, static_cast<int>(std::strlen(buffer))), c.result) << c.text;
    EXPECT_STREQ(buffer, c.after);
  }
}

TEST(StringHelpers, TrailEndsAfterTheLastVisibleCharacter) {
  struct Case {
    const char* text;
    int result;
    const char* after;
  } cases[] = {{"a  \r\n", 1, "a"}, {"a b ", 3, "a b"}, {" \n ", 3, " \n "}, {"ab", 2, "ab"}};
  for (const Case& c : cases) {
    char buffer[16];
    std::strcpy(buffer, c.text);
    EXPECT_EQ(Trail(buffer, static_cast<int>(std::strlen(buffer))), c.result) << c.text;
    EXPECT_STREQ(buffer, c.after);
  }
}

std::string Printed(const Benchmark& benchmark) {
  std::ostringstream stream;
  benchmark.print(stream);
  return stream.str();
}

TEST(BenchmarkTimer, PrintsHeaderEventsAndDeltasBetweenThem) {
  Benchmark benchmark;
  EXPECT_EQ(Printed(benchmark), "");
  benchmark.set("load");
  EXPECT_EQ(Printed(benchmark),
            "     EVENT                      TIME            DELTA\n\n"
            "load                             0.00\n");
  benchmark.set("solve");
  const std::string two = Printed(benchmark);
  EXPECT_NE(two.find("\n                                                 0.00\nsolve "), std::string::npos) << two;

  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&text, &size);
  benchmark.print(file);
  std::fclose(file);
  EXPECT_EQ(std::string(text, size), two);
  std::free(text);
}

TEST(BenchmarkTimer, GrowsPastItsFirstCapacityAndIgnoresEventsWhileInactive) {
  Benchmark benchmark(0);
  benchmark.set("ignored");
  EXPECT_EQ(benchmark.count(), 0);
  benchmark.activate(1);
  for (int i = 0; i < 12; ++i) benchmark.set(("event " + std::to_string(i)).c_str());
  benchmark.set("a name far longer than the thirty-nine characters of a record");
  EXPECT_EQ(benchmark.count(), 13);
  EXPECT_STREQ(benchmark.events()[11].name, "event 11");
  EXPECT_EQ(std::strlen(benchmark.events()[12].name), 39u);

  Benchmark copy;
  copy = benchmark;  // an array of its own: both free theirs
  EXPECT_EQ(copy.count(), 13);
  EXPECT_NE(copy.events(), benchmark.events());
  benchmark.reset();
  EXPECT_EQ(benchmark.count(), 0);
  EXPECT_STREQ(copy.events()[0].name, "event 0");
}

class AssertionReportTest : public ToolboxTest {
 protected:
  AssertionReportTest() { platform::ui::StringTable::Register(kTexts); }
  static constexpr platform::ui::StringTableEntry kTexts[] = {
      {1060, "Assertion failed!"}, {1061, "Program: "},   {1062, "File: "}, {1063, "Line: "},
      {1064, "Expression: "},      {1065, "Abort?"},      {1066, "Assert"},
  };
};

TEST_F(AssertionReportTest, BuildsTheTextAndCutsLongParts) {
  EXPECT_STREQ(AssertionReportText("x > 0", "a.cpp", 12, "/opt/p"),
               "Assertion failed!\n\nProgram: /opt/p\nFile: a.cpp\nLine: 12\n\nExpression: x > 0\n\nAbort?\n\n");
  EXPECT_NE(std::strstr(AssertionReportText("e", "f", 1, ""), "Program: <program name unknown>\n"), nullptr);

  const std::string longPath = "/" + std::string(70, 'p') + "/end";
  const std::string longFile = std::string(70, 'f');
  const std::string text = AssertionReportText(std::string(600, 'e').c_str(), longFile.c_str(), 1, longPath.c_str());
  // Program: its last 50 characters, the first three made "..."
  EXPECT_NE(text.find("Program: ..." + std::string(43, 'p') + "/end\n"), std::string::npos) << text;
  EXPECT_NE(text.find("File: " + std::string(50, 'f') + "...\n"), std::string::npos) << text;
  EXPECT_LT(text.size(), 541u);
  EXPECT_NE(text.find("e...\n\nAbort?"), std::string::npos);
}

}  // namespace
}  // namespace vessomir::testing
