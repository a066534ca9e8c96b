#pragma once
// The section list's two status reports: "Report contingencies with
// sections left to be solved..." and, with the quality-assurance marker,
// "Report sections for Reverse ampacity run not converged".

#include <QObject>
#include <functional>

class QAction;

namespace velcor::network {

class TErrorLogForm;
class TNetworkPage;

class TNetworkStatusReportCommands : public QObject {
  Q_OBJECT
 public:
  // Connects the items and enables them after the page's popup step.
  explicit TNetworkStatusReportCommands(TNetworkPage& page);

  void NetworkReportForContingenciesNotCompletlySolvedMenuItemClick();
  void NetworkReportsectionsforReverseAmpacityRunNotConvergedClick();

  QAction* ReverseAmpacityNotConvergedItem = nullptr;
  // The report window, shown modally; tests answer it.
  std::function<void(TErrorLogForm&)> ShowReport;

 private:
  void EnableItems();

  TNetworkPage& page_;
};

}  // namespace velcor::network
