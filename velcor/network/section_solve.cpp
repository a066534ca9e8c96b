/*
 * Turns chosen network sections or whole networks into server analysis jobs and runs them one
 * after another. A section solve passes twice through the same collectors: first only counting, to
 * refuse an empty solve and size the progress bar, then writing row lines and resetting runs whose
 * parameters changed. A network solve adds its rows straight to the command. Either way
 * BuildCommand comes first, then the rows, the post and the wait; the log is written and the
 * command deleted only after a normal end. BuildCommand leaves the job's option in builtOption_
 * for ClearForceFlagOfJobOption, so one job must be finished before the next is built.
 */
#include "velcor/network/section_solve.h"

#include <QtCore/QFile>

#include "platform/ui/message_service.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/transient_options.h"

namespace velcor::network {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

void Inform(const QString& text) { platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok, text); }

// Packs one section run into text, for instance "12|N1|C3|0" for section 12 of network N1,
// contingency C3, percent 0. RunSectionAnalysisJob splits it at the bars again, so a bar inside an
// id or tag would shift the fields behind it.
QString RowLine(const TParvoSectionInfo& section, const QString& contingency, const QString& percent) {
  return QString::number(section.GetSectionId()) + QLatin1Char('|') + section.GetIdStudy() + QLatin1Char('|') +
         contingency + QLatin1Char('|') + percent;
}

// The fields of a row line, in the order RowLine joins them.
enum RowLineField { kRowSectionId, kRowNetworkId, kRowContingency, kRowPercent };

// A flag list shorter than the tag list is accepted: a tag without a flag counts as unchecked.
bool IsChecked(const QStringList& flags, int i) { return i < flags.size() && flags.at(i) == QLatin1String("1"); }

}  // namespace

// The result points into the caller's section list and owns nothing, so that list must stay
// unchanged while the pointers are in use. Order follows the tags for group 1 and the list lines
// otherwise; a repeated line gives a repeated pointer.
std::vector<TParvoSectionInfo*> SectionsOfGroup(int group, const TParvoSectionInfoList& sections,
                                                const TParvoSectionTagList& tags,
                                                const std::vector<std::pair<QString, int>>& listLines) {
  std::vector<TParvoSectionInfo*> found;
  const auto add = [&](const QString& idStudy, int execuNo) {
    // A tag or list line whose section is not in the list is dropped silently, so the result can
    // be shorter than its source and holds no null pointer.
    if (TParvoSectionInfo* section = sections.Find(idStudy, execuNo)) found.push_back(section);
  };
  // Tagged sections are taken from the tag list itself, so those not among the list lines are
  // included too.
  if (group == kSelectedGroup) {
    for (int i = 0; i < tags.Count(); ++i)
      if (tags.GetItem(i)->GetTagged()) add(tags.GetItem(i)->GetIdStudy(), tags.GetItem(i)->GetExecuNo());
    return found;
  }
  // Group 0 keeps a line only when its tag exists and is set; for group 2 the tags are not looked
  // at.
  for (const auto& [idStudy, execuNo] : listLines) {
    if (group == kSelectedInWindow) {
      const TParvoSectionTag* tag = tags.Find(idStudy, execuNo);
      if (!tag || !tag->GetTagged()) continue;
    }
    add(idStudy, execuNo);
  }
  return found;
}

// The choices and host callbacks are held by value, so the page may change its own copies during a
// solve. The state's lists and tables and the jobs object are references and must outlive this
// object.
TSectionSolve::TSectionSolve(TAnalysisJobs& jobs, TSectionSolveState state, TSolveChoices choices,
                             TSectionSolveHost host)
    : jobs_(jobs), state_(std::move(state)), choices_(std::move(choices)), host_(std::move(host)) {}

void TSectionSolve::Step() {
  // Calling an empty std::function throws, hence the test here and before the other optional
  // callbacks.
  if (host_.StepProgress) host_.StepProgress();
}

// Moves the tree only when the network differs from the last one tracked, so neighbouring sections
// of one network cause a single move. The caller keeps the tracked id across sections and
// collectors.
void TSectionSolve::TrackNetwork(const TParvoSectionInfo& section, QString& trackedNetworkId) {
  if (section.GetIdStudy() == trackedNetworkId) return;
  trackedNetworkId = section.GetIdStudy();
  if (host_.MakeCurrentNetwork) host_.MakeCurrentNetwork(trackedNetworkId);
}

