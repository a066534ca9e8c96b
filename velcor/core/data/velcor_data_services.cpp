/*
 * Supplies plain base-class engine objects, both of the Oracle kind, as server engines, and wires
 * serverEngines by address, so that object must outlive its use through the services.
 */
#include "velcor/core/data/velcor_data_services.h"

#include "velcor/tables/db_base_engine.h"

namespace velcor::core {

std::unique_ptr<tables::TDBBaseEngine> EmptyServerEngines::CreateOracleEngine() {
  return std::make_unique<tables::TDBBaseEngine>(tables::OracleKind);
}

std::unique_ptr<tables::TDBBaseEngine> EmptyServerEngines::CreatePexalEngine() {
  return std::make_unique<tables::TDBBaseEngine>(tables::OracleKind);
}

void StandInDataServices::WireInto(TVelcorDataServices& services) {
  services.ServerEngines.Wire(&serverEngines);
}

}  // namespace velcor::core
