#pragma once
// A database engine: the table objects of one backend, one field per table.
// Windows reach a table only through the current engine's field. A field
// that an engine does not fill stays empty. The engine creates its objects
// once and owns them for the life of the program; each table's classes are
// added to the engines where that table is built.

#include <memory>
#include <vector>

#include "velcor/tables/db_base_table.h"

// The network module's tables (velcor/network), which this layer never includes.
namespace velcor::network {
class TDBBaseTableParvoBoroughName;
class TDBBaseTableParvoNetworkBorough;
class TDBBaseTableParvoNetworkName;
class TDBBaseTableParvoNetworkCase;
class TDBBaseTableFeederLocation;
class TDBBaseTableSectionLocation;
class TDBBaseTableSection;
class TDBBaseTableSectionInt;
class TDBBaseTableParvoContingency;
class TDBBaseTableParvoPrimaryLoadFlow;
class TDBBaseTableParvoSecondaryLoadFlow;
class TDBBaseTableParvoCableSegment;
class TDBBaseTableParvoLoadEstimates;
// The dynamic-rating event and result tables.
class TDBBaseTableParvoTavoroEvent;
class TDBBaseTableParvoTavoroFevFactor;
class TDBBaseTableParvoTavoro24Hrs;
class TDBBaseTableParvoTavoroThermalHistory;
class TDBBaseTableParvoTavoroPreEventPrimary;
class TDBBaseTableParvoTavoroPreEventSecondary;
class TDBBaseTableParvoTavoroPostEventPrimary;
class TDBBaseTableParvoTavoroPostEventSecondary;
class TDBBaseTableParvoTavoroSectionRanking;
// The steady-state report, status, option-1 and solver input tables.
class TDBBaseTableSSReportGeneralDRun;
class TDBBaseTableSSReportGeneralTempRun;
class TDBBaseTableSSReportLossesForDRun;
class TDBBaseTableSSReportLossesForTempRun;
class TDBBaseTableSSReportStandingVoltagesForDRun;
class TDBBaseTableSSReportStandingVoltagesForTempRun;
class TDBBaseTableSSReportCurrentByPhaseForDRun;
class TDBBaseTableSSReportCurrentByPhaseForTempRun;
class TDBBaseTableSSReportAmpTempForDRun;
class TDBBaseTableSSReportAmpTempForTempRun;
class TDBBaseTableSSReportStatusDRun;
class TDBBaseTableSSReportStatusTemp;
class TDBBaseTableTrReportStatus;
class TDBBaseTableTrReportOpt1;
class TDBBaseTableTrInputParam;
class TDBBaseTableSSInputParam;
class TDBBaseTableSolverJobs;
// The command, detail and log tables.
class TDBBaseTableParvoCommandAnalysis;
class TDBBaseTableParvoCommandImport;
class TDBBaseTableParvoCommandMaintenance;
class TDBBaseTableParvoCommandCopyDB;
class TDBBaseTableParvoAnalysisSection;
class TDBBaseTableParvoAnalysisNetwork;
class TDBBaseTableParvoImportNetwork;
class TDBBaseTableParvoCopySection;
class TDBBaseTableParvoCopyNetwork;
class TDBBaseTableParvoAnalysisErrorLog;
class TDBBaseTableParvoImportErrorLog;
class TDBBaseTableParvoCopyDBErrorLog;
class TDBBaseTableParvoRejectSection;
// The transient option-6 report tables.
class TDBBaseTableTrReportOpt6Max;
class TDBBaseTableEmergencyTotalTimeReportForOpt6;
class TDBBaseTableEmergencyIntervalTimeReportForOpt6;
// The dynamic-rating command and log tables.
class TDBBaseTableParvoTavoroCommandAnalysis;
class TDBBaseTableParvoTavoroCommandLoadEvent;
class TDBBaseTableParvoTavoroAnalysisErrorLog;
class TDBBaseTableParvoTavoroLoadEventErrorLog;
// The load-curve assignments, network factors, engine parameter sets and equivalent cables.
class TDBBaseTableParvoAssignLoad;
class TDBBaseTableNetworkFactors;
class TDBBaseTableParvoEngineParameters;
class TDBBaseTableParvoEquivThreeCables;
}  // namespace velcor::network