// The page's contingency fits a section if it is the one selected for the section's network, or if
// a status record ties it to this very section. Without the host callback the selected one is
// taken as empty.
bool TSectionSolve::CurrentContingencyApplies(const TParvoSectionInfo& section) const {
  const QString& contingency = choices_.CurrentContingency;
  const QString selected = host_.SelectedContingency ? host_.SelectedContingency(section.GetIdStudy()) : QString();
  return contingency == selected ||
         state_.Statuses.Find(contingency, section.GetIdStudy(), section.GetExecuNo()) != nullptr;
}

// True only when parameters are stored for this run and differ from the page's. With nothing
// stored the answer is false, and the run's status alone decides whether it is solved.
bool TSectionSolve::ParametersChanged(const TParvoSectionInfo& section, int option, const QString& contingency,
                                      const QString& parameters) {
  // The select must come before the read: the stored text is looked at only after a row was found
  // for this case, section and option.
  TDBBaseTableTrInputParam& stored = state_.InputParams;
  return stored.SelectInputParam(state_.CaseId, state_.ModeOfAnalysis, contingency, section.GetIdStudy(),
                                 section.GetExecuNo(), option) &&
         stored.GetInputParam() != parameters;
}

// Returns progress steps, not lines; a null `lines` only counts. With two design-run temperatures
// and three checked, ready contingencies under the all-contingencies choice, it writes 2 + 3 = 5
// lines but returns 1 + 3 = 4 steps.
int TSectionSolve::CollectSteadyState(TParvoSectionInfo& section, QStringList* lines, QString& trackedNetworkId) {
  int steps = 0;
  // One ticked run that is still ready is enough to make the base case due, even if the other
  // ticked run is not.
  const bool due = (choices_.DesignRun && IsReadyText(section.GetDesignRunStatus())) ||
                   (choices_.TemperatureRun && IsReadyText(section.GetTemperatureRunStatus()));
  if (due) {
    if (lines) {
      // The design run needs a line per temperature percent. Without it, a single line with
      // percent 0 stands for the temperature run.
      if (choices_.DesignRun)
        for (const QString& percent : choices_.DesignRunTemperatures) lines->append(RowLine(section, kBaseCaseTag, percent));
      else
        lines->append(RowLine(section, kBaseCaseTag, QStringLiteral("0")));
    }
    ++steps;
  }
  // Contingencies belong to the temperature run alone; a design run by itself ends here.
  if (!choices_.TemperatureRun || choices_.ContingencyScope == kNoContingency) return steps;
  // This line needs a ready temperature run, which already made the base case due above. A section
  // that gets it has therefore counted a step and cannot be refused as having nothing to solve.
  if (choices_.ContingencyScope == kCurrentContingency) {
    // Its line takes no progress step.
    if (lines && CurrentContingencyApplies(section) && IsReadyText(section.GetTemperatureRunStatus()) &&
        choices_.CurrentContingencyIndex > 0)
      lines->append(RowLine(section, choices_.CurrentContingency, QStringLiteral("0")));
    return steps;
  }
  TrackNetwork(section, trackedNetworkId);
  for (int i = 0; i < state_.Statuses.Count(); ++i) {
    const TParvoStatusSectionInfo& record = *state_.Statuses.GetItem(i);
    // The status list covers many sections, so network id and execution number together pick out
    // this one's records.
    if (record.GetIdStudy() != section.GetIdStudy() || record.GetExecuNo() != section.GetExecuNo()) continue;
    if (!record.IsChecked()) continue;
    QString status;
    record.GetStatusText(2, status);
    if (!IsReadyText(status)) continue;
    if (lines) lines->append(RowLine(section, record.GetContingencyTag(), QStringLiteral("0")));
    ++steps;
  }
  return steps;
}

