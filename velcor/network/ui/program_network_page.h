#pragma once
// The navigator's Network page in the running program: its controls on the
// navigator's sheet (network edition only), the unit switch's refresh and
// the service a network section's save uses and the Defaults page's view of
// the page's state, wired for the page's life.

#include <memory>

#include "velcor/core/units.h"

namespace velcor::navigator {
class TNavigatorForm;
}

namespace velcor::network {

class NetworkPageDefaultsState;
class ProgramNetworkSectionNeighbours;
class TNetworkPage;
class TProgramReportClientSolver;

// Made after the navigator window and freed before it.
class WiredNetworkPage : public core::NetworkPageUnits {
 public:
  explicit WiredNetworkPage(navigator::TNavigatorForm& navigator);
  ~WiredNetworkPage() override;
  WiredNetworkPage(const WiredNetworkPage&) = delete;
  WiredNetworkPage& operator=(const WiredNetworkPage&) = delete;

  // The shown page lists its sections again; a hidden one on its next entry.
  void RefreshUnits() override;
  TNetworkPage* Page() const { return page_.get(); }

 private:
  std::unique_ptr<TNetworkPage> page_;
  std::unique_ptr<ProgramNetworkSectionNeighbours> sections_;
  std::unique_ptr<NetworkPageDefaultsState> defaults_;
  std::unique_ptr<TProgramReportClientSolver> reportSolver_;
  navigator::TNavigatorForm& navigator_;
};

}  // namespace velcor::network
