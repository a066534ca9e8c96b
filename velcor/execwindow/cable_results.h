#pragma once
// Each cable's steady-state results, read from the engine's result tables
// "Report1.dat" (ampacity and conductor temperature), "Report2.dat" and
// "Report3.dat" (losses) into cable field 16. The engine writes one record
// per deck record; the deck writer's position lists say which cable each
// record belongs to and where it was placed. A cable with several records
// (phases of a pipe-type cable, or cables of one phase) gets its further
// records at items 13 to 17 of its results.

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace velcor::execwindow {

inline constexpr int kResultItems = 19;
inline constexpr int kFurtherResultItems = 13;
// What the engine writes in place of a number too wide for its field.
inline constexpr double kOverflowValue = 999.0;

struct DeckRecordPositions {
  QStringList offsets;  // the cable's record offset in the cable table
  QStringList xs;       // as written to the deck
  QStringList ys;
};

struct CableResultsOutcome {
  // A cable of a loading-mode 1 or 2 run came out 2 degrees or more above its limit.
  bool notConverged = false;
  float hottestTemperature = 0.0f;  // of any record, for the drawing
};

// Stores the results into `cableTable`; a table that cannot be read is
// skipped and the cables keep what the earlier tables gave.
CableResultsOutcome ReadCableResults(const QString& workFolder, QVariantList& cableTable,
                                     const DeckRecordPositions& positions, int loadingMode);

}  // namespace velcor::execwindow
