#pragma once
// The windows the network page opens (the error log, the section-edit and
// status-filter dialogs, the analysis job meter). They live in a module
// built after the navigator; the program wires their owner, and a page used
// before that throws ServiceNotWired.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "velcor/core/wired_service.h"

namespace velcor::navigator {

class NavigatorNetworkWindows {
 public:
  virtual ~NavigatorNetworkWindows() = default;
  // The error log of the last solve: the solved networks (when any) beside
  // `messageList`, under `caption` or the window's own.
  virtual void ShowAnalysisErrorLog(const QStringList& solvedNetworks, const QStringList& messageList,
                                    const QString& caption) = 0;
  // Which sections "&Edit" opens (0 to 3); false unless OK.
  virtual bool AskEditScope(int& scope) = 0;
  // The two status filters (1 to 3), changed only on OK.
  virtual bool EditStatusFilters(int& analysisFilter, int& reportFilter) = 0;
  // Watches an analysis job: 1 when done, 2 when stopped.
  virtual int WatchAnalysisJob(qint64 commandId, const QString& sectionCaption, bool keepMinimized,
                               bool minimizeOnStart) = 0;
};

core::WiredService<NavigatorNetworkWindows>& NavigatorNetworkWindowsService();

}  // namespace velcor::navigator
