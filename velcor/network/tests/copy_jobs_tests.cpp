// The database-copy job on the private cluster: what the solver sees when
// the meter starts, the refusal of a copy with no network, Stop, the copy
// log file; and the master database guard.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <cstdlib>

#include "platform/sql/row_set.h"
#include "testing/temp_folder.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/copy_jobs.h"
#include "velcor/network/master_database.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

using platform::sql::RowSet;

// Runs the copy job, the export log display and the master database checks against a real test
// server. The callback given to PostNetworkCopyJob plays the solver: it receives the command id
// while the job waits, reads the rows through the owner's connection, may change them, and answers
// true for a finished job or false for Stop. What it wrote then comes back as the error count, the
// log file and the messages held by the answerer. The later tests log extra sessions on to the
// main and the synchronise database to compare their identities.
class CopyJobs : public NetworkServer {
 protected:
  // The copy mode decides DELETE_ALL in the command row: the tests find 0 there for mode 0 and 1
  // for mode 1.
  TCopyJobs Jobs(int copyMode) {
    TCopyJobTables tables{*engine->ParvoCommandCopyDB, *engine->ParvoCopyNetwork, *engine->ParvoCopyDBErrorLog};
    return TCopyJobs(tables, QStringLiteral("U7"),
                     {copyMode, false, QStringLiteral("dest_user"), QStringLiteral("typed pw"), QStringLiteral("destdb")});
  }
  // The condition is pasted into the statement, so a caller that wants the whole table passes "1 =
  // 1".
  static int Count(const QString& table, const QString& where) {
    return OwnerRows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).AsInteger(0);
  }
  // A file that cannot be opened reads as empty text, so a log that was not written fails the
  // endsWith checks.
  static QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  QString LogFile() { return QString::fromStdString(folder.Path().string()) + "/OracleCopyDb.log"; }

  velcor::testing::TempFolder folder{"copy-log"};
};

