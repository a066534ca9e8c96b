/*
 * Pins down how SetPointerVoid and the typed SetPointer keep pointers: growth and shrinking of the
 * array, refusal of duplicates and null, index rules, and the operators for union, difference and
 * intersection. The items are addresses inside the static array cell, which makes them distinct
 * and easy to name by position. Items copies a set in order into a vector, so that content and
 * order are compared in one step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "libs/vessomir/set_pointer_void.h"

namespace vessomir {
namespace {

// Exposes the slots a set has allocated.
class ProbedSet : public SetPointerVoid {
 public:
  using SetPointerVoid::SetPointerVoid;
  // The number of allocated slots, which may be larger than nItem.
  int slots() const { return maxItem; }
};

int cell[30];
// Valid for 0 to 29. Only the address matters; the integers are not read.
void* P(int i) { return &cell[i]; }

std::vector<void*> Items(const ContigSet<void*>& set) {
  std::vector<void*> items;
  // The loop must stop at nItem, because an index beyond it reads item 0 again instead of failing.
  for (int i = 0; i < set.nItem(); ++i) items.push_back(set[i]);
  return items;
}

TEST(PointerSetTest, GrowsByItsStepAndShrinksWhenMoreThanAStepIsFree) {
  ProbedSet set;
  EXPECT_EQ(set.nItem(), 0);
  EXPECT_EQ(set.slots(), 0);
  EXPECT_EQ(set.baseAddress(), nullptr);
  struct Step {
    int items;
    int slots;
  };
  // Adding up to `items`, or removing from the front down to it.
  for (const Step step : {Step{1, 10}, {10, 10}, {11, 20}}) {
    while (set.nItem() < step.items) ASSERT_EQ(set.add(P(set.nItem())), 1);
    // The step is 10: the first item allocates ten slots, and the eleventh brings them to 20.
    EXPECT_EQ(set.slots(), step.slots) << step.items << " items";
  }
  // With 10 items in 20 slots exactly one step is free, so nothing changes. At 9 items 11 are
  // free, and the array is cut to 9. Emptying it then frees only 9, so those slots stay.
  for (const Step step : {Step{10, 20}, {9, 9}, {0, 9}}) {
    while (set.nItem() > step.items) ASSERT_EQ(set.removeByIndex(0), 1);
    EXPECT_EQ(set.slots(), step.slots) << step.items << " items";
  }
}

TEST(PointerSetTest, DuplicatesAreRefusedUnlessAddedWithoutCheck) {
  SetPointerVoid set;
  set.add(P(0));
  set.add(P(1));
  EXPECT_EQ(set.add(P(0)), 0);
  EXPECT_EQ(Items(set), (std::vector<void*>{P(0), P(1)}));
  EXPECT_EQ(set.addNoCheck(P(0)), 1);
  // The set holds P(0), P(1), P(0) here; remove takes out the first match only.
  EXPECT_EQ(set.remove(P(0)), 1);
  EXPECT_EQ(Items(set), (std::vector<void*>{P(1), P(0)}));
  EXPECT_EQ(set.remove(P(5)), 0);
  EXPECT_EQ(set.insert(P(1)), 0);
}

TEST(PointerSetTest, InsertOnAFullArrayPutsTheItemFirstAndKeepsTheOrder) {
  ProbedSet set;
  EXPECT_EQ(set.insert(P(20)), 1);  // also into a set without an array
  // An insert that has to grow adds one slot more than the step of 10: 0 becomes 11 here, and 11
  // becomes 22 below.
  EXPECT_EQ(set.slots(), 11);
  for (int i = 1; i < 11; ++i) set.add(P(i));
  // The next insert must meet a full array, or it would not have to grow.
  ASSERT_EQ(set.slots(), set.nItem());
  EXPECT_EQ(set.insert(P(0)), 1);
  EXPECT_EQ(set.slots(), 22);
  std::vector<void*> expected{P(0), P(20)};
  for (int i = 1; i < 11; ++i) expected.push_back(P(i));
  EXPECT_EQ(Items(set), expected);
}

TEST(PointerSetTest, ReplaceExchangeAndIndexRules) {
  SetPointerVoid set;
  for (int i = 0; i < 4; ++i) set.add(P(i));
  struct Case {
    const char* what;
    int result;
  };
  // The calls run in this order while the table is built. Replacing an item with its own value
  // counts as success; the other five are refused. None may change the set, which is checked after
  // the loop.
  const Case cases[] = {
      {"replace with its own value", set.replaceItem(1, P(1))},
      {"replace with a value held elsewhere", set.replaceItem(1, P(3))},
      {"replace out of range", set.replaceItem(4, P(9))},
      {"exchange an item with itself", set.exchangeItem(2, 2)},
      {"exchange out of range", set.exchangeItem(0, 4)},
      {"remove out of range", set.removeByIndex(-1)},
  };
  const int expected[] = {1, 0, 0, 0, 0, 0};
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].result, expected[i]) << cases[i].what;
  EXPECT_EQ(Items(set), (std::vector<void*>{P(0), P(1), P(2), P(3)}));
  EXPECT_EQ(set.replaceItem(1, P(9)), 1);
  EXPECT_EQ(set.exchangeItem(0, 3), 1);
  EXPECT_EQ(Items(set), (std::vector<void*>{P(3), P(9), P(2), P(0)}));
  EXPECT_EQ(set[7], P(3));  // out of range reads item 0
  // An empty set has no item 0 to fall back on and gives null.
  EXPECT_EQ(SetPointerVoid()[0], nullptr);
}

TEST(PointerSetTest, NullIsRefusedUnlessTheSetAcceptsIt) {
  SetPointerVoid refusing;
  SetPointerVoid accepting(1);
  for (SetPointerVoid* set : {&refusing, &accepting}) {
    // The flag is 0 or 1 and so serves as the expected result of all three calls. Afterwards the
    // accepting set holds null three times.
    const int expected = set->acceptsNull();
    EXPECT_EQ(set->add(nullptr), expected);
    EXPECT_EQ(set->addNoCheck(nullptr), expected);
    EXPECT_EQ(set->insertNoCheck(nullptr), expected);
  }
  refusing.add(P(0));
  EXPECT_EQ(refusing.replaceItem(0, nullptr), 0);
  // The sum accepts null because one operand does. It drops the repeats: P(0) and three nulls make
  // two items.
  SetPointerVoid sum = refusing + accepting;
  EXPECT_EQ(sum.acceptsNull(), 1);
  EXPECT_EQ(sum.add(nullptr), 0);  // already held from `accepting`
  EXPECT_EQ(sum.nItem(), 2);
}

TEST(PointerSetTest, SetAlgebraKeepsThisSetsOrder) {
  SetPointerVoid a;
  SetPointerVoid b(0, 25);
  for (int i : {3, 1, 4, 5}) a.add(P(i));
  for (int i : {9, 4, 1}) b.add(P(i));
  // Items of a come first in their own order, followed by those only b has, here P(9).
  EXPECT_EQ(Items(a + b), (std::vector<void*>{P(3), P(1), P(4), P(5), P(9)}));
  EXPECT_EQ(Items(a - b), (std::vector<void*>{P(3), P(5)}));
  // b holds these two as 4, 1; the result follows a.
  EXPECT_EQ(Items(a & b), (std::vector<void*>{P(1), P(4)}));
  ProbedSet grown;
  grown += a + b;  // the result's step is the larger one
  EXPECT_EQ(grown.nItem(), 5);
  // The copy has its own array, so a is unchanged when it is assigned to c again below.
  SetPointerVoid c = a;
  c -= b;
  EXPECT_EQ(Items(c), (std::vector<void*>{P(3), P(5)}));
  c = a;
  c &= b;
  EXPECT_EQ(Items(c), (std::vector<void*>{P(1), P(4)}));
  c += b;
  EXPECT_EQ(Items(c), (std::vector<void*>{P(1), P(4), P(9)}));
}

TEST(PointerSetTest, EqualityIsIdentity) {
  SetPointerVoid a;
  a.add(P(0));
  const SetPointerVoid b = a;
  EXPECT_EQ(Items(b), Items(a));
  // The operator compares the set objects, not their content: a copy with the same items is
  // unequal, and a set equals only itself.
  EXPECT_EQ(a == b, 0);
  EXPECT_EQ(a == a, 1);
}

TEST(PointerSetTest, TypedSetForwardsToTheVoidSet) {
  SetPointer<int> ints;
  EXPECT_EQ(ints.add(&cell[0]), 1);
  // As with the untyped set, null is refused unless asked for at construction.
  EXPECT_EQ(ints.add(nullptr), 0);
  EXPECT_EQ(ints.add(&cell[0]), 0);
  SetPointer<int> more;
  more.add(&cell[1]);
  const SetPointer<int> both = ints + more;
  EXPECT_EQ(both.nItem(), 2);
  EXPECT_EQ(both[1], &cell[1]);
  // findItem gives the position, counted from 0.
  EXPECT_EQ(both.findItem(&cell[1]), 1);
}

}  // namespace
}  // namespace vessomir
