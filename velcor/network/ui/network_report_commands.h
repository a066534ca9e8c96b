#pragma once
// The Network page's report commands: "&View Reports...", the ranking
// reports, "&Report configuration...", the section counts in the tree
// captions, the contingency box with its "&Previous" and "&Next", and
// "Contingencies selection..." of the tree's popup menu.

#include <QObject>

namespace velcor::network {

class TNetworkPage;

class TNetworkReportCommands : public QObject {
  Q_OBJECT
 public:
  // Connects the items and enables them after the page's popup steps.
  explicit TNetworkReportCommands(TNetworkPage& page);

  void ReportConfigurationClick();
  void NetworkViewReportButtonClick();
  void NetworkShowNumberSectionsCBClick();
  void NetworkListBoxClick();
  void NetworkContingencyCBChange();
  void NetworkContingencyPreviousButtonClick();
  void NetworkContingencyNextButtonClick();
  void NetworkTreeViewContingenciesSelectionMenuItemClick();
  // The ranking items' state for the page's kind and contingency.
  void EnableRankingItems();

 private:
  TNetworkPage& page_;
};

}  // namespace velcor::network
