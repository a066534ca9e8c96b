/*
 * Collects the ids of the networks to copy from the tree, builds a copy job from the page's server
 * engine and the navigator's export settings, and waits for it through a callback or the program's
 * copy meter. PostNetworkCopyJob takes its ids from CopyJobNetworkIds and returns what the job
 * reports. ShowNetworkExportLog is a separate step for afterwards, working on the error count and
 * log file of that job.
 */
#include "velcor/network/ui/network_copy_job.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

#include "velcor/core/list_item_text.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/navigator/ui/navigator_desktop_settings.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/copy_jobs.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_nodes.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/network/ui/job_meters.h"
#include "velcor/network/ui/network_node_info.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/program_job_meters.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {

namespace {

bool WaitOnCopyMeter(qint64 commandId) {
  TCopyDBMeterForm* meter = CopyDBMeterForm;
  // The meter is a shared form that must exist before a job is posted without a callback; a
  // missing one is a programming error, not a refused job.
  if (!meter) throw std::logic_error("the copy meter is not created");
  meter->SetCommandId(commandId);
  return meter->ShowModal() == 1;
}

}  // namespace

QStringList CopyJobNetworkIds(const QTreeWidget& tree, const TNetworkLists& lists, bool tagged, bool loaded) {
  QStringList ids;
  const auto add = [&](const QTreeWidgetItem* node) {
    // Node text may carry a suffix in parentheses, so the lookup uses the part before it; a name
    // without an id is left out silently.
    const QString id = lists.GetNetworkId(core::ExtractTextBeforeParenthesis(node->text(0)));
    if (!id.isEmpty()) ids << id;
  };
  if (!tagged && !loaded) {
    const QTreeWidgetItem* node = tree.currentItem();
    if (node && NodeLevel(node) == kNetworkNodeLevel) add(node);
    return ids;
  }
  // The iterator wants a non-const tree, hence the cast; the nodes are just read. Collapsed
  // branches are walked too, and with both flags set the loaded test wins.
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
    if (NodeLevel(*it) != kNetworkNodeLevel) continue;
    if (loaded ? core::NodeImage(*it) == kNodeLoadedImage
               : navigator::TNavigatorForm::StateIndex(*it) == navigator::kTaggedImage)
      add(*it);
  }
  return ids;
}

bool PostNetworkCopyJob(TNetworkPage& page, const navigator::TNavigatorDesktopSettings& settings,
                        const QString& logFile, int& errorCount, bool tagged, bool loaded,
                        std::function<bool(qint64 commandId)> waitForJob) {
  TNetworkPageServer server = page.Server();
  tables::TDBBaseEngine& engine = server.Engine;
  TCopyJobTables tables{*engine.ParvoCommandCopyDB, *engine.ParvoCopyNetwork, *engine.ParvoCopyDBErrorLog};
  TCopyDestination destination{settings.OracleCopyMode, settings.OracleCopyAllResults, settings.OracleUserName,
                               settings.OraclePassword, settings.OracleDatabaseName};
  TCopyJobs jobs(tables, server.CurrentUserId, destination);
  const QStringList ids = CopyJobNetworkIds(*page.NetworkTreeView, server.Lists, tagged, loaded);
  // An empty function tests false, which selects the copy meter. An empty id list is passed on as
  // it is.
  return jobs.PostNetworkCopyJob(ids, logFile, errorCount, waitForJob ? waitForJob : WaitOnCopyMeter);
}

void ShowNetworkExportLog(QStringList& messageList, const QStringList& solvedNetworks, int errorCount,
                          const QString& logFile) {
  ShowExportLog(errorCount, logFile, messageList, [&] {
    ShowAnalysisErrorLog(solvedNetworks, messageList, QStringLiteral("List of errors detected during export"));
  });
}

}  // namespace velcor::network
