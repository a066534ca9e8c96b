#include "velcor/network/ui/network_report_commands.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

#include "velcor/core/ui/velcor_form.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/report_dialogs.h"

namespace velcor::network {

TNetworkReportCommands::TNetworkReportCommands(TNetworkPage& page) : QObject(&page), page_(page) {
  connect(page_.ReportConfigurationItem, &QAction::triggered, this, &TNetworkReportCommands::ReportConfigurationClick);
  // After the page's own popup step, which disables the item.
  connect(page_.NetworkSectionListPopupMenu, &QMenu::aboutToShow, this,
          [this] { page_.ReportConfigurationItem->setEnabled(true); });
}

void TNetworkReportCommands::ReportConfigurationClick() {
  core::TVelcorForm& main = *core::VelcorForm;
  TReportConfigurationForm dialog(page_.NetworkListBox->window());
  dialog.SetReportType(0);
  dialog.SetDesignRunFolder(main.DesignRunReportFolder);
  dialog.SetTemperatureRunFolder(main.TempRunReportFolder);
  dialog.SetTransientRunFolder(main.TransientReportFolder);
  // The dialog stored the folders: the main window reads them again.
  if (dialog.exec() == QDialog::Accepted) main.ReadReportDirectories();
}

}  // namespace velcor::network
