/*
 * Builds, publishes and frees the program's three data modules and the components each one keeps
 * per table. The main and synchronise modules own a session each, while the dynamic-rating module
 * borrows the main one, which fixes the order of creation and destruction. CreateOracleDataModules
 * makes the modules first and only then sets the global pointers, the network lists service and
 * the table layer's sessions. FreeOracleDataModules withdraws all of these before it destroys
 * anything.
 */
#include "velcor/oracle/oracle_data_modules.h"

#include <stdexcept>

#include "velcor/oracle/program_lock_waits.h"
#include "velcor/oracle/server_schema.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/oracle_sessions.h"

namespace velcor::oracle {
namespace {

// A module has components only for the prefixes in its list; asking for another one throws, so a
// new table must be added here first.
const QStringList kMainTables = {
    "Alsss", "StudyHed", "Calctype", "StudCab", "Transien", "Cables", "LoadWin", "ShapeWin", "DayWin", "Ductbank",
    "CablesInstallation", "HeatSource", "SolverJobs", "SpecificInstallationDefault", "StudyDefault",
    "FeederLocation", "StudyTitle", "ParvoNetworkBorough", "ParvoBoroughName", "ParvoNetworkName",
    "ParvoNetworkCase", "ParvoCommandImport", "ParvoImportNetwork", "ParvoContingency", "SectionLocation",
    "SSReportStatusDRun", "SSReportStatusTemp", "TrInputParam", "TrReportStatus", "NetworkFactors",
    "ParvoImportErrorLog", "ParvoAnalysisErrorLog", "ParvoAnalysisSection", "ParvoCommandAnalysis", "SectionInt",
    "ParvoSecondaryLoadFlow", "ParvoPrimaryLoadFlow", "ParvoAdmin", "Settings", "SSReportAmpTempForDRun",
    "SSReportAmpTempForTempRun", "SSReportGeneralDRun", "SSReportGeneralTempRun", "SSReportLossesForDRun",
    "SSReportLossesForTempRun", "SSReportStandingVoltagesForDRun", "SSReportStandingVoltagesForTempRun",
    "SSReportCurrentByPhaseForTempRun", "SSReportCurrentByPhaseForDRun", "ParvoCableSegment", "ParvoLoadEstimates",
    "LumeraConfig", "ParvoAnalysisNetwork", "Section", "SSInputParam", "TrReportOpt1", "TrReportOpt6Max",
    "ParvoAssignLoad", "ParvoCommandMaintenance", "ParvoRejectedSection", "ParvoCommandCopyDB",
    "ParvoCopyDBErrorLog", "ParvoCopyNetwork", "ParvoCopySection", "ParvoEngineParameter",
    "EmergencyTotalTimeReportOpt6", "EmergencyIntervalTimeReportOpt6", "ParvoEquivThreeCables"};

// Each of these prefixes is in kMainTables too; the components are separate objects, on the
// synchronise session.
const QStringList kSynchronizedTables = {
    "Alsss", "StudyHed", "Calctype", "StudCab", "Transien", "Cables", "CablesInstallation", "LoadWin", "ShapeWin",
    "DayWin", "Ductbank", "HeatSource", "Section", "SectionInt", "SSReportAmpTempForDRun",
    "SSReportAmpTempForTempRun", "SSReportGeneralDRun", "SSReportGeneralTempRun", "SSReportLossesForDRun",
    "SSReportLossesForTempRun", "SSReportStandingVoltagesForDRun", "SSReportStandingVoltagesForTempRun",
    "SSReportCurrentByPhaseForTempRun", "SSReportCurrentByPhaseForDRun", "SSReportStatusDRun", "SSReportStatusTemp"};

const QStringList kTavoroTables = {
    "ParvoTavoroCommandAnalysis", "ParvoTavoroEvent", "ParvoTavoroFevFactor", "ParvoTavoroAnalysisErrorLog",
    "ParvoTavoro24Hrs", "ParvoTavoroThermalHistory", "ParvoTavoroPreEventPrimary", "ParvoTavoroPreEventSecondary",
    "ParvoTavoroPostEventSecondary", "ParvoTavoroPostEventPrimary", "ParvoTavoroSectionRanking",
    "ParvoTavoroCommandLoadEvent", "ParvoTavoroLoadEventErrorLog"};

// The owners. Statics are destroyed in reverse order, so even at program exit the dynamic-rating
// module goes before the main one whose session it uses.
std::unique_ptr<TOracleDataModule> mainModule;
std::unique_ptr<TTavoroOracleDataModule> tavoroModule;
std::unique_ptr<TSynchronizeOracleDataModule> synchronizeModule;

}  // namespace

// These point into the owners above and own nothing; callers must not delete them.
TOracleDataModule* OracleDataModule = nullptr;
TTavoroOracleDataModule* TavoroOracleDataModule = nullptr;
TSynchronizeOracleDataModule* SynchronizeOracleDataModule = nullptr;

TOracleComponentSet::TOracleComponentSet(platform::sql::OracleSession& session, const QStringList& prefixes)
    : prefixes_(prefixes) {
  // Each table's components sit behind their own pointer, so references handed out stay valid for
  // the life of the set. A prefix listed twice gets one entry.
  for (const QString& prefix : prefixes) components_.emplace(prefix, std::make_unique<TOracleTableComponents>(session));
}

TOracleTableComponents& TOracleComponentSet::operator[](const QString& prefix) const {
  // Searched with find, since the map's own operator[] would add an empty entry for an unknown
  // prefix.
  const auto found = components_.find(prefix);
  if (found == components_.end())
    throw std::out_of_range("no server components of table " + prefix.toStdString() + " on this data module");
  return *found->second;
}

// A program login deletes through the server's function: a DELETE right on
// a table would let it lock the table whole (server_schema.h).
TOracleDataModule::TOracleDataModule() : tables_(MainSession, kMainTables) {
  MainSession.SetDeleteFunction(QString::fromLatin1(kDeleteRowsFunction));
  BoundLockWaits(MainSession);
}

// The components, declared after the session, go before it.
TOracleDataModule::~TOracleDataModule() = default;

void TOracleDataModule::LoadNetworkLists(const tables::TDBBaseEngine& engine) {
  // All four tables are checked before any is dereferenced, so an unsuitable engine is refused
  // before the lists are touched.
  if (!engine.ParvoBoroughName || !engine.ParvoNetworkBorough || !engine.ParvoNetworkCase || !engine.ParvoNetworkName)
    throw std::logic_error("the network lists need the server engine's network tables");
  NetworkLists.LoadNetworkLists(
      {*engine.ParvoBoroughName, *engine.ParvoNetworkBorough, *engine.ParvoNetworkCase, *engine.ParvoNetworkName});
}

// The second session needs its own delete function and lock waits, as those set on the main
// session do not reach it.
TSynchronizeOracleDataModule::TSynchronizeOracleDataModule()
    : tables_(MainSessionToSynchronizeWith, kSynchronizedTables) {
  MainSessionToSynchronizeWith.SetDeleteFunction(QString::fromLatin1(kDeleteRowsFunction));
  BoundLockWaits(MainSessionToSynchronizeWith);
}

TSynchronizeOracleDataModule::~TSynchronizeOracleDataModule() = default;

// Nothing is set on the session here, because the main module's constructor has already done so.
// The main module must outlive this one.
TTavoroOracleDataModule::TTavoroOracleDataModule(TOracleDataModule& main) : tables_(main.MainSession, kTavoroTables) {}

void CreateOracleDataModules() {
  // The main module is created first and freed last, so it stands for all three in this test.
  if (mainModule) throw std::logic_error("the server data modules exist already");
  mainModule = std::make_unique<TOracleDataModule>();
  tavoroModule = std::make_unique<TTavoroOracleDataModule>(*mainModule);
  synchronizeModule = std::make_unique<TSynchronizeOracleDataModule>();
  OracleDataModule = mainModule.get();
  TavoroOracleDataModule = tavoroModule.get();
  SynchronizeOracleDataModule = synchronizeModule.get();
  // Registered last, when the objects behind the pointers exist.
  network::NetworkListsService().Wire(&mainModule->NetworkLists);
  tables::SetOracleSessions(&mainModule->MainSession, &synchronizeModule->MainSessionToSynchronizeWith);
}

void FreeOracleDataModules() {
  // The table layer and the lists service let go first, so neither is left with a pointer to a
  // destroyed session or list.
  tables::SetOracleSessions(nullptr, nullptr);
  network::NetworkListsService().Wire(nullptr);
  OracleDataModule = nullptr;
  TavoroOracleDataModule = nullptr;
  SynchronizeOracleDataModule = nullptr;
  // The reverse of the order of creation: the dynamic-rating components must go while the main
  // session still lives.
  synchronizeModule.reset();
  tavoroModule.reset();
  mainModule.reset();
}

}  // namespace velcor::oracle
