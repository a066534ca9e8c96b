/*
 * Checks how a run that cannot go on ends: the process exits with the failure code and leaves that
 * code, and for input failures the unit too, in the warning file. The failing call runs in the
 * child process of a death test, and the test process then reads the files the child left in the
 * folder. An exit status keeps the low eight bits, so 20005 arrives as 37 and the expectations
 * take the code modulo 256.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engines/common/channel.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/run_failures.h"
#include "engines/lornw/tests/transient_deck.h"
#include "engines/lornw/transient_driver.h"
#include "testing/temp_folder.h"

using namespace engines::lornw;
using namespace engines::common;

// A run that has opened its warning, option-6 and network report files in a fresh folder.
class RunFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    // The channel names are relative, so the folder must be current before the first channel is
    // opened.
    std::filesystem::current_path(folder_.Path());
    OpenChannel(unit::kWarnings, kWarningFile, OpenStatus::Recreated);
    OpenChannel(unit::kCaseReport, "TrnsReport.csv", OpenStatus::Replaced);
    OpenChannel(unit::kOption6Table, "TOPT6.TXT", OpenStatus::Replaced);
  }
  void TearDown() override {
    CloseAllChannels();
    std::filesystem::current_path(previous_);
  }
  std::string FileText(const std::string& name) {
    // The channels are closed before the file is read, so a test that goes on to a second failure
    // has to open them again.
    CloseAllChannels();
    return folder_.Read(name);
  }

  // Declared ahead of run, because members are initialised in order and the reference binds to
  // this object.
  std::unique_ptr<TransientRun> runState_ = std::make_unique<TransientRun>();
  TransientRun& run = *runState_;
  velcor::testing::TempFolder folder_;
  std::filesystem::path previous_;
};

TEST(StatusField, StartAndEndTexts) {
  const std::string start = StartStatusField(kStartCode, kStartText);
  // 15 characters, the NUL and 24 blanks fill the 40 of the field; a text of 45 is cut to 40 and
  // keeps no NUL.
  EXPECT_EQ(start, std::string("Testing...00223") + '\0' + std::string(24, ' '));
  EXPECT_EQ(StartStatusField(1, std::string(45, 'x')), std::string(40, 'x'));
  EXPECT_EQ(EndStatusField(), std::string("Lorn - End") + '\0' + std::string(29, ' '));
}

using RunFailureDeathTest = RunFailureTest;

TEST_F(RunFailureDeathTest, AnUnreadableLoadCurveIdEndsTheProcessWithItsCode) {
  EXPECT_EXIT(STOP_ON_LOAD_CURVE_ID_ERROR(run), ::testing::ExitedWithCode(20005 % 256), "");
  EXPECT_EQ(FileText(kWarningFile), "20005\r\n");
  EXPECT_EQ(FileText("TrnsReport.csv"), "") << "below a network study no failure row";

  // In a network study the failure row carries the case's header and titles.
  OpenChannel(unit::kWarnings, kWarningFile, OpenStatus::Recreated);
  OpenChannel(unit::kCaseReport, "TrnsReport.csv", OpenStatus::Replaced);
  run.NETWORK_LEVEL = 3;
  run.STUDY_CODE = 999;
  run.STUDY_KIND = 2;
  run.OPTION = 1;
  run.CASE_NUMBER = 7;
  run.STUDY_ID = "USER";
  run.SECTION_ID = "SECT";
  EXPECT_EXIT(STOP_ON_LOAD_CURVE_ID_ERROR(run), ::testing::ExitedWithCode(20005 % 256), "");
  EXPECT_EQ(FileText("TrnsReport.csv"), "999,2,,SECT,7,1,ERROR,20005,USER,,,,,,,,,,,,,\r\n\r\n");
}

TEST_F(RunFailureDeathTest, SkippingPastTheEndOfAnInputEndsTheRunWithTheUnit) {
  folder_.Write(kOptionsFile, "one\r\ntwo\r\n");
  OpenChannel(unit::kOptions, kOptionsFile, OpenStatus::Created);
  SKIP_INPUT_RECORDS(run, unit::kOptions, 0);
  SKIP_INPUT_RECORDS(run, unit::kOptions, 2);
  // Both records are behind the file position here; one step back and one skip return it to the
  // end, so the next skip finds no record.
  BACKSPACE_RECORDS(unit::kOptions, 1);
  SKIP_INPUT_RECORDS(run, unit::kOptions, 1);
  EXPECT_EXIT(SKIP_INPUT_RECORDS(run, unit::kOptions, 1), ::testing::ExitedWithCode(20008 % 256), "");
  EXPECT_EQ(FileText(kWarningFile), "20008\r\n           3\r\n");
}

// An input far larger than any deck (a file of 1 GiB without line ends ran
// the engines out of memory) is refused before it is read: 20008 and its unit.
TEST(OversizedInputDeathTest, AnInputFarLargerThanAnyDeckIsRefusedBeforeItIsRead) {
  velcor::testing::TempFolder folder("lornw-oversized");
  for (const auto& [name, text] : lornw_test::TransientDeck{}.Files()) folder.Write(name, text);
  // Sparse: no disk is taken by it.
  const int fd = ::open((folder / kLoadCurveFile).c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, (off_t{1} << 30) + 1), 0);
  ::close(fd);
  const std::filesystem::path here = std::filesystem::current_path();
  // Called inside the death test, so the change of folder happens in the child and not in the test
  // process.
  auto runThere = [&] {
    std::filesystem::current_path(folder.Path());
    auto run = std::make_unique<TransientRun>();
    RUN_TRANSIENT_ENGINE(*run, kStartCode, kStartText);
  };
  // 2^30 + 1 is 1073741825, the size set above; the text is matched against the child's stderr.
  EXPECT_EXIT(runThere(), ::testing::ExitedWithCode(20008 % 256), "D9P.TXT holds 1073741825 bytes");
  std::filesystem::current_path(here);
  EXPECT_EQ(folder.Read(kWarningFile), "20008\r\n           1\r\n");
}
