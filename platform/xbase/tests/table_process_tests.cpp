// Tables shared between programs: opens refused while another program holds a
// table, index files that another run of a program reads back, programs that
// write one table at once, and writers killed at any moment.

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <tuple>
#include <future>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"
#include "platform/xbase/tests/memo_writer_text.h"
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
  EXPECT_EQ(study.RecCount(), 51u);  // its records are all there
  EXPECT_THROW(study.OpenIndex(index), IndexError);
  study.CreateIndex(index, "IDSTUDY+STR(EXECUNO)");
  study.Close();
  EXPECT_EQ(RunProgram(Probe({"seek", table, index, "Z         "})).standardOutput, "51 Z 0\n");
  EXPECT_EQ(RunProgram(Probe({"seek", table, index, "Z         " "  1"})).standardOutput, "1 Z 1\n");
}

// The shared table of the multi-user tests: a name and a value, indexed on
// each, and a memo NOTE when asked for.
struct SharedTable {
  TempFolder folder{"xbase-writers"};
  std::string dbf = (folder / "T.DBF").string(), byName = (folder / "I1.NTX").string(),
              byValue = (folder / "I2.NTX").string();

  explicit SharedTable(bool withMemo = false) {
    std::vector<FieldDef> fields = {{"ID", 'N', 8, 0}, {"NAME", 'C', 12, 0}, {"VAL", 'N', 10, 2}};
    if (withMemo) fields.push_back({"NOTE", 'M', 10, 0});
    Table::Create(dbf, fields);
    Table table;
    table.Open(dbf, OpenMode::Exclusive);
    table.CreateIndex(byName, "UPPER(NAME)");
    table.CreateIndex(byValue, "VAL");
  }

  // Opens each index (rebuilding one that is refused) and walks it: the walk
  // must end, list every record once and follow the key. Returns the rebuilds.
  int CheckIndexes() {
    Table table;
    table.Open(dbf, OpenMode::Exclusive);
    int rebuilt = 0;
    for (const auto& [path, key] : {std::pair{byName, "UPPER(NAME)"}, std::pair{byValue, "VAL"}}) {
      SCOPED_TRACE(key);
      try {
        table.OpenIndex(path);
      } catch (const IndexError&) {
        table.CreateIndex(path, key);
        ++rebuilt;
      }
      std::set<std::uint32_t> seen;
      std::string lastName;
      double lastValue = -1e300;
      std::uint32_t steps = 0;
      for (table.First(); !table.Eof() && steps <= table.RecCount(); table.Skip(1), ++steps) {
        seen.insert(table.RecNo());
        std::string name = table.GetFieldAsString("NAME");
        double value = table.GetFieldAsFloat("VAL");
        if (path == byName) {
          EXPECT_LE(lastName, name);
        } else {
          EXPECT_LE(lastValue, value);
        }
        lastName = name;
        lastValue = value;
      }
      EXPECT_EQ(steps, table.RecCount()) << "the walk did not end at the end of the table";
      EXPECT_EQ(seen.size(), table.RecCount());
      table.CloseIndex();
    }
    return rebuilt;
  }
};

