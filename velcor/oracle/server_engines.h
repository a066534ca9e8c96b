#pragma once
// The server engines the application data object creates in every edition,
// on the server data modules, which must exist by then.

#include "velcor/core/data/velcor_data_services.h"

namespace velcor::oracle {

class ProgramServerEngines : public core::ServerEngineFactory {
 public:
  std::unique_ptr<tables::TDBBaseEngine> CreateOracleEngine() override;
  // The server engine: without the historical-load tables, which the
  // program's factory adds (velcor/historical/historical_program_services.h).
  std::unique_ptr<tables::TDBBaseEngine> CreatePexalEngine() override;
};

}  // namespace velcor::oracle
