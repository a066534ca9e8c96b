#pragma once
// Applying the navigator's network defaults: a change makes every result
// of every network obsolete, so the server first runs the maintenance job
// the change needs (cable positions recomputed over all sections), then
// cleans all results, and only then are the new defaults stored. The solver
// reworks the positions with the new defaults, so they are on the server
// while its job runs; a job that is stopped, refused or ends with errors
// puts the former defaults back, clears the maintenance flags and cleans
// nothing, and says so.

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "velcor/network/command_protocol.h"
#include "velcor/network/network_defaults_values.h"

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

// What the apply asks of the page and of the server's windows.
class TNetworkDefaultsApplyHost {
 public:
  virtual ~TNetworkDefaultsApplyHost() = default;
  virtual bool IsAdministrator() = 0;
  virtual void Warn(const QString& text) = 0;
  virtual void ShowError(const QString& text) = 0;
  // Yes.
  virtual bool Confirm(const QString& text) = 0;
  // The range checks, each showing its own message.
  virtual bool Validate() = 0;
  // The page's values; throws std::exception with its message on a text
  // that is no number.
  virtual TNetworkDefaultsPageValues PageValues() = 0;
  virtual double FootToMeterFactor() = 0;
  // The progress panel in place of the sheets, or the sheets back.
  virtual void ShowProgress(bool shown) = 0;
  // The optimiser meter over the job: how it ended.
  virtual JobEnd WatchMaintenanceJob(qint64 commandId) = 0;
  // All results of the case cleaned by the server, the sections in memory
  // "Ready"; false when that failed.
  virtual bool CleanAllResults() = 0;
  // The network page recomputes the status of the sections in memory at
  // its next entry.
  virtual void SectionStatusesChanged() = 0;
};

enum class DefaultsApplyOutcome {
  NotAdministrator,
  Declined,
  Invalid,
  NotANumber,
  MaintenanceRefused,
  JobNotPosted,
  JobStopped,
  JobFailed,
  CleanFailed,
  StoreFailed,
  Stored,
};

inline const QString kDefaultsAdministratorOnly = QStringLiteral(
    "WARNING! Only user with the ADMINISTRATOR privilege can change the defaults. Option MODIFY SELECTED allow you to "
    "enter new values for one or many sections at the same time.");
inline const QString kDefaultsResultsLost = QStringLiteral(
    "Results for ALL NETWORKS using previous defaults will be lost. It can takes several minutes to clear. Do you "
    "still want to proceed?");
inline const QString kDefaultsOptimisationNeeded = QStringLiteral(
    "Optimization of cables positions is needed for all sections to reflect new options selected. It can takes hours "
    "to do it. Do you still want to proceed?");
// The message of a maintenance job that ended with errors: their count and the solver's last message.
QString MaintenanceFailedText(const JobEnd& end);
inline const QString kDefaultsReorganisationNeeded =
    QStringLiteral("Reorganization of cables positions is needed for all sections. Do you still want to proceed?");

// Posts the maintenance job over every section: MAINTENANCE 1, OPTIMIZE as
// asked, USERID empty. The new id, or 0.
qint64 PostSectionMaintenanceJob(tables::TDBBaseEngine& engine, bool optimise);

// The whole apply over the array `defaults` of case `caseId` (installation
// type 1). The array takes the page's values before the server is asked;
// without a job they are stored on the server only after a successful
// clean, in one transaction.
DefaultsApplyOutcome ApplyNetworkDefaults(tables::TDBBaseEngine& engine, int caseId, QVariantList& defaults,
                                          bool runOptimiser, TNetworkDefaultsApplyHost& host);

}  // namespace velcor::network
