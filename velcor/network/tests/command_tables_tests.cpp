// The command, detail and log tables through the server engine's objects,
// logged on as an administrator unless a test says otherwise.
#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/command_tables.h"
#include "platform/sql/sql_error.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

// Runs the command tables against the server under a chosen login, and prepares or checks rows
// through the owner's connection, which stands in for the solver and is not bound by the client's
// rights.
class CommandTables : public NetworkServer {
 protected:
  void SetUp() override {
    NetworkServer::SetUp();
    if (engine) LogOnAs(ServerLogin::Admin);
  }

  // Logs the program's main session on again under another login; a test that needs the plain user
  // calls it first, since SetUp has chosen the administrator.
  static void LogOnAs(ServerLogin login) {
    ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), login);
  }

  // Table and condition are pasted into the statement as text, so pass only literals and ids made
  // by the test.
  static int Count(const QString& table, const QString& where) {
    return Owner(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2").arg(table, where)).AsInteger(0);
  }

  // Pairs each object with its table name so that one loop can cover the four command kinds. The
  // name also yields the sequence, as in COMMAND_COPYDB_SEQ.
  std::vector<std::pair<const char*, TDBBaseTableParvoCommand*>> CommandObjects() const {
    return {{"COMMAND_ANALYSIS", engine->ParvoCommandAnalysis},
            {"COMMAND_IMPORT", engine->ParvoCommandImport},
            {"COMMAND_MAINTENANCE", engine->ParvoCommandMaintenance},
            {"COMMAND_COPYDB", engine->ParvoCommandCopyDB}};
  }
};

// First in the program: the class-wide id starts at 0.
TEST_F(CommandTables, TheNewCommandIdIsTheClassesLastDrawAndTheImportsSetIdMovesIt) {
  TDBBaseTableParvoCommandAnalysis& analysis = *engine->ParvoCommandAnalysis;
  // Holds only while no earlier test in the process has appended an analysis command, as the id is
  // shared by the class and outlives a fixture.
  EXPECT_EQ(analysis.GetNewCommandId(), 0);
  oracle::TOracleTableComponents components(oracle::OracleDataModule->MainSession);
  // A second object of the same class on its own query components, to show that the last drawn id
  // belongs to the class and not to the object.
  TDBOracleTableParvoCommandAnalysis second(&components.DataSet, &components.Query);
  analysis.Append();
  const qint64 first = analysis.GetNewCommandId();
  second.Append();
  // Append draws the id at once, before any Post. The second draw replaces the first for both
  // objects, so a caller must read its id before another object of the class appends.
  EXPECT_GT(second.GetNewCommandId(), first);
  EXPECT_EQ(analysis.GetNewCommandId(), second.GetNewCommandId());
  EXPECT_EQ(engine->ParvoCommandCopyDB->GetNewCommandId(), 0) << "another class's draw";

  TDBBaseTableParvoCommandImport& import = *engine->ParvoCommandImport;
  import.SetId(17);
  // On the import, SetId also moves the class's last id, while SetId2 sets the key and leaves that
  // id at 17.
  EXPECT_EQ(import.GetNewCommandId(), 17);
  import.SetId2(18);
  EXPECT_EQ(import.GetNewCommandId(), 17);
  EXPECT_EQ(analysis.GetNewCommandId(), second.GetNewCommandId());
}

