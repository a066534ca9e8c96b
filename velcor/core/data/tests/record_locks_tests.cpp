// Record locks between the users of a shared data folder, with a second
// real program where another user's lock matters.
#include "velcor/core/data/record_locks.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

#include "velcor/core/current_engine.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/forked_process.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/tables/dao_data.h"

namespace velcor::core {
namespace {

// The logon as the locks see it: a user, logged on or not, with one level for every table.
struct LoggedOnUser : testing::NobodyLoggedOn {
  QString GetCurrentUserId() override { return loggedOn ? userId : QString(); }
  bool IsUserLoggedOn() override { return loggedOn; }
  int AccessRightOfDatabase(const QString&) override { return level; }
  QString userId = QStringLiteral("ANN");
  bool loggedOn = true;
  int level = 1;
};

// A data object on a shared folder with ANN logged on, xBase engine.
struct SharedFolder {
  SharedFolder() {
    wired.services.Logon.Wire(&user);
    data = std::make_unique<TVelcorData>(dao, wired.services);
    data->DataFolder = folders.DataFolderText();
    SharedDatabaseMode = true;
    SetCurrentEngineKind(EngineKind::XBase);
  }
  ~SharedFolder() {
    SharedDatabaseMode = false;
    SetCurrentEngineKind(EngineKind::XBase);
  }
  QStringList Files() const { return QDir(folders.DataFolderText()).entryList(QDir::Files, QDir::Name); }

  StartFolders folders;
  tables::TDAOData dao;
  testing::DataTestServices wired;
  LoggedOnUser user;
  std::unique_ptr<TVelcorData> data;
};

TEST(RecordLocks, OneHandleHoldsOneLockFileNamingItself) {
  SharedFolder shared;
  RecordLockHandle handle;
  QString holder;
  ASSERT_TRUE(LockRecord(handle, "CABLES", "", holder, 7));
  EXPECT_EQ(shared.Files(), QStringList{"CABLES_RECNO_7.ANN"});
  const QString lockFile = shared.folders.DataFolderText() + "CABLES_RECNO_7.ANN";
  EXPECT_EQ(shared.folders.data.Read("CABLES_RECNO_7.ANN"), (lockFile + "\r\n").toStdString());

  // The same record again: the same file, still held.
  ASSERT_TRUE(LockRecord(handle, "CABLES", "", holder, 7));
  EXPECT_EQ(handle.LockFileName(), lockFile);
  EXPECT_TRUE(platform::os::IsFileHeld(lockFile.toStdString()));

  // Another record: the first lock goes.
  ASSERT_TRUE(LockRecord(handle, "CABLES", "", holder, 8));
  EXPECT_EQ(shared.Files(), QStringList{"CABLES_RECNO_8.ANN"});

  EXPECT_TRUE(UnlockRecord(handle));
  EXPECT_TRUE(shared.Files().isEmpty());
  EXPECT_FALSE(handle.HoldsLock());
}

TEST(RecordLocks, AnotherWindowOfTheSameUserIsRefused) {
  SharedFolder shared;
  RecordLockHandle first, second;
  QString holder;
  ASSERT_TRUE(LockRecord(first, "STUDYHED", "", holder, 3));
  EXPECT_FALSE(LockRecord(second, "STUDYHED", "", holder, 3));
  EXPECT_EQ(holder, "ANN");
  EXPECT_TRUE(LockRecord(second, "STUDYHED", "", holder, 4)) << "another record is free";
  EXPECT_TRUE(holder.isEmpty());
}

TEST(RecordLocks, AnotherProgramsLockIsRefusedUntilThatProgramEnds) {
  SharedFolder shared;
  testing::ForkedProcess bob([&shared] {
    shared.user.userId = "BOB";
    static RecordLockHandle kept;
    QString holder;
    return LockRecord(kept, "LOADWIN", "", holder, 2) ? std::string("locked") : "refused by " + holder.toStdString();
  });
  ASSERT_EQ(bob.Answer(), "locked");

  RecordLockHandle handle;
  QString holder;
  EXPECT_FALSE(LockRecord(handle, "LOADWIN", "", holder, 2));
  EXPECT_EQ(holder, "BOB");
  EXPECT_TRUE(FindRecordLockOwner("LOADWIN", "", 2, holder));
  EXPECT_EQ(shared.Files(), QStringList{"LOADWIN_RECNO_2.BOB"});

  bob.Kill();  // its lock file stays behind, held by nobody
  EXPECT_TRUE(LockRecord(handle, "LOADWIN", "", holder, 2));
  EXPECT_TRUE(holder.isEmpty());
  EXPECT_EQ(shared.Files(), QStringList{"LOADWIN_RECNO_2.ANN"});
}

TEST(RecordLocks, NoLockFileWhereNoneIsNeeded) {
  struct Case {
    const char* name;
    bool shared;
    bool loggedOn;
    EngineKind engine;
    int level;
  };
  for (const Case& test : {Case{"not shared", false, true, EngineKind::XBase, 1},
                           Case{"nobody logged on", true, false, EngineKind::XBase, 1},
                           Case{"server engine", true, true, EngineKind::Oracle, 1},
                           Case{"read-only user", true, true, EngineKind::XBase, 2},
                           Case{"table not in the rights", true, true, EngineKind::Access, -1}}) {
    SCOPED_TRACE(test.name);
    SharedFolder shared;
    SharedDatabaseMode = test.shared;
    shared.user.loggedOn = test.loggedOn;
    shared.user.level = test.level;
    SetCurrentEngineKind(test.engine);
    RecordLockHandle handle;
    QString holder = "stale";
    EXPECT_TRUE(LockRecord(handle, "DUCTBANK", "K1", holder, 1));
    EXPECT_TRUE(holder.isEmpty());
    EXPECT_FALSE(handle.HoldsLock());
    EXPECT_TRUE(shared.Files().isEmpty());
  }
}

TEST(RecordLocks, AccessKeysAreOneExactFileNamePart) {
  SharedFolder shared;
  SetCurrentEngineKind(EngineKind::Access);
  const QStringList keys = {"C-12", "c-12", "*", "?", "a/b", "..", "C-1", "C-12.X"};
  std::vector<RecordLockHandle> handles(keys.size());
  QString holder;
  for (int i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i].toStdString());
    ASSERT_TRUE(LockRecord(handles[i], "HEATLIB", keys[i], holder, 0)) << "refused by " << holder.toStdString();
  }
  EXPECT_EQ(shared.Files().size(), keys.size()) << shared.Files().join(' ').toStdString();
  EXPECT_TRUE(shared.Files().contains("HEATLIB_ID_C-12.ANN"));
  EXPECT_TRUE(shared.Files().contains("HEATLIB_ID_%2A.ANN"));
  EXPECT_TRUE(shared.Files().contains("HEATLIB_ID_%61%2F%62.ANN"));

  // Every key still finds its own lock and only it.
  for (int i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i].toStdString());
    RecordLockHandle other;
    shared.user.userId = "BOB";
    EXPECT_FALSE(LockRecord(other, "HEATLIB", keys[i], holder, 0));
    EXPECT_EQ(holder, "ANN");
  }
  shared.user.userId = "ANN";
  ASSERT_TRUE(UnlockRecord(handles[2]));  // "*"
  EXPECT_EQ(shared.Files().size(), keys.size() - 1) << "only the lock of \"*\" goes";
  EXPECT_FALSE(FindRecordLockOwner("HEATLIB", "*", 0, holder));
  EXPECT_TRUE(FindRecordLockOwner("HEATLIB", "?", 0, holder));
}

}  // namespace
}  // namespace velcor::core
