// Storing a network section on the server (the private PostgreSQL cluster,
// scripts/pg-test-cluster): its study row, its CABLES_INST rows with their
// status and load factors, the section status, and one transaction per save.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QMap>

#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/network_page_stub.h"
#include "velcor/network/network_factors_table.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/sql_state.h"
#include "velcor/tables/transien_table.h"

namespace velcor::execwindow {
namespace {

using platform::sql::OracleQuery;
using platform::sql::OracleSession;

// Plays the network page for the form: it hands out the defaults, answers load factor lookups and
// records each section reported as saved. The tests change its public fields to choose what a save
// compares load factors against.
class TestNetwork : public testing::TestNetworkPage {
 public:
  QVariantList NetworkDefaults() override { return defaults; }
  // A server table, once set, answers alone and `factors` is ignored; its loss factor is dropped.
  // For an unknown network the map path returns false and leaves loadFactor as the caller had it.
  bool FindNetworkFactors(const QString& networkId, double& loadFactor) override {
    double lossFactor = 0.0;
    if (serverFactors) return serverFactors->FindNetworkFactors(networkId, loadFactor, lossFactor);
    if (!factors.contains(networkId)) return false;
    loadFactor = factors.value(networkId);
    return true;
  }
  // One entry per call, so comparing the whole list also proves how often a save reported itself.
  void SectionSaved(const SavedSection& section) override {
    saved.append(QStringLiteral("%1/%2 %3 %4").arg(section.studyId).arg(section.executionNumber).arg(section.userId,
                                                                                                   section.heatSourceFlag));
  }
  QVariantList defaults;
  QMap<QString, double> factors;
  // The server's NETWORK_FACTORS in place of `factors`, as the network page answers.
  network::TDBBaseTableNetworkFactors* serverFactors = nullptr;
  QStringList saved;
};

// A section cable: circuit, cable id, x, depth, load factor, duct, network id.
QVariantList SectionCable(int circuit, const char* id, double x, double y, double loadFactor, int duct,
                          const char* network) {
  QVariantList row = execution::testing::CableRow(circuit, "A", id, x, y, 90.0, -1.0, loadFactor, "s", duct);
  row[cable::FeederId] = "F1";
  // Left blank on purpose: a section loaded back from the server shows "All" here.
  row[cable::Positions] = "";
  // Every cable starts as "C", so a "U" found in CABLES_INST after a save was set by that save.
  row[cable::StatusFlag] = "C";
  row[cable::NetworkId] = network;
  row[cable::LegFrom] = "L1";
  row[cable::LegTo] = "L2";
  return row;
}

// Each test gets its own schema holding an already stored execution N1/4, and a form that shows
// the same execution with different contents. A test edits the form, saves it and reads the tables
// back over the same session, so it also sees work that is not yet committed.
class SavedSection : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"VELCOR_PG_HOST", "VELCOR_PG_PORT", "VELCOR_PG_USER", "VELCOR_PG_PASSWORD",
                             "VELCOR_PG_DATABASE"}) {
      // The skip returns before the data modules exist. GoogleTest still calls TearDown after it,
      // which is why TearDown checks OracleDataModule.
      if (qEnvironmentVariableIsEmpty(name)) GTEST_SKIP() << name << " is not set: start scripts/pg-test-cluster";
    }
    // The program's server engine on its main session, in a schema of this test.
    oracle::CreateOracleDataModules();
    OracleSession& session = Session();
    session.SetServer(qEnvironmentVariable("VELCOR_PG_HOST"), qEnvironmentVariableIntValue("VELCOR_PG_PORT"));
    session.SetLogon(qEnvironmentVariable("VELCOR_PG_USER"), qEnvironmentVariable("VELCOR_PG_PASSWORD"),
                     qEnvironmentVariable("VELCOR_PG_DATABASE"));
    session.LogOn();
    // The test's own schema holds the tables alone: its owner deletes with its own rights.
    session.SetDeleteFunction({});
    Run(QStringLiteral("SET client_min_messages TO WARNING"));
    Run("CREATE SCHEMA " + schema);
    // Table names are unqualified from here on, so both the tests' statements and the program's
    // land in this schema.
    Run("SET search_path TO " + schema);
    for (const tables::TableCatalogue* catalogue :
         {&tables::StudyCatalogue(), &tables::CalctypeCatalogue(), &tables::CablesInstallationCatalogue(),
          &tables::StudCabCatalogue(), &tables::CablesCatalogue(), &tables::AlsssCatalogue(),
          &tables::TransienCatalogue()}) {
      Run(tables::ServerCreateTableStatement(*catalogue, false));
    }
    // The date, comments and title differ from what the form holds, so a save that rewrites the
    // study row shows in all three columns.
    Run("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECDATE, COMMENTS, EXECUTITLE) "
        "VALUES ('N1', 4, '1/2/2024', 'kept locally', 'old title')");
    Run("INSERT INTO CALCTYPE (IDSTUDY, EXECUNO, STATUSFLAG, PRIMLOAD, SECLOAD) VALUES ('N1', 4, 'C', 0, 0.6)");
    Run("INSERT INTO CABLES (IDCAB, VOLTAGE) VALUES ('P1', 13800), ('S2', 600)");
    // IDCAB 'OLD' and AMPTEMP 55 mark the rows as stored before the save. A row still carrying
    // them was left alone, while a rewritten one has the form's cable id and an AMPTEMP of 0.
    for (int n = 1; n <= 3; ++n)
      Run(QStringLiteral("INSERT INTO CABLES_INST (IDSTUDY, EXECUNO, CABINDEX, IDCAB, AMPTEMP) "
                         "VALUES ('N1', 4, %1, 'OLD', 55)")
              .arg(n));
    // Without this commit a rollback during a test would take the schema and its starting rows
    // away too.
    session.Commit();
    engine = std::make_unique<oracle::TOracleEngine>(*oracle::OracleDataModule, *oracle::SynchronizeOracleDataModule,
                                                     *oracle::TavoroOracleDataModule);
    neighbours.memoryTables = &memory;
    neighbours.UseEngine(*engine, location);

    form = testing::OpenNewExecution();
    // Turns the newly opened form into one for the stored execution, so that saving meets the rows
    // inserted above.
    form->IsNew = false;
    form->StudyId = "N1";
    form->ExecutionNumber = 4;
    // The stored title and the window caption differ so that the test can tell which one reaches
    // EXECUTITLE: it is the stored title, without "(edited)".
    form->StoredSectionTitle = "Section 12";
    form->setWindowTitle("Section 12 (edited)");
    form->DirectlyBuriedSpeedButton->setChecked(true);
    // Cables are stored relative to the bank. Its top is the depth less half the height, 1.2 - 0.4
    // / 2 = 1.0, so the second cable at depth 1.8 gets YL 0.8. The third cable at x 1.4 gets XL
    // 1.4 - 0.5 = 0.9.
    form->GeneralData[general::BankX] = 0.5;
    form->GeneralData[general::BankDepth] = 1.2;
    form->GeneralData[general::BankHeight] = 0.4;
    form->GeneralData[general::ExternalHeat] = "Y";
    // Duct 1 lies at 1.5 m; the second cable has no duct (-1), the third a duct the section does not have.
    form->DuctPositions = {QStringLiteral("?"), QVariantList{0.3, 1.5, 0.0, 1}};
    form->GeneralData[general::CableTable] =
        testing::CableTableOfRows({SectionCable(1, "P1", 0.8, 1.4, 0.8, 1, "NA"),
                                   SectionCable(2, "S2", 1.1, 1.8, 0.7, -1, "NB"),
                                   SectionCable(3, "P1", 1.4, 1.3, 0.9, 7, "NC")});
    // Three cables but two distinct ids, so a save writes two STUDCAB rows.
    form->CableDesigns = {execution::testing::Design("P1"), execution::testing::Design("S2")};
    form->SpecificData = {execution::testing::Specific("P1"), execution::testing::Specific("S2")};
    // The snapshot must be taken after the table is filled and before MoveCable runs. With the two
    // equal a save keeps the cable rows; moving a cable afterwards makes them differ.
    form->LoadedCableTable = execution::CableTableOf(form->GeneralData);
    form->LoadedCableCount = 3;
    form->Modified = true;
    // Primary cables take the network load factor (USE_PRIMLOAD 0) of NETWORK_FACTORS, else item 28.
    network.defaults = QVariantList(43, 0);
    // Equals the third cable's own 0.9. Its network NC is not in `factors`, so this default
    // applies and its load factor is stored as NULL.
    network.defaults[network_default::NetworkLoadFactor] = 0.9;
    network.defaults[network_default::SecLoad] = 0.5;
    // Equals the first cable's own load factor, which is therefore stored as NULL as well.
    network.factors["NA"] = 0.8;
  }

  // Takes things down in reverse order of use: the form first, then the engine, and the data
  // modules last because the engine was built on them.
  void TearDown() override {
    form.reset();
    engine.reset();
    if (!oracle::OracleDataModule) return;
    if (Session().Connected()) {
      // PostgreSQL refuses further statements in a transaction that has failed, so the DROP needs
      // a rollback before it.
      Session().Rollback();
      Run("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
      Session().Commit();
      Session().LogOff();
    }
    oracle::FreeOracleDataModules();
    // This state is shared by the whole process and would otherwise carry over into the next test.
    tables::SharedSqlState() = tables::SqlState();
  }

  // Usable only between CreateOracleDataModules and FreeOracleDataModules, as it dereferences the
  // module pointer.
  static OracleSession& Session() { return oracle::OracleDataModule->MainSession; }
  void Run(const QString& statement) { Session().Execute(statement, {}); }
  platform::sql::RowSet Rows(const QString& statement) { return Session().Execute(statement, {}); }
  // The cable table is one flat list of kCableFieldCount items per cable, and index counts from 0:
  // index 1 changes item kCableFieldCount + XL. toList gives a copy, so the edited list has to be
  // put back into GeneralData.
  void MoveCable(int index, double x) {
    QVariantList table = form->GeneralData[general::CableTable].toList();
    table[index * kCableFieldCount + cable::XL] = x;
    form->GeneralData[general::CableTable] = table;
  }

  // The process id keeps test programs running side by side apart. Tests within one process reuse
  // the name, which works because TearDown drops the schema.
  const QString schema = QStringLiteral("section_save_%1").arg(getpid());
  std::unique_ptr<oracle::TOracleEngine> engine;
  // Looks the engine up at each call, since the engine is created only later, in SetUp.
  tables::TRecordLocation location{[this] { return engine.get(); }};
  execution::testing::FakeExecutionTables memory{1};
  testing::TestNeighbours neighbours;
  TestNetwork network;
  core::testing::FakeRecordNeighbours records;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<TExecutionForm> form;
};

