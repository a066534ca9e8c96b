#pragma once
// Cleaning the results of a load case: the transient results (load type 1)
// or the steady-state ones (load type 2) deleted by the client, or all of
// them by the server's solver on a maintenance command; then the sections
// and their status records read "Ready" again.

#include <QtCore/QtGlobal>

#include "velcor/core/wired_service.h"

namespace platform::sql {
class OracleSession;
}

namespace velcor::network {
class TParvoSectionInfoList;
class TParvoStatusSectionInfoList;
struct TReportFolders;
}  // namespace velcor::network

namespace velcor::oracle {

class TServiceProgress;

// The server mode's request: posts the cleaning command and waits for the
// solver's "DONE" while the window keeps painting; false when the command
// was not posted, the user stopped the wait or its row could not be read.
class TServerResultsCleaning {
 public:
  virtual ~TServerResultsCleaning() = default;
  virtual bool CleanAllResults() = 0;
};

// The running program's server mode, wired while its meters live.
core::WiredService<TServerResultsCleaning>& ServerResultsCleaningService();

struct TCaseResultsCleaning {
  platform::sql::OracleSession& Session;  // the main session
  network::TParvoSectionInfoList& Sections;
  network::TParvoStatusSectionInfoList& Statuses;
  const network::TReportFolders& Folders;
  TServiceProgress* Progress = nullptr;
  // The status time the records take: the network defaults' time stamp.
  qint64 DefaultsTimeStamp = 0;
  // Needed by the server mode only: none given, the wired one; that mode
  // refuses to run without either.
  TServerResultsCleaning* Server = nullptr;
};

// The transient flag wins over the steady-state flag; with neither the
// server cleans. Each delete binds the case; one that fails does not stop
// the next. False only when the server mode's request fails.
bool CleanCaseResults(const TCaseResultsCleaning& cleaning, int caseId, bool transient, bool steadyState);

}  // namespace velcor::oracle