TEST(TableProcesses, ThreeProgramsAppendingToOneSharedTableLoseNothing) {
  const int runs = std::getenv("VELCOR_XBASE_WRITER_RUNS") ? std::atoi(std::getenv("VELCOR_XBASE_WRITER_RUNS")) : 2;
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE(run);
    SharedTable shared;
    std::vector<std::future<ProgramResult>> writers;
    for (const char* tag : {"A", "B", "C"}) {
      auto request = Probe({"append", shared.dbf, shared.byName, shared.byValue, tag, "400"});
      request.timeout = std::chrono::seconds(180);  // slow machines, sanitizer builds
      writers.push_back(std::async(std::launch::async, RunProgram, request));
    }
    for (auto& writer : writers) {
      auto result = writer.get();
      EXPECT_EQ(result.standardOutput, "appended\n") << (result.timedOut ? "timed out " : "") << result.standardError;
    }
    Table table;
    table.Open(shared.dbf, OpenMode::Shared, true);
    ASSERT_EQ(table.RecCount(), 1200u);
    std::set<std::string> names;
    for (table.First(); !table.Eof(); table.Skip(1)) names.insert(table.GetFieldAsString("NAME"));
    EXPECT_EQ(names.size(), 1200u);
    EXPECT_TRUE(names.count("A400") && names.count("B1") && names.count("C200"));
    table.Close();
    EXPECT_EQ(shared.CheckIndexes(), 0) << "an index of the writers was refused";

    // Another dBase reader sees the same 1200 records.
    ProgramRequest read;
    read.program = "/usr/bin/python3";
    read.arguments = {READ_DBF_SCRIPT, shared.dbf, "NAME"};
    auto dbfread = RunProgram(read);
    ASSERT_EQ(dbfread.exitStatus, 0) << dbfread.standardError;
    std::set<std::string> readNames;
    std::istringstream lines(dbfread.standardOutput);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("NAME='", 0) == 0) readNames.insert(line.substr(6, line.size() - 7));
    EXPECT_EQ(readNames, names);
  }
}

// What the writers' log says: the last value each record was posted with, and
// the values of posts a kill cut short after it (the record may hold either).
struct Posted {
  std::string name;
  double value = 0;
  std::vector<std::string> maybe;
};

std::map<std::uint32_t, Posted> PostedRecords(const std::string& log) {
  std::map<std::uint32_t, Posted> records;
  std::istringstream lines(log);
  std::optional<std::pair<std::uint32_t, Posted>> begun;
  for (std::string line; std::getline(lines, line);) {
    // A kill can cut a writer's log line; the next writer's line then follows
    // on the same line, and that post is the one the line stands for.
    const std::size_t next = line.rfind(" B ");
    if (next != std::string::npos) line.erase(0, next + 1);
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "B") {
      if (begun) records[begun->first].maybe.push_back(begun->second.name);  // its writer was killed
      std::uint32_t recno = 0;
      Posted p;
      begun.reset();
      if (words >> recno >> p.name >> p.value) begun = {recno, p};
    } else if (kind == "D" && begun) {
      records[begun->first] = begun->second;
      begun.reset();
    }
  }
  if (begun) records[begun->first].maybe.push_back(begun->second.name);
  return records;
}

// Every record a writer's log says it posted holds its last value, or the
// value of a post its kill cut short.
void ExpectPostedRecordsHeld(Table& table, const std::string& log) {
  for (const auto& [recno, record] : PostedRecords(velcor::testing::ReadFileBytes(log))) {
    if (record.name.empty()) continue;  // never posted, only begun
    SCOPED_TRACE(recno);
    table.GoTo(recno);
    ASSERT_FALSE(table.Eof()) << "a posted record is missing";
    std::string name = table.GetFieldAsString("NAME");
    double value = table.GetFieldAsFloat("VAL");
    bool asPosted = name == record.name && std::fabs(value - record.value) < 0.005;
    bool cutShort = std::find(record.maybe.begin(), record.maybe.end(), name) != record.maybe.end();
    EXPECT_TRUE(asPosted || cutShort) << name << " " << value << " instead of " << record.name << " " << record.value;
  }
}

// Writers, shared or exclusive, killed at random moments: every record they
// posted is there with its last value, and every index they leave is either
// sound or refused (and then rebuilt); no walk fails to end.
TEST(TableProcesses, AWriterKilledAtAnyMomentLosesNoPostedRecord) {
  const int kills = std::getenv("VELCOR_XBASE_KILLS") ? std::atoi(std::getenv("VELCOR_XBASE_KILLS")) : 6;
  SharedTable shared;
  std::string log = (shared.folder / "posted.log").string();
  std::mt19937 random(2027);
  int refused = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE(kill);
    {
      Holder writer({"writer", shared.dbf, shared.byName, shared.byValue, kill % 2 ? "exclusive" : "shared", log,
                     std::to_string(kill)});
      ASSERT_TRUE(writer.Held());
      std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 60000));
      writer.Kill();
    }
    Table table;
    table.Open(shared.dbf, OpenMode::Exclusive, true);
    ExpectPostedRecordsHeld(table, log);
    table.Close();
    refused += shared.CheckIndexes();
  }
  std::cout << kills << " writers killed, " << refused << " indexes refused and rebuilt\n";
}