// The historical-load tables (velcor/historical), on a database of their own.
namespace velcor::historical {
class TDBBaseTablePexalHistoricalLoadData;
class TDBBaseTablePexalHistoricalLoadInfo;
class TDBBaseTablePexalLastSimulationInfo;
class TDBBaseTablePexalResultsPerLoadsPerCablesPerDay;
class TDBBaseTablePexalResultsPerLoadsPerCablesPerYear;
class TDBBaseTablePexalFinalResultsPerLoadsPerCables;
class TDBBaseTablePexalInitialRunDataPerLoadsPerCablesPerDay;
class TDBBaseTablePexal24hrResults;
}  // namespace velcor::historical

namespace velcor::tables {

class TDBBaseTableStudy;
class TDBBaseTableCables;
class TDBBaseTableCalctype;
class TDBBaseTableTransien;
class TDBBaseTableAlsss;
class TDBBaseTableLoadWin;
class TDBBaseTableDayWin;
class TDBBaseTableShapeWin;
class TDBBaseTableDuctbank;
class TDBBaseTableHeatSource;
class TDBBaseTableCablesInstallation;
class TDBBaseTableMultipleLayerInstallation;
class TDBBaseTableSettings;
class TDBBaseTableUndelete;
class TDBBaseTableOldLoads;
class TDBBaseTableImportReport;
class TDBBaseTableImportLoad;
class TDBBaseTableExtrudedDef;
class TDBBaseTablePipeDef;
class TDBBaseTableLpofDef;
class TDBBaseTableDefaultCableDim;
class TDBBaseTableCableDetails;
class TDBBaseTableCableFilter;
class TDBBaseTableStudyHedDefault;
class TDBBaseTableSpecDataDefault;
class TDBBaseTableStudyTitle;
class TDBBaseTableLumeraConfig;
class TDBBaseTableParvoAdmin;

class TDBBaseEngine {
 public:
  explicit TDBBaseEngine(int kind) : Kind(kind) {}
  virtual ~TDBBaseEngine();
  TDBBaseEngine(const TDBBaseEngine&) = delete;
  TDBBaseEngine& operator=(const TDBBaseEngine&) = delete;

  int GetKind() const { return Kind; }

  // The table object a field holds, seen as its root class; nullptr for an
  // empty field. Lets code that treats every table alike (binding components
  // to the fields) work without each table's class.
  TDBBaseTable* TableObject(const void* field) const;

  const int Kind;

  // The twelve main tables: primary, second and synchronise-session objects.
  TDBBaseTableStudy* Study = nullptr;
  TDBBaseTableStudy* Study2 = nullptr;
  TDBBaseTableStudy* StudySync = nullptr;
  TDBBaseTableCables* StudCab = nullptr;
  TDBBaseTableCables* StudCab2 = nullptr;
  TDBBaseTableCables* StudCabSync = nullptr;
  TDBBaseTableCalctype* Calctype = nullptr;
  TDBBaseTableCalctype* Calctype2 = nullptr;
  TDBBaseTableCalctype* CalctypeSync = nullptr;
  TDBBaseTableTransien* Transien = nullptr;
  TDBBaseTableTransien* Transien2 = nullptr;
  TDBBaseTableTransien* TransienSync = nullptr;
  TDBBaseTableAlsss* Alsss = nullptr;
  TDBBaseTableAlsss* Alsss2 = nullptr;
  TDBBaseTableAlsss* AlsssSync = nullptr;
  TDBBaseTableCables* Cables = nullptr;
  TDBBaseTableCables* Cables2 = nullptr;
  TDBBaseTableCables* CablesSync = nullptr;
  TDBBaseTableLoadWin* LoadWin = nullptr;
  TDBBaseTableLoadWin* LoadWin2 = nullptr;
  TDBBaseTableLoadWin* LoadWinSync = nullptr;
  TDBBaseTableDayWin* DayWin = nullptr;
  TDBBaseTableDayWin* DayWin2 = nullptr;
  TDBBaseTableDayWin* DayWinSync = nullptr;
  TDBBaseTableShapeWin* ShapeWin = nullptr;
  TDBBaseTableShapeWin* ShapeWin2 = nullptr;
  TDBBaseTableShapeWin* ShapeWinSync = nullptr;
  TDBBaseTableDuctbank* Ductbank = nullptr;
  TDBBaseTableDuctbank* Ductbank2 = nullptr;
  TDBBaseTableDuctbank* DuctbankSync = nullptr;
  TDBBaseTableHeatSource* HeatSource = nullptr;
  TDBBaseTableHeatSource* HeatSource2 = nullptr;
  TDBBaseTableHeatSource* HeatSourceSync = nullptr;
  TDBBaseTableCablesInstallation* CablesInstallation = nullptr;
  TDBBaseTableCablesInstallation* CablesInstallation2 = nullptr;
  TDBBaseTableCablesInstallation* CablesInstallationSync = nullptr;

