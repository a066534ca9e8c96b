/*
 * Deletes networks from the server as import-type jobs, one job per network, followed on the
 * import meter in its delete mode. The single and the tagged command both go through
 * DeleteNetwork, which posts the job, waits for the meter, writes the delete log and removes the
 * finished command. Its result tells the caller whether to count the network, go on to the next
 * one or stop the run. The network lists and the tree are refreshed once at the end, and only when
 * at least one network was deleted.
 */
#include "velcor/network/ui/network_delete_commands.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QTime>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/folders.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/import_jobs.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/ui/job_meters.h"
#include "velcor/network/ui/network_node_info.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/program_job_meters.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

bool ShowsTagImage(const QTreeWidgetItem* node) {
  return navigator::TNavigatorForm::StateIndex(node) == navigator::kTaggedImage;
}

}  // namespace

TNetworkDeleteCommands::TNetworkDeleteCommands(TNetworkPage& page) : QObject(&page), page_(page) {
  // The defaults read the program's globals at each call, so this object may be built before they
  // are set. Without the data module or VelcorData the administrator answer is false, which leaves
  // both items off.
  Meter = [] { return ImportNetworkMeterForm; };
  IsAdministrator = [] {
    return oracle::OracleDataModule && core::VelcorData &&
           oracle::OracleDataModule->IsAdministrator(core::VelcorData->Services().Logon->GetCurrentUserId());
  };
  ReloadNetworkLists = [this] {
    if (oracle::OracleDataModule) oracle::OracleDataModule->LoadNetworkLists(page_.Server().Engine);
  };
  connect(page_.NetworkDeleteMenuItem, &QAction::triggered, this, &TNetworkDeleteCommands::NetworkDeleteMenuItemClick);
  connect(page_.NetworkDeleteTaggedMenuItem, &QAction::triggered, this,
          &TNetworkDeleteCommands::NetworkDeleteTaggedMenuItemClick);
  // After the page's own popup step, which disables the items.
  connect(page_.NetworkTreeViewPopupMenu, &QMenu::aboutToShow, this, &TNetworkDeleteCommands::EnableTreeItems);
}

void TNetworkDeleteCommands::EnableTreeItems() {
  // The load items already say "a network node" and "tag mode, no feeder",
  // and are off for a tree of one node or in assign mode.
  const bool admin = IsAdministrator();
  page_.NetworkDeleteMenuItem->setEnabled(page_.NetworkResetLoadMenuItem->isEnabled() && admin);
  page_.NetworkDeleteTaggedMenuItem->setEnabled(page_.NetworkLoadTaggedMenuItem->isEnabled() && admin);
}

// A declined question returns before anything is posted. jobCounter belongs to the caller and
// counts the jobs posted in one run; a refused job does not raise it.
int TNetworkDeleteCommands::DeleteNetwork(QTreeWidgetItem* node, int& jobCounter, bool ask) {
  const QString name = core::ExtractTextBeforeParenthesis(node->text(0));
  if (ask && platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNo,
                                           QStringLiteral("Are you sure to delete the network \"%1\" ?").arg(name)) !=
                 platform::ui::IdYes)
    return kDeclined;
  TImportNetworkMeterForm* meter = Meter();
  if (!meter) throw std::logic_error("deleting a network needs the import meter");
  meter->SetMinimizeOnStart(false);
  meter->SelectDeleteMode();
  TNetworkPageServer server = page_.Server();
  tables::TDBBaseEngine& engine = server.Engine;
  const TImportJobTables tables{*engine.ParvoCommandImport, *engine.ParvoImportNetwork, *engine.ParvoImportErrorLog};
  TImportJobFlags flags;
  flags.ImportNew = 1;
  const qint64 id = PostImportJob(tables, server.CurrentUserId, server.Lists.GetNetworkId(name), flags);
  // Date and time are taken before the meter opens, because the log is written only after the job
  // has ended and would otherwise carry the end time.
  const QString postedDate = core::DateToStr(QDate::currentDate());
  const QString postedTime = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
  // A refused job (the server's message already shown) goes no further.
  if (id == 0) {
    meter->SelectImportMode();
    return kStopped;
  }
  meter->SetCommandId(id);
  // The first job of a run opens unminimized. A later one takes over the meter's present window
  // state, so a user who minimized it during job one is not interrupted by job two.
  if (jobCounter > 0) meter->SetMinimizeOnStart(meter->isMinimized());
  ++jobCounter;
  const int outcome = meter->ShowModal();
  // The meter is shared with the import, so every return after SelectDeleteMode first puts the
  // import mode back.
  meter->SelectImportMode();
  // A stopped job gets no log, and its command is not removed here.
  if (outcome == kStopped) return kStopped;
  TDeleteLogHeader header;
  header.FileName = DeleteLogFileName(core::AddTrailingBackslash(core::ProgramFolder()), name);
  header.PostedDate = postedDate;
  header.PostedTime = postedTime;
  header.Borough = node->parent() ? node->parent()->text(0) : QString();
  header.Network = name;
  header.Elapsed = meter->ShowTimeLabel->text();
  // The log lines are looked up by the job's id, so they are read before RemoveCommand takes the
  // command away.
  WriteLogFile(header.FileName, DeleteLogLines(header, ImportJobLogLines(tables, id)), false);
  RemoveCommand(*engine.ParvoCommandImport, id);
  return kDeleted;
}

void TNetworkDeleteCommands::NetworkDeleteMenuItemClick() {
  QTreeWidgetItem* node = page_.NetworkTreeView->currentItem();
  if (!node || NodeLevel(node) != kNetworkNodeLevel) return;
  int jobCounter = 0;
  if (DeleteNetwork(node, jobCounter, true) == kDeleted) NetworksDeleted();
}

// Yes asks again for each network, No deletes the tagged ones without further questions, and
// Cancel leaves everything as it is.
void TNetworkDeleteCommands::NetworkDeleteTaggedMenuItemClick() {
  const int answer = platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNoCancel, 1291);
  if (answer == platform::ui::IdCancel) return;
  const bool ask = answer == platform::ui::IdYes;
  QList<QTreeWidgetItem*> nodes;
  // The nodes are collected first and the tree is rebuilt only after the loop, so this command
  // does not replace items it still has to visit.
  for (QTreeWidgetItemIterator it(page_.NetworkTreeView); *it; ++it) nodes << *it;
  int jobCounter = 0;
  int deleted = 0;
  for (QTreeWidgetItem* node : nodes) {
    if (NodeLevel(node) != kNetworkNodeLevel || !ShowsTagImage(node)) continue;
    if (ask) page_.NetworkTreeView->setCurrentItem(node);
    const int result = DeleteNetwork(node, jobCounter, ask);
    // A stop ends the whole run, while a declined network is just passed over. With three tagged
    // networks answered deleted, declined and stopped, deleted is 1 and the refresh below still
    // takes place.
    if (result == kStopped) break;
    if (result == kDeleted) ++deleted;
  }
  if (core::VelcorForm && core::VelcorForm->isMinimized()) {
    core::VelcorForm->ShowNavigator();
    core::VelcorForm->showMaximized();
  }
  if (deleted > 0) NetworksDeleted();
}

void TNetworkDeleteCommands::NetworksDeleted() {
  if (ReloadNetworkLists) ReloadNetworkLists();
  page_.RebuildNetworkTree();
}

}  // namespace velcor::network