// Works like CollectSteadyState, with one more reason to solve: a run that is not ready is still
// taken when the page's parameters differ from those stored for it.
int TSectionSolve::CollectTransient(TParvoSectionInfo& section, QStringList* lines, QString& trackedNetworkId,
                                    int kind) {
  // Kind 5 means option 1, and any other value is taken as option 6, so callers must pass 5 or 15.
  const int option = kind == 5 ? 1 : 6;
  QString parameters;
  if (option == 1)
    state_.TransientData.GetOption1InputParam(parameters);
  else
    state_.TransientData.GetOption6InputParam(parameters);
  // Counting changes nothing: a changed run is reset only while collecting.
  const auto resetSection = [&] {
    // SolveSections counts before it collects. If counting reset anything, a solve could be
    // refused with its section states already altered.
    if (!lines) return;
    section.SetKindState(state_.Folders, kind, QStringLiteral("Ready"), 0);
    section.SetAnalysisStatus(kind, QStringLiteral("Ready"));
  };
  int steps = 0;
  const bool baseChanged = ParametersChanged(section, option, kBaseCaseTag, parameters);
  if (IsReadyText(section.GetAnalysisStatus(kind)) || baseChanged) {
    if (lines) lines->append(RowLine(section, kBaseCaseTag, QStringLiteral("0")));
    ++steps;
    if (baseChanged) resetSection();
  }
  if (choices_.ContingencyScope == kNoContingency) return steps;
  if (choices_.ContingencyScope == kCurrentContingency) {
    // Counting leaves here, so the current contingency adds no progress step, as in the
    // steady-state collector.
    if (!lines || !CurrentContingencyApplies(section) || choices_.CurrentContingencyIndex <= 0) return steps;
    const bool changed = ParametersChanged(section, option, choices_.CurrentContingency, parameters);
    if (IsReadyText(section.GetAnalysisStatus(kind)) || changed) {
      lines->append(RowLine(section, choices_.CurrentContingency, QStringLiteral("0")));
      if (changed) resetSection();
    }
    return steps;
  }
  TrackNetwork(section, trackedNetworkId);
  for (int i = 0; i < state_.Statuses.Count(); ++i) {
    TParvoStatusSectionInfo& record = *state_.Statuses.GetItem(i);
    if (record.GetIdStudy() != section.GetIdStudy() || record.GetExecuNo() != section.GetExecuNo()) continue;
    if (!record.IsChecked()) continue;
    QString status;
    record.GetStatusText(kind, status);
    // Asked even when the status is already ready, because the answer also decides below whether
    // the record is reset.
    const bool changed = ParametersChanged(section, option, record.GetContingencyTag(), parameters);
    if (!IsReadyText(status) && !changed) continue;
    if (lines) {
      lines->append(RowLine(section, record.GetContingencyTag(), QStringLiteral("0")));
      // Here the change belongs to one contingency, so its own record is reset and the section's
      // state is left as it is.
      if (changed) {
        record.SetStatus(kind, QStringLiteral("Ready"));
        record.SetErrorCode(kind, QStringLiteral("0"));
        record.SetReportState(kind, 0);
      }
    }
    ++steps;
  }
  return steps;
}

int TSectionSolve::CountSectionRunsToSolve(TParvoSectionInfo& section) {
  // Starting with the section's own network makes TrackNetwork return at once.
  QString tracked = section.GetIdStudy();  // counting moves no tree node
  int steps = CollectSteadyState(section, nullptr, tracked);
  if (choices_.TransientAnalysis) {
    if (state_.TransientData.GetOption1Checked()) steps += CollectTransient(section, nullptr, tracked, 5);
    if (state_.TransientData.GetOption6Checked()) steps += CollectTransient(section, nullptr, tracked, 15);
  }
  return steps;
}

void TSectionSolve::CollectSteadyStateSectionRows(TParvoSectionInfo& section, QStringList& lines,
                                                  QString& trackedNetworkId) {
  // The collector returns the same kind of step count that sized the bar, and the bar moves by
  // that many once the section's lines are written.
  for (int i = CollectSteadyState(section, &lines, trackedNetworkId); i > 0; --i) Step();
}

void TSectionSolve::CollectTransientSectionRows(TParvoSectionInfo& section, QStringList& lines,
                                                QString& trackedNetworkId, int kind) {
  for (int i = CollectTransient(section, &lines, trackedNetworkId, kind); i > 0; --i) Step();
}

