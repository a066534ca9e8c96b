#include "velcor/oracle/oracle_engine.h"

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
  CreateSynchronized<TDBOracleTableOf<TDBBaseTableCalctype>>(Calctype, CalctypeSync, QStringLiteral("Calctype"));
  CreateSynchronized<TDBOracleTableOf<TDBBaseTableTransien>>(Transien, TransienSync, QStringLiteral("Transien"));
  CreateSynchronized<TDBOracleTableOf<TDBBaseTableAlsss>>(Alsss, AlsssSync, QStringLiteral("Alsss"));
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

  CreateProgramFolderTables(*this);
  CreateXBase<TDBXBaseTableCableFilter>(CableFilter);
}

}  // namespace velcor::oracle
