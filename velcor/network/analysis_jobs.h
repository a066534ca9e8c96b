#pragma once
// The analysis jobs a solve posts for the server's solver: the command row
// with its flags, the section or network rows it works on (refused for a
// network being imported), the removal of a finished job and the solve log
// written from the job's log rows. No windows: the navigator hands in the
// state of its run boxes and shows what the summary asks for.

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

#include "velcor/network/transient_options.h"

namespace velcor::network {

class TDBBaseTableParvoCommand;
class TDBBaseTableParvoCommandAnalysis;
class TDBBaseTableParvoErrorLog;
class TDBBaseTableParvoAnalysisSection;
class TDBBaseTableParvoAnalysisNetwork;
class TDBBaseTableParvoAnalysisErrorLog;
class TDBBaseTableParvoNetworkCase;
class TDBBaseTableParvoContingency;

struct TAnalysisJobTables {
  TDBBaseTableParvoCommandAnalysis& Commands;
  TDBBaseTableParvoAnalysisSection& Sections;
  TDBBaseTableParvoAnalysisNetwork& Networks;
  TDBBaseTableParvoAnalysisErrorLog& Log;
  TDBBaseTableParvoNetworkCase& NetworkCases;
  TDBBaseTableParvoContingency& Contingencies;
};

// The navigator's run boxes at the moment a job is built.
struct TAnalysisRunBoxes {
  bool DesignRun = false;
  bool TemperatureRun = false;
  bool TransientAnalysis = false;
};

enum TAnalysisJobType { SteadyStateJob = 1, TransientJob = 2 };

// "Solve " + the network name + ".log" in `programFolder` (with its
// trailing separator); the name is a server text, made file-name safe.
QString SolveLogFileName(const QString& programFolder, const QString& networkName);

class TAnalysisJobs {
 public:
  struct Context {
    QString UserId;
    int CaseId = 0;
    int ModeOfAnalysis = 1;  // 1 load curves, 0 step curves
    TTransientJobOptions Transient;
    std::function<QString(const QString& networkId)> NetworkName;
  };

  TAnalysisJobs(const TAnalysisJobTables& tables, Context context) : tables_(tables), context_(std::move(context)) {}

  Context& GetContext() { return context_; }

  // Appends and fills the command row, not posted: the new id.
  qint64 BuildAnalysisCommand(const TAnalysisRunBoxes& boxes, bool debug, int jobType, int transientOption, bool force);
  // 1 when the row was posted, 0 when its network is being imported.
  int AddAnalysisSectionRow(qint64 commandId, int sectionId, const QString& networkId, const QString& contingency,
                            int pctTemp);
  int AddAnalysisNetworkRow(qint64 commandId, const QString& networkId, const QString& contingency, int pctTemp);
  // Posts the command row built last (after its detail rows).
  bool PostAnalysisCommand();
  void DeleteAnalysisCommand(qint64 commandId);
  // Appends the job's log to `logFile`: its error count.
  int WriteAnalysisLog(qint64 commandId, const QString& logFile, const QString& boroughName, const QString& networkName);

  // A new solve: every network may be refused once more.
  void ClearBusyNetworks() { busyNetworks_.clear(); }
  const QSet<QString>& BusyNetworks() const { return busyNetworks_; }

 private:
  bool Refused(const QString& networkId);
  int ContingencyId(const QString& networkId, const QString& contingency);

  TAnalysisJobTables tables_;
  Context context_;
  QSet<QString> busyNetworks_;
};

// Appends a job's log rows (with a heading when the file is new) to
// `logFile`: the job's error count. Both editions' analysis jobs.
int AppendAnalysisLog(TDBBaseTableParvoCommand& commands, TDBBaseTableParvoErrorLog& log, qint64 commandId,
                      const QString& logFile, const QString& boroughName, const QString& networkName);

// After a solve: string 1373 when nothing failed (outside historical-load
// mode, with no window); otherwise the log's lines go to `messageList`,
// string 1373 or 1372 is shown and `showErrorLog` opens the error log.
void ShowSolveLogSummary(int errorCount, const QString& logFile, bool historicalLoadMode, QStringList& messageList,
                         const std::function<void()>& showErrorLog);

}  // namespace velcor::network
