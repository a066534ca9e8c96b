/*
 * Creates the job meters and publishes four of them through namespace-level pointers, which
 * callers borrow without owning. The results cleaning meter goes to its service instead. Each
 * meter receives the ServerEngine function rather than an engine pointer.
 */
#include "velcor/network/ui/program_job_meters.h"

#include "velcor/core/data/velcor_data.h"
#include "velcor/network/ui/job_meters.h"
#include "velcor/network/ui/results_cleaning_meter.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {

TImportNetworkMeterForm* ImportNetworkMeterForm = nullptr;
TSolveSectionMeterForm* SolveSectionMeterForm = nullptr;
TDuctbankOptimizerMeterForm* DuctbankOptimizerMeterForm = nullptr;
TCopyDBMeterForm* CopyDBMeterForm = nullptr;

namespace {
// Looked up on each call, so a meter follows whichever engine VelcorData holds at that moment;
// null while VelcorData does not exist.
tables::TDBBaseEngine* ServerEngine() { return core::VelcorData ? core::VelcorData->OracleEngine.get() : nullptr; }
}  // namespace

ProgramJobMeters::ProgramJobMeters()
    : import_(std::make_unique<TImportNetworkMeterForm>(ServerEngine)),
      solve_(std::make_unique<TSolveSectionMeterForm>(ServerEngine)),
      optimizer_(std::make_unique<TDuctbankOptimizerMeterForm>(ServerEngine)),
      copy_(std::make_unique<TCopyDBMeterForm>(ServerEngine)),
      cleaning_(std::make_unique<TResultsCleaningMeterForm>(ServerEngine)) {
  ImportNetworkMeterForm = import_.get();
  SolveSectionMeterForm = solve_.get();
  DuctbankOptimizerMeterForm = optimizer_.get();
  CopyDBMeterForm = copy_.get();
  oracle::ServerResultsCleaningService().Wire(cleaning_.get());
}

ProgramJobMeters::~ProgramJobMeters() {
  // This body runs before the members are destroyed, so the service and the global pointers let go
  // of the meters first.
  oracle::ServerResultsCleaningService().Wire(nullptr);
  ImportNetworkMeterForm = nullptr;
  SolveSectionMeterForm = nullptr;
  DuctbankOptimizerMeterForm = nullptr;
  CopyDBMeterForm = nullptr;
}

}  // namespace velcor::network
