// The progress file KESTX.MSG of a long run, read by another process while
// kestw works and after it was killed half-way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "engines/kestw/tests/rating_decks.h"
#include "testing/temp_folder.h"

extern char** environ;

namespace {

using velcor::testing::ReadFileBytes;
using velcor::testing::TempFolder;

const std::regex kBeginRecord(R"(Begin calculation at: \d{4}-\d\d-\d\d  \d\d:\d\d:\d\d:\d{3}\r\n)");
const std::regex kProgressRecord(R"(STUDY +CASE \d+ +\| EXEC:\d{5} IDX:\d{5}\r\n)");

bool IsProgressFileContent(const std::string& text) {
  return std::regex_match(text, kBeginRecord) || std::regex_match(text, kProgressRecord);
}

TEST(ProgressFile, AnotherProcessReadsWholeRecordsAndAKilledRunLeavesOne) {
  kestw_test::RatingCase c;
  c.cables = {{1, 'A', 0.0, 1.0}, {1, 'B', 0.2, 1.0}, {1, 'C', 0.4, 1.0}};
  TempFolder folder("kestw-progress");
  for (const auto& [name, text] : kestw_test::RatingDeck(std::vector<kestw_test::RatingCase>(20000, c)))
    folder.Write(name, text);

  const std::string program = std::string(VELCOR_PROGRAM_DIR) + "/kestw";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.Path().c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  // Read the file while the cases go on, until some have passed.
  const auto path = folder / "KESTX.MSG";
  int progressReads = 0;
  // The first case's record replaces the start record of another length in
  // place, so one read at that instant may see parts of both; the case
  // records that follow have one length. Once written, the file is never empty.
  int mixedReads = 0;
  bool written = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (progressReads < 20 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (std::filesystem::exists(path)) {
      const std::string text = ReadFileBytes(path);
      if (text.empty()) {
        EXPECT_FALSE(written) << "emptied after its first record";
        continue;
      }
      written = true;
      if (!IsProgressFileContent(text)) ++mixedReads;
      if (std::regex_match(text, kProgressRecord)) ++progressReads;
    }
  }
  EXPECT_LE(mixedReads, 1);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);

  ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
  EXPECT_GT(progressReads, 0);
  const std::string left = ReadFileBytes(path);
  EXPECT_TRUE(std::regex_match(left, kProgressRecord)) << left;
}

}  // namespace