  // The single fields.
  TDBBaseTableMultipleLayerInstallation* MultipleLayerInstallation = nullptr;
  TDBBaseTableMultipleLayerInstallation* MultipleLayerInstallation2 = nullptr;
  TDBBaseTableSettings* Settings = nullptr;
  TDBBaseTableUndelete* Undelete = nullptr;
  TDBBaseTableOldLoads* OldLoads = nullptr;
  TDBBaseTableImportReport* ImportReport = nullptr;
  TDBBaseTableImportLoad* ImportLoad = nullptr;
  TDBBaseTableExtrudedDef* ExtrudedDef = nullptr;
  TDBBaseTablePipeDef* PipeDef = nullptr;
  TDBBaseTableLpofDef* LpofDef = nullptr;
  TDBBaseTableDefaultCableDim* DefaultCableDim = nullptr;
  TDBBaseTableCableDetails* CableDetails = nullptr;
  TDBBaseTableCableFilter* CableFilter = nullptr;

  // The server database's own tables; the local engines leave them empty.
  TDBBaseTableStudyHedDefault* StudyHedDefault = nullptr;
  TDBBaseTableSpecDataDefault* SpecDataDefault = nullptr;
  TDBBaseTableStudyTitle* StudyTitle = nullptr;
  TDBBaseTableLumeraConfig* LumeraConfig = nullptr;
  TDBBaseTableParvoAdmin* ParvoAdmin = nullptr;

  // The network structure and load-flow tables (server only).
  network::TDBBaseTableParvoBoroughName* ParvoBoroughName = nullptr;
  network::TDBBaseTableParvoNetworkBorough* ParvoNetworkBorough = nullptr;
  network::TDBBaseTableParvoNetworkName* ParvoNetworkName = nullptr;
  network::TDBBaseTableParvoNetworkCase* ParvoNetworkCase = nullptr;
  network::TDBBaseTableFeederLocation* FeederLocation = nullptr;
  network::TDBBaseTableSectionLocation* SectionLocation = nullptr;
  network::TDBBaseTableSection* Section = nullptr;
  network::TDBBaseTableSection* SectionSync = nullptr;
  network::TDBBaseTableSectionInt* SectionInt = nullptr;
  network::TDBBaseTableSectionInt* SectionIntSync = nullptr;
  network::TDBBaseTableParvoContingency* ParvoContingency = nullptr;
  network::TDBBaseTableParvoPrimaryLoadFlow* ParvoPrimaryLoadFlow = nullptr;
  network::TDBBaseTableParvoSecondaryLoadFlow* ParvoSecondaryLoadFlow = nullptr;
  network::TDBBaseTableParvoCableSegment* ParvoCableSegment = nullptr;
  network::TDBBaseTableParvoLoadEstimates* ParvoLoadEstimates = nullptr;

