/*
 * Runs a synchronisation mode from three controls that it adds to the navigator's Utilities page.
 * Checking the box starts the mode and narrows the section list to modified sections. The button
 * then logs on to the master database and starts a network load, after which the list's popup item
 * can pass the gathered sections to the synchronise window. The mode's record lives in the page
 * state, while the popup item reads the on and connected flags from the two check boxes, so record
 * and boxes have to change together. Unchecking the box takes the mode, the connection and the
 * filter back.
 */
#include "velcor/network/ui/network_synchronize_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "platform/sql/oracle_session.h"
#include "platform/sql/pg_service_file.h"
#include "velcor/core/installation_settings.h"
#include "velcor/core/data/oracle_logon_settings.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/editions.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/master_database.h"
#include "velcor/network/section_groups.h"
#include "velcor/network/ui/lumera_qa_compare_form.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/synchronize_with_server_form.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/ui/oracle_logon.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/table_kind.h"

namespace velcor::network {

TNetworkSynchronizeCommands::TNetworkSynchronizeCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator)
    : QObject(&page), page_(page), navigator_(navigator) {
  QWidget* utilities = navigator.TabSheets[navigator::kUtilitiesPage];
  SynchronizationCB = new QCheckBox(QStringLiteral("Synchronization"), utilities);
  SynchronizationCB->setObjectName(QStringLiteral("SynchronizationCB"));
  SynchronizationCB->setGeometry(16, 164, 120, 24);
  SynchronizeServerButton = new QPushButton(QStringLiteral("Synchronize with master database..."), utilities);
  SynchronizeServerButton->setObjectName(QStringLiteral("SynchronizeServerButton"));
  SynchronizeServerButton->setGeometry(140, 162, 240, 26);
  SynchronizeServerButton->setEnabled(false);
  MasterDatabaseConnectedCB = new QCheckBox(QStringLiteral("Connected"), utilities);
  MasterDatabaseConnectedCB->setObjectName(QStringLiteral("MasterDatabaseConnectedCB"));
  MasterDatabaseConnectedCB->setGeometry(392, 164, 120, 24);
  // Shows the logon's outcome; the user does not set it.
  MasterDatabaseConnectedCB->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Refusing focus also keeps the space bar from toggling the box; the mouse attribute alone would
  // leave the keyboard a way in.
  MasterDatabaseConnectedCB->setFocusPolicy(Qt::NoFocus);
  ShowControls();
  // The clicked signal fires for the user and for click(), not for setChecked(), so code may set
  // this box without running the handler.
  connect(SynchronizationCB, &QCheckBox::clicked, this, &TNetworkSynchronizeCommands::SynchronizationCBClick);
  connect(SynchronizeServerButton, &QPushButton::clicked, this,
          &TNetworkSynchronizeCommands::SynchronizeServerButtonClick);
  // Visibility is worked out again whenever the Utilities page comes to the front, because the
  // current user's rights are read only at that moment.
  connect(navigator.PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == navigator::kUtilitiesPage) ShowControls();
  });
  connect(page_.SynchronizeItem, &QAction::triggered, this,
          &TNetworkSynchronizeCommands::NetworkSynchronizeChangesWithServerMenuItemClick);
  // After the page's own popup step, which disables the item.
  connect(page_.NetworkSectionListPopupMenu, &QMenu::aboutToShow, this, &TNetworkSynchronizeCommands::EnableListItem);
  // A synchronisation load that finds nothing ends the mode as a click does.
  page_.SwitchOffSynchronization = [this] {
    // click() toggles the box and runs SynchronizationCBClick, which also resets the mode and the
    // filter; setChecked(false) would do neither. The isChecked test matters because a click on an
    // unchecked box would start the mode.
    if (SynchronizationCB->isChecked()) SynchronizationCB->click();
  };
}

// Answers false while either data module is absent, so the controls stay hidden before a logon has
// set them up.
bool TNetworkSynchronizeCommands::IsAdministrator() const {
  return oracle::OracleDataModule && core::VelcorData &&
         oracle::OracleDataModule->IsAdministrator(core::VelcorData->Services().Logon->GetCurrentUserId());
}

void TNetworkSynchronizeCommands::ShowControls() {
  const bool admin = IsAdministrator();
  for (QWidget* control : {static_cast<QWidget*>(SynchronizationCB), static_cast<QWidget*>(SynchronizeServerButton),
                           static_cast<QWidget*>(MasterDatabaseConnectedCB)})
    control->setVisible(admin);
}

