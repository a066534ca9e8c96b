#include <set>

#include <gtest/gtest.h>

#include "platform/ui/tests/qstring_printer.h"
#include "platform/ui/string_table.h"
#include "platform/ui/string_table_entries.h"

namespace platform::ui {
namespace {

TEST(StringTable, EveryNumberAppearsOnce) {
  std::set<int> seen;
  for (const StringTableEntry& entry : StringTableEntries())
    EXPECT_TRUE(seen.insert(entry.number).second) << "text " << entry.number << " is defined twice";
}

TEST(StringTable, FormatsANumberedTextAndKnowsWhatItLacks) {
  EXPECT_EQ(StringTable::Format(2003, 12.5, 0.0, 10.0, "kV"),
            "12.5000 is out of range. Range allowed is 0.0000 to 10.0000 kV");
  EXPECT_EQ(StringTable::Format(2002, 12.5, 10.0), "12.500000 is too big. Maximum value allowed here is 10.000000");
  EXPECT_FALSE(StringTable::Contains(1));
  EXPECT_TRUE(StringTable::Text(1).isNull());
  EXPECT_TRUE(StringTable::Format(1, 5).isEmpty());
}

}  // namespace
}  // namespace platform::ui
