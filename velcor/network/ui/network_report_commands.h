#pragma once
// The Network page's report commands: "&Report configuration..." of the
// section list's popup menu edits the main window's three report folders.

#include <QObject>

namespace velcor::network {

class TNetworkPage;

class TNetworkReportCommands : public QObject {
  Q_OBJECT
 public:
  // Connects the item and enables it after the page's popup step.
  explicit TNetworkReportCommands(TNetworkPage& page);

  void ReportConfigurationClick();

 private:
  TNetworkPage& page_;
};

}  // namespace velcor::network
