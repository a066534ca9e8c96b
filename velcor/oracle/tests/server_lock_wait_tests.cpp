// Another login's open transaction on a row the program saves: the
// program's statement gives up within its bound, names the login that
// holds the row, and undoes its whole save before its box shows.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/sql/oracle_session.h"
#include "platform/ui/message_service.h"
#include "testing/server_databases.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/program_lock_waits.h"
#include "velcor/oracle/tests/server_engine_suite.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/study_tables_transaction.h"

namespace velcor::oracle {
namespace {

using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

// A login that updates a row and leaves its transaction open, as from psql,
// until released (or a minute has passed), on a thread of its own: a
// connection is used by the thread that made it.
class OpenTransactionOfAnotherLogin {
 public:
  OpenTransactionOfAnotherLogin(const QString& database, const QString& statement)
      : thread_([this, database, statement] {
          platform::sql::OracleSession alice;
          ServerDatabases::LogOn(alice, database, ServerLogin::User2);
          alice.Execute(statement, {});
          std::unique_lock lock(mutex_);
          login_ = alice.LogonUserName();
          changed_.notify_all();
          changed_.wait_for(lock, std::chrono::minutes(1), [this] { return released_; });
          alice.Rollback();
        }) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(30), [this] { return !login_.isEmpty(); });
  }
  ~OpenTransactionOfAnotherLogin() {
    {
      const std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  QString Login() {
    const std::lock_guard lock(mutex_);
    return login_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  QString login_;
  bool released_ = false;
  std::thread thread_;
};

// Each box shown, with what the server said of the program's session at that moment.
class BoxesWithSessionState : public platform::ui::MessageService {
 public:
  BoxesWithSessionState(platform::sql::OracleSession& observer, int process)
      : observer_(observer), process_(process), previous_(platform::ui::InstallMessageService(this)) {}
  ~BoxesWithSessionState() override { platform::ui::InstallMessageService(previous_); }
  int Show(const platform::ui::MessageBoxRequest& request) override {
    texts.push_back(request.text);
    states.push_back(observer_
                         .Execute(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = %1").arg(process_), {})
                         .AsString(0));
    return platform::ui::DefaultButtonResult(request);
  }
  std::vector<QString> texts;
  std::vector<QString> states;

 private:
  platform::sql::OracleSession& observer_;
  int process_;
  platform::ui::MessageService* previous_;
};

class ProgramSaveUnderAnotherLoginsLock : public ServerEngineSuite {
 protected:
  ProgramSaveUnderAnotherLoginsLock() : ServerEngineSuite({"STUDYHED"}) {}

  tables::TDBBaseTableStudy& Study() { return *engine->Study; }
  bool WriteAmbient(int execuNo, double ambient) {
    tables::TDBBaseTableStudy& study = Study();
    if (!study.Locate(QStringLiteral("S-BOB"), execuNo)) return false;
    study.Edit();
    study.SetIdStudy(QStringLiteral("S-BOB"));
    study.SetExecuNo(execuNo);
    study.SetAmbient(ambient);
    return study.Post();
  }
  QString Ambients() {
    return Main(QStringLiteral("SELECT string_agg(AMBIENT::text, ' ' ORDER BY EXECUNO) FROM STUDYHED")).AsString(0);
  }
};

// The save of two rows of one execution, the second held by alice: it ends
// within the bound with a box naming her, after its first row was undone
// too (the session is out of its transaction when the box shows); once she
// has finished, the same save goes through.
TEST_F(ProgramSaveUnderAnotherLoginsLock, EndsWithinTheBoundNamingTheHolderWithNothingStored) {
  Insert(observer, QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, AMBIENT) VALUES ('S-BOB', 1, 20), "
                                  "('S-BOB', 2, 20)"));
  platform::sql::OracleSession& bob = OracleDataModule->MainSession;
  {
    OpenTransactionOfAnotherLogin alice(databases->Main(),
                                        QStringLiteral("UPDATE STUDYHED SET AMBIENT = AMBIENT WHERE EXECUNO = 2"));
    ASSERT_FALSE(alice.Login().isEmpty());
    BoxesWithSessionState boxes(observer, bob.ServerProcess());
    const auto start = std::chrono::steady_clock::now();
    bool saved = true;
    {
      tables::StudyTablesTransaction transaction(*engine);
      saved = WriteAmbient(1, 30) && WriteAmbient(2, 30);
      if (saved) transaction.Commit();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(saved);
    EXPECT_LT(waited, std::chrono::milliseconds(kProgramLockTimeoutMs) + std::chrono::seconds(5));
    ASSERT_FALSE(boxes.texts.empty());
    const QString named = QStringLiteral("waiting on a lock of %1 on STUDYHED since ").arg(alice.Login().toUpper());
    EXPECT_TRUE(boxes.texts.front().contains(named)) << boxes.texts.front().toStdString();
    EXPECT_TRUE(boxes.texts.front().contains(QStringLiteral("nothing of this change was stored")))
        << boxes.texts.front().toStdString();
    for (const QString& state : boxes.states) EXPECT_EQ(state.toStdString(), "idle");
    EXPECT_EQ(Ambients().toStdString(), "20 20");
    // The session that looked for the holder goes once nothing waits: bob's login keeps its own alone.
    const QString others =
        QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND usename = '%1' "
                       "AND pid <> %2")
            .arg(bob.LogonUserName())
            .arg(bob.ServerProcess());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Main(others).AsInteger(0) > 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Main(others).AsInteger(0), 0);
  }
  tables::StudyTablesTransaction transaction(*engine);
  ASSERT_TRUE(WriteAmbient(1, 30) && WriteAmbient(2, 30)) << tables::SharedSqlState().LastSQLError.toStdString();
  transaction.Commit();
  EXPECT_EQ(Ambients().toStdString(), "30 30");
}

}  // namespace
}  // namespace velcor::oracle
