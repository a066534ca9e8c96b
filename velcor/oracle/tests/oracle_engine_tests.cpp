// The server engine on disconnected data modules, as every edition makes it.
#include <gtest/gtest.h>

#include <utility>

#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/option_six_report_tables.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/transient_option1_table.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/oracle/server_engines.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/network_configuration_tables.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/study_defaults_tables.h"

namespace velcor::oracle {
namespace {

using tables::TDBBaseTable;

// Gives each test new data modules and frees them afterwards. The freeing matters to the next
// test: creating the modules while they still exist throws, as the last test in this file checks.
class ServerEngine : public ::testing::Test {
 protected:
  void SetUp() override { CreateOracleDataModules(); }
  void TearDown() override { FreeOracleDataModules(); }

  // The table object of a field, as its root class.
  static const TDBBaseTable* Object(const tables::TDBBaseEngine& engine, const void* field) {
    // A field passed as const void* has lost its class, and casting it straight to the root class
    // could give a wrong address, so the engine is asked for the object that belongs to the field.
    return engine.TableObject(field);
  }
};

// Goes through the factory rather than the engine's constructor, so it also covers the path from
// the global data modules to a finished engine.
TEST_F(ServerEngine, CreatingItSendsNothingAndLeavesTheSessionsDisconnected) {
  ProgramServerEngines factory;
  const auto engine = factory.CreateOracleEngine();
  EXPECT_EQ(engine->GetKind(), tables::OracleKind);
  EXPECT_FALSE(OracleDataModule->MainSession.Connected());
  EXPECT_FALSE(SynchronizeOracleDataModule->MainSessionToSynchronizeWith.Connected());
  // A component whose query still has empty SQL was given no statement while the engine was built.
  // The prefix is printed on failure because the loop covers every component of both modules.
  for (const auto* module : {&OracleDataModule->Tables(), &SynchronizeOracleDataModule->Tables()})
    for (const QString& prefix : module->Prefixes()) EXPECT_TRUE((*module)[prefix].Query.SQL().isEmpty()) << prefix.toStdString();
}

// Each row names a main field, its synchronise twin and the prefix that finds the components of
// both, one set in each module. The prefix need not match the field's name: Study sits on
// "StudyHed".
TEST_F(ServerEngine, SharedTablesSitOnTheirModulesComponents) {
  // The engine's tables point into the modules' components. As a local it is destroyed at the end
  // of the test body, before TearDown frees those modules.
  TOracleEngine engine(*OracleDataModule, *SynchronizeOracleDataModule, *TavoroOracleDataModule);
  // The fields are of different table classes, so the rows hold them as untyped pointers and the
  // loop gets the objects back through Object().
  const struct {
    const void* field;
    const void* sync;
    const char* prefix;
  } tables[] = {
      {engine.Study, engine.StudySync, "StudyHed"},
      {engine.StudCab, engine.StudCabSync, "StudCab"},
      {engine.Calctype, engine.CalctypeSync, "Calctype"},
      {engine.Transien, engine.TransienSync, "Transien"},
      {engine.Alsss, engine.AlsssSync, "Alsss"},
      {engine.Cables, engine.CablesSync, "Cables"},
      {engine.LoadWin, engine.LoadWinSync, "LoadWin"},
      {engine.DayWin, engine.DayWinSync, "DayWin"},
      {engine.ShapeWin, engine.ShapeWinSync, "ShapeWin"},
      {engine.Ductbank, engine.DuctbankSync, "Ductbank"},
      {engine.HeatSource, engine.HeatSourceSync, "HeatSource"},
      {engine.CablesInstallation, engine.CablesInstallationSync, "CablesInstallation"},
      // The steady-state results and statuses.
      {engine.SSReportGeneralDRun, engine.SSReportGeneralDRunSync, "SSReportGeneralDRun"},
      {engine.SSReportGeneralTempRun, engine.SSReportGeneralTempRunSync, "SSReportGeneralTempRun"},
      {engine.SSReportLossesForDRun, engine.SSReportLossesForDRunSync, "SSReportLossesForDRun"},
      {engine.SSReportLossesForTempRun, engine.SSReportLossesForTempRunSync, "SSReportLossesForTempRun"},
      {engine.SSReportStandingVoltagesForDRun, engine.SSReportStandingVoltagesForDRunSync, "SSReportStandingVoltagesForDRun"},
      {engine.SSReportStandingVoltagesForTempRun, engine.SSReportStandingVoltagesForTempRunSync, "SSReportStandingVoltagesForTempRun"},
      {engine.SSReportCurrentByPhaseForDRun, engine.SSReportCurrentByPhaseForDRunSync, "SSReportCurrentByPhaseForDRun"},
      {engine.SSReportCurrentByPhaseForTempRun, engine.SSReportCurrentByPhaseForTempRunSync, "SSReportCurrentByPhaseForTempRun"},
      {engine.SSReportAmpTempForDRun, engine.SSReportAmpTempForDRunSync, "SSReportAmpTempForDRun"},
      {engine.SSReportAmpTempForTempRun, engine.SSReportAmpTempForTempRunSync, "SSReportAmpTempForTempRun"},
      {engine.SSReportStatusDRun, engine.SSReportStatusDRunSync, "SSReportStatusDRun"},
      {engine.SSReportStatusTemp, engine.SSReportStatusTempSync, "SSReportStatusTemp"},
  };
  for (const auto& table : tables) {
    SCOPED_TRACE(table.prefix);
    const TDBBaseTable* main = Object(engine, table.field);
    const TDBBaseTable* sync = Object(engine, table.sync);
    // Stops the test here on a missing object, since the checks below dereference both.
    ASSERT_TRUE(main && sync);
    EXPECT_EQ(main->GetKind(), tables::OracleKind);
    const TOracleTableComponents& mainComponents = OracleDataModule->Components(table.prefix);
    const TOracleTableComponents& syncComponents = SynchronizeOracleDataModule->Components(table.prefix);
    // Addresses are compared, not contents: the table must use this very component, and an
    // equal-looking query elsewhere would not do.
    EXPECT_EQ(main->OracleQuery, &mainComponents.Query);
    EXPECT_EQ(main->OracleDataSet, &mainComponents.DataSet);
    EXPECT_EQ(sync->OracleQuery, &syncComponents.Query);
    // The twin must also run on the other database's session. A twin on the main session would
    // write its copy back into the database it came from.
    EXPECT_EQ(&sync->OracleDataSet->Session(), &SynchronizeOracleDataModule->MainSessionToSynchronizeWith);
  }
  // The study cables serve their per-study columns; the library does not.
  engine.StudCab->Append();
  // The value set through the table object should arrive in the IDSTUDY variable of the
  // component's query, which the next lines read directly from the module: "S1" in, "S1" out.
  engine.StudCab->SetIdStudy(QStringLiteral("S1"));
  const platform::sql::Parameter* idStudy = OracleDataModule->Components("StudCab").Query.Variables().Find("IDSTUDY");
  // Find answers with a pointer, so a variable that was never declared has to end the test before
  // its value is read.
  ASSERT_NE(idStudy, nullptr);
  EXPECT_EQ(idStudy->value.toString(), "S1");
}

// Each on components of its own: two objects sharing a query would read
// each other's rows.
TEST_F(ServerEngine, ServerOnlyTablesSitOnTheirOwnMainComponents) {
  TOracleEngine engine(*OracleDataModule, *SynchronizeOracleDataModule, *TavoroOracleDataModule);
  // These fields convert to the root class directly, which the compiler allows only with their
  // class definitions included, so no lookup through Object() is needed. Some prefixes differ from
  // the field names, such as StudyHedDefault on "StudyDefault".
  const std::pair<const TDBBaseTable*, const char*> tables[] = {
      {engine.Settings, "Settings"},         {engine.StudyTitle, "StudyTitle"},
      {engine.LumeraConfig, "LumeraConfig"}, {engine.ParvoAdmin, "ParvoAdmin"},
      {engine.StudyHedDefault, "StudyDefault"}, {engine.SpecDataDefault, "SpecificInstallationDefault"},
      // The transient results and statuses, the solver's inputs.
      {engine.TrReportStatus, "TrReportStatus"}, {engine.TrReportOpt1, "TrReportOpt1"},
      {engine.TrInputParam, "TrInputParam"}, {engine.SSInputParam, "SSInputParam"},
      {engine.SolverJobs, "SolverJobs"},
      // The transient option-6 results.
      {engine.TrReportOpt6Max, "TrReportOpt6Max"},
      {engine.EmergencyTotalTimeReportForOpt6, "EmergencyTotalTimeReportOpt6"},
      {engine.EmergencyIntervalTimeReportForOpt6, "EmergencyIntervalTimeReportOpt6"},
  };
  for (const auto& [table, prefix] : tables) {
    SCOPED_TRACE(prefix);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetKind(), tables::OracleKind);
    EXPECT_EQ(table->OracleQuery, &OracleDataModule->Components(prefix).Query);
    EXPECT_EQ(table->OracleDataSet, &OracleDataModule->Components(prefix).DataSet);
  }
}

// Even in a server engine some tables stay local, so code that holds a table must ask its kind
// rather than assume the engine's. Other fields are left null, and callers have to test them
// before use.
TEST_F(ServerEngine, LocalTablesAreXBaseAndTheOthersStayEmpty) {
  TOracleEngine engine(*OracleDataModule, *SynchronizeOracleDataModule, *TavoroOracleDataModule);
  // The casts give the braced list a single element type; without them the range-for could not
  // deduce one from pointers to different classes.
  for (const void* field :
       {static_cast<const void*>(engine.ImportReport), static_cast<const void*>(engine.ImportLoad),
        static_cast<const void*>(engine.ExtrudedDef), static_cast<const void*>(engine.PipeDef),
        static_cast<const void*>(engine.LpofDef), static_cast<const void*>(engine.DefaultCableDim),
        static_cast<const void*>(engine.CableDetails), static_cast<const void*>(engine.CableFilter)}) {
    const TDBBaseTable* table = Object(engine, field);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetKind(), tables::XBaseKind);
  }
  // Compared as plain pointers, because a null field has no table object to look up.
  for (const void* field :
       {static_cast<const void*>(engine.Study2), static_cast<const void*>(engine.StudCab2),
        static_cast<const void*>(engine.Cables2), static_cast<const void*>(engine.LoadWin2),
        static_cast<const void*>(engine.MultipleLayerInstallation), static_cast<const void*>(engine.Undelete),
        static_cast<const void*>(engine.OldLoads)})
    EXPECT_EQ(field, nullptr);
}

