#pragma once
// What a transient network study leaves in its folder ("TrnsReport.csv" and
// "TrnsEmergencyExposureReport.csv") as the report rows of the server,
// without their key columns: option 1's emergency ratings per run and cable,
// option 6's maximum temperatures and the time spent above the emergency
// temperature. SECONDARY comes from the cable library, not from the engine.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <map>
#include <vector>

#include "section_rows.h"

namespace netsolver {

// The transient engine's codes of a search that ended without an answer:
// a cable's initial load scale, option 1's rating of a cable.
inline constexpr int kInitialSearchWithoutAnswer = 25003;
inline constexpr int kRatingSearchWithoutAnswer = 25004;

struct TransientRecords {
  std::vector<ColumnValues> cables;  // option 1 or option 6 rows, in the engine's order
  std::vector<ColumnValues> exposureTotals;
  std::vector<ColumnValues> exposureIntervals;
  // The engine's own failure rows: the text of each.
  QStringList failures;
  // The codes other than 0 that the rows kept and the failure rows carry
  // (ERRCODE), each once.
  QList<int> codes;
};

// The rows of transient option `option` (1 or 6), read by what the engine
// writes (`TransientRowSplitter`); none when the files are missing. An
// option-1 row whose search ended without an answer keeps no rating, and
// when a cable's initial load scale had none, no row keeps one. With the
// section circuit of each cable number (`sectionCircuits`) and the circuit
// each segment rates (`segmentCircuits`, the deck's sets in order; empty for
// one set rating them together), option 1 keeps a cable's row of its own
// circuit's segment only, the one that rates it.
TransientRecords ReadTransientRecords(const QString& folder, int option,
                                      const std::map<int, int>& sectionCircuits = {},
                                      const QList<int>& segmentCircuits = {});

}  // namespace netsolver