TEST_F(SavedSection, ChangedCablesAreWrittenAnewWithTheirStatusAndTheSectionIsReset) {
  // Only the second cable moves, from 1.1 to 1.2. All three rows are written anew, yet only this
  // one turns to "U".
  MoveCable(1, 1.2);
  ASSERT_TRUE(form->SaveExecutionWithOptions());
  EXPECT_FALSE(form->Modified);

  platform::sql::RowSet rows = Rows(
      "SELECT CABINDEX, IDCAB, XL, YL, LOADFAC, STATUSFLAG, NETWORKID, LEGTO, AMPTEMP FROM CABLES_INST "
      "WHERE IDSTUDY = 'N1' AND EXECUNO = 4 ORDER BY CABINDEX");
  ASSERT_EQ(rows.RecordCount(), 3);
  struct Expected {
    const char* id;
    double xl;
    double yl;  // from the duct at 1.5, else the cable's own depth, less the bank top 1.0
    QVariant loadFactor;  // unset where it equals the row's default (checked below)
    const char* status;
  };
  // For the second cable XL is the moved x less the bank's, 1.2 - 0.5 = 0.7. Its 0.7 load factor
  // matches no default and is stored as it is.
  const Expected expected[] = {{"P1", 0.3, 0.5, QVariant(), "C"},
                               {"S2", 0.7, 0.8, 0.7, "U"},
                               {"P1", 0.9, 0.3, QVariant(), "C"}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(rows.Position());
    EXPECT_EQ(rows.AsInteger(rows.RequireFieldIndex("CABINDEX")), rows.Position() + 1);
    EXPECT_EQ(rows.AsString("IDCAB"), e.id);
    EXPECT_NEAR(rows.Value("XL").toDouble(), e.xl, 1e-9);
    EXPECT_NEAR(rows.Value("YL").toDouble(), e.yl, 1e-9);
    if (e.loadFactor.isValid()) {
      EXPECT_NEAR(rows.Value("LOADFAC").toDouble(), e.loadFactor.toDouble(), 1e-9);
    }
    EXPECT_EQ(rows.AsString("STATUSFLAG"), e.status);
    EXPECT_EQ(rows.AsString("LEGTO"), "L2");
    // The starting rows had 55 here, so 0 shows that the old row was replaced rather than updated
    // in place.
    EXPECT_EQ(rows.Value("AMPTEMP").toDouble(), 0.0);
    rows.MoveBy(1);
  }
  platform::sql::RowSet empty = Rows("SELECT CABINDEX FROM CABLES_INST WHERE LOADFAC IS NULL ORDER BY CABINDEX");
  ASSERT_EQ(empty.RecordCount(), 2);
  EXPECT_EQ(empty.AsInteger(0), 1);
  empty.MoveBy(1);
  EXPECT_EQ(empty.AsInteger(0), 3);
  EXPECT_EQ(Rows("SELECT STATUSFLAG FROM CALCTYPE WHERE IDSTUDY = 'N1' AND EXECUNO = 4").AsString("STATUSFLAG"), "U");

  platform::sql::RowSet study = Rows("SELECT EXECUTITLE, EXECDATE, COMMENTS FROM STUDYHED WHERE IDSTUDY = 'N1'");
  EXPECT_EQ(study.AsString("EXECUTITLE"), "Section 12");
  // The date and comments inserted in SetUp are blanked by the save.
  EXPECT_EQ(study.AsString("EXECDATE"), "");
  EXPECT_EQ(study.AsString("COMMENTS"), "");
  EXPECT_EQ(Rows("SELECT COUNT(*) AS N FROM STUDCAB WHERE IDSTUDY = 'N1'").AsInteger(0), 2);
  EXPECT_EQ(network.saved, QStringList{"N1/4 ME Y"});
}

