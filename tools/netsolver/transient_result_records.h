#pragma once
// What a transient network study leaves in its folder ("TrnsReport.csv" and
// "TrnsEmergencyExposureReport.csv") as the report rows of the server,
// without their key columns: option 1's emergency ratings per run and cable,
// option 6's maximum temperatures and the time spent above the emergency
// temperature. SECONDARY comes from the cable library, not from the engine.

#include <QtCore/QString>
#include <vector>

#include "section_rows.h"

namespace netsolver {

struct TransientRecords {
  std::vector<ColumnValues> cables;  // option 1 or option 6 rows, in the engine's order
  std::vector<ColumnValues> exposureTotals;
  std::vector<ColumnValues> exposureIntervals;
  // The engine's own failure rows: the text of each.
  QStringList failures;
};

// The rows of transient option `option` (1 or 6); none when the files are missing.
TransientRecords ReadTransientRecords(const QString& folder, int option);

}  // namespace netsolver
