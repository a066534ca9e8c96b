#pragma once
// The historical-load page's controls in the running program: the page wires
// its implementation at start-up.

#include "velcor/core/wired_service.h"
#include "velcor/execwindow/historical_period_texts.h"

namespace velcor::navigator {

core::WiredService<execwindow::HistoricalLoadPageControls>& HistoricalLoadPageControlsService();

}  // namespace velcor::navigator
