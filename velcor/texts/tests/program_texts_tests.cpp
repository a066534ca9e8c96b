/*
 * Checks the program's numbered texts from two sides. One test walks the raw rows for repeated
 * numbers; the other reads texts back through the string table without registering anything
 * itself, so it passes only if registration ran at program start.
 */
#include <gtest/gtest.h>

#include <set>

#include "velcor/texts/program_texts.h"

namespace velcor::texts {
namespace {

TEST(ProgramTexts, EveryNumberAppearsOnce) {
  std::set<int> seen;
  // insert returns false in second when the number is already in the set. EXPECT rather than
  // ASSERT lets the loop go on, so one run reports every repeated number.
  for (const platform::ui::StringTableEntry& entry : ProgramTexts())
    EXPECT_TRUE(seen.insert(entry.number).second) << "text " << entry.number << " is defined twice";
}

// Linked through velcor_core, the texts are in the table before main runs.
TEST(ProgramTexts, AreRegisteredAtStart) {
  using platform::ui::StringTable;
  // Covers mixed arguments: %.4f turns 12.5 into 12.5000, and the unit fills the closing %s.
  EXPECT_EQ(StringTable::Format(2003, 12.5, 0.0, 10.0, "kV").toStdString(),
            "12.5000 is out of range. Range allowed is 0.0000 to 10.0000 kV");
  EXPECT_EQ(StringTable::Format(1264, "No", "No", "No").toStdString(), "\tCreate: No\n\tEdit: No\n\tDelete: No\n\n");
  // 5011 is the last row, so finding it shows that the table was registered to its end.
  EXPECT_EQ(StringTable::Text(5011).toStdString(), "December");
}

}  // namespace
}  // namespace velcor::texts