TEST_F(CopyJobs, NetworkRowsAreCommittedBeforeTheCommandWhichCarriesNoPasswordAndTheLogMatchesItsGoldenFile) {
  TCopyJobs jobs = Jobs(0);
  // Starts at -1, a value no outcome here gives, so a count the job leaves unwritten shows up.
  int errors = -1;
  int seen = 0;
  const bool ended = jobs.PostNetworkCopyJob({"N01", "N02", "N03"}, LogFile(), errors, [&](int id) {
    seen = id;
    const RowSet row = OwnerRows(QStringLiteral("SELECT * FROM COMMAND_COPYDB WHERE ID = %1").arg(id));
    EXPECT_FALSE(row.Eof());
    // Without the row the reads below mean nothing; true still ends the wait.
    if (row.Eof()) return true;
    for (const auto& [column, value] : std::vector<std::pair<const char*, int>>{
             {"COPY_LIBS", 1}, {"COPY_RESULTS", 0}, {"DELETE_ALL", 0}, {"CANCEL", 0}, {"NBERRORS", 0}, {"TIMESTAMP", 0}})
      EXPECT_EQ(row.AsInteger(column), value) << column;
    // The password went with the row and the server kept it apart at once.
    EXPECT_TRUE(row.Value(row.FieldIndex("ORACLE_PASSWORD")).isNull());
    EXPECT_EQ(OwnerRows(QStringLiteral("SELECT ORACLE_PASSWORD FROM COMMAND_LOGON WHERE ID = %1").arg(id)).AsString(0),
              "typed pw");
    EXPECT_EQ(row.AsString("ORACLE_USER"), "dest_user");
    EXPECT_EQ(row.AsString("ORACLE_HOSTSTRING"), "destdb");
    EXPECT_EQ(row.AsString("STATUS"), "WAIT");
    // All three network rows are visible as soon as the command is, so a solver that picks up the
    // command finds its complete list.
    EXPECT_EQ(Count("COPYDB_NETWORK", QStringLiteral("COMMANDID = %1").arg(id)), 3);
    // Acts as the solver finishing with two errors. Log row 2 is inserted before row 1, and row 1
    // holds a CR LF, so the golden file comparison covers both the order and the line breaks.
    RunAsOwner({QStringLiteral("UPDATE COMMAND_COPYDB SET STATUS = 'DONE', NBERRORS = 2 WHERE ID = %1").arg(id),
                QStringLiteral("INSERT INTO COPYDB_LOG VALUES (%1, 2, 'c'), (%1, 1, 'a' || CHR(13) || CHR(10) || 'b')").arg(id)});
    return true;
  });
  EXPECT_TRUE(ended);
  EXPECT_EQ(errors, 2);
  EXPECT_EQ(Count("COMMAND_COPYDB", QStringLiteral("ID = %1").arg(seen)), 0);
  EXPECT_EQ(Count("COPYDB_NETWORK", QStringLiteral("COMMANDID = %1").arg(seen)), 0) << "gone with the command";
  QString text = Read(LogFile());
  // Date, time and the temporary path change from run to run; fixed words take their place before
  // the comparison.
  text.replace(QRegularExpression("Date: [^\n]*"), "Date: D").replace(QRegularExpression("Time: [^\n]*"), "Time: T");
  text.replace(LogFile(), "FILE");
  EXPECT_EQ(text, Read(QStringLiteral(VELCOR_NETWORK_GOLDEN "/OracleCopyDb.log")));

  // Rewritten, not appended: a job without log rows.
  TCopyJobs clearAll = Jobs(1);
  // The callback leaves STATUS at WAIT and NBERRORS at 0, so its true alone ends the job, and
  // errors must drop from the earlier 2 to 0.
  ASSERT_TRUE(clearAll.PostNetworkCopyJob({"N01"}, LogFile(), errors, [&](int id) {
    seen = id;
    EXPECT_EQ(OwnerRows(QStringLiteral("SELECT DELETE_ALL FROM COMMAND_COPYDB WHERE ID = %1").arg(id)).AsInteger(0), 1);
    return true;
  }));
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(Read(LogFile()).endsWith("\n\nNo error detected during database export. Export successful!\n\n"));
  EXPECT_FALSE(Read(LogFile()).contains("a\n"));

  // Errors without a message are no success.
  ASSERT_TRUE(clearAll.PostNetworkCopyJob({"N01"}, LogFile(), errors, [&](int id) {
    // One error but no row in COPYDB_LOG: the count of 1 can come only from NBERRORS, not from
    // counting log rows.
    RunAsOwner({QStringLiteral("UPDATE COMMAND_COPYDB SET STATUS = 'DONE', NBERRORS = 1 WHERE ID = %1").arg(id)});
    return true;
  }));
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(Read(LogFile()).endsWith("\n1 error(s) detected during database export.\n\n")) << Read(LogFile()).toStdString();
}

TEST_F(CopyJobs, NoNetworkIsRefusedPostingNothingAndStopKeepsTheRows) {
  TCopyJobs jobs = Jobs(1);
  // Counted before and after, since the table may already hold rows of other tests.
  const int commands = Count("COMMAND_COPYDB", "1 = 1");
  int errors = -1;
  bool waited = false;
  // The assignment yields true, so a callback run by mistake would end the wait at once and be
  // caught by the next check instead of hanging.
  EXPECT_FALSE(jobs.PostNetworkCopyJob({}, LogFile(), errors, [&](int) { return waited = true; }));
  EXPECT_FALSE(waited);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(answerer.Numbers(), std::vector<int>{1292});
  EXPECT_EQ(Count("COMMAND_COPYDB", "1 = 1"), commands);

  int id = 0;
  errors = -1;
  // False means Stop. The job then answers false, sets errors from -1 to 0 and leaves the command
  // and its network row in place, whereas a finished job removes both.
  EXPECT_FALSE(jobs.PostNetworkCopyJob({"N02"}, LogFile(), errors, [&](int commandId) {
    id = commandId;
    return false;
  }));
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(answerer.Last().text, "Export procedure aborted by the user!");
  EXPECT_EQ(Count("COMMAND_COPYDB", QStringLiteral("ID = %1").arg(id)), 1);
  EXPECT_EQ(Count("COPYDB_NETWORK", QStringLiteral("COMMANDID = %1").arg(id)), 1);
  EXPECT_FALSE(QFile::exists(LogFile()));
}

