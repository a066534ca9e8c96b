/*
 * Runs the network tree's two export items, which differ only in the tagged flag they hand to one
 * shared method. That method fills the export dialog from the navigator's desktop settings, writes
 * the answers back on Export and passes the same settings to the copy job, so the write-back has
 * to come first. The log is shown only when the job call returns true. Before the tree's popup
 * opens, the items take their enabled state from the load items.
 */
#include "velcor/network/ui/network_export_commands.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/copy_jobs.h"
#include "velcor/network/ui/export_oracle_form.h"
#include "velcor/network/ui/network_copy_job.h"
#include "velcor/network/ui/network_page.h"

namespace velcor::network {

namespace {

// Without its group of sections the dialog shows the destination at the
// group's place and everything below it moved up as far.
void HideSectionGroup(TExportORACLEForm& dialog) {
  QGroupBox* group = dialog.GroupSectionsToExportRG.Box;
  // The height the hidden group frees: with the group at 100 and the destination at 180 the shift
  // is 80, and a control at 220 moves to 140.
  const int shift = dialog.TargetDestinationGB->y() - group->y();
  // Direct children only: a control inside a group box moves with its box and would otherwise be
  // shifted twice.
  for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (control != group && control->y() >= dialog.TargetDestinationGB->y()) control->move(control->x(), control->y() - shift);
  group->hide();
  constexpr int kHeight = 276;
  // Placed from the new height instead of by the shift: a button 28 high gets its top at 276 - 28
  // - 8 = 240.
  for (QPushButton* button : {dialog.ExportButton, dialog.CloseButton})
    button->move(button->x(), kHeight - button->height() - 8);
  dialog.resize(dialog.width(), kHeight);
}

}  // namespace

TNetworkExportCommands::TNetworkExportCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator)
    : QObject(&page), page_(page), navigator_(navigator) {
  RunExportDialog = [](TExportORACLEForm& dialog) { return dialog.ShowModal(); };
  connect(page_.NetworkExportMenuItem, &QAction::triggered, this, &TNetworkExportCommands::NetworkExportMenuItemClick);
  connect(page_.NetworkExportTaggedMenuItem, &QAction::triggered, this,
          &TNetworkExportCommands::NetworkExportTaggedMenuItemClick);
  // After the page's own popup step, which disables the items.
  connect(page_.NetworkTreeViewPopupMenu, &QMenu::aboutToShow, this, &TNetworkExportCommands::EnableTreeItems);
}

// Copies the state the load items have at that moment, so it has to run after the steps that set
// them; Qt calls the slots of one signal in the order they were connected.
void TNetworkExportCommands::EnableTreeItems() {
  // Export goes with "Reset && Load" (a network node) and "Export Tagged..."
  // with "Load Tagged" (tag mode, no feeder); both are off in assign mode and
  // in the dynamic-rating editions.
  page_.NetworkExportMenuItem->setEnabled(page_.NetworkResetLoadMenuItem->isEnabled());
  page_.NetworkExportTaggedMenuItem->setEnabled(page_.NetworkLoadTaggedMenuItem->isEnabled());
}

void TNetworkExportCommands::NetworkExportMenuItemClick() { ExportNetworks(false); }
void TNetworkExportCommands::NetworkExportTaggedMenuItemClick() { ExportNetworks(true); }

void TNetworkExportCommands::ExportNetworks(bool tagged) {
  TExportORACLEForm dialog(&navigator_);
  HideSectionGroup(dialog);
  navigator::TNavigatorDesktopSettings& settings = navigator_.Desktop;
  dialog.SetCopyMode(settings.OracleCopyMode);
  dialog.SetUserName(settings.OracleUserName);
  dialog.SetPassword(settings.OraclePassword);
  dialog.SetDatabaseName(settings.OracleDatabaseName);
  dialog.SetCopyAllResults(settings.OracleCopyAllResults);
  // Any other answer leaves the desktop settings as they were and posts nothing.
  if (RunExportDialog(dialog) != 1) return;
  settings.OracleCopyMode = dialog.GetCopyMode();
  settings.OracleUserName = dialog.GetUserName();
  settings.OraclePassword = dialog.GetPassword();
  settings.OracleDatabaseName = dialog.GetDatabaseName();
  settings.OracleCopyAllResults = dialog.GetCopyAllResults();
  const QString logFile = CopyDbLogFileName(core::AddTrailingBackslash(core::ProgramFolder()));
  int errorCount = 0;
  if (PostNetworkCopyJob(page_, settings, logFile, errorCount, tagged, false, WaitForJob))
    ShowNetworkExportLog(page_.State().MessageList, page_.State().SolvedNetworkList, errorCount, logFile);
}

}  // namespace velcor::network
