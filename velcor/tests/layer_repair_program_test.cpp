// The save's repair of a bank without duct construction, in the running program.
#include <gtest/gtest.h>

#include "velcor/tests/program_session.h"
#include "velcor/tests/road_layer_repair_steps.h"

namespace velcor::road {
namespace {

TEST(LayerRepair, TheSavesRepairEditsTheBankWithoutDuctConstruction) {
  velcor::testing::ProgramFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&] {
    TwoBanksSavedThroughTheRepair([](const QString&) {});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CloseEveryExecution();
    reachedTheEnd = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

}  // namespace
}  // namespace velcor::road
