#pragma once
// The navigator's network windows in the running program: the error log,
// the two section dialogs and the analysis meter made with the job meters.

#include <QtCore/QStringList>

#include "velcor/navigator/ui/navigator_network_windows.h"

namespace velcor::network {

class ProgramNavigatorNetworkWindows : public navigator::NavigatorNetworkWindows {
 public:
  // Wired into the navigator's service for as long as it lives.
  ProgramNavigatorNetworkWindows();
  ~ProgramNavigatorNetworkWindows() override;
  ProgramNavigatorNetworkWindows(const ProgramNavigatorNetworkWindows&) = delete;
  ProgramNavigatorNetworkWindows& operator=(const ProgramNavigatorNetworkWindows&) = delete;

  void ShowAnalysisErrorLog(const QStringList& solvedNetworks, const QStringList& messageList,
                            const QString& caption) override;
  bool AskEditScope(int& scope) override;
  bool EditStatusFilters(int& analysisFilter, int& reportFilter) override;
  int WatchAnalysisJob(qint64 commandId, const QString& sectionCaption, bool keepMinimized,
                       bool minimizeOnStart) override;

  // The end of a solve: its log into the navigator's message list, string
  // 1372 or 1373, and the error log showing the list.
  void ShowSolveLogSummary(int errorCount, const QString& logFile);
  // The lines of the last solve log.
  QStringList MessageList;
};

}  // namespace velcor::network