TEST_F(CommandTables, AnAppendPostedWithNoSetterWritesTheIdAloneAndThePosterAndUserIdAreTheLogin) {
  for (const auto& [name, table] : CommandObjects()) {
    SCOPED_TRACE(name);
    table->Append();
    // Read straight after Append: later calls need this id to find the row.
    const qint64 id = table->GetNewCommandId();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(table->Post());
    const platform::sql::RowSet row = Owner(QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(name).arg(id));
    ASSERT_EQ(row.RecordCount(), 1);
    // USERID is the login's, but a maintenance row's, which marks the request.
    const bool userId = QLatin1String(name) != QLatin1String("COMMAND_MAINTENANCE");
    // Walks the whole catalogue, so a column added later is checked too. Columns marked
    // partialOnly are skipped, as are ID and, outside maintenance, USERID, which the server fills.
    for (const tables::Column& column : table->Catalogue()->Columns()) {
      if (column.partialOnly || column.name == QLatin1String("ID") || (userId && column.name == QLatin1String("USERID")))
        continue;
      EXPECT_TRUE(row.Value(column.name).isNull()) << column.name.toStdString();
    }
    EXPECT_EQ(row.AsString("POSTED_BY"), qEnvironmentVariable("VELCOR_PG_ADMIN_LOGIN"));
    if (userId) { EXPECT_EQ(row.AsString("USERID"), qEnvironmentVariable("VELCOR_PG_ADMIN_LOGIN")); }
  }

  // The curve flags are the server's: read by name, never written.
  TDBBaseTableParvoCommandAnalysis& analysis = *engine->ParvoCommandAnalysis;
  analysis.Append();
  const qint64 id = analysis.GetNewCommandId();
  // The setter is called on purpose: the post succeeds, but the value must not reach the row, so
  // the command reads back as 0.
  analysis.SetAskTransientOption3Lc(1);
  ASSERT_TRUE(analysis.Post());
  ASSERT_TRUE(analysis.FindCommand(id));
  EXPECT_EQ(analysis.GetAskTransientOption3Lc(), 0);
  // Only a change made on the server side shows in the getter, after the row is fetched again.
  Owner(QStringLiteral("UPDATE COMMAND_ANALYSIS SET ASK_TRANSIENT_OPTION_3_LC = 1 WHERE ID = %1").arg(id));
  ASSERT_TRUE(analysis.FindCommand(id));
  EXPECT_EQ(analysis.GetAskTransientOption3Lc(), 1);
}

TEST_F(CommandTables, ThePosterCannotBeNamedOrChangedByTheClient) {
  LogOnAs(ServerLogin::User);
  platform::sql::OracleSession& session = oracle::OracleDataModule->MainSession;
  const QString admin = qEnvironmentVariable("VELCOR_PG_ADMIN_LOGIN");
  // The next value drawn is then 901, the id the statements below look for.
  Owner("SELECT setval('COMMAND_ANALYSIS_SEQ', 900)");
  // Naming the administrator in an insert raises no error, but the server puts the real login in
  // its place, as the last check shows.
  session.Execute(QStringLiteral("INSERT INTO COMMAND_ANALYSIS (ID, POSTED_BY) VALUES (nextval('COMMAND_ANALYSIS_SEQ'), '%1')")
                      .arg(admin),
                  {});
  // Refused outright: the client changes no column of a command but its CANCEL.
  EXPECT_THROW(session.Execute(QStringLiteral("UPDATE COMMAND_ANALYSIS SET POSTED_BY = '%1' WHERE ID = 901").arg(admin), {}),
               platform::sql::SqlError);
  // The commit makes the insert visible to the owner's session; the refused update before it must
  // not have cost the row.
  session.Commit();
  EXPECT_EQ(Owner("SELECT POSTED_BY FROM COMMAND_ANALYSIS WHERE ID = 901").AsString(0),
            qEnvironmentVariable("VELCOR_PG_USER_LOGIN"));
}

TEST_F(CommandTables, OnlyAdministratorsPostImportsAndMaintenance) {
  LogOnAs(ServerLogin::User);
  for (TDBBaseTableParvoCommand* table :
       std::initializer_list<TDBBaseTableParvoCommand*>{engine->ParvoCommandImport, engine->ParvoCommandMaintenance}) {
    SCOPED_TRACE(table->Catalogue()->TableName().toStdString());
    // A refused post is reported as id 0 with the server's text in GetLastError. ORA-01031 is
    // Oracle's code for insufficient privileges.
    EXPECT_EQ(PostCommand(*table, {}), 0);
    EXPECT_TRUE(table->GetLastError().startsWith(QLatin1String("ORA-01031"))) << table->GetLastError().toStdString();
  }
  // The same login may still post an analysis, so the refusal hangs on the table and not on the
  // session.
  EXPECT_GT(PostCommand(*engine->ParvoCommandAnalysis, {}), 0);
}

