/*
 * Checks how a held file behaves towards a foreign process, towards a second holder in the same
 * process, and when the file is missing or already filled. The first test forks a process that
 * takes the hold and keeps it, so the refusals seen by the parent come from a real second holder;
 * the other tests take their holds in the test process itself. Results are judged by the handle
 * returned, by LastError and by what is left in a temporary folder. LastError is read right after
 * the call that failed, before another call can change it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/os/error.h"
#include "platform/os/files.h"
#include "platform/os/held_files.h"
#include "platform/os/paths.h"
#include "platform/os/tests/test_paths.h"
#include "testing/temp_folder.h"

using namespace platform::os;
using velcor::testing::TempFolder;

namespace {

// Another process that holds a file until it is killed; started by fork so that the
// holder is a real second process with its own descriptors.
class HoldingProcess {
 public:
  // Returns once the child has reported through the pipe, so Holds() is settled from then on. The
  // child does not leave this constructor: it ends in _exit or stays in the pause loop, otherwise
  // it would run the rest of the test a second time.
  explicit HoldingProcess(const std::string& path) {
    int ready[2];
    if (::pipe(ready) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      HeldFile held = HeldFile::Hold(path, HoldMode::CreateEmpty);
      char answer = held && held.Write("JOE\r\n") ? '1' : '0';
      if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
      // pause() returns after a handled signal, so the loop keeps the child, and with it the hold,
      // alive.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = '0';
    // With the parent's write end closed, a child that dies early makes read return 0 instead of
    // blocking. A failed fork ends the same way, and held_ stays false.
    held_ = ::read(ready[0], &answer, 1) == 1 && answer == '1';
    ::close(ready[0]);
  }
  ~HoldingProcess() { Kill(); }
  bool Holds() const { return held_; }
  // SIGKILL cannot be caught, so the child's HeldFile destructor does not run and the hold must
  // end with the process itself. waitpid makes sure the process is gone before callers look at the
  // file. Resetting pid_ turns the later call from the destructor into a no-op.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace

TEST(HeldFile, AnotherProcessCannotDeleteOrHoldItAndItsFilesAreFreeOnceItIsKilled) {
  TempFolder folder;
  const std::string presence = At(folder, "JOE.USR");
  HoldingProcess holder(presence);
  ASSERT_TRUE(holder.Holds());

  EXPECT_TRUE(IsFileHeld(At(folder, "joe.usr")));
  EXPECT_FALSE(DeleteFile(presence));
  EXPECT_EQ(LastError(), kSharingViolation);
  EXPECT_FALSE(HeldFile::Hold(presence, HoldMode::OpenOrCreate));
  EXPECT_EQ(LastError(), kSharingViolation);
  EXPECT_FALSE(RenameFile(presence, At(folder, "ANN.USR")));
  EXPECT_FALSE(CopyFile(At(folder, "JOE.USR"), presence, false));
  EXPECT_EQ(folder.Read("JOE.USR"), "JOE\r\n");
  // A rename that had gone through would show here as ANN.USR.
  EXPECT_EQ(FindFiles(At(folder, "*.USR")), std::vector<std::string>{"JOE.USR"});

  holder.Kill();
  EXPECT_FALSE(IsFileHeld(presence));
  EXPECT_TRUE(DeleteFile(presence));
  EXPECT_FALSE(FileExists(presence));
}

TEST(HeldFile, IsSharedBetweenHoldersOfOneProcessUntilTheLastReleases) {
  TempFolder folder;
  HeldFile created = HeldFile::Hold(At(folder, "ANN.USR"), HoldMode::CreateEmpty);
  ASSERT_TRUE(created);
  ASSERT_TRUE(created.Write("ANN\r\n"));
  // The part of the program that keeps the file takes it over from the part that made it.
  HeldFile kept = HeldFile::Hold(At(folder, "ann.usr"), HoldMode::OpenExisting);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.Path(), created.Path());
  // The hold belongs to both objects, so releasing the first one leaves the file held through
  // kept.
  created.Release();

  // Windows refuses the deletion of a file that this very program holds open, too.
  EXPECT_TRUE(IsFileHeld(At(folder, "ANN.USR")));
  EXPECT_FALSE(DeleteFile(At(folder, "ANN.USR")));
  std::string content;
  ASSERT_TRUE(kept.Read(content));
  EXPECT_EQ(content, "ANN\r\n");

  // Moving hands the hold over without a gap: the source tests false while the file is still held.
  HeldFile moved = std::move(kept);
  EXPECT_FALSE(kept);
  EXPECT_TRUE(IsFileHeld(At(folder, "ANN.USR")));
  moved.Release();
  EXPECT_FALSE(IsFileHeld(At(folder, "ANN.USR")));
  EXPECT_TRUE(DeleteFile(At(folder, "ANN.USR")));
}

TEST(HeldFile, ModesDecideWhatHappensToAMissingOrFilledFile) {
  TempFolder folder;
  EXPECT_FALSE(HeldFile::Hold(At(folder, "ADMIN.LOK"), HoldMode::OpenExisting));
  EXPECT_EQ(LastError(), kFileNotFound);
  EXPECT_FALSE(FileExists(At(folder, "ADMIN.LOK")));
  EXPECT_FALSE(IsFileHeld(At(folder, "ADMIN.LOK")));

  folder.Write("kept.lok", "ADMINISTRATOR\r\n");
  folder.Write("emptied.lok", "ADMINISTRATOR\r\n");
  {
    // The three holds end with this block, before the contents are read. KEPT.LOK and EMPTIED.LOK
    // find the lower-case files, whose spelling on disk stays.
    HeldFile kept = HeldFile::Hold(At(folder, "KEPT.LOK"), HoldMode::OpenOrCreate);
    HeldFile emptied = HeldFile::Hold(At(folder, "EMPTIED.LOK"), HoldMode::CreateEmpty);
    HeldFile created = HeldFile::Hold(At(folder, "New.lok"), HoldMode::OpenOrCreate);
    ASSERT_TRUE(kept && emptied && created);
  }
  EXPECT_EQ(folder.Read("kept.lok"), "ADMINISTRATOR\r\n");
  EXPECT_EQ(folder.Read("emptied.lok"), "");
  EXPECT_EQ(folder.Read("New.lok"), "");
}
