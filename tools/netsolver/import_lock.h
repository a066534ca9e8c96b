#pragma once
// NETWORKCASE IMPORT_LOCK lasts no longer than the import that took it: a
// lock whose network no running import job holds (no solver's claim session
// locks the "job" claim row of an import naming the network: it ended, or
// its solver died or lost the server) is cleared, so the network can be
// opened, solved and imported again without an administrator.

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

// Clears the orphaned locks and commits. The claim rows of orphaned jobs are
// locked while it decides, so no solver takes such a job up in between.
void ReleaseOrphanedImportLocks(platform::sql::OracleSession& session);

}  // namespace netsolver