// A stop request must not write back the other columns, since the solver may have changed them
// since the client last read the row.
TEST_F(CommandTables, TheStopRequestChangesCancelAloneOnEveryCommandTable) {
  int id = 500;
  for (const auto& [name, table] : CommandObjects()) {
    SCOPED_TRACE(name);
    ++id;
    // Every column gets a value a new command would not have, such as ENGINE and 2 errors, so an
    // unwanted write would be noticed.
    Owner(QStringLiteral("INSERT INTO %1 (ID, USERID, STATUS, CANCEL, NBERRORS) VALUES (%2, 'U1', 'ENGINE', 0, 2)")
              .arg(name)
              .arg(id));
    // The key has to be set to address the row, and this must not pass for a new draw: a caller
    // still adding details would attach them to the wrong command.
    const int lastId = table->GetNewCommandId();
    ASSERT_TRUE(CancelCommand(*table, id));
    EXPECT_EQ(table->GetNewCommandId(), lastId) << "the key setter moved the last new command id";
    const platform::sql::RowSet row =
        Owner(QStringLiteral("SELECT USERID, STATUS, CANCEL, NBERRORS FROM %1 WHERE ID = %2").arg(name).arg(id));
    EXPECT_EQ(row.AsString("USERID"), "U1");
    EXPECT_EQ(row.AsString("STATUS"), "ENGINE");
    EXPECT_EQ(row.AsInteger("CANCEL"), 1);
    EXPECT_EQ(row.AsInteger("NBERRORS"), 2);
  }
}

// No login can use the ids up: with every sequence past 2^31, the program
// posts, finds, stops and removes a command and its detail rows and reads
// its log under its 64-bit id.
TEST_F(CommandTables, EveryCommandGoesThroughTheProtocolUnderAnIdPastTwoToThe31) {
  // This is 2147484148, above the largest 32-bit int, 2147483647. An id narrowed to int anywhere
  // on the way would no longer match.
  constexpr qint64 kPast = 2147483648LL + 500;
  for (const auto& [name, table] : CommandObjects()) {
    SCOPED_TRACE(name);
    Owner(QStringLiteral("SELECT setval('%1_SEQ', %2)").arg(QLatin1String(name)).arg(kPast));
    // PostCommand hands the new id to the callback, which writes the detail rows. Only the import
    // has some here; the other kinds return at once.
    const qint64 id = PostCommand(*table, [&](TDBBaseTableParvoCommand&, qint64 commandId) {
      if (table != engine->ParvoCommandImport) return;
      engine->ParvoImportNetwork->Append();
      engine->ParvoImportNetwork->SetCommandId(commandId);
      engine->ParvoImportNetwork->SetNetworkId(QStringLiteral("N02"));
      // Inside a lambda a failed ASSERT leaves the lambda only, not the test, which is why the id
      // is checked again below.
      ASSERT_TRUE(engine->ParvoImportNetwork->Post());
    });
    // The sequence was set to kPast as already used, so the first draw gives 2147484149.
    ASSERT_EQ(id, kPast + 1);
    ASSERT_TRUE(table->FindCommand(id));
    EXPECT_EQ(table->GetId(), id);
    EXPECT_EQ(ReadCommandState(*table, id), CommandState::Waiting);
    ASSERT_TRUE(CancelCommand(*table, id));
    EXPECT_EQ(Count(QLatin1String(name), QStringLiteral("ID = %1 AND CANCEL = 1").arg(id)), 1);
    if (table == engine->ParvoCommandImport) {
      EXPECT_TRUE(engine->ParvoImportNetwork->FindCommandNetworks(id));
      // The log row is put in as the solver would do it, because the client cannot write to this
      // table.
      Owner(QStringLiteral("INSERT INTO IMPORT_LOG VALUES (%1, 1, 'past')").arg(id));
      ASSERT_TRUE(engine->ParvoImportErrorLog->OpenCommandLog(id));
      EXPECT_EQ(engine->ParvoImportErrorLog->GetText(), "past");
    }
    ASSERT_TRUE(RemoveCommand(*table, id));
  }
  EXPECT_EQ(Count("COMMAND_ANALYSIS", QStringLiteral("ID = %1").arg(kPast + 1)), 0);
  // The network row was never deleted by itself; it has gone with its import command.
  EXPECT_EQ(Count("IMPORT_NETWORK", QStringLiteral("COMMAND_ID = %1").arg(kPast + 1)), 0);
}

