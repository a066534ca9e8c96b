/*
 * Fills the table fields of the server engine while it is being constructed. The constructor makes
 * the study tables itself and leaves the rest to helper methods, one for each group of tables. A
 * server table object is built here on the data set and query that a data module's Components
 * returns for a text prefix; CreateSynchronized does this twice, once on the main module and once
 * on the synchronise module. The engine keeps references to the three modules and hands addresses
 * of their components to the tables, so the modules must outlive the engine.
 */
#include "velcor/oracle/oracle_engine.h"

#include "velcor/network/ampacity_temperature_tables.h"
#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_command_tables.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/network/dynamic_rating_result_tables.h"
#include "velcor/network/dynamic_rating_temperature_tables.h"
#include "velcor/network/load_flow_tables.h"
#include "velcor/network/network_structure_tables.h"
#include "velcor/network/option_six_report_tables.h"
#include "velcor/network/section_tables.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/steady_state_report_tables.h"
#include "velcor/network/transient_option1_table.h"
// The load-curve assignments, network factors, engine parameter sets and equivalent cables.
#include "velcor/network/engine_parameters_table.h"
#include "velcor/network/equivalent_cables_table.h"
#include "velcor/network/load_curve_assignment_table.h"
#include "velcor/network/network_factors_table.h"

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
// Each server table adds its objects here as its class is built.
TOracleEngine::TOracleEngine(const TOracleDataModule& main, const TSynchronizeOracleDataModule& synchronise,
                             const TTavoroOracleDataModule& tavoro)
    : TDBBaseEngine(OracleKind), main_(main), synchronise_(synchronise), tavoro_(tavoro) {
  // The three module references are bound in the initialiser list, before this body runs, and the
  // calls below rely on that. Here Study gets an object on main_.Components("StudyHed") and
  // StudySync a separate one on synchronise_.Components("StudyHed"). The prefix alone picks the
  // components; it is not derived from the field's name, which is plain Study.
  CreateSynchronized<TDBOracleTableStudy>(Study, StudySync, QStringLiteral("StudyHed"));
  // The main field comes first and its copy second. Both parameters deduce the same Field type, so
  // swapping them would still compile and would leave StudCab on the synchronise session and
  // StudCabSync on the main one.
  CreateSynchronized<TDBOracleTableStudCab>(StudCab, StudCabSync, QStringLiteral("StudCab"));
  // The prefix is plain text, so the compiler cannot check it against the table class: another
  // table's prefix would compile and give this object that table's data set and query.
  CreateSynchronized<TDBOracleTableCalctype>(Calctype, CalctypeSync, QStringLiteral("Calctype"));
  CreateSynchronized<TDBOracleTableTransien>(Transien, TransienSync, QStringLiteral("Transien"));
  CreateSynchronized<TDBOracleTableAlsss>(Alsss, AlsssSync, QStringLiteral("Alsss"));
  CreateSynchronized<TDBOracleTableCables>(Cables, CablesSync, QStringLiteral("Cables"));
  CreateSynchronized<TDBOracleTableLoadWin>(LoadWin, LoadWinSync, QStringLiteral("LoadWin"));
  CreateSynchronized<TDBOracleTableDayWin>(DayWin, DayWinSync, QStringLiteral("DayWin"));
  CreateSynchronized<TDBOracleTableShapeWin>(ShapeWin, ShapeWinSync, QStringLiteral("ShapeWin"));
  CreateSynchronized<TDBOracleTableDuctbank>(Ductbank, DuctbankSync, QStringLiteral("Ductbank"));
  CreateSynchronized<TDBOracleTableHeatSource>(HeatSource, HeatSourceSync, QStringLiteral("HeatSource"));
  CreateSynchronized<TDBOracleTableCablesInstallation>(CablesInstallation, CablesInstallationSync,
                                                       QStringLiteral("CablesInstallation"));

  // The settings, configuration, study titles, administrators and network defaults.
  CreateOn<TDBOracleTableSettings>(Settings, main_.Components(QStringLiteral("Settings")));
  // Tables made with CreateOn alone get one object on the main module and no synchronise copy.
  CreateOn<TDBOracleTableStudyTitle>(StudyTitle, main_.Components(QStringLiteral("StudyTitle")));
  CreateOn<TDBOracleTableLumeraConfig>(LumeraConfig, main_.Components(QStringLiteral("LumeraConfig")));
  // TOracleDataModule::IsAdministrator puts its question to this object through the current
  // engine, and answers false for every user while the field is null.
  CreateOn<TDBOracleTableParvoAdmin>(ParvoAdmin, main_.Components(QStringLiteral("ParvoAdmin")));
  // The prefix is StudyDefault, without the Hed of the field's name, and the next one,
  // SpecificInstallationDefault, shares only its ending with SpecDataDefault. Renaming a field
  // must leave these texts alone.
  CreateOn<TDBOracleTableStudyHedDefault>(StudyHedDefault, main_.Components(QStringLiteral("StudyDefault")));
  CreateOn<TDBOracleTableSpecDataDefault>(SpecDataDefault,
                                          main_.Components(QStringLiteral("SpecificInstallationDefault")));

  // None of the private helpers reads a field that another one sets, so their order among
  // themselves is free. A helper that starts to use another's table has to come after it.
  CreateNetworkTables();
  CreateDynamicRatingTables();
  CreateResultTables();
  CreateCommandTables();
  CreateOptionSixTables();
  CreateNetworkSettingsTables();
  // This call receives the engine itself, not a module's components. CreateXBase is public, so
  // code outside the class that holds the engine can fill the fields of local tables in the same
  // way.
  CreateProgramFolderTables(*this);
  // Needs no prefix, data set or query: CreateXBase default-constructs the object, and Own takes
  // it over just as it does for the server tables.
  CreateXBase<TDBXBaseTableCableFilter>(CableFilter);
}

