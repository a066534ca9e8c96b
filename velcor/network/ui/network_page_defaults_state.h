#pragma once
// What the Defaults page reaches of the network page: its case, its
// defaults array and the sections in memory whose results a clean resets.

#include <functional>

#include "velcor/navigator/ui/navigator_defaults_page.h"

namespace velcor::network {

class TNetworkPageState;
struct TReportFolders;

class NetworkPageDefaultsState : public navigator::NetworkDefaultsState {
 public:
  // recompute: the page's status recomputed at its next entry.
  NetworkPageDefaultsState(TNetworkPageState& page, std::function<TReportFolders()> folders,
                           std::function<void()> recompute);
  int CaseId() override;
  QVariantList& NetworkDefaults() override;
  bool CleanCaseResults(bool transient, bool steadyState, oracle::TServiceProgress* progress) override;
  void RecomputeSectionStatusAtNextEntry() override;

 private:
  TNetworkPageState& page_;
  std::function<TReportFolders()> folders_;
  std::function<void()> recompute_;
};

}  // namespace velcor::network
