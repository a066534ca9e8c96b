#pragma once
// The server engines the application data object creates in every edition,
// on the server data modules, which must exist by then.

#include "velcor/core/data/velcor_data_services.h"

namespace velcor::oracle {

class ProgramServerEngines : public core::ServerEngineFactory {
 public:
  std::unique_ptr<tables::TDBBaseEngine> CreateOracleEngine() override;
  // The historical-load engine is the server engine until its own tables
  // are built.
  std::unique_ptr<tables::TDBBaseEngine> CreatePexalEngine() override;
};

}  // namespace velcor::oracle
