// The optimiser's progress window: how far the rating is, and its Stop.

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "tools/rovalin/progress_window.h"
#include "tools/rovalin/stop_request.h"

namespace {

// A large bank is rated for minutes: the window said only that the optimiser
// runs, painted once, and the run could not be stopped but by the main
// program's end. It counts the configurations rated and stops the run.
TEST(RovalinProgressWindow, ItCountsTheRatedConfigurationsAndItsStopEndsTheRun) {
  rovalin::ProgressWindow window;
  window.show();
  window.ShowProgress(120000, 262080);
  EXPECT_EQ(window.Progress->text(), QStringLiteral("Rated 120 000 of 262 080 configurations"));
  ASSERT_FALSE(rovalin::StopRequested());
  window.StopButton->click();
  EXPECT_TRUE(rovalin::StopRequested());
  EXPECT_FALSE(window.StopButton->isEnabled());
  // Until the run ends it says that it stops, whatever is rated meanwhile.
  window.ShowProgress(130000, 262080);
  EXPECT_EQ(window.Progress->text(), QStringLiteral("Stopping..."));
}

}  // namespace