// Returns the command id that ties together the rows, the wait, the log and the deletion. Context
// and transient options are copied in before the command is built, so a force flag must be set
// before this call to reach the job.
qint64 TSectionSolve::BuildCommand(int jobType, int transientOption, bool force) {
  TAnalysisJobs::Context& context = jobs_.GetContext();
  context.CaseId = state_.CaseId;
  context.ModeOfAnalysis = state_.ModeOfAnalysis;
  context.Transient = state_.TransientData.JobOptions();
  // Zero for a steady-state job, which makes ClearForceFlagOfJobOption do nothing after it.
  builtOption_ = jobType == TransientJob ? transientOption : 0;
  return jobs_.BuildAnalysisCommand({choices_.DesignRun, choices_.TemperatureRun, choices_.TransientAnalysis}, false,
                                    jobType, transientOption, force);
}

// Only the option the job carried: a steady-state job that ended before
// the option's own job must not take its force away.
void TSectionSolve::ClearForceFlagOfJobOption() {
  TTransientDataForLumera& data = state_.TransientData;
  if (builtOption_ == 1 && data.GetOption1Checked()) data.SetOption1ForceSolve(false);
  if (builtOption_ == 6 && data.GetOption6Checked()) data.SetOption6ForceSolve(false);
}

// Runs one job from collected row lines. After Stop it returns false with an error count of 0,
// writes no log, and leaves both the command and the option's force flag in place.
bool TSectionSolve::RunSectionAnalysisJob(const QStringList& lines, const QString& logFile, int& errorCount,
                                          int jobType, int transientOption) {
  state_.MessageList.clear();
  const qint64 id = BuildCommand(jobType, transientOption, true);
  for (const QString& line : lines) {
    const QStringList fields = line.split(QLatin1Char('|'));
    // A line with fewer than four fields is skipped, since reading the percent from it would run
    // past the list's end.
    if (fields.size() <= kRowPercent) continue;
    jobs_.AddAnalysisSectionRow(id, fields.at(kRowSectionId).toInt(), fields.at(kRowNetworkId),
                                fields.at(kRowContingency), fields.at(kRowPercent).toInt());
  }
  // Posted even when every row was refused: the solver ends it at once.
  jobs_.PostAnalysisCommand();
  // WaitForJob is called without a test for an empty callback, so the host must supply it.
  if (!host_.WaitForJob({id, QString(), false, 0})) {
    errorCount = 0;
    Inform(kAnalysisAbortedMessage);
    return false;
  }
  errorCount = jobs_.WriteAnalysisLog(id, logFile, QString(), QString());
  jobs_.DeleteAnalysisCommand(id);
  ClearForceFlagOfJobOption();
  return true;
}

// Refuses, counts, collects the rows of the whole group, and only then runs up to three jobs.
// Sections are thus batched by analysis rather than solved one at a time.
void TSectionSolve::SolveSections(int group, const std::vector<TParvoSectionInfo*>& sections,
                                  const QString& trackedNetworkId) {
  QString tracked = trackedNetworkId;
  // An empty window group is not caught here; it gives a count of 0 below and gets the general
  // message.
  if (group != kInWindowGroup && sections.empty()) {
    Inform(group == kSelectedGroup ? QStringLiteral("Operation ignore. No section selected!!!")
                                   : QStringLiteral("Operation ignore. No section selected in the window!!!"));
    return;
  }
  int count = 0;
  // This pass runs over the whole group first because the bar needs its maximum before the first
  // step.
  for (TParvoSectionInfo* section : sections) count += CountSectionRunsToSolve(*section);
  if (count == 0) {
    const QString prefix = QStringLiteral("Operation ignore. There's no section to solve for analysis you asking for");
    Inform(group == kSelectedGroup     ? prefix + QStringLiteral(" in the group of sections selected!!!")
           : group == kSelectedInWindow ? prefix + QStringLiteral(" in the group of sections selected in the window!!!")
                                        : prefix + QStringLiteral("!!!"));
    return;
  }
  if (host_.ShowProgress) host_.ShowProgress(count);
  jobs_.ClearBusyNetworks();
  QStringList steadyState, option1, option6;
  const TTransientDataForLumera& data = state_.TransientData;
  for (TParvoSectionInfo* section : sections) {
    CollectSteadyStateSectionRows(*section, steadyState, tracked);
    if (!choices_.TransientAnalysis) continue;
    if (data.GetOption1Checked()) CollectTransientSectionRows(*section, option1, tracked, 5);
    if (data.GetOption6Checked()) CollectTransientSectionRows(*section, option6, tracked, 15);
  }
  if (host_.HideProgress) host_.HideProgress();
  // The count can be above zero with no line collected: a due design run with an empty temperature
  // list takes a step but writes nothing.
  if (steadyState.isEmpty() && option1.isEmpty() && option6.isEmpty()) return;

  const QString logFile = state_.ProgramFolder + QStringLiteral("solve.log");
  // Removed once before the first job and not between jobs, because the jobs of this solve share
  // the file.
  QFile::remove(logFile);
  // The error-log window of a group solve shows this solve's log alone.
  state_.SolvedNetworkList.clear();
  int errorTotal = 0;
  bool ranToEnd = true;
  // The array order is the running order. The entries refer to the lists above instead of copying
  // them, so those must be filled by now.
  const struct {
    const QStringList& lines;
    int jobType;
    int option;
  } jobs[] = {{steadyState, SteadyStateJob, 0}, {option1, TransientJob, 1}, {option6, TransientJob, 6}};
  for (const auto& job : jobs) {
    // After Stop the remaining jobs are passed over, but the summary and the status refresh below
    // still take place.
    if (!ranToEnd || job.lines.isEmpty()) continue;
    int errors = 0;
    ranToEnd = RunSectionAnalysisJob(job.lines, logFile, errors, job.jobType, job.option);
    errorTotal += errors;
  }
  ShowSolveLogSummary(errorTotal, logFile, host_.HistoricalLoadMode, state_.MessageList, [this] {
    if (host_.ShowErrorLog) host_.ShowErrorLog();
  });
  if (host_.RefreshSectionStatus) host_.RefreshSectionStatus();
}

