/*
 * Holds the fixed lists that say which command tables the solver serves and which tables it
 * empties when it cleans results or deletes a network. Each list is built at the first call and
 * handed out by reference from then on. They build on one another: the network result tables are
 * part of the analysis results and also open the deletion list of a network. Order matters in two
 * places, as commands are looked for and a network's rows are deleted from the top of the list
 * down.
 */
#include "served_tables.h"

#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_command_tables.h"
#include "velcor/network/load_flow_tables.h"
#include "velcor/network/network_structure_tables.h"
#include "velcor/network/section_tables.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/network_configuration_tables.h"
#include "velcor/tables/transien_table.h"

namespace netsolver {

using namespace velcor;

const std::vector<ServedTable>& ServedTables() {
  // Values follow the members of ServedTable in order, the four flags being message, engine
  // message, administrators only and password. The import has neither message column, because its
  // text goes to its network row. Maintenance has no log, so its log lines appear as its message.
  // A table higher up is looked at first, and its waiting jobs hold back those further down.
  static const std::vector<ServedTable> tables = {
      {network::CommandAnalysisCatalogue().TableName(), network::AnalysisErrorLogCatalogue().TableName(), {}, true,
       true, false, false,
       {{network::AnalysisSectionCatalogue().TableName(), QStringLiteral("sections")},
        {network::AnalysisNetworkCatalogue().TableName(), QStringLiteral("networks")}}},
      {network::CommandImportCatalogue().TableName(), network::ImportErrorLogCatalogue().TableName(),
       network::ImportNetworkCatalogue().TableName(), false, false, true, false, {}},
      {network::CommandMaintenanceCatalogue().TableName(), {}, {}, true, false, true, false, {}},
      {network::CommandCopyDBCatalogue().TableName(), network::CopyDBErrorLogCatalogue().TableName(), {}, true, false,
       false, true,
       {{network::CopySectionCatalogue().TableName(), QStringLiteral("sections")},
        {network::CopyNetworkCatalogue().TableName(), QStringLiteral("networks")}}},
      // The dynamic-rating commands; a load event's destination is its
      // post-mortem database.
      {network::TavoroCommandAnalysisCatalogue().TableName(), network::TavoroAnalysisErrorLogCatalogue().TableName(),
       {}, true, true, false, false, {}},
      {network::TavoroCommandLoadEventCatalogue().TableName(), network::TavoroLoadEventErrorLogCatalogue().TableName(),
       {}, true, false, false, true, {}},
  };
  return tables;
}

const std::vector<QString>& NetworkResultTables() {
  // These are the tables the section writer fills. One left out here would keep its rows when
  // results are cleaned or a network is deleted. Each needs an IDSTUDY column, by which the
  // network deletion picks the rows.
  static const std::vector<QString> tables = {
      "SS_STATUS_AMP",
      "SS_STATUS_TEMP",
      "TR_STATUS",
      "SS_RPT_AMP",
      "SS_RPT_TEMP",
      "SS_RPT_AMPTEMP_FOR_AMP",
      "SS_RPT_AMPTEMP_FOR_TEMP",
      "SS_RPT_CURRENTBYPHASE_FOR_AMP",
      "SS_RPT_CURRENTBYPHASE_FOR_TEMP",
      "SS_RPT_LOSSES_FOR_AMP",
      "SS_RPT_LOSSES_FOR_TEMP",
      "SS_RPT_STDVOLT_FOR_AMP",
      "SS_RPT_STDVOLT_FOR_TEMP",
      "TR_RPT_AMP_GIVEN_TIMETEMP",
      "TR_RPT_MAXTIMETEMP",
      "TR_RPT_EXPOSURE_TOT",
      "TR_RPT_EXPOSURE_INT",
      "TR_INPUT_PARAM",
  };
  return tables;
}

// Only those the server has are emptied, so the list may name tables a
// database does not hold yet.
const std::vector<QString>& AnalysisResultTables() {
  static const std::vector<QString> tables = [] {
    // A copy, so that the table added next stays out of the network list, whose tables are all
    // searched by IDSTUDY when a network is deleted.
    std::vector<QString> list = NetworkResultTables();
    list.push_back(QStringLiteral("SS_INPUTDATA"));  // of a case, not of a network
    return list;
  }();
  return tables;
}

// Kept apart from the analysis results and joined to them only by the cleaning, which checks each
// name on the server before it empties the table.
const std::vector<QString>& EventResultTables() {
  static const std::vector<QString> tables = {"TAVORO_SECTION_RANKING", "TAVORO_TR_24HOURS", "TAVORO_THERMAL_HISTORY"};
  return tables;
}

// A network is a study: its executions are its sections. SECTION is
// reached through SECTION_INT, so it goes first.
const std::vector<NetworkRows>& NetworkRowTables() {
  static const std::vector<NetworkRows> rows = [] {
    // The catalogues name the network's column either NETWORKID or IDSTUDY. NETWORKID is taken
    // when it is there, and the parameter is :NETWORKID in both cases, so one bound value fits the
    // whole list. A catalogue added below must have one of the two columns.
    const auto byNetwork = [](const tables::TableCatalogue& catalogue) {
      const QString column = catalogue.Find(QStringLiteral("NETWORKID")) ? QStringLiteral("NETWORKID")
                                                                          : QStringLiteral("IDSTUDY");
      return NetworkRows{catalogue.TableName(), column + QStringLiteral(" = :NETWORKID")};
    };
    // Its results first: left behind, they would count among the sections
    // solved and come back as solved with a network of the same id.
    std::vector<NetworkRows> list;
    for (const QString& table : NetworkResultTables()) list.push_back({table, QStringLiteral("IDSTUDY = :NETWORKID")});
    // After SECTION_INT were emptied, this subquery would find nothing and the network's SECTION
    // rows would stay behind.
    list.push_back({network::SectionCatalogue().TableName(),
                    QStringLiteral("SECTIONID IN (SELECT SECTIONID FROM SECTION_INT WHERE IDSTUDY = :NETWORKID)")});
    for (const tables::TableCatalogue* catalogue :
         {&network::SectionIntCatalogue(), &network::SectionLocationCatalogue(), &network::FeederLocationCatalogue(),
          &network::ContingencyCatalogue(), &network::PrimaryLoadFlowCatalogue(),
          &network::SecondaryLoadFlowCatalogue(), &network::CableSegmentCatalogue(), &network::NetworkCaseCatalogue(),
          &network::NetworkNameCatalogue(), &network::NetworkBoroughCatalogue(), &tables::StudyCatalogue(),
          &tables::StudCabCatalogue(), &tables::CalctypeCatalogue(), &tables::TransienCatalogue(),
          &tables::AlsssCatalogue(), &tables::CablesInstallationCatalogue(), &tables::StudyTitleCatalogue()})
      list.push_back(byNetwork(*catalogue));
    return list;
  }();
  return rows;
}

}  // namespace netsolver