// Three shared writers of a table with a memo and two indexes, killed one after
// another at random moments, round after round. A writer that is told an index
// lags behind posts once more and closes, as a user would. Each round: every
// posted record holds its last value, every memo belongs to its record, and
// every index an open accepts walks all records in key order.
TEST(TableProcesses, ThreeSharedWritersKilledAtRandomLeaveSoundRecordsMemosAndIndexes) {
  const int rounds = std::getenv("VELCOR_XBASE_MEMO_ROUNDS") ? std::atoi(std::getenv("VELCOR_XBASE_MEMO_ROUNDS")) : 3;
  SharedTable shared(true);
  std::vector<std::string> logs;
  for (const char* slot : {"1", "2", "3"}) logs.push_back((shared.folder / (std::string("posted") + slot + ".log")).string());
  std::mt19937 random(2033);
  int refused = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    {
      std::vector<std::unique_ptr<Holder>> writers;
      for (int slot = 0; slot < 3; ++slot) {
        writers.push_back(std::make_unique<Holder>(std::vector<std::string>{
            "memo-writer", shared.dbf, shared.byName, shared.byValue, logs[static_cast<std::size_t>(slot)],
            std::to_string(round * 3 + slot)}));
        ASSERT_TRUE(writers.back()->Held());
      }
      std::shuffle(writers.begin(), writers.end(), random);
      for (auto& writer : writers) {
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 30000));
        writer->Kill();
      }
    }
    Table table;
    table.Open(shared.dbf, OpenMode::Exclusive, true);
    for (std::uint32_t recno = 1; recno <= table.RecCount(); ++recno) {
      table.GoTo(recno);
      std::string name = table.GetFieldAsString("NAME");
      if (name.empty()) continue;  // appended, never posted
      ASSERT_EQ(table.GetFieldAsString("NOTE"),
                platform::xbase::testing::MemoWriterText(name, table.GetFieldAsString("VAL")))
          << "record " << recno << " " << name;
    }
    for (const auto& log : logs) ExpectPostedRecordsHeld(table, log);
    table.Close();
    refused += shared.CheckIndexes();
    if (HasFailure()) break;
  }
  std::cout << rounds << " rounds of three writers, " << refused << " indexes refused and rebuilt\n";
}

// Opens while another program appends memos: a sound memo file that grows
// meanwhile is never taken for one cut short, and the last record's memo reads.
// Before, an open now and then read the file's size before the header that the
// append wrote after it, and refused the table ("it holds 153 blocks, its header
// names block 251 as the next free one").
TEST(TableProcesses, OpensRacingAMemoAppenderRefuseNone) {
  const int opens = std::getenv("VELCOR_XBASE_MEMO_OPENS") ? std::atoi(std::getenv("VELCOR_XBASE_MEMO_OPENS")) : 4000;
  SharedTable shared(true);
  Holder writer({"memo-writer", shared.dbf, shared.byName, shared.byValue, (shared.folder / "posted.log").string(), "7"});
  ASSERT_TRUE(writer.Held());
  for (int open = 0; open < opens; ++open) {
    Table table;
    try {
      table.Open(shared.dbf, OpenMode::Shared, true);
      table.Last();
      (void)table.GetFieldAsString("NOTE");
    } catch (const XBaseError& refused) {
      FAIL() << "open " << open << ": " << refused.what();
    }
  }
}

// The probe run as another login: its user, primary group and groups.
ProgramRequest ProbeAs(uid_t user, gid_t primary, gid_t shared, std::vector<std::string> arguments) {
  ProgramRequest request = Probe({"--reuid=" + std::to_string(user), "--regid=" + std::to_string(primary),
                                  "--groups=" + std::to_string(primary) + "," + std::to_string(shared), XBASE_PROBE});
  request.program = "/usr/bin/setpriv";  // Debian package util-linux
  request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
  return request;
}