void TSectionSolve::SolveLoadedNetworks(const std::vector<TSolveNetwork>& loadedNetworks) {
  if (loadedNetworks.empty()) {
    Inform(QStringLiteral("Operation ignore. There's no section to solve for analysis you asking for!!!"));
    return;
  }
  // The bar is opened here because SolveNetworkSections leaves it alone for loaded networks; it
  // does hide it at the end.
  if (host_.ShowProgress) host_.ShowProgress(static_cast<int>(loadedNetworks.size()));
  jobs_.ClearBusyNetworks();
  // Even a single loaded network takes the route for many, with its minimised meter and closing
  // messages.
  SolveNetworkSections(choices_.ContingencyScope, loadedNetworks, true, true);
}

// Returns the sum of what the row calls report. The base case gets a row per design-run percent,
// or one with percent 0; contingencies follow only if the temperature run is ticked.
int TSectionSolve::AddNetworkSteadyStateRows(qint64 commandId, int contingencyScope, const TSolveNetwork& network,
                                             bool loaded) {
  if (host_.MakeCurrentNetwork) host_.MakeCurrentNetwork(network.NetworkId);
  int rows = 0;
  if (choices_.DesignRun)
    for (const QString& percent : choices_.DesignRunTemperatures)
      rows += jobs_.AddAnalysisNetworkRow(commandId, network.NetworkId, kBaseCaseTag, percent.toInt());
  else
    rows += jobs_.AddAnalysisNetworkRow(commandId, network.NetworkId, kBaseCaseTag, 0);
  Step();
  if (!choices_.TemperatureRun) return rows;
  return rows + AddNetworkContingencyRows(commandId, contingencyScope, network, loaded);
}

// Unlike the steady-state rows, the contingencies here do not depend on the temperature run, and
// the percent is 0 throughout.
int TSectionSolve::AddNetworkTransientRows(qint64 commandId, int contingencyScope, const TSolveNetwork& network,
                                           bool loaded) {
  if (host_.MakeCurrentNetwork) host_.MakeCurrentNetwork(network.NetworkId);
  int rows = jobs_.AddAnalysisNetworkRow(commandId, network.NetworkId, kBaseCaseTag, 0);
  Step();
  return rows + AddNetworkContingencyRows(commandId, contingencyScope, network, loaded);
}

