#pragma once
// Opening the report viewer on the solved sections of a scope of the
// Network page (0 selected in the list, 1 selected, 2 in the list, 3 all
// loaded), for the page's analysis kind: plain viewing, the rankings and
// the global no-solution reports.

#include <QString>
#include <functional>

namespace velcor::network {

class TNetworkPage;
class TPrepareReportForm;

// What the viewer is asked for.
struct TReportRequest {
  int Scope = 0;
  int RankingType = 0;    // 0 plain viewing, 1 to 7 rankings
  int RankingLimit = -1;  // -1 plain viewing
  int ParameterFilter = -1;
  bool AllNetworks = false;
  bool LoadedNetworks = false;
  bool Highlighted = false;
};

// The request builder of scopes 0 and 1 and of scopes 2 and 3: true when
// the viewer was shown.
bool ViewReportsOfSelectedSections(TNetworkPage& page, const TReportRequest& request);
bool ViewReportsOfListedSections(TNetworkPage& page, const TReportRequest& request);
// A plain request for one scope (the Solve dialog's "View reports").
bool ViewReportsOfSections(TNetworkPage& page, int scope);
// "&View Reports...": with or without its dialog.
bool ViewReports(TNetworkPage& page, bool showDialog);
// A ranking menu item: its dialog, then the viewer in a ranking mode.
bool ShowRankingReport(TNetworkPage& page, const QString& caption, const QString& scopeCaption, int rankingType);

// Shows a report dialog modally and answers its result; tests answer it.
extern std::function<int(TPrepareReportForm&)> RunReportRequestDialog;

}  // namespace velcor::network
