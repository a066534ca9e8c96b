// The old load table of an xBase folder converted into loads, shapes and day
// portions.

#include <gtest/gtest.h>

#include "platform/ui/message_answerer.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_load_records.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/undelete_table.h"

namespace velcor::navigator {
namespace {

TEST(OldLoadConversion, ShortDaysEndWithAStepOfNothing) {
  struct Case {
    std::vector<double> durations;
    std::vector<double> expected;
  };
  // Durations of 8 and 8 make 16, so a third step of 8 fills the day to 24. The other two cases
  // already add up to 24 and gain no step.
  const Case cases[] = {{{8, 8}, {8, 8, 8}}, {{24}, {24}}, {{12, 12}, {12, 12}}};
  for (const Case& c : cases) {
    std::array<double, kShapeSteps> durations{}, values{};
    // A filler other than zero makes an added step visible, since completion must overwrite it
    // with 0.
    values.fill(3.0);
    for (std::size_t n = 0; n < c.durations.size(); ++n) durations[n] = c.durations[n];
    CompleteShapeDurations(durations, values);
    for (std::size_t n = 0; n < c.expected.size(); ++n) EXPECT_DOUBLE_EQ(durations[n], c.expected[n]);
    EXPECT_DOUBLE_EQ(values[c.durations.size()], c.expected.size() > c.durations.size() ? 0.0 : 3.0);
  }
  // A day with no zero duration is left as it is.
  std::array<double, kShapeSteps> full{}, values{};
  // Twenty-four steps of 0.5 make just 12, yet no step is free to take the rest.
  full.fill(0.5);
  values.fill(2.0);
  CompleteShapeDurations(full, values);
  EXPECT_DOUBLE_EQ(full[23], 0.5);
  EXPECT_DOUBLE_EQ(values[23], 2.0);
}

TEST(OldLoadConversion, OneLoadTwoShapesFourPortions) {
  testing::TestNeighbours neighbours(tables::XBaseKind);
  platform::ui::MessageAnswerer messages;
  tables::TDBBaseEngine& engine = *neighbours.engine;
  // A shape key that is no whole number takes no part in the next key.
  for (const char* key : {"4", "X9"}) {
    // Key 4 is the largest whole number, so the converted shapes must get 5 and 6.
    engine.ShapeWin->Append();
    engine.ShapeWin->SetKeyShape(key);
    engine.ShapeWin->SetTitle(QStringLiteral("Old ") + key);
    ASSERT_TRUE(engine.ShapeWin->Post());
  }
  tables::TDBBaseTableOldLoads& old = *engine.OldLoads;
  old.Append();
  old.SetIdLoad("L7");
  old.SetTitle("Winter feeder");
  old.SetNsh(2);
  // Read character by character, the digits 1, 2, 1, 2 count, while the blank, the x and the 3 are
  // skipped. That gives four portions.
  old.SetIordsh("1 2x123");  // the third day is not one of its two
  old.SetBaseAmps(400);
  for (int day = 0; day < 2; ++day) {
    // Steps count from 1 with 24 to a day, so the first day fills 1 and 2 and the second 25 and
    // 26.
    old.SetTime(day * 24 + 1, 8);
    old.SetAmp(day * 24 + 1, 0.5 + day);
    old.SetTime(day * 24 + 2, 8);
    old.SetAmp(day * 24 + 2, 1.0);
  }
  ASSERT_TRUE(old.Post());
  // The navigator converts the table reported at start-up.
  neighbours.oldLoadsPending = true;
  TNavigatorForm form;
  EXPECT_FALSE(neighbours.oldLoadsPending);
  EXPECT_EQ(neighbours.reopenCount, 1);
  EXPECT_TRUE(messages.Messages().empty());
  ASSERT_TRUE(neighbours.location.LocateLoad(core::LeftJustify("L7", 10)));
  EXPECT_EQ(engine.LoadWin->GetTitle().trimmed(), "Winter feeder");
  EXPECT_EQ(engine.LoadWin->GetOldKey().trimmed(), "L7");
  EXPECT_DOUBLE_EQ(engine.LoadWin->GetBaseAmps(), 400.0);
  const char* shapeKeys[] = {"5", "6"};
  for (int day = 0; day < 2; ++day) {
    SCOPED_TRACE(day);
    ASSERT_TRUE(neighbours.location.LocateShape(core::LeftJustify(shapeKeys[day], 10)));
    tables::TDBBaseTableShapeWin& shape = *engine.ShapeWin;
    // The shape title is the first ten characters of the load title followed by the new key, as in
    // "Winter fee5".
    EXPECT_EQ(shape.GetTitle().trimmed(), QStringLiteral("Winter fee") + shapeKeys[day]);
    EXPECT_DOUBLE_EQ(shape.GetI(0), 0.5 + day);
    // The two steps of 8 leave 8 of the day, stored as a third step without current. These getters
    // count from 0, unlike the old table's setters.
    EXPECT_DOUBLE_EQ(shape.GetT(2), 8.0);
    EXPECT_DOUBLE_EQ(shape.GetI(2), 0.0);
  }
  tables::TDBBaseTableDayWin& days = *engine.DayWin;
  ASSERT_TRUE(neighbours.location.LocateDayPortionsOfLoad(core::LeftJustify("L7", 10)));
  QStringList portions;
  // Portions of one load lie together in this order, so the walk stops at the first row of another
  // load.
  for (; !days.Eof() && days.GetKeyLoad().trimmed() == "L7"; days.MoveBy(1)) {
    portions << days.GetOrderNo().trimmed() + ":" + days.GetKeyShape().trimmed();
    EXPECT_DOUBLE_EQ(days.GetSf(), 1.0);
  }
  // Order numbers run from 0 without gaps although characters were skipped, and the two shapes are
  // reused for the second pair.
  EXPECT_EQ(portions, (QStringList{"0:5", "1:6", "2:5", "3:6"}));
}

// An Access database has no old load table: the report is only cleared.
TEST(OldLoadConversion, StartUpWithoutAnOldLoadTableConvertsNothing) {
  testing::TestNeighbours neighbours(tables::AccessKind);
  neighbours.oldLoadsPending = true;
  TNavigatorForm form;
  EXPECT_FALSE(neighbours.oldLoadsPending);
  EXPECT_EQ(neighbours.reopenCount, 0);
}

TEST(OldLoadConversion, EmptyShapeLibraryStartsAtKeyOne) {
  testing::TestNeighbours neighbours(tables::XBaseKind);
  TNavigatorForm form;
  // The next key is one above the largest, so 0 here makes the first shape key 1.
  EXPECT_EQ(form.GetLargestShapeKey(), 0);
}

}  // namespace
}  // namespace velcor::navigator
