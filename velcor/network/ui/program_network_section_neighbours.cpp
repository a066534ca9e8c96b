/*
 * Answers what a network section asks while it is opened or saved by forwarding to the network
 * page. The object keeps no data of its own: values come from the page's state or server at each
 * call, and a changed view option is written straight back to that state.
 */
#include "velcor/network/ui/program_network_section_neighbours.h"

#include "velcor/network/network_factors_table.h"
#include "velcor/network/ui/network_load_assignments.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {

QVariantList ProgramNetworkSectionNeighbours::NetworkDefaults() {
  TNetworkPageState& state = page_.State();
  // Loads before reading on every call, so the returned row belongs to the state as it is now.
  state.LoadNetworkDefaults(page_.Server().Engine);
  return state.NetworkDefaults();
}

bool ProgramNetworkSectionNeighbours::EventInputFound() { return page_.State().EventInputFound; }

bool ProgramNetworkSectionNeighbours::FindNetworkFactors(const QString& networkId, double& loadFactor) {
  // The lookup also yields a loss factor, which callers of this interface do not receive.
  double lossFactor = 0.0;
  return page_.Server().Engine.NetworkFactors->FindNetworkFactors(networkId, loadFactor, lossFactor);
}

void ProgramNetworkSectionNeighbours::SectionSaved(const SavedSection& section) {
  page_.SectionSaved(section.studyId, section.executionNumber, section.alteredOn, section.userId,
                     section.heatSourceFlag);
}

int ProgramNetworkSectionNeighbours::AnalysisViewOption() { return page_.State().AnalysisReportViewOption; }

void ProgramNetworkSectionNeighbours::SetAnalysisViewOption(int option) {
  page_.State().AnalysisReportViewOption = option;
}

int ProgramNetworkSectionNeighbours::AnalysisMode() { return page_.State().ModeOfAnalysis; }

int ProgramNetworkSectionNeighbours::CaseId() { return page_.State().GetCaseId(); }

QString ProgramNetworkSectionNeighbours::GetNetworkLoadKey(const QString& networkId) {
  return network::GetNetworkLoadKey(page_.Server().Lists, page_.State().NetworkNodes, networkId);
}

int ProgramNetworkSectionNeighbours::GetTavoroSimulationMethod() {
  const int method = page_.State().TavoroSimulationMethod;
  // Values 1000 to 1003 pass unchanged and everything else becomes 999: 1002 stays 1002, while 0
  // or 1004 gives 999.
  return method >= 1000 && method <= 1003 ? method : 999;
}

}  // namespace velcor::network
