/*
 * Copies the loaded event's method, parent and extended range out of the page state for the
 * reports, with a flag for the prototype edition.
 */
#include "velcor/network/dynamic_rating_report_event.h"

#include "velcor/core/editions.h"
#include "velcor/network/dynamic_rating_settings.h"
#include "velcor/network/network_page_state.h"

namespace velcor::network {


std::optional<TDynamicRatingReportEvent> LoadedReportEvent(const TNetworkPageState& state) {
  if (!core::IsDynamicRatingEdition()) return std::nullopt;
  TDynamicRatingReportEvent event;
  event.Method = state.GetTavoroSimulationMethod();
  event.Prototype = core::IsTavoroPrototypeEdition();
  event.ParentEventId = state.GetParentEventId();
  // The settings may be absent; the range then keeps the defaults of TDynamicRatingReportEvent.
  if (state.PrototypeData) {
    event.ExtendedRangeTimeFrom = state.PrototypeData->GetExtendedRangeTimeFrom();
    event.ExtendedRangeTimeTo = state.PrototypeData->GetExtendedRangeTimeTo();
  }
  return event;
}

}  // namespace velcor::network
