// Change notices and execution counters of a shared data folder.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <set>
#include <sstream>

#include "platform/os/files.h"
#include "platform/os/held_files.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/change_notices.h"
#include "velcor/core/data/execution_counters.h"
#include "velcor/core/data/tests/forked_process.h"

namespace velcor::core {
namespace {

using platform::os::HeldFile;
using platform::os::HoldMode;
using velcor::testing::TempFolder;

struct NoticeFolder {
  QString Folder() const { return QString::fromStdString(folder.Path().string()) + "/"; }
  // A running program of the user: its presence file held.
  HeldFile Present(const std::string& user) const {
    return HeldFile::Hold((folder / (user + ".USR")).string(), HoldMode::CreateEmpty);
  }
  ChangeNoticeFiles NoticesOf(const QString& user) const {
    return ChangeNoticeFiles([user] { return user; }, [this] { return Folder(); });
  }
  TempFolder folder;
};

TEST(ChangeNotices, EachReaderSeesANoticeOnceAndAddsHimself) {
  NoticeFolder shared;
  HeldFile bob = shared.Present("BOB");
  shared.NoticesOf("BOB").WriteNoneNotice(shared.Folder() + "SYNC_CABLES.BOB");
  EXPECT_EQ(shared.folder.Read("SYNC_CABLES.BOB"), ",none,");

  ChangeNoticeFiles ann = shared.NoticesOf("ANN");
  EXPECT_TRUE(ann.MarkChangeNoticesSeen("C:\\data\\CABLES.DBF", false)) << "asking without marking";
  EXPECT_EQ(shared.folder.Read("SYNC_CABLES.BOB"), ",none,");
  EXPECT_TRUE(ann.MarkChangeNoticesSeen("CABLES.DBF", true));
  EXPECT_EQ(shared.folder.Read("SYNC_CABLES.BOB"), std::string(",none,ANN,\0", 11));
  EXPECT_FALSE(ann.MarkChangeNoticesSeen("CABLES.DBF", true)) << "seen";

  ChangeNoticeFiles joe = shared.NoticesOf("JOE");
  EXPECT_TRUE(joe.MarkChangeNoticesSeen("CABLES", true));
  EXPECT_EQ(shared.folder.Read("SYNC_CABLES.BOB"), std::string(",none,ANN,JOE,\0", 15));
  EXPECT_FALSE(shared.NoticesOf("bob").MarkChangeNoticesSeen("CABLES", true)) << "his own notice";
  EXPECT_FALSE(ann.MarkChangeNoticesSeen("LOADWIN", true)) << "another table";

  // Written anew after the next change: unseen by everybody again.
  shared.NoticesOf("BOB").WriteNoneNotice(shared.Folder() + "SYNC_CABLES.BOB");
  EXPECT_TRUE(ann.MarkChangeNoticesSeen("CABLES", false));
}

TEST(ChangeNotices, ANoticeWhoseWriterLeftIsDeletedUnseen) {
  NoticeFolder shared;
  shared.folder.Write("SYNC_SHAPEWIN.BOB", ",none,");
  shared.folder.Write("BOB.USR", "BOB\r\n");  // left by a program that ended
  EXPECT_FALSE(shared.NoticesOf("ANN").MarkChangeNoticesSeen("SHAPEWIN.DBF", true));
  EXPECT_FALSE(platform::os::FileExists((shared.folder / "SYNC_SHAPEWIN.BOB").string()));
  EXPECT_FALSE(platform::os::FileExists((shared.folder / "BOB.USR").string()));
}

TEST(ExecutionCounters, NumberAboveTheCounterWinsElseCounterPlusOne) {
  TempFolder folder;
  const QString data = QString::fromStdString(folder.Path().string());
  EXPECT_EQ(NextExecutionNumber(data, "17", 5), 5) << "a new counter";
  EXPECT_EQ(folder.Read("STUDY_LASTEXECNO.17"), std::string("5\0", 2));
  EXPECT_EQ(NextExecutionNumber(data, "17", 9), 9);
  EXPECT_EQ(NextExecutionNumber(data, "17", 9), 10);
  EXPECT_EQ(NextExecutionNumber(data, "17", 3), 11);
  EXPECT_EQ(NextExecutionNumber(data, "18", 1), 1) << "each study its own counter";
  folder.Write("STUDY_LASTEXECNO.19", std::string("40\0garbage", 10));
  EXPECT_EQ(NextExecutionNumber(data, "19", 2), 41);
}

TEST(ExecutionCounters, StudyIdsStayInTheFolderAndOnlyCountersAreDeleted) {
  TempFolder folder;
  const QString data = QString::fromStdString(folder.Path().string());
  folder.Write("keep.txt", "");
  folder.Write("STUDY_LASTEXECNO", "");
  for (const char* study : {"a/b", "*", "..", "17"}) EXPECT_EQ(NextExecutionNumber(data, study, 1), 1);
  EXPECT_EQ(NextExecutionNumber(data, "*", 1), 2) << "\"*\" has one counter of its own";
  EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 6);
  DeleteExecutionCounters(data);
  EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            (QStringList{"keep.txt", "STUDY_LASTEXECNO"}));
}

TEST(ExecutionCounters, TwoProgramsSavingAtOnceGetDifferentNumbers) {
  TempFolder folder;
  const QString data = QString::fromStdString(folder.Path().string());
  constexpr int kSaves = 150;
  const auto saves = [&data] {
    std::ostringstream numbers;
    for (int i = 0; i < kSaves; ++i) numbers << NextExecutionNumber(data, "7", 1) << ' ';
    return numbers.str();
  };
  testing::ForkedProcess first(saves), second(saves);
  std::multiset<int> given;
  for (testing::ForkedProcess* program : {&first, &second}) {
    std::istringstream numbers(program->Answer());
    for (int number; numbers >> number;) given.insert(number);
  }
  ASSERT_EQ(given.size(), 2u * kSaves);
  EXPECT_EQ(std::set<int>(given.begin(), given.end()).size(), given.size()) << "a number given twice";
  EXPECT_EQ(*given.begin(), 1);
  EXPECT_EQ(*given.rbegin(), 2 * kSaves);
}

}  // namespace
}  // namespace velcor::core
