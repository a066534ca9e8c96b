#pragma once
// What the analysis of a loaded event reads beyond the event's own rows,
// copied with it into the post-mortem database (replacing the rows there):
// its parent event with the parent's 24 hours (TAVORO_TR_24HOURS), from
// which a cascade event starts; the stored thermal history of its network's
// sections (TAVORO_THERMAL_HISTORY), from which an event of the stored-thermal
// approach starts; the load-curve assignments of its network
// (ASSIGN_LOADCURVES), by which each section's transients are solved; and
// the network defaults of every case (STUDYHED_DEFAULT, SPECDATA_DEFAULT),
// which a section's study rows leave to them.

#include <QtCore/QString>

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

// The number of rows copied; part of the caller's transaction on `destination`.
int CopyLoadEventContext(platform::sql::OracleSession& source, platform::sql::OracleSession& destination, int eventId,
                         const QString& network);

}  // namespace netsolver