int TSectionSolve::AddNetworkContingencyRows(qint64 commandId, int contingencyScope, const TSolveNetwork& network,
                                             bool loaded) {
  if (contingencyScope == kNoContingency) return 0;
  int rows = 0;
  // The current-contingency choice is honoured only for loaded networks. With `loaded` false it
  // falls through to the checked tags, just as the all-contingencies choice does.
  if (loaded && contingencyScope == kCurrentContingency) {
    const QString selected = host_.SelectedContingency ? host_.SelectedContingency(network.NetworkId) : QString();
    // Stricter than the test for sections: the contingency must be the one selected for this
    // network, and no status record can stand in for that.
    if (choices_.CurrentContingencyIndex > 0 && choices_.CurrentContingency == selected)
      rows += jobs_.AddAnalysisNetworkRow(commandId, network.NetworkId, choices_.CurrentContingency, 0);
    return rows;
  }
  // With tags A, B, C and flags "1", "0", only A gets a row: B is unchecked and C has no flag.
  for (int i = 0; i < network.ContingencyTags.size(); ++i)
    if (IsChecked(network.Checked, i))
      rows += jobs_.AddAnalysisNetworkRow(commandId, network.NetworkId, network.ContingencyTags.at(i), 0);
  return rows;
}

// The rows must be in the command before this call. The job's errors are added to `errorTotal`,
// not assigned, so one total can run over several jobs. After Stop nothing is logged and false
// tells the caller to end its sequence.
bool TSectionSolve::PostAnalysisCommandAndWait(qint64 commandId, const QString& boroughName, const QString& networkName,
                                               int runIndex, bool keepMinimized, int& errorTotal) {
  jobs_.PostAnalysisCommand();
  if (!host_.WaitForJob({commandId, networkName, keepMinimized, runIndex})) {
    Inform(kAnalysisAbortedMessage);
    return false;
  }
  errorTotal += jobs_.WriteAnalysisLog(commandId, SolveLogFileName(state_.ProgramFolder, networkName), boroughName,
                                       networkName);
  // Reached only after a normal end, so a stopped job keeps its force flag for the next attempt.
  ClearForceFlagOfJobOption();
  return true;
}

// Steady state first, then options 1 and 6, each as its own job. `errorTotal` and `rows` are the
// caller's, so what was counted before a Stop still reaches it.
void TSectionSolve::SolveOneNetwork(int contingencyScope, const TSolveNetwork& network, int& errorTotal, int& rows) {
  const QString logFile = SolveLogFileName(state_.ProgramFolder, network.NetworkName);
  const TTransientDataForLumera& data = state_.TransientData;
  // Reads `errorTotal` by reference, so the summary shows the total at the moment it is called.
  const auto summary = [&] {
    ShowSolveLogSummary(errorTotal, logFile, host_.HistoricalLoadMode, state_.MessageList, [this] {
      if (host_.ShowErrorLog) host_.ShowErrorLog();
    });
    if (host_.OverallTimeText) Inform(host_.OverallTimeText());
  };
  if (choices_.DesignRun || choices_.TemperatureRun) {
    const qint64 id = BuildCommand(SteadyStateJob, 0, false);
    rows += AddNetworkSteadyStateRows(id, contingencyScope, network, false);
    // After Stop the transient jobs are skipped and the row stays.
    if (!PostAnalysisCommandAndWait(id, network.BoroughName, network.NetworkName, 0, false, errorTotal)) return;
    // With transient analysis to follow, the summary waits for the last transient job.
    if (!choices_.TransientAnalysis) summary();
    jobs_.DeleteAnalysisCommand(id);
  }
  if (!choices_.TransientAnalysis) return;
  for (const int option : {1, 6}) {
    if (!(option == 1 ? data.GetOption1Checked() : data.GetOption6Checked())) continue;
    const qint64 id = BuildCommand(TransientJob, option, true);
    rows += AddNetworkTransientRows(id, contingencyScope, network, false);
    if (!PostAnalysisCommandAndWait(id, network.BoroughName, network.NetworkName, 0, false, errorTotal)) return;
    // With both options checked the summary comes after option 6 only; with option 1 alone it
    // comes after that one.
    if (option == 6 || !data.GetOption6Checked()) summary();
    jobs_.DeleteAnalysisCommand(id);
  }
}