  // The dynamic-rating event and result tables (server only, on the main session).
  network::TDBBaseTableParvoTavoroEvent* ParvoTavoroEvent = nullptr;
  network::TDBBaseTableParvoTavoroFevFactor* ParvoTavoroFevFactor = nullptr;
  network::TDBBaseTableParvoTavoro24Hrs* ParvoTavoro24Hrs = nullptr;
  network::TDBBaseTableParvoTavoroThermalHistory* ParvoTavoroThermalHistory = nullptr;
  network::TDBBaseTableParvoTavoroPreEventPrimary* ParvoTavoroPreEventPrimary = nullptr;
  network::TDBBaseTableParvoTavoroPreEventSecondary* ParvoTavoroPreEventSecondary = nullptr;
  network::TDBBaseTableParvoTavoroPostEventPrimary* ParvoTavoroPostEventPrimary = nullptr;
  network::TDBBaseTableParvoTavoroPostEventSecondary* ParvoTavoroPostEventSecondary = nullptr;
  network::TDBBaseTableParvoTavoroSectionRanking* ParvoTavoroSectionRanking = nullptr;
  // The steady-state report and status tables with their synchronise copies,
  // TR_STATUS, the option-1 results and the solver input tables (server only).
  network::TDBBaseTableSSReportGeneralDRun* SSReportGeneralDRun = nullptr;
  network::TDBBaseTableSSReportGeneralDRun* SSReportGeneralDRunSync = nullptr;
  network::TDBBaseTableSSReportGeneralTempRun* SSReportGeneralTempRun = nullptr;
  network::TDBBaseTableSSReportGeneralTempRun* SSReportGeneralTempRunSync = nullptr;
  network::TDBBaseTableSSReportLossesForDRun* SSReportLossesForDRun = nullptr;
  network::TDBBaseTableSSReportLossesForDRun* SSReportLossesForDRunSync = nullptr;
  network::TDBBaseTableSSReportLossesForTempRun* SSReportLossesForTempRun = nullptr;
  network::TDBBaseTableSSReportLossesForTempRun* SSReportLossesForTempRunSync = nullptr;
  network::TDBBaseTableSSReportStandingVoltagesForDRun* SSReportStandingVoltagesForDRun = nullptr;
  network::TDBBaseTableSSReportStandingVoltagesForDRun* SSReportStandingVoltagesForDRunSync = nullptr;
  network::TDBBaseTableSSReportStandingVoltagesForTempRun* SSReportStandingVoltagesForTempRun = nullptr;
  network::TDBBaseTableSSReportStandingVoltagesForTempRun* SSReportStandingVoltagesForTempRunSync = nullptr;
  network::TDBBaseTableSSReportCurrentByPhaseForDRun* SSReportCurrentByPhaseForDRun = nullptr;
  network::TDBBaseTableSSReportCurrentByPhaseForDRun* SSReportCurrentByPhaseForDRunSync = nullptr;
  network::TDBBaseTableSSReportCurrentByPhaseForTempRun* SSReportCurrentByPhaseForTempRun = nullptr;
  network::TDBBaseTableSSReportCurrentByPhaseForTempRun* SSReportCurrentByPhaseForTempRunSync = nullptr;
  network::TDBBaseTableSSReportAmpTempForDRun* SSReportAmpTempForDRun = nullptr;
  network::TDBBaseTableSSReportAmpTempForDRun* SSReportAmpTempForDRunSync = nullptr;
  network::TDBBaseTableSSReportAmpTempForTempRun* SSReportAmpTempForTempRun = nullptr;
  network::TDBBaseTableSSReportAmpTempForTempRun* SSReportAmpTempForTempRunSync = nullptr;
  network::TDBBaseTableSSReportStatusDRun* SSReportStatusDRun = nullptr;
  network::TDBBaseTableSSReportStatusDRun* SSReportStatusDRunSync = nullptr;
  network::TDBBaseTableSSReportStatusTemp* SSReportStatusTemp = nullptr;
  network::TDBBaseTableSSReportStatusTemp* SSReportStatusTempSync = nullptr;
  network::TDBBaseTableTrReportStatus* TrReportStatus = nullptr;
  network::TDBBaseTableTrReportOpt1* TrReportOpt1 = nullptr;
  network::TDBBaseTableTrInputParam* TrInputParam = nullptr;
  network::TDBBaseTableSSInputParam* SSInputParam = nullptr;
  network::TDBBaseTableSolverJobs* SolverJobs = nullptr;
  // The command, detail and log tables of the solver's jobs (server only).
  network::TDBBaseTableParvoCommandAnalysis* ParvoCommandAnalysis = nullptr;
  network::TDBBaseTableParvoCommandImport* ParvoCommandImport = nullptr;
  network::TDBBaseTableParvoCommandMaintenance* ParvoCommandMaintenance = nullptr;
  network::TDBBaseTableParvoCommandCopyDB* ParvoCommandCopyDB = nullptr;
  network::TDBBaseTableParvoAnalysisSection* ParvoAnalysisSection = nullptr;
  network::TDBBaseTableParvoAnalysisNetwork* ParvoAnalysisNetwork = nullptr;
  network::TDBBaseTableParvoImportNetwork* ParvoImportNetwork = nullptr;
  network::TDBBaseTableParvoCopySection* ParvoCopySection = nullptr;
  network::TDBBaseTableParvoCopyNetwork* ParvoCopyNetwork = nullptr;
  network::TDBBaseTableParvoAnalysisErrorLog* ParvoAnalysisErrorLog = nullptr;
  network::TDBBaseTableParvoImportErrorLog* ParvoImportErrorLog = nullptr;
  network::TDBBaseTableParvoCopyDBErrorLog* ParvoCopyDBErrorLog = nullptr;
  network::TDBBaseTableParvoRejectSection* ParvoRejectSection = nullptr;
  // The transient option-6 report tables (server only).
  network::TDBBaseTableTrReportOpt6Max* TrReportOpt6Max = nullptr;
  network::TDBBaseTableEmergencyTotalTimeReportForOpt6* EmergencyTotalTimeReportForOpt6 = nullptr;
  network::TDBBaseTableEmergencyIntervalTimeReportForOpt6* EmergencyIntervalTimeReportForOpt6 = nullptr;
  // The dynamic-rating command and log tables (server only, on the main session).
  network::TDBBaseTableParvoTavoroCommandAnalysis* ParvoTavoroCommandAnalysis = nullptr;
  network::TDBBaseTableParvoTavoroCommandLoadEvent* ParvoTavoroCommandLoadEvent = nullptr;
  network::TDBBaseTableParvoTavoroAnalysisErrorLog* ParvoTavoroAnalysisErrorLog = nullptr;
  network::TDBBaseTableParvoTavoroLoadEventErrorLog* ParvoTavoroLoadEventErrorLog = nullptr;