// On the dynamic-rating module's components, so on the main session.
TEST_F(ServerEngine, DynamicRatingTablesSitOnTheirModulesComponents) {
  TOracleEngine engine(*OracleDataModule, *SynchronizeOracleDataModule, *TavoroOracleDataModule);
  // The rows have no synchronise twin: these tables are checked on one module only.
  const std::pair<const void*, const char*> tables[] = {
      {engine.ParvoTavoroEvent, "ParvoTavoroEvent"},
      {engine.ParvoTavoroFevFactor, "ParvoTavoroFevFactor"},
      {engine.ParvoTavoro24Hrs, "ParvoTavoro24Hrs"},
      {engine.ParvoTavoroThermalHistory, "ParvoTavoroThermalHistory"},
      {engine.ParvoTavoroPreEventPrimary, "ParvoTavoroPreEventPrimary"},
      {engine.ParvoTavoroPreEventSecondary, "ParvoTavoroPreEventSecondary"},
      {engine.ParvoTavoroPostEventPrimary, "ParvoTavoroPostEventPrimary"},
      {engine.ParvoTavoroPostEventSecondary, "ParvoTavoroPostEventSecondary"},
      {engine.ParvoTavoroSectionRanking, "ParvoTavoroSectionRanking"},
  };
  for (const auto& [field, prefix] : tables) {
    SCOPED_TRACE(prefix);
    const TDBBaseTable* table = Object(engine, field);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetKind(), tables::OracleKind);
    EXPECT_EQ(table->OracleQuery, &TavoroOracleDataModule->Components(prefix).Query);
    // The components belong to one module and the session to another, so work on these tables
    // shares its transaction with the main module's tables.
    EXPECT_EQ(&table->OracleDataSet->Session(), &OracleDataModule->MainSession);
  }
}