// Through the program's loader: a NULL load factor loads the default of its
// cable's place, which the first cable takes from its network's factors.
TEST_F(SavedSection, ASavedSectionLoadsBackWithItsCablesPositionsAndLoadFactors) {
  MoveCable(1, 1.2);
  ASSERT_TRUE(form->SaveExecutionWithOptions());
  // From here the study tables must come from the server; otherwise the record would not be read
  // from the rows just saved.
  neighbours.memoryTables = nullptr;
  execution::TInstallationData record(QStringLiteral("N1"), 4, 0, QString(), QString(), false, false);
  record.Load(neighbours.StudyTables());
  const QVariantList loaded = execution::CableTableOf(record.GeneralData);
  ASSERT_EQ(record.CableCount(), 3);

  platform::sql::RowSet rows =
      Rows("SELECT IDCAB, CIRCUIT, XL, YL FROM CABLES_INST WHERE IDSTUDY = 'N1' AND EXECUNO = 4 ORDER BY CABINDEX");
  // Only 0.7 is stored in its row. The 0.8 comes from network NA and the 0.9 from the default
  // network load factor, so both NULLs turn back into the values the form had.
  const double loadFactors[] = {0.8, 0.7, 0.9};
  for (int n = 0; n < 3; ++n, rows.MoveBy(1)) {
    SCOPED_TRACE(n);
    const auto field = [&](int item) { return loaded.value(n * kCableFieldCount + item); };
    EXPECT_EQ(field(cable::IdCab).toString(), rows.AsString(0));
    EXPECT_EQ(field(cable::Circuit).toInt(), rows.AsInteger(1));
    EXPECT_DOUBLE_EQ(field(cable::XL).toDouble(), rows.AsFloat(2));
    EXPECT_DOUBLE_EQ(field(cable::YL).toDouble(), rows.AsFloat(3));
    EXPECT_EQ(field(cable::Positions).toString(), "All");
    EXPECT_DOUBLE_EQ(field(cable::LoadFactor).toDouble(), loadFactors[n]);
  }
}

