#pragma once
// The job meters of the running program: created hidden once, with the
// second window group, and kept to the end; the results cleaning's server
// mode is wired to its meter for as long as they live.

#include <memory>

namespace velcor::network {

class TImportNetworkMeterForm;
class TSolveSectionMeterForm;
class TDuctbankOptimizerMeterForm;
class TCopyDBMeterForm;
class TResultsCleaningMeterForm;

extern TImportNetworkMeterForm* ImportNetworkMeterForm;
extern TSolveSectionMeterForm* SolveSectionMeterForm;
extern TDuctbankOptimizerMeterForm* DuctbankOptimizerMeterForm;
extern TCopyDBMeterForm* CopyDBMeterForm;

class ProgramJobMeters {
 public:
  // Polls through the current server engine (core::VelcorData's).
  ProgramJobMeters();
  ~ProgramJobMeters();
  ProgramJobMeters(const ProgramJobMeters&) = delete;
  ProgramJobMeters& operator=(const ProgramJobMeters&) = delete;

 private:
  std::unique_ptr<TImportNetworkMeterForm> import_;
  std::unique_ptr<TSolveSectionMeterForm> solve_;
  std::unique_ptr<TDuctbankOptimizerMeterForm> optimizer_;
  std::unique_ptr<TCopyDBMeterForm> copy_;
  std::unique_ptr<TResultsCleaningMeterForm> cleaning_;
};

}  // namespace velcor::network