  // The historical-load tables (the historical-load engine only).
  historical::TDBBaseTablePexalHistoricalLoadData* PexalHistoricalLoadData = nullptr;
  historical::TDBBaseTablePexalHistoricalLoadInfo* PexalHistoricalLoadInfo = nullptr;
  historical::TDBBaseTablePexalLastSimulationInfo* PexalLastSimulationInfo = nullptr;
  historical::TDBBaseTablePexalResultsPerLoadsPerCablesPerDay* PexalResultsPerLoadsPerCablesPerDay = nullptr;
  historical::TDBBaseTablePexalResultsPerLoadsPerCablesPerYear* PexalResultsPerLoadsPerCablesPerYear = nullptr;
  historical::TDBBaseTablePexalFinalResultsPerLoadsPerCables* PexalFinalResultsPerLoadsPerCables = nullptr;
  historical::TDBBaseTablePexalInitialRunDataPerLoadsPerCablesPerDay* PexalInitialRunDataPerLoadsPerCablesPerDay = nullptr;
  historical::TDBBaseTablePexal24hrResults* Pexal24hrResults = nullptr;
  // The load-curve assignments, network factors, engine parameter sets and equivalent cables (server only).
  network::TDBBaseTableParvoAssignLoad* ParvoAssignLoad = nullptr;
  network::TDBBaseTableNetworkFactors* NetworkFactors = nullptr;
  network::TDBBaseTableParvoEngineParameters* ParvoEngineParameters = nullptr;
  network::TDBBaseTableParvoEquivThreeCables* ParvoEquivThreeCables = nullptr;

 protected:
  // Keeps an object for the life of the engine and hands it back.
  template <class Table>
  Table* Own(std::unique_ptr<Table> table) {
    Table* raw = table.get();
    owned_.push_back(std::move(table));
    return raw;
  }

 private:
  std::vector<std::unique_ptr<TDBBaseTable>> owned_;
};

}  // namespace velcor::tables