// A login every Debian system has (package base-passwd), in the user database a
// member of its own group only: whether an owner keeps a table through its
// group is read there, so the two-login runs take logins that are in it.
struct Login {
  uid_t uid = 0;
  gid_t group = 0;
  std::string name;
};

std::optional<Login> SystemLogin(const char* name) {
  const passwd* entry = ::getpwnam(name);
  if (!entry) return std::nullopt;
  gid_t groups[4];
  int count = 4;
  if (::getgrouplist(name, entry->pw_gid, groups, &count) != 1) return std::nullopt;
  return Login{entry->pw_uid, entry->pw_gid, name};
}

// An access ACL in the system's form: the owner, named users, the group, the
// mask and the others, each entry (tag, rights, id).
std::string AclOf(std::initializer_list<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> entries) {
  std::string acl("\x02\x00\x00\x00", 4);
  for (const auto& [tag, rights, id] : entries)
    for (std::uint32_t value : {static_cast<std::uint32_t>(tag | (rights << 16)), id})
      for (int i = 0; i < 4; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xFF);
  return acl;
}
constexpr std::uint16_t kAclOwner = 0x01, kAclUser = 0x02, kAclGroup = 0x04, kAclMask = 0x10, kAclOthers = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

std::string AclOf(const std::string& path) {
  std::string acl(256, '\0');
  const ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size());
  acl.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  return acl;
}

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Two logins of one group share a table in the group's folder, which lacks the
// set-group-ID bit. The second packs it: the new file keeps the table's group,
// mode and ACL, and the first, its owner, appends as before through the group.
// Where the new file cannot keep them, or the folder refuses it, the Pack is
// refused saying why; root's Pack keeps the owner too. Before, the new file took
// the packer's own owner and group and lost the ACL, and the first was told
// "File ... T.DBF is read-only"; a read-only folder was not named.
TEST(TableProcesses, APackByAnotherLoginOfTheGroupLeavesTheTableToTheGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs the probe as two logins of one group: needs root";
  const std::optional<Login> first = SystemLogin("daemon"), second = SystemLogin("bin"), named = SystemLogin("sys");
  if (!first || !second || !named) GTEST_SKIP() << "needs the logins daemon, bin and sys, each in its own group only";
  const gid_t group = first->group, kForeign = 64000;
  SharedTable shared;
  {
    Table table;
    table.Open(shared.dbf, OpenMode::Exclusive);
    table.OpenIndex(shared.byName);
    for (const char* name : {"A", "B", "C", "D"}) {
      table.AppendBlank();
      table.SetFieldAsString("NAME", name);
      table.Post();
    }
    table.GoTo(2);
    table.Delete();
  }
  const std::string folder = shared.folder.Path().string();
  const auto share = [&](const std::string& path, gid_t owningGroup, mode_t mode) {
    ASSERT_EQ(::chown(path.c_str(), first->uid, owningGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  };
  share(folder, group, 0775);
  share(shared.byName, group, 0664);
  share(shared.dbf, group, 0664);
  const std::string acl = AclOf({{kAclOwner, 6, kNoId}, {kAclUser, 6, named->uid}, {kAclGroup, 6, kNoId},
                                 {kAclMask, 6, kNoId}, {kAclOthers, 4, kNoId}});
  ASSERT_EQ(::setxattr(shared.dbf.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
  const auto packBySecond = [&] {
    return RunProgram(ProbeAs(second->uid, second->group, group, {"pack", shared.dbf, shared.byName}));
  };

  share(folder, group, 0755);
  const std::string table = ReadFileBytes(shared.dbf);
  EXPECT_NE(packBySecond().standardError.find("Cannot pack " + shared.dbf + ": the folder " + folder + " is read-only"),
            std::string::npos);
  share(folder, group, 0775);
  share(shared.dbf, kForeign, 0666);
  EXPECT_NE(packBySecond().standardError.find("Cannot pack " + shared.dbf + ": its new file cannot keep the group " +
                                              std::to_string(kForeign)),
            std::string::npos);
  EXPECT_EQ(ReadFileBytes(shared.dbf), table) << "a refused Pack leaves the table as it was";
  share(shared.dbf, group, 0664);

  const ProgramResult packed = packBySecond();
  ASSERT_EQ(packed.standardOutput, "done\n") << packed.standardError;
  struct stat info;
  ASSERT_EQ(::stat(shared.dbf.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, second->uid);
  EXPECT_EQ(info.st_gid, group);
  EXPECT_EQ(info.st_mode & 07777, 0664u);
  EXPECT_EQ(AclOf(shared.dbf), acl);
  const ProgramResult appended =
      RunProgram(ProbeAs(first->uid, first->group, first->group,
                         {"append", shared.dbf, shared.byName, shared.byName, "N", "2"}));
  EXPECT_EQ(appended.standardOutput, "appended\n") << appended.standardError;
  // Root may give the new file back to its owner: a Pack of root's keeps it.
  ASSERT_EQ(::stat(shared.dbf.c_str(), &info), 0);
  const uid_t owner = info.st_uid;
  Table after;
  after.Open(shared.dbf, OpenMode::Exclusive);
  EXPECT_EQ(after.RecCount(), 5u);
  after.Pack();
  ASSERT_EQ(::stat(shared.dbf.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, owner);
  EXPECT_EQ(info.st_gid, group);
}

// Shared tables that another login may not pack or empty, as its new file would
// be that login's and the owner would lose writing it, or the folder lets only
// a file's owner replace it: an owner outside the table's group (folders with
// and without the set-group-ID bit), an ACL through which the owner's group may
// only read, an owner the user database lacks (its groups unknown), an ACL that
// names the owner with read only, a sticky folder. The Pack and the Zap are refused before anything
// changes, saying why and who may; the owner appends after as before. Before,
// the table became the packer's, and the owner was told "File ... T.DBF is
// read-only"; in the sticky folder the refusal said only "Operation not
// permitted".
TEST(TableProcesses, APackThatWouldTakeTheTableFromItsOwnerIsRefusedWithTheTableUnchanged) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs the probe as two logins of one group: needs root";
  const std::optional<Login> daemon = SystemLogin("daemon"), bin = SystemLogin("bin"), sys = SystemLogin("sys");
  if (!daemon || !bin || !sys) GTEST_SKIP() << "needs the logins daemon, bin and sys, each in its own group only";
  // The table's group is daemon's; bin packs.
  const gid_t group = daemon->group;
  const std::string ownerOutside = ", and the owner sys (user " + std::to_string(sys->uid) +
                                   ") could then no longer write it (sys is not in its group daemon (" +
                                   std::to_string(group) + ")); an administrator may ";
  const struct {
    const char* name;
    Login owner;
    mode_t folderMode;
    std::string acl;      // none when empty
    std::string refusal;  // after "Cannot pack <table>"; the sticky folder's names the folder
  } cases[] = {
      {"owner outside the group", *sys, 0775, "", ": the new file would belong to bin" + ownerOutside},
      {"owner outside the group, set-group-ID folder", *sys, 02775, "",
       ": the new file would belong to bin" + ownerOutside},
      {"the group may only read through the ACL", *daemon, 0775,
       AclOf({{kAclOwner, 6, kNoId}, {kAclUser, 6, bin->uid}, {kAclGroup, 4, kNoId}, {kAclMask, 6, kNoId},
              {kAclOthers, 4, kNoId}}),
       ": the new file would belong to bin, and the owner daemon (user " + std::to_string(daemon->uid) +
           ") could then no longer write it (as a member of its group daemon (" + std::to_string(group) +
           "), which may only read it); daemon or an administrator may "},
      {"owner without an account", Login{61001, group, "user 61001"}, 0775, "",
       ": the new file would belong to bin, and the owner user 61001 could then no longer write it (user 61001 has no "
       "account here, so its groups are unknown); an administrator may "},
      {"the ACL names the owner with read only", *daemon, 0775,
       AclOf({{kAclOwner, 6, kNoId}, {kAclUser, 4, daemon->uid}, {kAclUser, 6, bin->uid}, {kAclGroup, 6, kNoId},
              {kAclMask, 6, kNoId}, {kAclOthers, 4, kNoId}}),
       ": the new file would belong to bin, and the owner daemon (user " + std::to_string(daemon->uid) +
           ") could then no longer write it (its access control list gives daemon only read); daemon or an "
           "administrator may "},
      {"sticky folder", *daemon, 01775, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SharedTable shared;
    const std::string folder = shared.folder.Path().string();
    for (const std::string& path : {shared.dbf, shared.byName}) {
      ASSERT_EQ(::chown(path.c_str(), c.owner.uid, group), 0);
      ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    }
    ASSERT_EQ(::chown(folder.c_str(), 0, group), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    for (const std::string& path : {shared.dbf, shared.byName}) {
      if (!c.acl.empty()) {
        ASSERT_EQ(::setxattr(path.c_str(), "system.posix_acl_access", c.acl.data(), c.acl.size(), 0), 0);
      }
    }
    const auto appendByOwner = [&] {
      const ProgramResult appended = RunProgram(
          ProbeAs(c.owner.uid, c.owner.group, c.owner.group,
                  {"append", shared.dbf, shared.byName, shared.byName, "N", "1"}));
      EXPECT_EQ(appended.standardOutput, "appended\n") << appended.standardError;
    };
    appendByOwner();
    for (const std::string action : {"pack", "zap"}) {
      const std::string table = ReadFileBytes(shared.dbf);
      const std::set<std::string> files = FilesIn(shared.folder.Path());
      const ProgramResult refused =
          RunProgram(ProbeAs(bin->uid, bin->group, group, {action, shared.dbf, shared.byName}));
      EXPECT_EQ(refused.standardOutput, "") << action;
      const std::string expected = "Cannot " + std::string(action == "pack" ? "pack " : "empty ") + shared.dbf +
                                   (c.refusal.empty() ? ": the folder " + folder + " is sticky" : c.refusal);
      EXPECT_NE(refused.standardError.find(expected), std::string::npos) << refused.standardError;
      EXPECT_EQ(ReadFileBytes(shared.dbf), table) << action;
      EXPECT_EQ(FilesIn(shared.folder.Path()), files) << action;
      struct stat info;
      ASSERT_EQ(::stat(shared.dbf.c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, c.owner.uid);
    }
    appendByOwner();
  }
}

// A table of 4 500 records, every third marked deleted, with an index by name:
// more than one chunk of a rewrite.
struct PackFixture {
  TempFolder folder{"xbase-pack-kill"};
  std::string dbf = (folder / "T.DBF").string();
  std::string ntx = (folder / "T.NTX").string();
  std::vector<std::string> names, kept;
  std::string deletedMarks;

  PackFixture() {
    Table::Create(dbf, {{"NAME", 'C', 10, 0}, {"TEXT", 'C', 250, 0}});
    Table table;
    table.Open(dbf, OpenMode::Exclusive);
    table.CreateIndex(ntx, "NAME");
    for (int i = 1; i <= 4500; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "R%05d", 4501 - i);  // keys in reverse order
      table.AppendBlank();
      table.SetFieldAsString("NAME", name);
      table.SetFieldAsString("TEXT", std::string(200, static_cast<char>('a' + i % 26)));
      table.Post();
      names.push_back(name);
      if (i % 3 == 0) {
        table.Delete();
        deletedMarks += '*';
      } else {
        kept.push_back(name);
        deletedMarks += ' ';
      }
    }
    table.Close();
  }
};

// Names and deletion marks of a table's records, and what its index says: ""
// when it is refused (its caller builds it anew), else "sorted" or "unsorted".
struct LeftTable {
  std::vector<std::string> names;
  std::string deletedMarks;
  std::string index;
};

LeftTable ReadLeftTable(const std::string& dbf, const std::string& ntx) {
  LeftTable left;
  Table table;
  table.Open(dbf, OpenMode::Exclusive, true);
  for (table.First(); !table.Eof(); table.Skip(1)) {
    left.names.push_back(table.GetFieldAsString("NAME"));
    left.deletedMarks += table.IsDeleted() ? '*' : ' ';
  }
  try {
    table.OpenIndex(ntx);
    std::vector<std::string> walked;
    for (table.First(); !table.Eof(); table.Skip(1)) walked.push_back(table.GetFieldAsString("NAME"));
    left.index = std::is_sorted(walked.begin(), walked.end()) && walked.size() == left.names.size() ? "sorted" : "unsorted";
  } catch (const IndexError&) {
  }
  return left;
}

// Pack and Zap killed before each of their writes, renames, flushes and closes
// (strace stops the program at the n-th such call): the table is whole as
// before or as after, every kept record once, and its index sound or refused.
TEST(TableProcesses, PackAndZapKilledAtAnyWriteLeaveTheTableWholeBeforeOrAfter) {
  PackFixture fixture;
  const std::string dbf = velcor::testing::ReadFileBytes(fixture.dbf), ntx = velcor::testing::ReadFileBytes(fixture.ntx);
  const std::vector<std::string> calls = {"pwrite64", "linkat", "rename,renameat,renameat2", "fsync", "fchmod",
                                          "ftruncate", "close"};
  TempFolder work("xbase-pack-run");
  const std::string workDbf = (work / "T.DBF").string(), workNtx = (work / "T.NTX").string();
  for (const std::string action : {"pack", "zap"}) {
    const std::vector<std::string> after = action == "pack" ? fixture.kept : std::vector<std::string>{};
    int killed = 0;
    for (const std::string& call : calls) {
      for (int n = 1;; ++n) {
        SCOPED_TRACE(action + " killed at " + call + " " + std::to_string(n));
        std::filesystem::remove_all(work.Path());
        std::filesystem::create_directories(work.Path());
        velcor::testing::WriteFileBytes(workDbf, dbf);
        velcor::testing::WriteFileBytes(workNtx, ntx);
        ProgramRequest request;
        request.program = "/usr/bin/strace";
        request.arguments = {"-f", "-qq", "-o", "/dev/null", "-e", "inject=" + call + ":signal=KILL:when=" + std::to_string(n),
                             XBASE_PROBE, action, workDbf, workNtx};
        request.timeout = std::chrono::seconds(60);
        ProgramResult run = RunProgram(request);
        ASSERT_TRUE(run.signal == SIGKILL || run.exitStatus == 0)
            << "strace (Debian package strace) ran the probe: " << run.exitStatus << " " << run.standardError;
        LeftTable left = ReadLeftTable(workDbf, workNtx);
        {
          Table next;  // takes away what the killed run left beside the table
          next.Open(workDbf, OpenMode::Exclusive);
        }
        ASSERT_EQ(FilesIn(work.Path()), (std::set<std::string>{"T.DBF", "T.NTX"})) << "a copy left beside the table";
        EXPECT_NE(velcor::testing::ReadFileBytes(workDbf).substr(20, 8), "PACKCOPY") << "the mark of a new file stayed";
        const bool before = left.names == fixture.names && left.deletedMarks == fixture.deletedMarks;
        const bool whole = left.names == after && left.deletedMarks == std::string(after.size(), ' ');
        ASSERT_TRUE(before || whole) << left.names.size() << " records left";
        ASSERT_NE(left.index, "unsorted");
        if (run.signal != SIGKILL) {
          EXPECT_TRUE(whole);
          EXPECT_EQ(left.index, "sorted");
          EXPECT_EQ(run.standardOutput, "done\n");
          break;
        }
        ++killed;
        ASSERT_LT(n, 100) << "the run never got through";
      }
    }
    EXPECT_GT(killed, 6) << action;
  }
}

}  // namespace
