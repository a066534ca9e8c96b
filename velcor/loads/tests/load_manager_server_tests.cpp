// The load manager's save on the server engine (the private cluster): the
// curve and its day portions change together or not at all.
#include <memory>

#include "platform/sql/oracle_session.h"
#include "testing/server_databases.h"
#include "velcor/loads/tests/load_manager_fixture.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/tables/sql_state.h"

namespace velcor::loads::testing {
namespace {

using velcor::testing::ServerDatabases;

// One ServerDatabases serves the whole suite, while each test gets its own engine, data modules
// and owner session. Rows committed by one test therefore stay on the server until TearDown
// deletes them.
class ServerLoadManaging : public LoadManagerTest {
 protected:
  static void SetUpTestSuite() {
    // When the environment is incomplete, databases stays null and SetUp turns that into a skip
    // for each test.
    if (velcor::testing::ServerEnvironmentMissing().isEmpty()) databases = new ServerDatabases();
  }
  static void TearDownTestSuite() {
    delete databases;
    databases = nullptr;
  }

  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so engine stays null, which is how TearDown knows that there
    // is nothing to undo.
    if (!databases) GTEST_SKIP() << velcor::testing::ServerEnvironmentMissing().toStdString() << " is not set";
    // The modules come first, because the engine is built from references to them.
    oracle::CreateOracleDataModules();
    ServerDatabases::LogOn(oracle::OracleDataModule->MainSession, databases->Main(), velcor::testing::ServerLogin::User);
    engine = std::make_unique<oracle::TOracleEngine>(*oracle::OracleDataModule, *oracle::SynchronizeOracleDataModule,
                                                     *oracle::TavoroOracleDataModule);
    // As the main window names the server objects' tables when it opens them.
    engine->LoadWin->SetTableName(QStringLiteral("LOADWIN"));
    engine->DayWin->SetTableName(QStringLiteral("DAYWIN"));
    engine->ShapeWin->SetTableName(QStringLiteral("SHAPEWIN"));
    engine->HeatSource->SetTableName(QStringLiteral("HEATSRCLIB"));
    // A second session on the same database sees the form's work only once it is committed, so it
    // plays the other user.
    ServerDatabases::LogOn(owner, databases->Main());
    LoadManagerNeighboursService().Wire(this);
  }

  void TearDown() override {
    if (!engine) return;
    LoadManagerTest::TearDown();
    // The engine goes before the data modules it refers to.
    engine.reset();
    oracle::FreeOracleDataModules();
    tables::SharedSqlState() = tables::SqlState();
    for (const char* table : {"LOADWIN", "DAYWIN", "SHAPEWIN"}) owner.Execute(QStringLiteral("DELETE FROM ") + table, {});
    owner.Commit();
  }

  // Gives each portion as shape:factor:order, joined by blanks, so the whole stored state compares
  // as one text.
  std::string CommittedPortions() {
    QStringList portions;
    owner.Rollback();
    for (platform::sql::RowSet rows = owner.Execute(
             QStringLiteral("SELECT KEYSHAPE, SF, ORDER_NO FROM DAYWIN WHERE KEYLOAD = '2' ORDER BY ORDER_NO"), {});
         !rows.Eof(); rows.MoveBy(1))
      portions << rows.AsString(0) + ":" + rows.AsString(1) + ":" + rows.AsString(2);
    return portions.join(u' ').toStdString();
  }

  static inline ServerDatabases* databases = nullptr;
  platform::sql::OracleSession owner;
};

TEST_P(ServerLoadManaging, ASaveWhosePortionIsRefusedKeepsTheStoredPortions) {
  AddShape(QStringLiteral("11"), QStringLiteral("A"));
  AddShape(QStringLiteral("12"), QStringLiteral("B"));
  AddShape(QStringLiteral("13"), QStringLiteral("C"));
  AddLoad(QStringLiteral("2"), QStringLiteral("Base"));
  AddPortion(QStringLiteral("2"), QStringLiteral("11"), 0.5, 0);
  AddPortion(QStringLiteral("2"), QStringLiteral("12"), 2.0, 1);
  OpenLoad(QStringLiteral("Base"));
  AddShapes({"C"});
  // With the first factor changed too, a save that stopped halfway could show as 11:3:0 even
  // though only the third portion fails.
  form->ScalingFactors[0] = QStringLiteral("3");
  form->Edit_TitleOfLoad->setText(QStringLiteral("Renamed"));
  // Another user removes shape C before the save reaches the third portion.
  DeleteShape(QStringLiteral("13"));
  EXPECT_THROW(form->SaveButtonClick(), std::runtime_error);

  // What another user sees: the stored portions, committed.
  EXPECT_EQ(CommittedPortions(), "11:0.5:0 12:2:1");
  // This reads through the engine's own session, so it also shows that the rename was taken back
  // there and not merely left uncommitted.
  ASSERT_TRUE(location.LocateLoad(QStringLiteral("2")));
  EXPECT_EQ(engine->LoadWin->GetTitle(), "Base");

  // The same save with its shapes there is stored whole.
  AddShape(QStringLiteral("13"), QStringLiteral("C"));
  // The form keeps its edits after the exception, so a second click stores factors 3, 2 and 1
  // without anything being entered again.
  EXPECT_TRUE(form->SaveButtonClick());
  EXPECT_EQ(CommittedPortions(), "11:3:0 12:2:1 13:1:2");
}

// The naming function gives the same name for any value, so a second kind added here would produce
// duplicate test names, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(Server, ServerLoadManaging, ::testing::Values(int{tables::OracleKind}),
                         [](const auto&) { return std::string("Oracle"); });

}  // namespace
}  // namespace velcor::loads::testing
