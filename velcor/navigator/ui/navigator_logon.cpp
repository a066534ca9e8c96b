// Logging on again from the navigator: in network mode to another network
// database (the loaded sections belong to the old one), in historical-load
// mode to the historical-load database, which fills the "Pexal System" page
// and, when the program was started for the unattended run, starts it.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <stdexcept>

#include "velcor/core/ui/velcor_form.h"
#include "velcor/historical/tovo_pexal_data_module.h"
#include "velcor/historical/ui/pexal_launch_panel.h"
#include "velcor/historical/ui/pexal_system_page.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_network_page.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/network/network_page_state.h"

namespace velcor::navigator {

void TNavigatorForm::ConnectLogonButtons() {
  connect(LogonOracleDatabaseButton, &QPushButton::clicked, this, [this] { LogonOracleDatabaseButtonClick(); });
  connect(PexalSystemPage->PexalLoginForHistoricalLoadDataButton, &QPushButton::clicked, this,
          [this] { LogonOracleDatabaseButtonClick(); });
  PexalSystemPage->PexalLoginForHistoricalLoadDataButton->setEnabled(true);
}

void TNavigatorForm::LogonOracleDatabaseButtonClick() {
  if (NavigatorNeighboursService()->IsPexalSystemSelected())
    LogonHistoricalLoadDatabase();
  else
    LogonNetworkDatabase();
}

void TNavigatorForm::LogonNetworkDatabase() {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  neighbours.ReopenDatabases();
  if (neighbours.StartFailed()) return;
  if (core::VelcorForm) core::VelcorForm->UpdateCaption();
  // The sections in memory came from the other database.
  if (networkPage_) networkPage_->ClearSectionsInMemory();
  // Synchronisation mode ends with the database it was started on.
  auto* synchronization = findChild<QCheckBox*>(QStringLiteral("SynchronizationCB"));
  if (synchronization && synchronization->isChecked()) {
    synchronization->click();
    if (networkPageView_) networkPageView_->RefreshSectionList();
  }
  if (networkPageView_) networkPageView_->SetPendingRefresh(1);
  // The page the button sits on names the database now logged on to.
  PrepareUtilitiesPage();
}

void TNavigatorForm::LogonHistoricalLoadDatabase() {
  historical::TTovoPexalDataModule* module = historical::TovoPexalDataModule;
  if (!module) throw std::logic_error("the historical-load logon needs its data module");
  const bool unattended = core::VelcorForm && core::VelcorForm->StartedInPexalMode;
  if (!module->Logon(unattended)) return;
  historical::TPexalSystemPage& page = *PexalSystemPage;
  if (!page.FillPeriodTreeOfAllLoads()) return;
  page.PexalOracleConnectedCheckBox->setChecked(true);
  page.PexalInputDataGroupBox->show();
  PageControl1->setTabVisible(kHeatSourcePage, false);
  page.FillHistoricalLoadList();
  PageControl1->setTabText(kLoadPage, QStringLiteral("Historical Load"));
  RebuildStudyTreeForMode();
  page.showLibraryTabs(true);
  page.PexalWorkingByDayAccessingHistoricalDataEdit->setText(page.PexalHistoricalLoadDataEndDateLabel->text());
  // Entering the load page extracts the period the page now shows.
  for (const NavigatorPage entered : {kLoadPage, kPexalSystemPage}) {
    if (PageControl1->currentIndex() == entered)
      PageControl1Change();
    else
      PageControl1->setCurrentIndex(entered);
  }
  if (!unattended) return;
  auto* launch = page.PexalSystemLauchSimulationTabSheet->findChild<historical::TPexalLaunchPanel*>();
  if (!launch) throw std::logic_error("the unattended run needs the page's launch panel");
  if (!module->AnyLoadInService()) launch->PexalLaunchSolveForAllLoadsRB->setChecked(true);
  launch->PexalSystemSolveButton->click();
}

}  // namespace velcor::navigator