// Two readings of one status: FindRunningCommand accepts just IN-PROGRESS and ENGINE, while
// ReadCommandState also counts CHECKING as Running.
TEST_F(CommandTables, OnlyInProgressAndEngineCountAsRunningForTheWatchedCommands) {
  // CHECKING is the row to watch, as its two expectations differ. A change that merges the two
  // methods would break it.
  const struct {
    const char* status;
    bool running;
    CommandState state;
  } cases[] = {{"WAIT", false, CommandState::Waiting},
               {"IN-PROGRESS", true, CommandState::Running},
               {"ENGINE", true, CommandState::Running},
               {"CHECKING", false, CommandState::Running},
               {"DONE", false, CommandState::Done}};
  for (TDBBaseTableParvoCommand* table :
       std::initializer_list<TDBBaseTableParvoCommand*>{engine->ParvoCommandAnalysis, engine->ParvoCommandCopyDB}) {
    const qint64 id = PostCommand(*table, {});
    ASSERT_GT(id, 0);
    // The same row is moved through the statuses, so FindCommand must succeed each time and only
    // the status decides the other two answers.
    for (const auto& c : cases) {
      SCOPED_TRACE(table->Catalogue()->TableName().toStdString() + " " + c.status);
      Owner(QStringLiteral("UPDATE %1 SET STATUS = '%2' WHERE ID = %3")
                .arg(table->Catalogue()->TableName(), QLatin1String(c.status))
                .arg(id));
      EXPECT_TRUE(table->FindCommand(id));
      EXPECT_EQ(table->FindRunningCommand(id), c.running);
      EXPECT_EQ(ReadCommandState(*table, id), c.state);
    }
  }
  // An id without a row gives a state of its own, so a removed command is not mistaken for a
  // finished one.
  EXPECT_EQ(ReadCommandState(*engine->ParvoCommandAnalysis, 99999), CommandState::Missing);
}

TEST_F(CommandTables, RemovingACommandTakesItsDetailRowsAndLeavesItsLogAndMaintenanceRowsStay) {
  // Three sections are written under the id handed in; their number is what the later counts
  // compare with.
  const qint64 id = PostCommand(*engine->ParvoCommandAnalysis, [this](TDBBaseTableParvoCommand&, qint64 commandId) {
    TDBBaseTableParvoAnalysisSection& sections = *engine->ParvoAnalysisSection;
    for (int section : {101, 102, 103}) {
      sections.Append();
      sections.SetCommandId(commandId);
      sections.SetSectionId(section);
      sections.SetContingencyId(0);
      sections.SetPctTemp(100);
      ASSERT_TRUE(sections.Post());
    }
  });
  ASSERT_GT(id, 0);
  EXPECT_EQ(Owner(QStringLiteral("SELECT STATUS, CANCEL, NBERRORS, TIMESTAMP FROM COMMAND_ANALYSIS WHERE ID = %1").arg(id))
                .AsString("STATUS"),
            "WAIT");
  // The log row carries the command's id but must outlive the command, so that the messages can
  // still be read.
  Owner(QStringLiteral("INSERT INTO ANALYSIS_LOG VALUES (%1, 1, 'done')").arg(id));
  // The program never removes detail rows, and the server refuses a client
  // that tries; they go with their command.
  TDBBaseTableParvoAnalysisSection& sections = *engine->ParvoAnalysisSection;
  // Delete, key setter and Post together form the removal request. It is refused, and the three
  // rows are still there afterwards.
  sections.Delete();
  sections.SetCommandId(id);
  EXPECT_FALSE(sections.Post());
  EXPECT_EQ(Count("ANALYSIS_SECTION", QStringLiteral("COMMANDID = %1").arg(id)), 3);
  ASSERT_TRUE(RemoveCommand(*engine->ParvoCommandAnalysis, id));
  EXPECT_EQ(Count("COMMAND_ANALYSIS", QStringLiteral("ID = %1").arg(id)), 0);
  EXPECT_EQ(Count("ANALYSIS_SECTION", QStringLiteral("COMMANDID = %1").arg(id)), 0);
  EXPECT_EQ(Count("ANALYSIS_LOG", QStringLiteral("COMMANDID = %1").arg(id)), 1);

  const qint64 maintenance = PostCommand(*engine->ParvoCommandMaintenance, {});
  ASSERT_GT(maintenance, 0);
  // Removal reports success for a maintenance command although its row stays, so a true result is
  // no proof here that the row is gone.
  EXPECT_TRUE(RemoveCommand(*engine->ParvoCommandMaintenance, maintenance));
  EXPECT_EQ(Count("COMMAND_MAINTENANCE", QStringLiteral("ID = %1").arg(maintenance)), 1);
}

