#include <gtest/gtest.h>

#include "platform/ui/tests/qstring_printer.h"
#include "platform/ui/string_table.h"
#include "platform/ui/tests/test_texts.h"

namespace platform::ui {
namespace {

TEST(StringTable, ANumberRegisteredWithAnotherTextIsRefused) {
  testing::RegisterTestTexts();
  testing::RegisterTestTexts();  // the same texts again change nothing
  const StringTableEntry clash[] = {{2000, "another text"}};
  EXPECT_THROW(StringTable::Register(clash), std::logic_error);
  EXPECT_EQ(StringTable::Text(2000), "%d is out of range. Range allowed is %d to %d");
}

TEST(StringTable, FormatsANumberedTextAndKnowsWhatItLacks) {
  testing::RegisterTestTexts();
  EXPECT_EQ(StringTable::Format(2003, 12.5, 0.0, 10.0, "kV"),
            "12.5000 is out of range. Range allowed is 0.0000 to 10.0000 kV");
  EXPECT_EQ(StringTable::Format(2002, 12.5, 10.0), "12.50 is too big. Maximum value allowed here is 10.00");
  EXPECT_EQ(StringTable::Format(1264, "No", "No", "No"), "\tCreate: No\n\tEdit: No\n\tDelete: No\n\n");
  EXPECT_EQ(StringTable::Format(1129), "Heat source: %s C");  // no arguments: as written
  EXPECT_FALSE(StringTable::Contains(1));
  EXPECT_TRUE(StringTable::Text(1).isNull());
  EXPECT_TRUE(StringTable::Format(1, 5).isEmpty());
}

}  // namespace
}  // namespace platform::ui
