#pragma once
// LUMERA_CONFIG's maintenance columns as the program reads them: while a
// maintenance job runs MAINTENANCE_INPROGRESS is 1, so every client refuses
// to open, solve or import until it ends; at its end the flag is cleared and
// LAST_MAINTENANCE stamped with the server time. Each change is committed at
// once on the job's session, so the other clients see it while it runs.
// The flag lasts no longer than the job's solver session: a flag that no
// running maintenance job holds (its solver died or lost the server) is
// cleared by the next solver to look for work, as an orphaned import lock is.

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

void MarkMaintenanceStarted(platform::sql::OracleSession& session);
void MarkMaintenanceEnded(platform::sql::OracleSession& session);
// Clears a flag no solver's maintenance job holds, and commits.
void ReleaseOrphanedMaintenance(platform::sql::OracleSession& session);

}  // namespace netsolver
