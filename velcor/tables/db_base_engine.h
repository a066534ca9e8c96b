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
}  // namespace velcor::network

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
