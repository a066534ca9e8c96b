#include "velcor/network/ui/program_network_section_neighbours.h"

#include "velcor/core/data/study_defaults.h"
#include "velcor/network/network_factors_table.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {

QVariantList ProgramNetworkSectionNeighbours::NetworkDefaults() {
  TNetworkPageState& state = page_.State();
  tables::TDBBaseEngine& engine = page_.Server().Engine;
  core::LoadStudyDefaults(*engine.StudyHedDefault, *engine.SpecDataDefault, state.GetCaseId(), 1,
                          state.NetworkDefaults());
  return state.NetworkDefaults();
}

bool ProgramNetworkSectionNeighbours::FindNetworkFactors(const QString& networkId, double& loadFactor) {
  double lossFactor = 0.0;
  return page_.Server().Engine.NetworkFactors->FindNetworkFactors(networkId, loadFactor, lossFactor);
}

void ProgramNetworkSectionNeighbours::SectionSaved(const SavedSection& section) {
  page_.SectionSaved(section.studyId, section.executionNumber, section.alteredOn, section.userId,
                     section.heatSourceFlag);
}

}  // namespace velcor::network
