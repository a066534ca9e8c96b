#pragma once
// The dynamic-rating editions' analysis job: one TAVORO_COMMAND_ANALYSIS row
// whose simulations and parameter groups follow the loaded event's method
// and settings, and the event row rewritten before each job.

#include <QtCore/QDate>
#include <QtCore/QString>

namespace velcor::network {

class TDBBaseTableParvoTavoroCommandAnalysis;
class TDBBaseTableParvoTavoroEvent;
class TTavoroPrototypeData;

// Appends and fills the command row, not posted: the new id. A method
// outside 999 to 1004 writes only the common columns and the conditions.
qint64 BuildTavoroAnalysisCommand(TDBBaseTableParvoTavoroCommandAnalysis& command, int eventId, const QString& userId,
                               int method, const TTavoroPrototypeData& settings);

// The event's METHOD, POSTMORTEM, TIME_OF_EVENT (`today` at the event hour)
// and the conditions of the run (AMBIENT, SOILRESIS, PNF_FACTOR, COMPONENTTYPE
// and the extended range MINTIME, MAXTIME, TIME_RESOLUTION) written before a
// job, its other columns kept; false without a row.
bool RewriteEventBeforeSolve(TDBBaseTableParvoTavoroEvent& events, int eventId, int method,
                             const TTavoroPrototypeData& settings, const QDate& today);

}  // namespace velcor::network
