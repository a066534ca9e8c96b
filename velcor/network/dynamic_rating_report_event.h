#pragma once
// The loaded dynamic-rating event as the section reports and the sections
// opened from the network page take it. The report viewer's requests use
// the same function, so every report of one event shows the same values.

#include <optional>

#include "velcor/network/section_report_text.h"

namespace velcor::network {

class TNetworkPageState;

// The event of the page state: its simulation method as loaded, its parent
// event and its settings' extended-time range; none outside the
// dynamic-rating editions.
std::optional<TDynamicRatingReportEvent> LoadedReportEvent(const TNetworkPageState& state);

}  // namespace velcor::network