// The network structure and load-flow tables.
void TOracleEngine::CreateNetworkTables() {
  using namespace velcor::network;
  // CreateOn passes the addresses of the DataSet and Query members of one components object. They
  // must stay valid for as long as the table uses them, so a module must not move or rebuild its
  // components while the engine lives.
  CreateOn<TDBOracleTableParvoBoroughName>(ParvoBoroughName, main_.Components(QStringLiteral("ParvoBoroughName")));
  CreateOn<TDBOracleTableParvoNetworkBorough>(ParvoNetworkBorough,
                                              main_.Components(QStringLiteral("ParvoNetworkBorough")));
  CreateOn<TDBOracleTableParvoNetworkName>(ParvoNetworkName, main_.Components(QStringLiteral("ParvoNetworkName")));
  CreateOn<TDBOracleTableParvoNetworkCase>(ParvoNetworkCase, main_.Components(QStringLiteral("ParvoNetworkCase")));
  CreateOn<TDBOracleTableFeederLocation>(FeederLocation, main_.Components(QStringLiteral("FeederLocation")));
  // Built by hand instead of through CreateOn because this object needs one more step: the
  // concrete pointer is kept so that SetNetworkNames can be called on it. Both arguments ask for
  // the same prefix, which keeps the data set and the query those of one table; change them
  // together.
  auto* sectionLocation = Own(std::make_unique<TDBOracleTableSectionLocation>(
      &main_.Components(QStringLiteral("SectionLocation")).DataSet,
      &main_.Components(QStringLiteral("SectionLocation")).Query));
  // An alias of main_, so that the lambda can capture the data module alone. Naming main_ inside
  // the lambda would mean capturing this, and would tie the callback to the engine object.
  const TOracleDataModule& lists = main_;
  // No name is looked up here: the callback asks the module's NetworkLists each time it is called
  // with a network id. The captured reference stays good after this method returns because it
  // refers to the module and not to the local alias.
  sectionLocation->SetNetworkNames([&lists](const QString& id) { return lists.NetworkLists.GetNetworkName(id); });
  // The engine's field gets the pointer last, when the object is already owned and has its name
  // lookup in place.
  SectionLocation = sectionLocation;
  // Section and SectionInt are the only tables of this method that also get a copy on the
  // synchronise session.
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

// The dynamic-rating event, result, command and log tables, on the
// dynamic-rating module's components (the main session).
void TOracleEngine::CreateDynamicRatingTables() {
  using namespace velcor::network;
  // These tables take their components from tavoro_, not main_. Asking main_ for the same prefixes
  // would compile just as well, because both results fit CreateOn, so the module has to be watched
  // by hand when a call is copied from another method.
  CreateOn<TDBOracleTableParvoTavoroEvent>(ParvoTavoroEvent, tavoro_.Components(QStringLiteral("ParvoTavoroEvent")));
  CreateOn<TDBOracleTableParvoTavoroFevFactor>(ParvoTavoroFevFactor,
                                               tavoro_.Components(QStringLiteral("ParvoTavoroFevFactor")));
  CreateOn<TDBOracleTableParvoTavoro24Hrs>(ParvoTavoro24Hrs, tavoro_.Components(QStringLiteral("ParvoTavoro24Hrs")));
  CreateOn<TDBOracleTableParvoTavoroThermalHistory>(ParvoTavoroThermalHistory,
                                                    tavoro_.Components(QStringLiteral("ParvoTavoroThermalHistory")));
  // Four calls cover pre-event and post-event, each for primary and secondary. The same words
  // stand in the class, the field and the prefix, and the prefix is the part that no compiler
  // keeps in step.
  CreateOn<TDBOracleTableParvoTavoroPreEventPrimary>(ParvoTavoroPreEventPrimary,
                                                     tavoro_.Components(QStringLiteral("ParvoTavoroPreEventPrimary")));
  CreateOn<TDBOracleTableParvoTavoroPreEventSecondary>(
      ParvoTavoroPreEventSecondary, tavoro_.Components(QStringLiteral("ParvoTavoroPreEventSecondary")));
  CreateOn<TDBOracleTableParvoTavoroPostEventPrimary>(
      ParvoTavoroPostEventPrimary, tavoro_.Components(QStringLiteral("ParvoTavoroPostEventPrimary")));
  CreateOn<TDBOracleTableParvoTavoroPostEventSecondary>(
      ParvoTavoroPostEventSecondary, tavoro_.Components(QStringLiteral("ParvoTavoroPostEventSecondary")));
  CreateOn<TDBOracleTableParvoTavoroSectionRanking>(ParvoTavoroSectionRanking,
                                                    tavoro_.Components(QStringLiteral("ParvoTavoroSectionRanking")));
  // The dynamic-rating command and log tables.
  CreateOn<TDBOracleTableParvoTavoroCommandAnalysis>(ParvoTavoroCommandAnalysis,
                                                     tavoro_.Components(QStringLiteral("ParvoTavoroCommandAnalysis")));
  CreateOn<TDBOracleTableParvoTavoroCommandLoadEvent>(
      ParvoTavoroCommandLoadEvent, tavoro_.Components(QStringLiteral("ParvoTavoroCommandLoadEvent")));
  // The error logs stay on the same module as the commands they go with. The logs that
  // CreateCommandTables makes are separate objects, on main_.
  CreateOn<TDBOracleTableParvoTavoroAnalysisErrorLog>(
      ParvoTavoroAnalysisErrorLog, tavoro_.Components(QStringLiteral("ParvoTavoroAnalysisErrorLog")));
  CreateOn<TDBOracleTableParvoTavoroLoadEventErrorLog>(
      ParvoTavoroLoadEventErrorLog, tavoro_.Components(QStringLiteral("ParvoTavoroLoadEventErrorLog")));
}

// The steady-state report and status tables with their synchronise copies,
// TR_STATUS, the option-1 results and the solver input tables.
void TOracleEngine::CreateResultTables() {
  using namespace velcor::network;
  // Each steady-state table comes in two run forms, and each form has its synchronise copy, so one
  // report takes four objects: SSReportGeneralDRun, SSReportGeneralDRunSync,
  // SSReportGeneralTempRun and SSReportGeneralTempRunSync. A new report needs both calls.
  CreateSynchronized<TDBOracleTableSSReportGeneralDRun>(SSReportGeneralDRun, SSReportGeneralDRunSync, QStringLiteral("SSReportGeneralDRun"));
  CreateSynchronized<TDBOracleTableSSReportGeneralTempRun>(SSReportGeneralTempRun, SSReportGeneralTempRunSync, QStringLiteral("SSReportGeneralTempRun"));
  CreateSynchronized<TDBOracleTableSSReportLossesForDRun>(SSReportLossesForDRun, SSReportLossesForDRunSync, QStringLiteral("SSReportLossesForDRun"));
  CreateSynchronized<TDBOracleTableSSReportLossesForTempRun>(SSReportLossesForTempRun, SSReportLossesForTempRunSync, QStringLiteral("SSReportLossesForTempRun"));
  CreateSynchronized<TDBOracleTableSSReportStandingVoltagesForDRun>(SSReportStandingVoltagesForDRun, SSReportStandingVoltagesForDRunSync, QStringLiteral("SSReportStandingVoltagesForDRun"));
  CreateSynchronized<TDBOracleTableSSReportStandingVoltagesForTempRun>(SSReportStandingVoltagesForTempRun, SSReportStandingVoltagesForTempRunSync, QStringLiteral("SSReportStandingVoltagesForTempRun"));
  CreateSynchronized<TDBOracleTableSSReportCurrentByPhaseForDRun>(SSReportCurrentByPhaseForDRun, SSReportCurrentByPhaseForDRunSync, QStringLiteral("SSReportCurrentByPhaseForDRun"));
  CreateSynchronized<TDBOracleTableSSReportCurrentByPhaseForTempRun>(SSReportCurrentByPhaseForTempRun, SSReportCurrentByPhaseForTempRunSync, QStringLiteral("SSReportCurrentByPhaseForTempRun"));
  CreateSynchronized<TDBOracleTableSSReportAmpTempForDRun>(SSReportAmpTempForDRun, SSReportAmpTempForDRunSync, QStringLiteral("SSReportAmpTempForDRun"));
  CreateSynchronized<TDBOracleTableSSReportAmpTempForTempRun>(SSReportAmpTempForTempRun, SSReportAmpTempForTempRunSync, QStringLiteral("SSReportAmpTempForTempRun"));
  CreateSynchronized<TDBOracleTableSSReportStatusDRun>(SSReportStatusDRun, SSReportStatusDRunSync, QStringLiteral("SSReportStatusDRun"));
  // This name ends in Temp where the other tables of the group end in TempRun, and the prefix
  // follows it; a prefix built by the pattern of the others would ask for a different key.
  CreateSynchronized<TDBOracleTableSSReportStatusTemp>(SSReportStatusTemp, SSReportStatusTempSync, QStringLiteral("SSReportStatusTemp"));
  // From here to the end of the method the tables have a main object only.
  CreateOn<TDBOracleTableTrReportStatus>(TrReportStatus, main_.Components(QStringLiteral("TrReportStatus")));
  CreateOn<TDBOracleTableTrReportOpt1>(TrReportOpt1, main_.Components(QStringLiteral("TrReportOpt1")));
  CreateOn<TDBOracleTableTrInputParam>(TrInputParam, main_.Components(QStringLiteral("TrInputParam")));
  CreateOn<TDBOracleTableSSInputParam>(SSInputParam, main_.Components(QStringLiteral("SSInputParam")));
  CreateOn<TDBOracleTableSolverJobs>(SolverJobs, main_.Components(QStringLiteral("SolverJobs")));
}

// The solver's command tables with their detail and log tables.
void TOracleEngine::CreateCommandTables() {
  using namespace velcor::network;
  // The return type is spelled out because a lambda would otherwise deduce a value and copy the
  // components. CreateOn takes a non-const reference, which cannot bind to such a temporary, and a
  // table must point at the module's own data set and query.
  const auto on = [this](const char* prefix) -> TOracleTableComponents& {
    return main_.Components(QString::fromLatin1(prefix));
  };
  CreateOn<TDBOracleTableParvoCommandAnalysis>(ParvoCommandAnalysis, on("ParvoCommandAnalysis"));
  CreateOn<TDBOracleTableParvoCommandImport>(ParvoCommandImport, on("ParvoCommandImport"));
  CreateOn<TDBOracleTableParvoCommandMaintenance>(ParvoCommandMaintenance, on("ParvoCommandMaintenance"));
  CreateOn<TDBOracleTableParvoCommandCopyDB>(ParvoCommandCopyDB, on("ParvoCommandCopyDB"));
  CreateOn<TDBOracleTableParvoAnalysisSection>(ParvoAnalysisSection, on("ParvoAnalysisSection"));
  CreateOn<TDBOracleTableParvoAnalysisNetwork>(ParvoAnalysisNetwork, on("ParvoAnalysisNetwork"));
  CreateOn<TDBOracleTableParvoImportNetwork>(ParvoImportNetwork, on("ParvoImportNetwork"));
  CreateOn<TDBOracleTableParvoCopySection>(ParvoCopySection, on("ParvoCopySection"));
  CreateOn<TDBOracleTableParvoCopyNetwork>(ParvoCopyNetwork, on("ParvoCopyNetwork"));
  CreateOn<TDBOracleTableParvoAnalysisErrorLog>(ParvoAnalysisErrorLog, on("ParvoAnalysisErrorLog"));
  CreateOn<TDBOracleTableParvoImportErrorLog>(ParvoImportErrorLog, on("ParvoImportErrorLog"));
  CreateOn<TDBOracleTableParvoCopyDBErrorLog>(ParvoCopyDBErrorLog, on("ParvoCopyDBErrorLog"));
  // The prefix says Rejected where the class and the field say Reject. The text is what selects
  // the components, so it must not be tidied to match the field.
  CreateOn<TDBOracleTableParvoRejectSection>(ParvoRejectSection, on("ParvoRejectedSection"));
}

// The transient option-6 report tables.
void TOracleEngine::CreateOptionSixTables() {
  using namespace velcor::network;
  CreateOn<TDBOracleTableTrReportOpt6Max>(TrReportOpt6Max, main_.Components(QStringLiteral("TrReportOpt6Max")));
  // The field ends in ForOpt6 but the prefix in Opt6, here and in the next call, so the prefix
  // cannot be formed from the field's name.
  CreateOn<TDBOracleTableEmergencyTotalTimeReportForOpt6>(
      EmergencyTotalTimeReportForOpt6, main_.Components(QStringLiteral("EmergencyTotalTimeReportOpt6")));
  CreateOn<TDBOracleTableEmergencyIntervalTimeReportForOpt6>(
      EmergencyIntervalTimeReportForOpt6, main_.Components(QStringLiteral("EmergencyIntervalTimeReportOpt6")));
}

// The load-curve assignments, network factors, engine parameter sets and
// equivalent cables, on the main session.
void TOracleEngine::CreateNetworkSettingsTables() {
  using namespace velcor::network;
  CreateOn<TDBOracleTableParvoAssignLoad>(ParvoAssignLoad, main_.Components(QStringLiteral("ParvoAssignLoad")));
  CreateOn<TDBOracleTableNetworkFactors>(NetworkFactors, main_.Components(QStringLiteral("NetworkFactors")));
  // The prefix is the singular ParvoEngineParameter, although the class and the field are plural.
  CreateOn<TDBOracleTableParvoEngineParameters>(ParvoEngineParameters,
                                                main_.Components(QStringLiteral("ParvoEngineParameter")));
  CreateOn<TDBOracleTableParvoEquivThreeCables>(ParvoEquivThreeCables,
                                                main_.Components(QStringLiteral("ParvoEquivThreeCables")));
}

}  // namespace velcor::oracle
