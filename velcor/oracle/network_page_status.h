#pragma once
// The network page's status reads on the server engine's status tables.

#include "velcor/network/network_page_state.h"
#include "velcor/oracle/analysis_status_services.h"

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::oracle {

// The engine's three status table objects.
TStatusTables EngineStatusTables(tables::TDBBaseEngine& engine);

// LocateStatusRow on the engine's SS_STATUS_AMP, SS_STATUS_TEMP and
// TR_STATUS objects.
network::StatusRowLocator EngineStatusRowLocator(tables::TDBBaseEngine& engine);

}  // namespace velcor::oracle
