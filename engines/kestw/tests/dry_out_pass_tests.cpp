#include <gtest/gtest.h>

#include "engines/kestw/dry_out_pass.h"
#include "engines/kestw/tests/engine_test_folder.h"

using namespace engines::kestw;

namespace {

class CriticalTemperatureTest : public EngineFolderTest {};

TEST_F(CriticalTemperatureTest, InvalidValuesAreCorrectedWithTheirCodes) {
  struct {
    double ambient, critical;
    const char* codes;
    double corrected;
  } cases[] = {
      {20.0, 20.0, "26002\r\n", 30.0},
      {20.0, 90.0, "26003\r\n", 80.0},
      {20.0, 89.9, "    0\r\n", 89.9},
      // The 90 test follows on the corrected value.
      {85.0, 50.0, "26002\r\n26003\r\n", 80.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.critical);
    OpenWarningFile();
    run.CaseGeneralData.AMBIENT = c.ambient;
    run.CaseGeneralData.TCRIT = c.critical;
    CHECK_CRITICAL_TEMPERATURE(run);
    EXPECT_EQ(run.CaseGeneralData.TCRIT, c.corrected);
    EXPECT_EQ(FileText("SSTATE.WRN"), c.codes);
  }
}

}  // namespace
