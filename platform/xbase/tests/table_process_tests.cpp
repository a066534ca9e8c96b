// Tables shared between programs: opens refused while another program holds a
// table, and index files that another run of a program reads back.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"
#include "testing/program_run.h"

using namespace platform::xbase;
using namespace velcor::testing;

extern char** environ;

namespace {

ProgramRequest Probe(std::vector<std::string> arguments) {
  ProgramRequest request;
  request.program = XBASE_PROBE;
  request.arguments = std::move(arguments);
  request.timeout = std::chrono::seconds(20);
  return request;
}

// A probe that keeps running, holding what it opened, until it is killed.
class Holder {
 public:
  Holder(std::vector<std::string> arguments) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {XBASE_PROBE};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, XBASE_PROBE, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char buffer[16] = {};
    ssize_t got = pid_ > 0 ? ::read(out[0], buffer, sizeof buffer - 1) : -1;
    ::close(out[0]);
    held_ = got > 0 && buffer[got - 1] == '\n';
  }
  ~Holder() { Kill(); }
  bool Held() const { return held_; }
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

TEST(TableProcesses, AnotherProgramCannotOpenExclusivelyUntilTheHolderIsKilled) {
  TempFolder folder("xbase-process");
  std::string table = (folder / "STUDYHED.DBF").string();
  Table::Create(table, {{"IDSTUDY", 'C', 10, 0}});

  Holder shared({"hold", table, "shared"});
  ASSERT_TRUE(shared.Held());
  EXPECT_EQ(RunProgram(Probe({"open", table, "exclusive"})).standardOutput, "in use\n");
  EXPECT_EQ(RunProgram(Probe({"open", table, "shared"})).standardOutput, "ok\n");
  Table mine;  // this program too
  EXPECT_THROW(mine.Open(table, OpenMode::Exclusive), TableInUseError);
  shared.Kill();
  EXPECT_EQ(RunProgram(Probe({"open", table, "exclusive"})).standardOutput, "ok\n");

  Holder exclusive({"hold", table, "exclusive"});
  ASSERT_TRUE(exclusive.Held());
  EXPECT_EQ(RunProgram(Probe({"open", table, "shared"})).standardOutput, "in use\n");
  EXPECT_THROW(mine.Open(table, OpenMode::Shared), TableInUseError);
  exclusive.Kill();
  mine.Open(table, OpenMode::Shared);
  EXPECT_TRUE(mine.Active());
}

TEST(TableProcesses, AnIndexWrittenByOneRunSeeksCorrectlyInTheNext) {
  TempFolder folder("xbase-restart");
  std::string table = (folder / "CALCTYPE.DBF").string(), index = (folder / "CALCTYPE.NTX").string();
  auto built = RunProgram(Probe({"build", table, index, "3000"}));
  ASSERT_EQ(built.exitStatus, 0) << built.standardError;

  // Record 3000 - i + 1 holds study i with execution i % 7.
  EXPECT_EQ(RunProgram(Probe({"seek", table, index, "S01234     "})).standardOutput, "1767 S01234 2\n");
  EXPECT_EQ(RunProgram(Probe({"seek", table, index, "S02999      3"})).standardOutput, "2 S02999 3\n");
  EXPECT_EQ(RunProgram(Probe({"seek", table, index, "S00001"})).standardOutput, "3000 S00001 1\n");
  EXPECT_EQ(RunProgram(Probe({"seek", table, index, "S04000"})).standardOutput, "not found\n");
}

TEST(TableProcesses, AnIndexThatAProgramLeftWithoutItsChangesIsReportedAndRebuilt) {
  TempFolder folder("xbase-stale");
  std::string table = (folder / "STUDYHED.DBF").string(), index = (folder / "STDHDU.NTX").string();
  ASSERT_EQ(RunProgram(Probe({"build", table, index, "50"})).exitStatus, 0);
  Holder changer({"change", table, index, "Z"});
  ASSERT_TRUE(changer.Held());
  changer.Kill();  // dies before it writes its index back

  Table study;
  study.Open(table, OpenMode::Exclusive);
  EXPECT_THROW(study.OpenIndex(index), IndexError);
  study.CreateIndex(index, "IDSTUDY+STR(EXECUNO)");
  study.Close();
  EXPECT_EQ(RunProgram(Probe({"seek", table, index, "Z"})).standardOutput, "1 Z 1\n");
}

}  // namespace
