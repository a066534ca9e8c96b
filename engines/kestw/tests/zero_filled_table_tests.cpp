// The per-design tables that start from calloc's zero pages instead of a fill:
// each one's type must read back as it would after value-initialisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/zero_filled_table.h"

namespace engines::kestw {
namespace {

// True when a value-initialised T is all zero bytes, padding included.
template <class T>
bool ValueInitialisedIsAllZero() {
  alignas(T) unsigned char buffer[sizeof(T)];
  std::memset(buffer, 0xA5, sizeof buffer);
  ::new (static_cast<void*>(buffer)) T();
  return std::all_of(buffer, buffer + sizeof buffer, [](unsigned char b) { return b == 0; });
}

template <class Table>
bool TableTypeStartsAllZero(const Table&) {
  return ValueInitialisedIsAllZero<typename Table::value_type>();
}

TEST(ZeroFilledTable, EveryPerDesignTableTypeIsAllZeroWhenValueInitialised) {
  auto run = std::make_unique<SteadyStateRun>();
  EXPECT_TRUE(TableTypeStartsAllZero(run->CABLE_CONSTRUCTION));
  EXPECT_TRUE(TableTypeStartsAllZero(run->STORED_CUSTOM_CONSTANTS));
  EXPECT_TRUE(TableTypeStartsAllZero(run->CONDUCTOR_CONSTANTS));
  EXPECT_TRUE(TableTypeStartsAllZero(run->METALLIC_RESISTANCES));
  EXPECT_TRUE(TableTypeStartsAllZero(run->ARMOUR_LOSS_TERMS));
  EXPECT_TRUE(TableTypeStartsAllZero(run->INSULATION_THERMAL_DATA));
  EXPECT_TRUE(TableTypeStartsAllZero(run->DUCT_CONSTANTS));
  EXPECT_TRUE(TableTypeStartsAllZero(run->DESIGN_FLAGS));
  EXPECT_TRUE(TableTypeStartsAllZero(run->DESIGN_EXTRA));
}

TEST(ZeroFilledTable, ATableOnMemoryFreedByAnotherStartsAllZero) {
  for (int round = 0; round < 2; ++round) {
    ZeroFilledTable<double> table(5000);
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](double v) { return v == 0.0; }));
    std::fill(table.begin(), table.end(), 7.5);
  }
  ZeroFilledTable<int> grown(3, 4);
  grown.resize(6);
  EXPECT_EQ(grown, (ZeroFilledTable<int>{4, 4, 4, 0, 0, 0}));
}

}  // namespace
}  // namespace engines::kestw
