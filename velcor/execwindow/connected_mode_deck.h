#pragma once
// An execution connected to the historical-load system is not run here: its
// deck, written in the program folder, is adapted in place and copied into
// the execution's run folder, which the historical-load batch solver runs.

#include <QtCore/QString>

namespace velcor::execwindow {

// `runFolder` ends with a separator (HistoricalRunFolder). `cableResistanceMethod`
// is CABLERESIS of the settings: 1 IEC 228, else calculated. Throws
// core::FileIoError, "Cannot create " and the folder when the run folder
// cannot be made, or naming the file that cannot be read or written; the run
// folder then holds the copies made so far.
void WriteConnectedModeDeck(const QString& programFolder, const QString& runFolder, int cableResistanceMethod);

}  // namespace velcor::execwindow
