// A study's bank changed through the installation data window's "Ductbank
// Installation" and the selector's Apply: the cables go into the new bank's
// ducts, and the installation data list shows those places as soon as the
// drawing does, not the old bank's (velcor/tests/road_ductbank_steps.h).
#include <gtest/gtest.h>

#include "velcor/tests/program_session.h"
#include "velcor/tests/road_ductbank_steps.h"

namespace velcor {
namespace {

TEST(BankChange, TheInstallationListShowsTheNewBanksPlacesWithTheDrawing) {
  velcor::testing::ProgramFolders folders;
  QStringList before, drawn, listed;
  const int status = velcor::testing::RunRoad(
      [&] { road::BankChangedThroughTheInstallationWindow(before, drawn, listed, [](const QString&) {}); });
  EXPECT_EQ(status, 0);
  ASSERT_EQ(drawn.size(), 2);
  EXPECT_EQ(listed.join(" | ").toStdString(), drawn.join(" | ").toStdString())
      << "the list keeps the places of the 3 x 3 bank: " << before.join(" | ").toStdString();
}

}  // namespace
}  // namespace velcor