TEST_F(CommandTables, TheLogComesInErrorIndexOrderAndTheSolversTablesTakeNoClientRow) {
  // Inserted out of order and mixed with a row of command 701, so the test covers both the sorting
  // and the filter on the command.
  Owner("INSERT INTO IMPORT_LOG VALUES (700, 3, 'third'), (700, 1, 'first'), (700, 2, 'second'), (701, 1, 'other')");
  TDBBaseTableParvoErrorLog& log = *engine->ParvoImportErrorLog;
  ASSERT_TRUE(log.OpenCommandLog(700));
  QStringList texts;
  for (; !log.Eof(); log.MoveBy(1)) texts << log.GetText();
  EXPECT_EQ(texts, (QStringList{"first", "second", "third"}));
  // False means that the command has no log rows, which is not the same as a failed read.
  EXPECT_FALSE(log.OpenCommandLog(702));

  log.Append();
  log.SetCommandId(700);
  log.SetErrorIndex(4);
  log.SetText(QStringLiteral("client"));
  // Post answers true yet writes nothing: the count stays at 3. Callers cannot learn from the
  // result that a row was dropped.
  EXPECT_TRUE(log.Post());
  EXPECT_EQ(Count("IMPORT_LOG", "COMMANDID = 700"), 3);

  TDBBaseTableParvoRejectSection& rejects = *engine->ParvoRejectSection;
  rejects.Append();
  rejects.SetNetworkId(QStringLiteral("N01"));
  // The same holds for the rejected sections: the call succeeds and the table stays empty.
  EXPECT_TRUE(rejects.Post());
  EXPECT_EQ(Count("REJECTED_SECTION", "1 = 1"), 0);
}

TEST_F(CommandTables, AnImportsNetworkRowShowsItsProgressOnlyWhileInProgress) {
  TDBBaseTableParvoImportNetwork& networks = *engine->ParvoImportNetwork;
  const qint64 id = PostCommand(*engine->ParvoCommandImport, [&networks](TDBBaseTableParvoCommand&, qint64 commandId) {
    networks.Append();
    networks.SetCommandId(commandId);
    networks.SetNetworkId(QStringLiteral("N02"));
    networks.SetStatus(kCommandWait);
    ASSERT_TRUE(networks.Post());
  });
  ASSERT_GT(id, 0);
  // The row exists with WAIT, so this finds nothing, while FindCommandNetworks just below does
  // find it.
  EXPECT_FALSE(networks.FindNetworkInProgress(id));
  ASSERT_TRUE(networks.FindCommandNetworks(id));
  EXPECT_EQ(networks.GetStatus(), "WAIT");
  // Plays the solver's part, which sets the status and the message of the network it is reading.
  Owner(QStringLiteral("UPDATE IMPORT_NETWORK SET STATUS = 'IN-PROGRESS', MESSAGE = 'Reading N02' WHERE COMMAND_ID = %1")
            .arg(id));
  ASSERT_TRUE(networks.FindNetworkInProgress(id));
  EXPECT_EQ(networks.GetNetworkId(), "N02");
  EXPECT_EQ(networks.GetMessage(), "Reading N02");
  Owner(QStringLiteral("UPDATE IMPORT_NETWORK SET STATUS = 'DONE' WHERE COMMAND_ID = %1").arg(id));
  // Once the status is DONE the row no longer counts as progress, even though its message is still
  // stored.
  EXPECT_FALSE(networks.FindNetworkInProgress(id));

  // Edit writes what was set; the solver's MESSAGE and the network stay.
  networks.Edit();
  // Names the row to change; only the status set next is written. NETWORKID and MESSAGE were not
  // set and must keep their values, as the checks show.
  networks.SetCommandId(id);
  networks.SetStatus(kCommandWait);
  ASSERT_TRUE(networks.Post());
  const platform::sql::RowSet row =
      Owner(QStringLiteral("SELECT * FROM IMPORT_NETWORK WHERE COMMAND_ID = %1").arg(id));
  EXPECT_EQ(row.AsString("STATUS"), "WAIT");
  EXPECT_EQ(row.AsString("NETWORKID"), "N02");
  EXPECT_EQ(row.AsString("MESSAGE"), "Reading N02");
}

