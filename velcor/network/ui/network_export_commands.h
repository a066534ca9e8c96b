#pragma once
// The network tree's "Export..." and "Export Tagged...": the selected or
// the tagged networks copied into another server database by a copy job,
// with the navigator's export settings edited in the export dialog.

#include <QObject>
#include <functional>

namespace velcor::navigator {
class TNavigatorForm;
}

namespace velcor::network {

class TExportORACLEForm;
class TNetworkPage;

class TNetworkExportCommands : public QObject {
  Q_OBJECT
 public:
  // Owned by the page; enables its items after the page's popup step.
  TNetworkExportCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator);

  void NetworkExportMenuItemClick();
  void NetworkExportTaggedMenuItemClick();

  // Shows the dialog: 1 on Export. Tests answer it.
  std::function<int(TExportORACLEForm& dialog)> RunExportDialog;
  // Waits on the copy job: true when it ended. Empty: the program's meter.
  std::function<bool(qint64 commandId)> WaitForJob;

 private:
  void ExportNetworks(bool tagged);
  void EnableTreeItems();

  TNetworkPage& page_;
  navigator::TNavigatorForm& navigator_;
};

}  // namespace velcor::network
