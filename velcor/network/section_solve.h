#pragma once
// Solving network sections and whole networks on the server: which rows go
// into each analysis job, the order of the jobs, the refusals, the solve
// logs and the summary. No windows: the navigator hands in its page state
// (sections, statuses, options) and the few things only it can do (wait on
// the solve meter, move its progress bar, refresh its statuses).

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

#include "velcor/network/analysis_jobs.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/result_files.h"

namespace velcor::network {

class TDBBaseTableTrInputParam;
class TParvoSectionInfo;
class TParvoSectionInfoList;
class TParvoSectionTagList;
class TParvoStatusSectionInfoList;
class TTransientDataForLumera;

inline const QString kAnalysisAbortedMessage = QStringLiteral("Analysis aborted by the user!");

// The contingency choice of the page (and of the Solve dialog).
enum TContingencyScope { kNoContingency = 0, kCurrentContingency = 1, kAllContingencies = 2 };
// The section groups of the Solve dialog.
enum TSectionGroup { kSelectedInWindow = 0, kSelectedGroup = 1, kInWindowGroup = 2, kLoadedGroup = 3 };

// The page's run boxes and contingency choice while a solve is collected.
struct TSolveChoices {
  bool DesignRun = false;
  bool TemperatureRun = false;
  bool TransientAnalysis = false;
  int ContingencyScope = kNoContingency;
  // The page's contingency list: its text and item index.
  QString CurrentContingency;
  int CurrentContingencyIndex = -1;
  // The design-run temperature list, in percent.
  QStringList DesignRunTemperatures;
};

// One network of a network solve, as its tree node shows it.
struct TSolveNetwork {
  QString BoroughName;
  QString NetworkName;
  QString NetworkId;
  QStringList ContingencyTags;
  QStringList Checked;  // "1" or "0" per tag
  bool Loaded = false;  // its sections are in memory
};

// What a job waits on: the solve meter.
struct TJobWait {
  qint64 CommandId = 0;
  QString Caption;  // the network name, empty for a section job
  bool KeepMinimized = false;
  int RunIndex = 0;
};

// What only the navigator can do; any member may be left empty but
// WaitForJob, which a job cannot do without.
struct TSectionSolveHost {
  // The meter shown until the job ends: true after OK, false after Stop.
  std::function<bool(const TJobWait&)> WaitForJob;
  // The network's selected contingency (the network lists').
  std::function<QString(const QString& networkId)> SelectedContingency;
  // The network's tree node becomes the current network node.
  std::function<void(const QString& networkId)> MakeCurrentNetwork;
  std::function<void(int maximum)> ShowProgress;
  std::function<void()> StepProgress;
  std::function<void()> HideProgress;
  // Reloads the statuses from the server and fills the list again.
  std::function<void()> RefreshSectionStatus;
  // The error-log window over the solve's message list, beside its solved
  // networks when there are any.
  std::function<void()> ShowErrorLog;
  std::function<void()> ResetOverallTime;
  std::function<QString()> OverallTimeText;
  // After a solve of many networks: the application back from minimised.
  std::function<void()> RestoreApplication;
  bool HistoricalLoadMode = false;
};

// What a solve works on; the caller keeps owning all of it.
struct TSectionSolveState {
  TParvoSectionInfoList& Sections;
  TParvoStatusSectionInfoList& Statuses;
  TTransientDataForLumera& TransientData;
  TDBBaseTableTrInputParam& InputParams;
  int CaseId = 0;
  int ModeOfAnalysis = 1;
  TReportFolders Folders;
  // The program folder with its trailing separator.
  QString ProgramFolder;
  // Names of the networks solved by the last network solve, and the lines
  // of the last log shown: the page keeps them for its error-log button.
  QStringList& SolvedNetworkList;
  QStringList& MessageList;
};

class TSectionSolve {
 public:
  TSectionSolve(TAnalysisJobs& jobs, TSectionSolveState state, TSolveChoices choices, TSectionSolveHost host);

  // Section groups 0 to 2: the sections of the group (see SectionsOfGroup),
  // the network id of the tree's selected network node (else empty).
  void SolveSections(int group, const std::vector<TParvoSectionInfo*>& sections, const QString& trackedNetworkId);
  // Whole networks: one (the selected), or many (tagged or loaded).
  void SolveNetworkSections(int contingencyScope, const std::vector<TSolveNetwork>& networks, bool many, bool loaded);
  // Group 3: every loaded network, with the page's contingency choice.
  void SolveLoadedNetworks(const std::vector<TSolveNetwork>& loadedNetworks);

  int CountSectionRunsToSolve(TParvoSectionInfo& section);
  void CollectSteadyStateSectionRows(TParvoSectionInfo& section, QStringList& lines, QString& trackedNetworkId);
  // kind 5 (option 1) or 15 (option 6).
  void CollectTransientSectionRows(TParvoSectionInfo& section, QStringList& lines, QString& trackedNetworkId, int kind);
  // True when the job ran to its end, false after Stop.
  bool RunSectionAnalysisJob(const QStringList& lines, const QString& logFile, int& errorCount, int jobType,
                             int transientOption);
  int AddNetworkSteadyStateRows(qint64 commandId, int contingencyScope, const TSolveNetwork& network, bool loaded);
  int AddNetworkTransientRows(qint64 commandId, int contingencyScope, const TSolveNetwork& network, bool loaded);
  bool PostAnalysisCommandAndWait(qint64 commandId, const QString& boroughName, const QString& networkName, int runIndex,
                                  bool keepMinimized, int& errorTotal);

  const QStringList& SolvedNetworkList() const { return state_.SolvedNetworkList; }
  const QStringList& MessageList() const { return state_.MessageList; }

 private:
  // The lines and progress steps of one section; `add` false counts only.
  int CollectSteadyState(TParvoSectionInfo& section, QStringList* lines, QString& trackedNetworkId);
  int CollectTransient(TParvoSectionInfo& section, QStringList* lines, QString& trackedNetworkId, int kind);
  bool ParametersChanged(const TParvoSectionInfo& section, int option, const QString& contingency,
                         const QString& parameters);
  bool CurrentContingencyApplies(const TParvoSectionInfo& section) const;
  void TrackNetwork(const TParvoSectionInfo& section, QString& trackedNetworkId);
  qint64 BuildCommand(int jobType, int transientOption, bool force);
  void ClearForceFlagOfJobOption();
  int AddNetworkContingencyRows(qint64 commandId, int contingencyScope, const TSolveNetwork& network, bool loaded);
  void Step();
  void SolveOneNetwork(int contingencyScope, const TSolveNetwork& network, int& errorTotal, int& rows);

  TAnalysisJobs& jobs_;
  TSectionSolveState state_;
  TSolveChoices choices_;
  TSectionSolveHost host_;
  int builtOption_ = 0;  // the transient option of the job built last
};

// The sections of group 0 (list lines whose section is tagged), 1 (tagged
// sections in tag order) or 2 (every list line), found in `sections` by
// network id and execution number. `listLines` are the list box's lines
// as (network id, execution number).
std::vector<TParvoSectionInfo*> SectionsOfGroup(int group, const TParvoSectionInfoList& sections,
                                                const TParvoSectionTagList& tags,
                                                const std::vector<std::pair<QString, int>>& listLines);

}  // namespace velcor::network
