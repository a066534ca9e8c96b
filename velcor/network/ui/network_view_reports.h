#pragma once
// Opening the report viewer on the solved sections of a scope of the
// Network page (0 selected in the list, 1 selected, 2 in the list, 3 all
// loaded), for the page's analysis kind.

namespace velcor::network {

class TNetworkPage;

// True when the viewer was shown.
bool ViewReportsOfSections(TNetworkPage& page, int scope);

}  // namespace velcor::network
