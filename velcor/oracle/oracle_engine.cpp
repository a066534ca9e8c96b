#include "velcor/oracle/oracle_engine.h"

#include "velcor/network/contingency_table.h"
#include "velcor/network/load_flow_tables.h"
#include "velcor/network/network_structure_tables.h"
#include "velcor/network/section_tables.h"

#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/network_configuration_tables.h"
#include "velcor/tables/oracle_table_cables.h"
#include "velcor/tables/oracle_table_study.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/study_defaults_tables.h"
#include "velcor/tables/transien_table.h"

namespace velcor::oracle {

using namespace velcor::tables;

// The shared tables with their synchronise copies, then the local tables.
// Each server table adds its objects here as its class is built; the
// dynamic-rating module's components wait for theirs.
TOracleEngine::TOracleEngine(const TOracleDataModule& main, const TSynchronizeOracleDataModule& synchronise,
                             const TTavoroOracleDataModule& /*tavoro*/)
    : TDBBaseEngine(OracleKind), main_(main), synchronise_(synchronise) {
  CreateSynchronized<TDBOracleTableStudy>(Study, StudySync, QStringLiteral("StudyHed"));
  CreateSynchronized<TDBOracleTableStudCab>(StudCab, StudCabSync, QStringLiteral("StudCab"));
  CreateSynchronized<TDBOracleTableCalctype>(Calctype, CalctypeSync, QStringLiteral("Calctype"));
  CreateSynchronized<TDBOracleTableOf<TDBBaseTableTransien>>(Transien, TransienSync, QStringLiteral("Transien"));
  CreateSynchronized<TDBOracleTableAlsss>(Alsss, AlsssSync, QStringLiteral("Alsss"));
  CreateSynchronized<TDBOracleTableCables>(Cables, CablesSync, QStringLiteral("Cables"));
  CreateSynchronized<TDBOracleTableOf<TDBBaseTableLoadWin>>(LoadWin, LoadWinSync, QStringLiteral("LoadWin"));
  CreateSynchronized<TDBOracleTableOf<TDBBaseTableDayWin>>(DayWin, DayWinSync, QStringLiteral("DayWin"));
  CreateSynchronized<TDBOracleTableOf<TDBBaseTableShapeWin>>(ShapeWin, ShapeWinSync, QStringLiteral("ShapeWin"));
  CreateSynchronized<TDBOracleTableOf<TDBBaseTableDuctbank>>(Ductbank, DuctbankSync, QStringLiteral("Ductbank"));
  CreateSynchronized<TDBOracleTableOf<TDBBaseTableHeatSource>>(HeatSource, HeatSourceSync,
                                                               QStringLiteral("HeatSource"));
  CreateSynchronized<TDBOracleTableCablesInstallation>(CablesInstallation, CablesInstallationSync,
                                                       QStringLiteral("CablesInstallation"));

  // The settings, configuration, study titles, administrators and network defaults.
  CreateOn<TDBOracleTableSettings>(Settings, main_.Components(QStringLiteral("Settings")));
  CreateOn<TDBOracleTableStudyTitle>(StudyTitle, main_.Components(QStringLiteral("StudyTitle")));
  CreateOn<TDBOracleTableLumeraConfig>(LumeraConfig, main_.Components(QStringLiteral("LumeraConfig")));
  CreateOn<TDBOracleTableParvoAdmin>(ParvoAdmin, main_.Components(QStringLiteral("ParvoAdmin")));
  CreateOn<TDBOracleTableStudyHedDefault>(StudyHedDefault, main_.Components(QStringLiteral("StudyDefault")));
  CreateOn<TDBOracleTableSpecDataDefault>(SpecDataDefault,
                                          main_.Components(QStringLiteral("SpecificInstallationDefault")));

  CreateNetworkTables();
  CreateProgramFolderTables(*this);
  CreateXBase<TDBXBaseTableCableFilter>(CableFilter);
}

// The network structure and load-flow tables.
void TOracleEngine::CreateNetworkTables() {
  using namespace velcor::network;
  CreateOn<TDBOracleTableParvoBoroughName>(ParvoBoroughName, main_.Components(QStringLiteral("ParvoBoroughName")));
  CreateOn<TDBOracleTableParvoNetworkBorough>(ParvoNetworkBorough,
                                              main_.Components(QStringLiteral("ParvoNetworkBorough")));
  CreateOn<TDBOracleTableParvoNetworkName>(ParvoNetworkName, main_.Components(QStringLiteral("ParvoNetworkName")));
  CreateOn<TDBOracleTableParvoNetworkCase>(ParvoNetworkCase, main_.Components(QStringLiteral("ParvoNetworkCase")));
  CreateOn<TDBOracleTableFeederLocation>(FeederLocation, main_.Components(QStringLiteral("FeederLocation")));
  auto* sectionLocation = Own(std::make_unique<TDBOracleTableSectionLocation>(
      &main_.Components(QStringLiteral("SectionLocation")).DataSet,
      &main_.Components(QStringLiteral("SectionLocation")).Query));
  const TOracleDataModule& lists = main_;
  sectionLocation->SetNetworkNames([&lists](const QString& id) { return lists.NetworkLists.GetNetworkName(id); });
  SectionLocation = sectionLocation;
  CreateSynchronized<TDBOracleTableSection>(Section, SectionSync, QStringLiteral("Section"));
  CreateSynchronized<TDBOracleTableSectionInt>(SectionInt, SectionIntSync, QStringLiteral("SectionInt"));
  CreateOn<TDBOracleTableParvoContingency>(ParvoContingency, main_.Components(QStringLiteral("ParvoContingency")));
  CreateOn<TDBOracleTableParvoPrimaryLoadFlow>(ParvoPrimaryLoadFlow,
                                               main_.Components(QStringLiteral("ParvoPrimaryLoadFlow")));
  CreateOn<TDBOracleTableParvoSecondaryLoadFlow>(ParvoSecondaryLoadFlow,
                                                 main_.Components(QStringLiteral("ParvoSecondaryLoadFlow")));
  CreateOn<TDBOracleTableParvoCableSegment>(ParvoCableSegment, main_.Components(QStringLiteral("ParvoCableSegment")));
  CreateOn<TDBOracleTableParvoLoadEstimates>(ParvoLoadEstimates,
                                             main_.Components(QStringLiteral("ParvoLoadEstimates")));
}

}  // namespace velcor::oracle
