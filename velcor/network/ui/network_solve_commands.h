#pragma once
// The Network page's solve commands: the page's "&Solve..." button and the
// tree's "Solve..." and "Solve Tagged..." items. Each shows the Solve
// dialog preset from the navigator's remembered choices, keeps the choices
// and runs the solve on the page's state with the program's solve meter.

#include <QObject>
#include <functional>
#include <vector>

#include "velcor/network/section_solve.h"

namespace velcor::navigator {
class TNavigatorForm;
}

namespace velcor::network {

class TNetworkPage;
class TSolveSectionsForm;

class TNetworkSolveCommands : public QObject {
  Q_OBJECT
 public:
  // Connects the button and the two tree items, and enables them.
  TNetworkSolveCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator);

  void SolveAllButtonClick();
  void NetworkSolveMenuItemClick();
  void NetworkSolveTaggedMenuItemClick();

  // Shows the dialog: its result (1 "&Solve"); tests answer it.
  std::function<int(TSolveSectionsForm& dialog)> RunSolveDialog;
  // Waits on a job; the program's solve meter unless a test sets it.
  std::function<bool(const TJobWait& wait)> WaitForJob;

 private:
  // The dialog shown and its choices kept; false after Cancel.
  bool RunDialog(TSolveSectionsForm& dialog, bool fromButton);
  TSolveChoices Choices() const;
  TSectionSolveHost Host();
  std::vector<TSolveNetwork> TreeNetworks(bool tagged, bool loaded) const;
  void SolveWith(const std::function<void(TSectionSolve&)>& run);
  void EnableTreeItems();
  void SolveFromTreeMenu(bool tagged);
  // True when the dynamic-rating branch took the command.
  bool SolveLoadedEvent(const std::function<std::vector<TSolveNetwork>()>& networks);
  void MinimizeApplication();
  void RestoreAfterSolve();

  TNetworkPage& page_;
  navigator::TNavigatorForm& navigator_;
};

}  // namespace velcor::network
