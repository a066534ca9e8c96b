#include "libs/vessomir/trace_console.h"

#include <gtest/gtest.h>

#include <string>

namespace vessomir {
namespace {

TEST(TraceConsole, KeepsTheMaskAndWritesNothingWhateverIsCalled) {
  CQzTrace::SetCurrentTraceCategoryEnabled(6);
  EXPECT_EQ(CQzTrace::GetCurrentTraceCategoryEnabled(), 6u);

  const std::string longMessage(600, 'x');
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  CQzTrace::Trace(2, "%s %d", longMessage.c_str(), 1);
  CQzTrace::Trace(1, "%s", longMessage.c_str());
  Debug("%s %s %d");  // names arguments that were never passed: they are not read
  Debug2("%s");
  Debug3("%d");
  Debug4("%f");
  DestroyConsole();
  InitConsole();
  InitConsole();
  DestroyConsole();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(CQzTrace::GetCurrentTraceCategoryEnabled(), 6u);
  CQzTrace::SetCurrentTraceCategoryEnabled(0);
}

}  // namespace
}  // namespace vessomir
