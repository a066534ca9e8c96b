#include <gtest/gtest.h>

#include <fstream>

#include "engines/common/list_read.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/transient_option_input.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;

class TransientOptionInputTest : public EngineFolderTest {};

TEST_F(TransientOptionInputTest, EachOptionKeepsItsTimeSpanAndTheGroupsCurves) {
  // Two groups and the heat source's entry; every option's records (values
  // per group only), then a pair and an identifier per entry, and a record
  // of the next case that must be the next one read.
  struct {
    int option;
    const char* records;
    double span;
  } cases[] = {
      {1, "5.0,6.0,7.5\r\n", 7.5},
      {2, "3.0\r\n", 3.0},
      {3, "1.0,1.0\r\n2.0,10.0,99.0\r\n", 8.0},
      {4, "4.0,1.0,2.0,3.0\r\n", 4.0},
      {5, "1.0,1.0,0.0,0.0,0.0,5.0,12.0,0.0\r\n", 7.0},
      {6, "1.5,4.0,9.0\r\n", 2.5},
  };
  for (const auto& c : cases) {
    engines::common::CloseAllChannels();
    std::ofstream(folder_.Path() / "D10P.TXT", std::ios::binary)
        << "1\r\n" << c.records << "1.0,2.0,3.0,4.0,0.5,1\r\nCURVE1    \r\nCURVE2\r\nHEAT1\r\n77\r\n";
    engines::common::OpenChannel(12, "D10P.TXT", engines::common::OpenStatus::Created);
    run.TRANSIENT_TIME_SPAN = 0;
    READ_TRANSIENT_OPTION_RECORDS(run, c.option, 2, 3);
    EXPECT_DOUBLE_EQ(run.TRANSIENT_TIME_SPAN, c.span) << "option " << c.option;
    EXPECT_EQ(run.LOAD_CURVE_ID[1], "CURVE1    ");
    EXPECT_EQ(run.LOAD_CURVE_ID[2], "CURVE2    ");
    EXPECT_EQ(run.LOAD_CURVE_ID[3], "HEAT1     ");
    int next = 0;
    engines::common::ReadList(12, next);
    EXPECT_EQ(next, 77) << "option " << c.option;
  }
}
