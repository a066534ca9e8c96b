/*
 * Builds the server engine on three shared data modules; both factory methods give the same kind
 * of engine.
 */
#include "velcor/oracle/server_engines.h"

#include <stdexcept>

#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"

namespace velcor::oracle {

std::unique_ptr<tables::TDBBaseEngine> ProgramServerEngines::CreateOracleEngine() {
  // The modules are dereferenced below, so a missing one has to stop the call here.
  if (!OracleDataModule || !SynchronizeOracleDataModule || !TavoroOracleDataModule)
    throw std::logic_error("the server engine needs the server data modules: create them first");
  return std::make_unique<TOracleEngine>(*OracleDataModule, *SynchronizeOracleDataModule, *TavoroOracleDataModule);
}

std::unique_ptr<tables::TDBBaseEngine> ProgramServerEngines::CreatePexalEngine() { return CreateOracleEngine(); }

}  // namespace velcor::oracle
