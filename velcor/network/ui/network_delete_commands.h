#pragma once
// The network tree's "&Delete" and "&Delete Tagged": a network-delete job
// per network on the import meter in its delete mode, its delete log, and
// the tree rebuilt once a network is gone. Administrators only.

#include <QObject>
#include <functional>

class QTreeWidgetItem;

namespace velcor::network {

class TImportNetworkMeterForm;
class TNetworkPage;

class TNetworkDeleteCommands : public QObject {
  Q_OBJECT
 public:
  // Owned by the page; enables its items after the page's popup step.
  explicit TNetworkDeleteCommands(TNetworkPage& page);

  // DeleteNetwork's results.
  static constexpr int kDeleted = 6;
  static constexpr int kDeclined = 7;
  static constexpr int kStopped = 2;

  void NetworkDeleteMenuItemClick();
  void NetworkDeleteTaggedMenuItemClick();
  int DeleteNetwork(QTreeWidgetItem* node, int& jobCounter, bool ask);

  // The program's import meter and administrator check by default.
  std::function<TImportNetworkMeterForm*()> Meter;
  std::function<bool()> IsAdministrator;
  // After a delete: the data module's network lists read again.
  std::function<void()> ReloadNetworkLists;

 private:
  void EnableTreeItems();
  void NetworksDeleted();

  TNetworkPage& page_;
};

}  // namespace velcor::network
