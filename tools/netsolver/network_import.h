#pragma once
// A network import (COMMAND_IMPORT other than a deletion): the network's
// files read from its import folder and checked whole before anything is
// written; then, in one transaction of a session of its own, its input
// data (IMPORT_NETWORK: structure, study cases generated from the
// installations and cables; "Import new" replaces the network's study
// cases and results, "Update existing" keeps them), its study cases for
// sections that have none (GENERATE_STUDYCASES) and its load-flow results
// (IMPORT_RESULTS). A failed import leaves the network as it was. The
// network's IMPORT_LOCK is set, committed, while it runs, so the program
// loads none of its sections meanwhile; LASTIMPORT_NETWORK, LASTIMPORT_RESULTS
// and NBSECTIONS are stamped with the data. Each problem is an IMPORT_LOG
// line naming the file, line and column; rejected sections go to
// REJECTED_SECTION with their reasons in the log. The cables of a new
// study case given without positions (XL, YL) are then put into the
// section's duct bank by the placement rules, as the maintenance does.

#include <QtCore/QString>
#include <functional>

#include "job_progress.h"
#include "job_workers.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

struct ImportRequest {
  QString networkId;
  QString userId;
  bool importNew = false;
  bool importNetwork = false;
  bool importResults = false;
  bool generateStudyCases = false;
  bool optimize = false;
  // "Import new" with nothing to import: the network is deleted.
  bool IsDeletion() const { return importNew && !importNetwork && !importResults && !generateStudyCases && !optimize; }
};

// The flags of command `commandId` and its network's row.
ImportRequest ReadImportRequest(platform::sql::OracleSession& session, const QString& commandTable,
                                const QString& networkTable, qint64 commandId);

// Runs the request: its data (NetworkImport), then, when they were written
// or none were asked, the optimiser over the network's sections.
void RunImport(platform::sql::OracleSession& session, const JobWorkers& workers, const ImportRequest& request,
               const JobProgress& progress);

class NetworkImport {
 public:
  // `jobSession` writes the lock; the workers log the data session on and
  // place the cables of new duct-bank sections.
  NetworkImport(platform::sql::OracleSession& jobSession, const JobWorkers& workers, JobProgress progress)
      : jobSession_(jobSession), workers_(workers), progress_(std::move(progress)) {}

  // True when the network's data were written.
  bool Run(const ImportRequest& request);

 private:
  // The cables of each new study case given without a position are put
  // into its duct bank by the placement rules, once the data are committed.
  void PlaceCables(const QString& networkId, const QList<int>& executions);

  platform::sql::OracleSession& jobSession_;
  const JobWorkers& workers_;
  JobProgress progress_;
};

}  // namespace netsolver