// A caller can use the error count without first asking whether the command exists.
TEST_F(CommandTables, ErrorCountsOfMissingOrNullRowsAreZeroAndRejectsTakeTheTrimmedId) {
  TDBBaseTableParvoCommandImport& import = *engine->ParvoCommandImport;
  Owner("INSERT INTO COMMAND_IMPORT (ID, NBERRORS) VALUES (801, NULL), (802, 2)");
  // Id 800 has no row, 801 has a NULL count and 802 has 2: the first two both read as 0, so zero
  // does not prove that a command ran.
  EXPECT_EQ(import.GetCommandErrorCount(800), 0);
  EXPECT_EQ(import.GetCommandErrorCount(801), 0);
  EXPECT_EQ(import.GetCommandErrorCount(802), 2);

  Owner("INSERT INTO REJECTED_SECTION VALUES ('N02', 'A', 'B'), ('N02', 'C', 'D'), ('N01', 'E', 'F')");
  TDBBaseTableParvoRejectSection& rejects = *engine->ParvoRejectSection;
  // The blanks around the id are dropped before the select, so both N02 rows are found and the N01
  // row is left out.
  ASSERT_TRUE(rejects.SelectNetworkRejects(QStringLiteral("  N02 ")));
  QStringList ends;
  for (; !rejects.Eof(); rejects.MoveBy(1)) ends << rejects.GetFromId() + u'-' + rejects.GetToId();
  // Sorted here because the test expects no particular order from the select.
  ends.sort();
  EXPECT_EQ(ends, (QStringList{"A-B", "C-D"}));
  // The whole text is compared as one id, quotes included, so it matches no network and the answer
  // is false.
  EXPECT_FALSE(rejects.SelectNetworkRejects(QStringLiteral("N02' OR '1'='1")));
}

// Without the mend the INSERT went out under the previous command's id.
TEST_F(CommandTables, AFailedIdDrawWritesNeitherTheCommandNorItsDetailRows) {
  TDBBaseTableParvoCommandCopyDB& copy = *engine->ParvoCommandCopyDB;
  // A successful post comes first, so that there is a previous id which a failed draw could
  // wrongly leave in place.
  ASSERT_GT(PostCommand(copy, {}), 0);
  // Without its sequence the next draw must fail; this is the fault the rest of the test works
  // with.
  Owner("DROP SEQUENCE COMMAND_COPYDB_SEQ");
  const int commands = Count("COMMAND_COPYDB", "1 = 1");
  copy.Append();
  // A failed draw sets the last id back to 0, and the post that follows is refused, so the number
  // of commands stays the same.
  EXPECT_EQ(copy.GetNewCommandId(), 0);
  copy.SetStatus(kCommandWait);
  EXPECT_FALSE(copy.Post());
  EXPECT_EQ(Count("COMMAND_COPYDB", "1 = 1"), commands);

  TDBBaseTableParvoCopySection& sections = *engine->ParvoCopySection;
  sections.Append();
  // The detail row gets id 0 here, as a caller would pass on after a failed draw, and its post is
  // refused too.
  sections.SetCommandId(copy.GetNewCommandId());
  sections.SetSectionId(101);
  EXPECT_FALSE(sections.Post());
  EXPECT_EQ(Count("COPYDB_SECTION", "1 = 1"), 0);
  // Puts the sequence back for whatever runs next. It starts at 1000, clear of the low ids drawn
  // before.
  Owner("CREATE SEQUENCE COMMAND_COPYDB_SEQ START 1000");
  // Dropping a sequence also drops its grants, so they must be given again, or the user and solver
  // logins could not draw ids.
  Owner("GRANT USAGE, SELECT ON SEQUENCE COMMAND_COPYDB_SEQ TO velcor_user, velcor_solver");
}

}  // namespace
}  // namespace velcor::network
