#pragma once
// The dynamic-rating editions' event commands of the Network page: the
// network tree's "TAVORO Events..." loads an event (its id becomes the case
// every status and report row is read for), the event id label opens the
// event box, and the Solve button edits the event's settings first.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "velcor/network/command_protocol.h"
#include "velcor/network/section_solve.h"

class QAction;
class QLabel;
class QWidget;

namespace velcor::navigator {
class TNavigatorForm;
}
namespace velcor::oracle {
struct TPostmortemLogon;
}

namespace velcor::network {

class TDBBaseTableParvoTavoroEvent;
class TNetworkPage;
class TTavoroPrototypeData;
class TTavoroEventsForm;
class TTavoroEventInformationForm;
class TTavoroPrototypeSolveForm;

class TNetworkEventCommands : public QObject {
  Q_OBJECT
 public:
  // Adds the menu item and the labels; they show in the dynamic-rating
  // editions only.
  TNetworkEventCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator);

  void NetworkTreeViewEventsMenuItemClick();
  void NetworkTavoroEventIdLabel2Click();
  // The solve dialog filled from the event's settings; after "&Solve" the
  // settings and method take its values. True after "&Solve".
  bool EditTavoroSolveSettings();
  // The Solve button without a loaded event: the message and the events
  // window; true when an event is loaded.
  bool RequireLoadedEvent();
  // One dynamic-rating job per network for the loaded event, each waited
  // on; after each the event's settings take what the server stored.
  void SolveEventNetworks(const std::vector<TSolveNetwork>& networks,
                          const std::function<bool(const TJobWait&)>& waitForJob);

  QAction* NetworkTreeViewEventsMenuItem = nullptr;
  QLabel* NetworkTavoroEventIdLabel = nullptr;
  QLabel* NetworkTavoroEventIdLabel2 = nullptr;

  // --- The page's controls in these editions.
  // The loaded event's method in place of the contingency choice, the
  // event labels, "&Edit" for a solved line (the page calls it last).
  void UpdateEventControls();
  // The label names the case the page shows and solves.
  void ShowEventId();
  // The status grid's click: the dynamic-rating analysis and, in the
  // prototype edition, the method; the page's analysis dialog answerer
  // answers it too.
  void ChooseDynamicRatingAnalysis();
  // The popups' items these editions turn off or show.
  void EnableEventTreeItems();
  void EnableEventListItems();
  QLabel* TavoroSelectedApproachLabel = nullptr;
  QAction* NetworkRankingSectionsFromTavoroServerReportMenuItem = nullptr;

  // The dynamic-rating edition's load-event job: the event copied into the
  // post-mortem database of `logon`, then the main session switched there.
  // False when the logon was refused or the meter stopped.
  bool LoadEventIntoPostmortemDatabase(int eventId, const QString& boroughName, const QString& networkName);
  // The main session logged on to the post-mortem database; a logon that
  // fails leaves it on the database it was on. True when switched.
  bool SwitchToPostmortemDatabase(const oracle::TPostmortemLogon& logon);
  // The load-event log file in the error-log window.
  void ShowLoadEventLog(const QString& logFile);

  // The post-mortem logon and the job's meter (its modal result); tests
  // may answer them.
  std::function<bool(oracle::TPostmortemLogon&)> AskPostmortemLogon;
  std::function<JobEnd(qint64 commandId, const QString& networkName)> WaitForLoadEvent;

  // The modal windows; tests answer them.
  std::function<int(TTavoroEventsForm&)> RunEventsWindow;
  std::function<int(TTavoroEventInformationForm&)> RunEventInformation;
  std::function<int(TTavoroPrototypeSolveForm&)> RunSolveDialog;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreatePageControls(QWidget* sheet);

  TNetworkPage& page_;
  navigator::TNavigatorForm& navigator_;
};

// The conditions, ranges and components the server stored with the event.
void TakeStoredEventValues(TDBBaseTableParvoTavoroEvent& event, TTavoroPrototypeData& settings);

// The page's event commands, nullptr outside the dynamic-rating editions.
TNetworkEventCommands* EventCommandsOf(TNetworkPage& page);

}  // namespace velcor::network