TEST_F(SavedSection, APrimaryCableAtItsNetworksServerLoadFactorStoresNone) {
  Run(tables::ServerCreateTableStatement(network::NetworkFactorsCatalogue(), true));
  Run("INSERT INTO NETWORK_FACTORS VALUES ('NA', 0.8, 0.1), ('NC', 0.6, 0.1)");
  // Has to be set before the save. NC now answers 0.6, so the default of 0.9 no longer applies to
  // the third cable and its own 0.9 must be stored.
  network.serverFactors = engine->NetworkFactors;

  // Unchanged cables keep their old rows, whose LOADFAC is NULL, so without a move the third
  // cable's 0.9 would not be written.
  MoveCable(1, 1.2);
  ASSERT_TRUE(form->SaveExecutionWithOptions());
  // NA's 0.8 is the cable's own; NC's 0.6 is not.
  platform::sql::RowSet rows = Rows(
      "SELECT LOADFAC FROM CABLES_INST WHERE IDSTUDY = 'N1' AND EXECUNO = 4 AND CABINDEX IN (1, 3) ORDER BY CABINDEX");
  ASSERT_EQ(rows.RecordCount(), 2);
  EXPECT_TRUE(rows.Value("LOADFAC").isNull());
  rows.MoveBy(1);
  EXPECT_NEAR(rows.Value("LOADFAC").toDouble(), 0.9, 1e-9);
}