// Solves one network through SolveOneNetwork or many in a row, with one closing message for the
// many. The caller must have opened the progress bar when `loaded` is true.
void TSectionSolve::SolveNetworkSections(int contingencyScope, const std::vector<TSolveNetwork>& networks, bool many,
                                         bool loaded) {
  loaded = loaded && !networks.empty();
  if (networks.empty()) {
    Inform(QStringLiteral("Operation ignore. There's no network to solve for analysis you asking for!!!"));
    return;
  }
  state_.SolvedNetworkList.clear();
  if (!loaded && host_.ShowProgress) host_.ShowProgress(static_cast<int>(networks.size()));
  int jobCounter = 0;
  int rows = 0;
  int errorTotal = 0;
  // Set once a network with its sections in memory is reached, since only then are there statuses
  // on the page to reload.
  bool refreshDue = false;
  jobs_.ClearBusyNetworks();
  state_.MessageList.clear();
  TTransientDataForLumera& data = state_.TransientData;
  // Every network of a solve is forced alike: each option's flag goes back
  // to its value at the start before that option's job of each network.
  const bool savedForce1 = data.GetOption1Checked() && data.GetOption1ForceSolve();
  const bool savedForce6 = data.GetOption6Checked() && data.GetOption6ForceSolve();
  if (host_.ResetOverallTime) host_.ResetOverallTime();

  const auto prepare = [&](const TSolveNetwork& network) {
    if (network.Loaded) refreshDue = true;
    // The log is named after the network and shared by its jobs, so the old one goes before the
    // first of them and not between them.
    QFile::remove(SolveLogFileName(state_.ProgramFolder, network.NetworkName));
  };
  if (!many) {
    prepare(networks.front());
    SolveOneNetwork(contingencyScope, networks.front(), errorTotal, rows);
  } else {
    bool stopped = false;
    for (const TSolveNetwork& network : networks) {
      if (stopped) break;
      prepare(network);
      if (choices_.DesignRun || choices_.TemperatureRun) {
        const qint64 id = BuildCommand(SteadyStateJob, 0, false);
        rows += AddNetworkSteadyStateRows(id, contingencyScope, network, loaded);
        // The run index counts finished jobs across networks: two networks with steady state and
        // option 1 give 0, 1, 2 and 3.
        if (!PostAnalysisCommandAndWait(id, network.BoroughName, network.NetworkName, jobCounter, true, errorTotal)) {
          stopped = true;
          break;
        }
        jobs_.DeleteAnalysisCommand(id);
        // Listed only after a job has ended normally. The route for one network adds no names, so
        // the list stays empty there.
        state_.SolvedNetworkList.append(network.NetworkName);
        ++jobCounter;
      }
      if (!choices_.TransientAnalysis) continue;
      for (const int option : {1, 6}) {
        if (option == 1 && !data.GetOption1Checked()) continue;
        if (option == 6 && !data.GetOption6Checked()) continue;
        // A finished job clears its option's flag. With option 1 forced for networks A and B, A's
        // job sets it to false, and without this step B would run unforced.
        if (option == 1)
          data.SetOption1ForceSolve(savedForce1);
        else
          data.SetOption6ForceSolve(savedForce6);
        const qint64 id = BuildCommand(TransientJob, option, true);
        rows += AddNetworkTransientRows(id, contingencyScope, network, loaded);
        if (!PostAnalysisCommandAndWait(id, network.BoroughName, network.NetworkName, jobCounter, true, errorTotal)) {
          // The break leaves only the option loop; the flag is what ends the loop over networks.
          stopped = true;
          break;
        }
        jobs_.DeleteAnalysisCommand(id);
        // The steady-state job or option 1 may have listed this network already, and it should
        // appear once.
        if (!state_.SolvedNetworkList.contains(network.NetworkName)) state_.SolvedNetworkList.append(network.NetworkName);
        ++jobCounter;
      }
    }
    // Comes before the messages because the jobs above ran with the meter kept minimised.
    if (host_.RestoreApplication) host_.RestoreApplication();
    if (errorTotal > 0) {
      platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1372, errorTotal);
      if (host_.ShowErrorLog) host_.ShowErrorLog();
    } else {
      platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1373);
    }
    if (host_.OverallTimeText) Inform(host_.OverallTimeText());
  }
  if (host_.HideProgress) host_.HideProgress();
  // Rows are counted before the wait, so a solve stopped after adding rows still refreshes the
  // statuses, while one that added none skips the reload.
  if (rows == 0) return;
  if (refreshDue && host_.RefreshSectionStatus) host_.RefreshSectionStatus();
}

}  // namespace velcor::network