// A plain TEST without the fixture, because the modules must not exist here. The factory has to
// throw a logic_error instead of building an engine on null modules.
TEST(ServerEngineFactory, RefusesToCreateBeforeTheDataModules) {
  ProgramServerEngines factory;
  EXPECT_THROW(factory.CreateOracleEngine(), std::logic_error);
}

// Creates and frees the modules itself, so it does not use the fixture. The checks are EXPECTs,
// which carry on after a failure; a failed ASSERT would return before the modules are freed and
// leave them behind for later tests.
TEST(ServerDataModules, DynamicRatingComponentsRunOnTheMainSession) {
  CreateOracleDataModules();
  EXPECT_EQ(&TavoroOracleDataModule->Components("ParvoTavoroEvent").Query.Session(), &OracleDataModule->MainSession);
  // The three counts pin the component lists: adding or removing a component in a module means
  // changing its number here.
  EXPECT_EQ(OracleDataModule->Tables().Prefixes().size(), 68);
  EXPECT_EQ(SynchronizeOracleDataModule->Tables().Prefixes().size(), 26);
  EXPECT_EQ(TavoroOracleDataModule->Tables().Prefixes().size(), 13);
  // A prefix is known only to its own module. Asking the main module for a dynamic-rating one
  // throws instead of answering with an empty component.
  EXPECT_THROW(OracleDataModule->Components("ParvoTavoroEvent"), std::out_of_range);
  // A second creation is refused while the first modules live, so pointers already held into them
  // are not left dangling by a replacement.
  EXPECT_THROW(CreateOracleDataModules(), std::logic_error);
  FreeOracleDataModules();
  // Freeing also resets the global pointer, so code that tests it for null sees that the module
  // has gone.
  EXPECT_EQ(OracleDataModule, nullptr);
}

}  // namespace
}  // namespace velcor::oracle