TEST_F(SavedSection, UnchangedCablesKeepTheirRowsAndStatus) {
  // No cable was moved, so the table still equals the loaded snapshot and neither the rows nor the
  // section status may change.
  ASSERT_TRUE(form->SaveExecution(false, false, false, false));
  EXPECT_EQ(Rows("SELECT COUNT(*) AS N FROM CABLES_INST WHERE AMPTEMP = 55").AsInteger(0), 3);
  EXPECT_EQ(Rows("SELECT STATUSFLAG FROM CALCTYPE").AsString("STATUSFLAG"), "C");
}

TEST_F(SavedSection, RefusedStudyCableWriteLeavesEveryTableAsBefore) {
  MoveCable(0, 0.9);
  // STUDCAB is still empty, so the constraint can be added; it then refuses the row for S2 during
  // the save.
  Run("ALTER TABLE STUDCAB ADD CONSTRAINT refused CHECK (IDCAB <> 'S2')");
  // Commits the constraint on its own, so that undoing the failed save does not remove it.
  Session().Commit();
  EXPECT_ANY_THROW(form->SaveExecution(false, false, false, false));
  EXPECT_TRUE(form->Modified);
  EXPECT_EQ(Rows("SELECT EXECDATE FROM STUDYHED WHERE IDSTUDY = 'N1'").AsString("EXECDATE"), "1/2/2024");
  EXPECT_EQ(Rows("SELECT COUNT(*) AS N FROM CABLES_INST WHERE IDCAB = 'OLD'").AsInteger(0), 3);
  // P1 would pass the constraint, so a count of 0 means nothing of the failed save remains, not
  // just that S2 was refused.
  EXPECT_EQ(Rows("SELECT COUNT(*) AS N FROM STUDCAB").AsInteger(0), 0);
  EXPECT_EQ(Rows("SELECT STATUSFLAG FROM CALCTYPE").AsString("STATUSFLAG"), "C");
  EXPECT_TRUE(network.saved.isEmpty());
  // Later statements commit again.
  engine->Cables->Append();
  engine->Cables->SetColumnValue("IDCAB", QStringLiteral("P9"));
  ASSERT_TRUE(engine->Cables->Post());
  // Undoes whatever is still uncommitted. P9 is found afterwards only because Post committed it,
  // which shows the failed save did not leave its transaction open.
  Session().Rollback();
  EXPECT_EQ(Rows("SELECT COUNT(*) AS N FROM CABLES WHERE IDCAB = 'P9'").AsInteger(0), 1);
}

}  // namespace
}  // namespace velcor::execwindow
