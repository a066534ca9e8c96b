// The run state's fixed tables make their slots when first reached: whatever
// the order of reaching them, through copies and moves and the per-case
// clears, every slot must read as a value-initialised one would.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engines/kestw/first_touch_table.h"
#include "engines/kestw/used_slots.h"

namespace engines::kestw {
namespace {

struct Slot {
  double temperature = 70;
  int count = 0;
  std::string name = "none";
};

using Table = FirstTouchTable<Slot, 9>;

bool IsFresh(const Slot& s) { return s.temperature == 70 && s.count == 0 && s.name == "none"; }

TEST(FirstTouchTable, SlotsReachedInAnyOrderReadAsValueInitialised) {
  Table table;
  EXPECT_EQ(table.size(), 9u);
  table[5].count = 5;
  table[5].name = "five";  // a text of its own in a slot made before the others
  EXPECT_TRUE(IsFresh(table[2]));
  table[2].temperature = 90;
  EXPECT_TRUE(IsFresh(table[8]));
  int fresh = 0;
  for (size_t i = 0; i < table.size(); ++i) fresh += IsFresh(table[i]);
  EXPECT_EQ(fresh, 7);
  EXPECT_EQ(table[5].name, "five");
  EXPECT_EQ(table[2].temperature, 90);

  FirstTouchTable<double, 4> numbers;
  numbers[3] = 1.5;
  EXPECT_EQ(numbers[0], 0.0);
  EXPECT_EQ(numbers[2], 0.0);
}

TEST(FirstTouchTable, CopiesAndMovesKeepEveryValueAndLeaveAFreshTable) {
  Table table;
  table[3].name = "three";
  Table copy = table;
  copy[1].count = 1;
  EXPECT_EQ(copy[3].name, "three");
  EXPECT_TRUE(IsFresh(table[1]));  // the copy is its own
  EXPECT_TRUE(IsFresh(copy[7]));

  Table moved = std::move(copy);
  EXPECT_EQ(moved[3].name, "three");
  EXPECT_EQ(moved[1].count, 1);
  moved = Table{};  // as a run state part is reset
  for (size_t i = 0; i < moved.size(); ++i) EXPECT_TRUE(IsFresh(moved[i]));

  FirstTouchTable<int, 5> a, b;
  b[4] = 0;
  EXPECT_TRUE(a == b);  // reached or not, a slot is 0
  a[1] = 2;
  EXPECT_FALSE(a == b);
}

// A run of many cables reaches past the packed first slots into the table's own
// block: values on both sides stay put and copies, moves and resets cover both.
TEST(FirstTouchTable, SlotsPastTheFirstOnesBehaveAlike) {
  using Long = FirstTouchTable<Slot, 401>;
  Long table;
  table[2].name = "two";
  Slot& early = table[3];
  early.count = 3;
  table[400].count = 400;  // takes the rest of the table
  table[150].name = "far";
  EXPECT_EQ(&early, &table[3]);  // slots never move
  EXPECT_EQ(table[2].name, "two");
  EXPECT_TRUE(IsFresh(table[399]));

  Long copy = table;
  EXPECT_EQ(copy[150].name, "far");
  EXPECT_EQ(copy[400].count, 400);
  copy[150].name = "mine";
  EXPECT_EQ(table[150].name, "far");
  Long moved = std::move(copy);
  EXPECT_EQ(moved[150].name, "mine");
  EXPECT_EQ(moved[3].count, 3);

  table.Reset();
  for (size_t i : {size_t{2}, size_t{3}, size_t{150}, size_t{400}}) EXPECT_TRUE(IsFresh(table[i])) << i;

  FirstTouchTable<double, 401> a, b;
  a[300] = 0.0;
  EXPECT_TRUE(a == b);
  b[1] = 1.0;
  EXPECT_FALSE(a == b);
}

TEST(FirstTouchTable, APerCaseClearResetsTheSlotsOfThisAndTheLastCaseOnly) {
  Table table;
  int inUse = 0;
  ClearUsedSlots(table, inUse, 4);
  for (int i = 0; i <= 6; ++i) table[i].count = 1;
  ClearUsedSlots(table, inUse, 2);  // the last case used 0..4
  for (int i = 0; i <= 4; ++i) EXPECT_TRUE(IsFresh(table[i])) << i;
  EXPECT_EQ(table[5].count, 1);  // no case of this run reaches it
  EXPECT_EQ(inUse, 2);
  ClearUsedSlots(table, inUse, 50);  // beyond the table: all of it
  EXPECT_EQ(inUse, 8);
  EXPECT_TRUE(IsFresh(table[6]));
}

}  // namespace
}  // namespace engines::kestw
