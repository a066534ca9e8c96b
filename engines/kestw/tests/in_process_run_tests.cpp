// Whole runs in one process: each starts from a fresh run state, so a run
// after another gives the same files as the first run of its deck.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "engines/kestw/steady_state_driver.h"
#include "engines/kestw/tests/rating_decks.h"
#include "testing/temp_folder.h"

namespace {

using velcor::testing::TempFolder;

const char* const kOutputFiles[] = {"SSTATE.TAB", "SSTATE.WRN", "REPORT1.DAT", "REPORT2.DAT", "REPORT3.DAT", "BASEF.DAT"};

std::map<std::string, std::string> RunInFreshFolder(const std::map<std::string, std::string>& deck) {
  TempFolder folder("kestw-in-process");
  for (const auto& [name, text] : deck) folder.Write(name, text);
  ::testing::internal::CaptureStdout();
  engines::kestw::RunSteadyStateEngineIn(folder.Path());
  ::testing::internal::GetCapturedStdout();
  std::map<std::string, std::string> outputs;
  for (const char* name : kOutputFiles)
    if (std::filesystem::exists(folder / name)) outputs[name] = folder.Read(name);
  return outputs;
}

// A run without cases: the hand-over file BASEF.DAT is left empty unless the
// control record asks for a transient run, which this deck has none of.
std::map<std::string, std::string> DeckWithoutCases() { return {{"D4PC.TXT", "0,0\r\n"}}; }

// Six lead-sheathed cables in a backfill at unequal loads, whose control
// record asks for a transient run (option 2: one span, a curve per group).
std::map<std::string, std::string> DeckBeforeATransientRun() {
  kestw_test::RatingCase c;
  c.mode = 2;
  c.leadSheath = true;
  c.xb = 1.2, c.yb = 0.6, c.alb = 1.0;
  c.rhob = 0.8, c.rhos = 1.5;
  c.controlItems = {{14, 2}};
  for (int i = 0; i < 6; ++i)
    c.cables.push_back({i / 3 + 1, static_cast<char>('A' + i % 3), 0.15 * i, 1.1, 90.0, i < 3 ? 1.0 : 0.7});
  auto deck = kestw_test::RatingDeck({c});
  deck["D10P.TXT"] = "0\r\n3600.0\r\n" + std::string("1,1,1,1,1,1,1,1,1,1,1,1\r\n") +
                     "CURVE1\r\nCURVE2\r\nCURVE3\r\nCURVE4\r\nCURVE5\r\nCURVE6\r\n";
  return deck;
}

TEST(InProcessRun, ARunAfterAnotherDeckGivesTheFilesOfItsFirstRun) {
  const auto first = RunInFreshFolder(DeckWithoutCases());
  const auto other = RunInFreshFolder(DeckBeforeATransientRun());
  const auto again = RunInFreshFolder(DeckWithoutCases());

  EXPECT_EQ(first.at("BASEF.DAT"), "");
  EXPECT_NE(other.at("BASEF.DAT"), "");
  EXPECT_NE(other.at("SSTATE.TAB"), "");
  ASSERT_EQ(first.size(), again.size());
  for (const auto& [name, text] : first) EXPECT_EQ(again.at(name), text) << name;
}

}  // namespace

// A deck file of 1 GiB without line ends ran kestw to 2 GB and a crash; one
// far larger than any deck is refused, naming it, before any of it is read.
TEST(InProcessRunDeathTest, ADeckFarLargerThanAnyDeckIsRefusedBeforeItIsRead) {
  TempFolder folder("kestw-oversized");
  for (const auto& [name, text] : DeckWithoutCases()) folder.Write(name, text);
  folder.Write("D3PC.TXT", "");
  // Sparse: no disk is taken by it.
  const int fd = ::open((folder / "D3PC.TXT").c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, (off_t{1} << 30) + 1), 0);
  ::close(fd);
  const std::filesystem::path here = std::filesystem::current_path();
  EXPECT_EXIT(engines::kestw::RunSteadyStateEngineIn(folder.Path()), ::testing::ExitedWithCode(21009 & 0xFF),
              "");
  std::filesystem::current_path(here);
  EXPECT_EQ(folder.Read("SSTATE.WRN"), "21009\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "SSTATE.TAB"));
}
