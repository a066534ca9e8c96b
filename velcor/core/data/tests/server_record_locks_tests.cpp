// Record locks on the server (the private cluster, scripts/pg-test-cluster):
// an advisory lock held by the main session of one program, seen by the
// session of another until the first lets it go or ends.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/message_answerer.h"
#include "testing/server_databases.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/record_locks.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/run_flags.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/oracle_sessions.h"

namespace velcor::core {
namespace {

using platform::sql::OracleSession;
using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

struct WritingUser : testing::NobodyLoggedOn {
  QString GetCurrentUserId() override { return QStringLiteral("ANN"); }
  bool IsUserLoggedOn() override { return true; }
  int AccessRightOfDatabase(const QString&) override { return 1; }
};

class ServerRecordLocks : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = velcor::testing::ServerEnvironmentMissing();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not set: start scripts/pg-test-cluster";
    databases = std::make_unique<ServerDatabases>();
    ServerDatabases::LogOn(first, databases->Main(), ServerLogin::User);
    ServerDatabases::LogOn(second, databases->Main(), ServerLogin::Admin);
    wired.services.Logon.Wire(&user);
    data = std::make_unique<TVelcorData>(dao, wired.services);
    data->DataFolder = folders.DataFolderText();
    SharedDatabaseMode = true;
    SetCurrentEngineKind(EngineKind::Oracle);
  }
  void TearDown() override {
    SharedDatabaseMode = false;
    SetCurrentEngineKind(EngineKind::XBase);
    tables::SetOracleSessions(nullptr, nullptr);
  }
  // The program whose main session is `session`.
  static void InProgramOf(OracleSession& session) { tables::SetOracleSessions(&session, nullptr); }

  std::unique_ptr<ServerDatabases> databases;
  OracleSession first, second;
  StartFolders folders;
  tables::TDAOData dao;
  testing::DataTestServices wired;
  WritingUser user;
  std::unique_ptr<TVelcorData> data;
};

TEST_F(ServerRecordLocks, ASecondProgramSeesTheHolderUntilTheLockGoes) {
  const QString section = QStringLiteral("N0712");
  QString holder;
  InProgramOf(first);
  RecordLockHandle window;
  ASSERT_TRUE(LockRecord(window, "STUDYHED", section, holder, 1));
  EXPECT_TRUE(window.HoldsLock());
  RecordLockHandle sameProgram;
  EXPECT_FALSE(LockRecord(sameProgram, "STUDYHED", section, holder, 1)) << "another window of the program";

  InProgramOf(second);
  RecordLockHandle other;
  EXPECT_FALSE(LockRecord(other, "STUDYHED", section, holder, 1));
  EXPECT_EQ(holder, first.LogonUserName());
  EXPECT_TRUE(FindRecordLockOwner("STUDYHED", section, 1, holder));
  EXPECT_TRUE(LockRecord(other, "STUDYHED", QStringLiteral("N0713"), holder, 1)) << "another section is free";
  EXPECT_TRUE(holder.isEmpty());

  InProgramOf(first);
  UnlockRecord(window);
  InProgramOf(second);
  EXPECT_TRUE(LockRecord(other, "STUDYHED", section, holder, 1));
  EXPECT_FALSE(FindRecordLockOwner("STUDYHED", QStringLiteral("N0713"), 1, holder)) << "moving on let the other go";

  // A lock ends with the session that holds it; the server ends that session a moment after
  // the client has closed it, so the first program tries again for a while.
  second.LogOff();
  InProgramOf(first);
  bool taken = false;
  for (int attempt = 0; attempt < 200 && !taken; ++attempt) {
    taken = LockRecord(window, "STUDYHED", section, holder, 1);
    if (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(taken);
  UnlockRecord(window);
}

// Advisory locks take room in the server's shared lock table: a program
// login takes them only as record locks, at most 100 a session, so one
// login cannot fill the table and stop every other's locks and posts.
TEST_F(ServerRecordLocks, AProgramLoginTakesAdvisoryLocksOnlyAsRecordLocksAndABoundedNumber) {
  for (const char* statement :
       {"SELECT pg_advisory_lock(1)", "SELECT pg_try_advisory_lock(1, 2)", "SELECT pg_advisory_xact_lock(1)",
        "SELECT pg_advisory_lock_shared(1, 2)", "SELECT pg_try_advisory_xact_lock_shared(1)"}) {
    SCOPED_TRACE(statement);
    EXPECT_THROW(first.Execute(QString::fromLatin1(statement), {}), platform::sql::SqlError);
    first.Rollback();
  }
  EXPECT_THROW(
      first.Execute("SELECT COUNT(*) FROM generate_series(1, 20000) g WHERE VELCOR_RECORD_LOCK(7, g) = 1", {}),
      platform::sql::SqlError);
  first.Rollback();
  EXPECT_EQ(first.Execute("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()", {})
                .AsInteger(0),
            100);
  first.Commit();

  // The program whose session holds them opens the next record unlocked,
  // and says what holds the locks and what to close.
  QString holder;
  InProgramOf(first);
  RecordLockHandle beyond;
  {
    platform::ui::MessageAnswerer boxes;
    EXPECT_FALSE(LockRecord(beyond, "STUDYHED", QStringLiteral("N0715"), holder, 1));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().text.contains("each window open to edit a study")) << boxes.Last().text.toStdString();
    EXPECT_TRUE(boxes.Last().text.contains("Close some of those windows")) << boxes.Last().text.toStdString();
  }
  EXPECT_FALSE(beyond.HoldsLock());
  EXPECT_TRUE(holder.isEmpty());

  InProgramOf(second);
  RecordLockHandle other;
  EXPECT_TRUE(LockRecord(other, "STUDYHED", QStringLiteral("N0714"), holder, 1));
  UnlockRecord(other);
  first.Execute("SELECT pg_advisory_unlock_all()", {});
  first.Commit();
}

}  // namespace
}  // namespace velcor::core
