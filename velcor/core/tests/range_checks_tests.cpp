#include <gtest/gtest.h>

#include "platform/ui/message_answerer.h"
#include "velcor/core/range_checks.h"

namespace velcor::core {
namespace {

using platform::ui::MessageAnswerer;
using platform::ui::MessageKind;

struct Outcome {
  bool accepted;
  int message;  // 0: no box
  MessageKind kind;
};

void ExpectOutcome(const MessageAnswerer& boxes, bool accepted, const Outcome& expected, const std::string& what) {
  EXPECT_EQ(accepted, expected.accepted) << what;
  if (expected.message == 0) {
    EXPECT_EQ(boxes.Count(), 0u) << what;
    return;
  }
  ASSERT_EQ(boxes.Count(), 1u) << what;
  EXPECT_EQ(boxes.Last().number, expected.message) << what;
  EXPECT_EQ(boxes.Last().kind, expected.kind) << what;
}

class RangeChecksTest : public ::testing::Test {
 protected:
  void TearDown() override { EndQuietRangeChecks(); }
};

TEST_F(RangeChecksTest, IntegerRangeIncludesItsBoundsAndIsSilentWhenQuiet) {
  struct Case {
    int value, minimum, maximum;
    bool quiet;
    Outcome expected;
  };
  const Case cases[] = {
      {5, 5, 10, false, {true, 0, MessageKind::Error}},
      {10, 5, 10, false, {true, 0, MessageKind::Error}},
      {11, 5, 10, false, {false, 2000, MessageKind::Error}},
      {4, 5, 10, true, {false, 0, MessageKind::Error}},
  };
  for (const Case& c : cases) {
    MessageAnswerer boxes;
    if (c.quiet) BeginQuietRangeChecks();
    const bool accepted = CheckIntegerRange(c.value, c.minimum, c.maximum);
    EndQuietRangeChecks();
    ExpectOutcome(boxes, accepted, c.expected, std::to_string(c.value));
  }
  MessageAnswerer boxes;
  CheckIntegerRange(11, 5, 10);
  EXPECT_EQ(boxes.Last().text, QString("11 is out of range. Range allowed is 5 to 10"));
}

TEST_F(RangeChecksTest, FloatRangeChoosesItsMessageByUnitsAndQuietMode) {
  struct Case {
    const char* units;
    double value, minimum, maximum;
    bool quiet;
    Outcome expected;
  };
  const Case cases[] = {
      {"kV", 10, 0, 10, false, {true, 0, MessageKind::Error}},
      {" ", 12, 0, 10, false, {false, 2001, MessageKind::Error}},
      {"!", 12, 0, 10, false, {false, 2002, MessageKind::Error}},
      {"!", -1, 0, 10, false, {false, 2001, MessageKind::Error}},
      {"kV", 12, 0, 10, false, {false, 2003, MessageKind::Error}},
      {"", 12, 0, 10, false, {false, 2003, MessageKind::Error}},
      {"kV", 12, 0, 10, true, {true, 2004, MessageKind::Warning}},
      {"kV", -1, 0, 10, true, {false, 2003, MessageKind::Error}},
      {"kV", -6, -5, 10, true, {true, 2004, MessageKind::Warning}},
  };
  for (const Case& c : cases) {
    MessageAnswerer boxes;
    if (c.quiet) BeginQuietRangeChecks();
    const bool accepted = CheckFloatRange(c.units, c.value, c.minimum, c.maximum);
    EndQuietRangeChecks();
    ExpectOutcome(boxes, accepted, c.expected, std::string("'") + c.units + "' " + std::to_string(c.value));
  }
  MessageAnswerer boxes;
  CheckFloatRange("kV", 12.5, 0, 10);
  EXPECT_EQ(boxes.Last().text, QString("12.5000 is out of range. Range allowed is 0.0000 to 10.0000 kV"));
}

TEST_F(RangeChecksTest, WarningRangeRefusesOutsideAndWarnsBetweenTheMaximums) {
  struct Case {
    double value;
    Outcome expected;
  };
  const Case cases[] = {
      {40, {true, 0, MessageKind::Error}},
      {75, {true, 2004, MessageKind::Warning}},
      {120, {false, 2002, MessageKind::Error}},
      {-1, {false, 2001, MessageKind::Error}},
  };
  for (const Case& c : cases) {
    MessageAnswerer boxes;
    const bool accepted = CheckFloatRangeWithWarning("m", c.value, 0, 50, 100);
    ExpectOutcome(boxes, accepted, c.expected, std::to_string(c.value));
    EXPECT_FALSE(QuietRangeChecks());
  }
  MessageAnswerer boxes;
  CheckFloatRangeWithWarning("m", -1, 0, 50, 100);
  EXPECT_EQ(boxes.Last().text, QString("-1.0000 is out of range. Range allowed is 0.0000 to 50.0000"));
}

}  // namespace
}  // namespace velcor::core
