// "Copy tagged to" in the running program (velcor/tests/road_copy_tagged_steps.h).
#include <gtest/gtest.h>

#include "testing/temp_folder.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_copy_tagged_steps.h"

namespace velcor {
namespace {

// Runs the copy steps inside a program session, with a temporary folder as target, and judges them
// afterwards by exit status and a flag.
TEST(CopyTaggedProgram, NothingTaggedIsSaidAndCopiesNothingAndAClickedStudyIsCopied) {
  velcor::testing::ProgramFolders folders;
  velcor::testing::TempFolder targets;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&targets, &reachedTheEnd] {
    road::CopyTaggedFromTheUtilitiesPage(QString::fromStdString(targets.Path().string()) + u'/', [](const QString&) {});
    // A fatal assertion in the steps only returns from its own function, so control still gets
    // here and the flag must ask for failures.
    reachedTheEnd = !::testing::Test::HasFatalFailure();
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

}  // namespace
}  // namespace velcor
