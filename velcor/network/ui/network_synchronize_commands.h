#pragma once
// Synchronisation with a master database from the navigator: the Utilities
// page's "Synchronization" box, the master logon with its "Connected" box,
// and the section list's "Synchronize changes with server...", which hands
// modified sections to the synchronise window.

#include <QObject>

#include "velcor/network/section_records.h"

class QCheckBox;
class QPushButton;

namespace velcor::navigator {
class TNavigatorForm;
}

namespace velcor::network {

class TNetworkPage;

class TNetworkSynchronizeCommands : public QObject {
  Q_OBJECT
 public:
  // Builds the controls on the navigator's Utilities page; owned by the page.
  TNetworkSynchronizeCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator);

  void SynchronizationCBClick();
  void SynchronizeServerButtonClick();
  void NetworkSynchronizeChangesWithServerMenuItemClick();
  // The list popup's item: synchronisation on, a master connected, only
  // modified sections shown, an administrator outside the dynamic-rating editions.
  void EnableListItem();
  // The Utilities page shows the controls to administrators only.
  void ShowControls();

  QCheckBox* SynchronizationCB = nullptr;
  QPushButton* SynchronizeServerButton = nullptr;
  QCheckBox* MasterDatabaseConnectedCB = nullptr;
  int SyncGroupOption = 0;
  TParvoSectionInfoList SyncSections{false};

 private:
  bool IsAdministrator() const;

  TNetworkPage& page_;
  navigator::TNavigatorForm& navigator_;
};

}  // namespace velcor::network