void TNetworkSynchronizeCommands::EnableListItem() {
  const bool dynamicRating = core::IsDynamicRatingEdition();
  // The administrator lookup stands last, so it runs only when the other conditions already hold.
  page_.SynchronizeItem->setEnabled(!dynamicRating && page_.ListOffersSections() &&
                                    page_.State().NetworkSectionFilter == kModifiedFilter &&
                                    SynchronizationCB->isChecked() && MasterDatabaseConnectedCB->isChecked() &&
                                    IsAdministrator());
}

// Qt has toggled the box before this runs, so isChecked() gives the new state: true means the mode
// is starting.
void TNetworkSynchronizeCommands::SynchronizationCBClick() {
  TSynchronizationMode& mode = page_.State().Synchronization;
  if (SynchronizationCB->isChecked()) {
    // Assigning an empty record first drops the database names and the connected flag of an
    // earlier master.
    mode = {};
    mode.On = true;
    mode.Tag = 1;
    SynchronizeServerButton->setEnabled(true);
    MasterDatabaseConnectedCB->setChecked(false);
    page_.SetSectionFilter(kModifiedFilter, true);
    return;
  }
  SynchronizeServerButton->setEnabled(false);
  // This test has to come before the Connected box is cleared below. Without a master connection
  // the sections in memory are kept.
  if (MasterDatabaseConnectedCB->isChecked()) {
    // The sections loaded for the master are read again in full.
    page_.State().ClearSectionsInMemory();
    page_.NetworkListBox->clear();
    page_.SetPendingRefresh(1);
  }
  MasterDatabaseConnectedCB->setChecked(false);
  // The record is reset before the grid and the filter are refreshed, so that both already find
  // the mode off.
  mode = {};
  page_.UpdateStatusGrid();
  page_.SetSectionFilter(kShowAllFilter, true);
}

void TNetworkSynchronizeCommands::SynchronizeServerButtonClick() {
  tables::TDBBaseEngine* engine = core::VelcorData ? core::VelcorData->CurrentEngine : nullptr;
  if (!engine || engine->GetKind() != tables::OracleKind) return;
  if (!oracle::OracleDataModule || !oracle::SynchronizeOracleDataModule) return;
  platform::sql::OracleSession& main = oracle::OracleDataModule->MainSession;
  platform::sql::OracleSession& master = oracle::SynchronizeOracleDataModule->MainSessionToSynchronizeWith;
  // The stored server and logon go into the session before the logon dialog is built on it. The
  // dialog's own result decides whether the logon counts.
  const auto logOn = [this](const core::TOracleLogonSettings& stored, platform::sql::OracleSession& session) {
    // The master is served by the installation's server, as the main database.
    const core::ServerAddress server = core::ReadServerSetting();
    session.SetServer(server.Host, server.Port);
    session.SetLogon(stored.UserName, stored.Password, stored.Database);
    oracle::TOracleLogon logon(session);
    logon.Databases = platform::sql::PgServiceNames();
    return logon.Execute(&navigator_);
  };
  // Nothing has changed up to here, so after a failed or cancelled logon the mode stays on and the
  // button can be pressed again.
  if (LogOnMasterDatabase(main, master, logOn) != TMasterLogon::Connected) return;
  MasterDatabaseConnectedCB->setChecked(true);
  TSynchronizationMode& mode = page_.State().Synchronization;
  mode.MasterDatabaseConnected = true;
  mode.MainDatabase = main.LogonDatabase();
  mode.MasterDatabase = master.LogonDatabase();
  if (QTreeWidgetItem* root = page_.NetworkTreeView->topLevelItem(0)) page_.NetworkTreeView->setCurrentItem(root);
  page_.NetworkLoadMenuItemClick(true);
}

void TNetworkSynchronizeCommands::NetworkSynchronizeChangesWithServerMenuItemClick() {
  TLumeraQACompareForm chooser(page_.NetworkListBox->window());
  chooser.setWindowTitle(QStringLiteral("Select group of sections to synchronize"));
  chooser.ShowSynchronizationScope(SyncGroupOption);
  chooser.resize(chooser.width(), 200);
  if (chooser.ShowModal() != 1) return;
  SyncGroupOption = chooser.GetSynchronizationScope();
  // The list's selection must reach the tags before the collecting step, which is given the tags
  // and not the list box.
  page_.StoreListSelectionInTags();
  TNetworkPageState& state = page_.State();
  CollectSectionsToSynchronize(state.Sections, state.SectionTags, SyncGroupOption, SyncSections);
  {
    // The inner block destroys the window before SyncSections is detached, so the window never
    // outlives the contents of the list it points to.
    TSynchronizeWithServerForm dialog(page_.NetworkListBox->window());
    dialog.SetCaseId(state.GetCaseId());
    dialog.SetSectionList(&SyncSections);
    dialog.ShowModal();
  }
  SyncSections.DetachAll();
  page_.NetworkTreeViewChange();
}

}  // namespace velcor::network
