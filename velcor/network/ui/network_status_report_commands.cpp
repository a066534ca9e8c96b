/*
 * Builds two text reports from the section list's popup menu and shows each in a log window. One
 * gathers the loaded networks from the tree and pairs them with the page's current view and mode;
 * the other needs only the case id and a way to turn network ids into names. Menu items are
 * enabled afresh each time the popup is about to open, since the view option may have changed in
 * between.
 */
#include "velcor/network/ui/network_status_report_commands.h"

#include <QAction>
#include <QDateTime>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/status_text_reports.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/network/ui/network_node_info.h"
#include "velcor/network/ui/network_page.h"

namespace velcor::network {

// The second item is created here and owned by the page. Its visibility is decided once, by a
// marker file in the program folder, so adding or removing that file takes effect only when this
// object is next constructed.
TNetworkStatusReportCommands::TNetworkStatusReportCommands(TNetworkPage& page) : QObject(&page), page_(page) {
  // The report window is a local of each handler, so a replacement for this callback must be done
  // with it before returning.
  ShowReport = [](TErrorLogForm& window) { window.exec(); };
  ReverseAmpacityNotConvergedItem =
      new QAction(QStringLiteral("Report sections for Reverse ampacity run not converged"), &page);
  ReverseAmpacityNotConvergedItem->setObjectName(QStringLiteral("NetworkReportsectionsforReverseAmpacityRunNotConverged"));
  page.NetworkSectionListPopupMenu->addAction(ReverseAmpacityNotConvergedItem);
  ReverseAmpacityNotConvergedItem->setVisible(core::FileExists(core::ProgramFolder() + QStringLiteral("lumeraqa.ok")));
  connect(page.ReportContingenciesLeftItem, &QAction::triggered, this,
          [this] { NetworkReportForContingenciesNotCompletlySolvedMenuItemClick(); });
  connect(ReverseAmpacityNotConvergedItem, &QAction::triggered, this,
          [this] { NetworkReportsectionsforReverseAmpacityRunNotConvergedClick(); });
  connect(page.NetworkSectionListPopupMenu, &QMenu::aboutToShow, this, &TNetworkStatusReportCommands::EnableItems);
}

// The contingency report needs an edition without dynamic rating, a list that offers sections and
// one of five view options: view 5 enables it, view 3 does not.
void TNetworkStatusReportCommands::EnableItems() {
  const int kind = page_.State().AnalysisReportViewOption;
  const bool dynamicRating = core::IsDynamicRatingEdition();
  page_.ReportContingenciesLeftItem->setEnabled(!dynamicRating && page_.ListOffersSections() &&
                                                (kind == 2 || kind == 5 || kind == 6 || kind == 15 || kind == 16));
  ReverseAmpacityNotConvergedItem->setEnabled(ReverseAmpacityNotConvergedItem->isVisible());
}

void TNetworkStatusReportCommands::NetworkReportForContingenciesNotCompletlySolvedMenuItemClick() {
  TNetworkPageState& state = page_.State();
  std::vector<TLoadedNetworkContingencies> networks;
  for (QTreeWidgetItemIterator it(page_.NetworkTreeView); *it; ++it) {
    QTreeWidgetItem* node = *it;
    // Networks that are not loaded are left out, so with none loaded the report is still built and
    // shown, from an empty vector.
    if (NodeLevel(node) != 2 || core::NodeImage(node) != kNodeLoadedImage) continue;
    TLoadedNetworkContingencies network;
    network.NetworkName = core::ExtractTextBeforeParenthesis(node->text(0)).trimmed();
    if (node->parent()) network.BoroughName = core::ExtractTextBeforeParenthesis(node->parent()->text(0)).trimmed();
    // The section count and the contingency tags come from separate lookups by name; if either
    // finds nothing, that field keeps its default and the network is still reported.
    if (const TParvoNetworkNodeInfo* info = state.NetworkNodes.FindByName(network.NetworkName))
      network.SectionCount = info->GetSectionCount();
    if (const TParvoNetworkRec* record = state.NetworkRecord(network.NetworkName))
      network.ContingencyTags = record->ContingencyTags;
    networks.push_back(network);
  }
  TErrorLogForm window(page_.NetworkListBox->window());
  window.setWindowTitle(QStringLiteral("Report of sections that cannot be solved"));
  window.SetLogLines(ContingenciesLeftToSolveReport(page_.Server().Engine, networks, state.GetCaseId(),
                                                    state.AnalysisReportViewOption, state.ModeOfAnalysis,
                                                    QDateTime::currentDateTime()));
  ShowReport(window);
}

// Works from the case id alone, so neither the tree nor the list selection affects the result.
void TNetworkStatusReportCommands::NetworkReportsectionsforReverseAmpacityRunNotConvergedClick() {
  TNetworkPageServer server = page_.Server();
  const TNetworkLists* lists = &server.Lists;
  TErrorLogForm window(page_.NetworkListBox->window());
  window.SetLogLines(ReverseAmpacityNotConvergedReport(server.Engine, page_.State().GetCaseId(),
                                                       [lists](const QString& id) { return lists->GetNetworkName(id); }));
  ShowReport(window);
}

}  // namespace velcor::network