TEST_F(CopyJobs, TheExportLogIsShownOnlyWithErrors) {
  folder.Write("log.txt", "one\ntwo\n");
  const QString log = QString::fromStdString((folder / "log.txt").string());
  // The old entry shows that the list is replaced, not extended, once there are errors to show.
  QStringList messages{"old"};
  int shown = 0;
  ShowExportLog(0, log, messages, [&] { ++shown; });
  EXPECT_EQ(answerer.Last().text, "No error detected during database export. Export successful!");
  EXPECT_EQ(shown, 0);
  ShowExportLog(2, log, messages, [&] { ++shown; });
  EXPECT_EQ(messages, (QStringList{"one", "two"}));
  EXPECT_EQ(shown, 1);
}

TEST_F(CopyJobs, AMasterOnTheMainDatabaseIsTheSameDatabaseWhateverTheUserOrLetterCase) {
  platform::sql::OracleSession& main = oracle::OracleDataModule->MainSession;
  platform::sql::OracleSession owner;
  velcor::testing::ServerDatabases::LogOn(owner, databases->Main());
  EXPECT_TRUE(SessionsShareDatabase(main, owner));
  platform::sql::OracleSession other;
  velcor::testing::ServerDatabases::LogOn(other, databases->Synchronise());
  EXPECT_FALSE(SessionsShareDatabase(main, other));

  TServerDatabaseIdentity identity = ServerDatabaseIdentity(main);
  EXPECT_EQ(identity.Database, databases->Main());
  TServerDatabaseIdentity upper = identity;
  upper.Database = upper.Database.toUpper();
  upper.Host = upper.Host.toUpper();
  // Both names differ from the original in letter case alone and still match; a port one higher is
  // then enough to make it another database.
  EXPECT_TRUE(SameServerDatabase(identity, upper));
  upper.Port += 1;
  EXPECT_FALSE(SameServerDatabase(identity, upper));
}

TEST_F(CopyJobs, AMasterLogonToTheMainDatabaseIsRefusedAndLeavesTheStoredLogon) {
  // Sends the stored logon settings to a file in the test's own folder. It has to come before the
  // first write below.
  setenv("VELCOR_REGISTRY_FILE", (folder.Path() / "registry").c_str(), 1);
  core::WriteSynchronizeLogonSettings({"kept", "", "keptdb"});
  platform::sql::OracleSession& main = oracle::OracleDataModule->MainSession;
  platform::sql::OracleSession master;
  const auto logOnTo = [&](const QString& database) {
    // The database name is captured by value, so the returned function does not depend on how long
    // the argument of logOnTo lives.
    return [&, database](const core::TOracleLogonSettings& stored, platform::sql::OracleSession& session) {
      EXPECT_EQ(stored.UserName, "kept");
      velcor::testing::ServerDatabases::LogOn(session, database);  // another user than the main session's
      return true;
    };
  };
  // The logon itself succeeds here; the refusal comes from comparing the two sessions afterwards,
  // which is why master must be found closed again.
  EXPECT_EQ(LogOnMasterDatabase(main, master, logOnTo(databases->Main())), TMasterLogon::SameDatabase);
  EXPECT_EQ(answerer.Last().text,
            "Cannot continue! The master database selected is the same as the current database loaded. Select another "
            "one please...");
  EXPECT_FALSE(master.Connected());
  EXPECT_EQ(core::ReadSynchronizeLogonSettings().Database, "keptdb");
  EXPECT_EQ(LogOnMasterDatabase(main, master, [](const auto&, auto&) { return false; }), TMasterLogon::NotConnected);

  // The callback again expects the stored user "kept", so neither the refusal nor the failed logon
  // may have touched the settings. This success is what replaces them.
  EXPECT_EQ(LogOnMasterDatabase(main, master, logOnTo(databases->Synchronise())), TMasterLogon::Connected);
  EXPECT_TRUE(master.Connected());
  EXPECT_EQ(core::ReadSynchronizeLogonSettings().Database, databases->Synchronise());
  EXPECT_EQ(core::ReadSynchronizeLogonSettings().UserName, master.LogonUserName());
  // The variable belongs to the whole process and would otherwise reach the tests that follow.
  unsetenv("VELCOR_REGISTRY_FILE");
}

}  // namespace
}  // namespace velcor::network
