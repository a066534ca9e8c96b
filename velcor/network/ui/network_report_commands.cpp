/*
 * Connects the Network page's report widgets to handlers that work on the page's shared state:
 * section records, statuses, network records and the chosen kind of analysis. Menu items get their
 * enabled state each time a popup menu opens, from the current tree node, filter, kind and
 * contingency. A choice in the contingency box is stored in the network lists first, and then the
 * statuses of a loaded network are read again and the section list rebuilt. The contingency
 * selection dialog works on copies, which are written back to the network records on acceptance
 * and then carried over to the loaded section statuses.
 */
#include "velcor/network/ui/network_report_commands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <vector>

#include "velcor/core/editions.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_nodes.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/network/ui/contingencies_selection_form.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/network_view_reports.h"
#include "velcor/network/ui/report_dialogs.h"

namespace velcor::network {

namespace {

// Type is the ranking number handed to ShowRankingReport and does not follow the position in the
// menu: the second item is type 3 and the third is type 2. Reordering the entries changes which
// report a menu item opens.
struct RankingMenuItem {
  const char* Caption;
  const char* ScopeCaption;
  int Type;
};

// In the order of the page's ranking items.
const RankingMenuItem kRankingMenuItems[] = {
    {"View contingency ranking reports", "View contingency ranking reports for", 1},
    {"View contingency ranking reports", "View contingency ranking (primary only) reports for", 3},
    {"View sections ranking reports", "View sections ranking reports for", 2},
    {"View sections ranking reports", "View sections ranking (primary only) reports for", 4},
    {"View emergency exposure ranking reports", "View emergency exposure ranking reports for", 5},
    {"View emergency exposure ranking reports", "View emergency exposure ranking (primary only) reports for", 6},
};

// Counts the ancestors of a node, so a top-level node gives 0 and its grandchild 2, the level the
// handlers here treat as a network. Null also gives 0, so callers that need a real node have to
// test for it themselves.
int ReportCommandNodeLevel(const QTreeWidgetItem* node) {
  int level = 0;
  for (const QTreeWidgetItem* up = node ? node->parent() : nullptr; up; up = up->parent()) ++level;
  return level;
}


}  // namespace

// The page is the QObject parent and deletes this object. Qt runs slots in the order they were
// connected, so the object has to be constructed after the page has connected its own aboutToShow
// steps, or those would undo the states set here.
TNetworkReportCommands::TNetworkReportCommands(TNetworkPage& page) : QObject(&page), page_(page) {
  connect(page_.ReportConfigurationItem, &QAction::triggered, this, &TNetworkReportCommands::ReportConfigurationClick);
  // After the page's own popup steps, which disable the items.
  connect(page_.NetworkSectionListPopupMenu, &QMenu::aboutToShow, this, [this] {
    page_.ReportConfigurationItem->setEnabled(page_.State().NetworkSectionFilter != kLastChangesFilter);
    EnableRankingItems();
  });
  connect(page_.NetworkTreeViewPopupMenu, &QMenu::aboutToShow, this, [this] {
    const QTreeWidgetItem* node = page_.NetworkTreeView->currentItem();
    page_.ContingenciesSelectionItem->setEnabled(!page_.IsAssignMode() && node && ReportCommandNodeLevel(node) == 2 &&
                                                 !core::IsDynamicRatingEdition());
  });
  connect(page_.NetworkViewReportButton, &QPushButton::clicked, this,
          &TNetworkReportCommands::NetworkViewReportButtonClick);
  // Stops at the shorter of the two lists, so a page with fewer ranking items stays in range. Each
  // lambda holds its own copy of the entry, because the loop variable is gone by the time the item
  // is clicked.
  for (int i = 0; i < page_.RankingItems.size() && i < static_cast<int>(std::size(kRankingMenuItems)); ++i) {
    const RankingMenuItem item = kRankingMenuItems[i];
    connect(page_.RankingItems[i], &QAction::triggered, this, [this, item] {
      ShowRankingReport(page_, QString::fromLatin1(item.Caption), QString::fromLatin1(item.ScopeCaption), item.Type);
    });
  }
  // clicked, unlike toggled, is not emitted when code changes the check box, so a setChecked
  // elsewhere does not rewrite the tree captions.
  connect(page_.NetworkShowNumberSectionsCB, &QCheckBox::clicked, this,
          &TNetworkReportCommands::NetworkShowNumberSectionsCBClick);
  connect(page_.NetworkListBox, &QListWidget::itemClicked, this, &TNetworkReportCommands::NetworkListBoxClick);
  // activated is emitted for a user's choice but not for setCurrentIndex, which is why the
  // Previous and Next handlers call NetworkContingencyCBChange themselves.
  connect(page_.NetworkContingencyCB, &QComboBox::activated, this,
          &TNetworkReportCommands::NetworkContingencyCBChange);
  connect(page_.NetworkContingencyPreviousButton, &QPushButton::clicked, this,
          &TNetworkReportCommands::NetworkContingencyPreviousButtonClick);
  connect(page_.NetworkContingencyNextButton, &QPushButton::clicked, this,
          &TNetworkReportCommands::NetworkContingencyNextButtonClick);
  connect(page_.ContingenciesSelectionItem, &QAction::triggered, this,
          &TNetworkReportCommands::NetworkTreeViewContingenciesSelectionMenuItemClick);
}

void TNetworkReportCommands::ReportConfigurationClick() {
  core::TVelcorForm& main = *core::VelcorForm;
  TReportConfigurationForm dialog(page_.NetworkListBox->window());
  dialog.SetReportType(0);
  dialog.SetDesignRunFolder(main.DesignRunReportFolder);
  dialog.SetTemperatureRunFolder(main.TempRunReportFolder);
  dialog.SetTransientRunFolder(main.TransientReportFolder);
  // The dialog stored the folders: the main window reads them again.
  if (dialog.exec() != QDialog::Accepted) return;
  // Has to come before the refresh below, which would otherwise look for reports in the folders
  // used before the dialog.
  main.ReadReportDirectories();
  // The report states follow the new folders; the server is not read.
  page_.RefreshSectionStatus(false);
  page_.NetworkTreeViewChange();
}

void TNetworkReportCommands::NetworkViewReportButtonClick() { ViewReports(page_, true); }

// Works in two stages: without sections in the list, or for a kind other than 2, 15 or 16, all
// items go off in any edition; otherwise the chosen contingency and the kind decide. With a
// contingency chosen, kind 2 enables items 0 to 3 and leaves 4 and 5 off, while kind 15 enables
// all six. Fewer than six items means nothing is touched, since the last loop indexes six.
void TNetworkReportCommands::EnableRankingItems() {
  const QList<QAction*>& items = page_.RankingItems;
  if (items.size() < 6) return;
  const bool lines = page_.ListOffersSections();
  const int kind = page_.State().AnalysisReportViewOption;
  const bool rankedKind = kind == 2 || kind == 15 || kind == 16;
  if (!lines || !rankedKind) {
    for (QAction* item : items) item->setEnabled(false);
    return;
  }
  // The first two rankings need a network edition's contingencies; the last
  // two rank transient exposures.
  constexpr int kFirstExposureRankingItem = 4;
  constexpr int kRankingItemCount = 6;
  // The event commands enable them for the loaded event.
  if (core::IsDynamicRatingEdition()) return;
  const bool chosen = page_.NetworkContingencyCB->currentIndex() >= 0;
  for (int i = 0; i < kRankingItemCount; ++i) items[i]->setEnabled(chosen && (i < kFirstExposureRankingItem || kind != 2));
}

void TNetworkReportCommands::NetworkShowNumberSectionsCBClick() {
  TNetworkPageState& state = page_.State();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (page_.NetworkShowNumberSectionsCB->isChecked())
    state.NetworkNodes.UpdateTreeCaptions(*page_.NetworkTreeView, state.Sections, true, page_.Server().Lists);
  else
    TParvoNetworkNodeInfoList::StripTreeCaptions(*page_.NetworkTreeView);
  QApplication::restoreOverrideCursor();
}

void TNetworkReportCommands::NetworkListBoxClick() {
  TNetworkPageState& state = page_.State();
  // In this edition the edit button follows the clicked section's status. A row of -1 or one
  // beyond the links gives a null section, which turns the button off.
  if (core::IsTavoroEdition()) {
    const int line = page_.NetworkListBox->currentRow();
    const TParvoSectionInfo* section =
        line >= 0 && line < state.Sections.LinkCount()
            ? state.Sections.Find(state.Sections.GetListLink(line)->GetIdStudy(),
                                  state.Sections.GetListLink(line)->GetExecuNo())
            : nullptr;
    page_.NetworkEditButton->setEnabled(section && section->GetCurrentStatus().toUpper() == QLatin1String("SOLVED"));
  }
  page_.FillContingencyList(page_.NetworkTreeView->currentItem());
}

// Applies to kind 2 and kinds above 4, and needs at least two entries in the box, as a single one
// leaves nothing to choose. The box's tooltip carries the network's name, and that name finds both
// the tree node and the record; if the node is not in the tree, nothing is stored.
void TNetworkReportCommands::NetworkContingencyCBChange() {
  TNetworkPageState& state = page_.State();
  const int kind = state.AnalysisReportViewOption;
  if (!(kind == 2 || kind > 4) || page_.NetworkContingencyCB->count() <= 1) return;
  const QString networkName = page_.NetworkContingencyCB->toolTip();
  QTreeWidgetItem* node = page_.FindNetworkNode(networkName);
  if (!node) return;
  const TNetworkPageServer server = page_.Server();
  const TParvoNetworkRec* record = state.NetworkRecord(networkName);
  // The page's own record gives the id when there is one; otherwise the lists are searched by
  // name.
  const QString networkId = record ? record->NetworkId : server.Lists.GetNetworkId(networkName);
  // The choice lives in the program's network lists, in memory only.
  NetworkListsService()->SetSelectedContingency(networkId, page_.NetworkContingencyCB->currentIndex(),
                                                page_.NetworkContingencyCB->currentText());
  // For a network not yet loaded the choice is still remembered above, but there are no statuses
  // to reload.
  if (core::NodeImage(node) != kNodeLoadedImage) return;
  page_.LoadSectionStatus(kind, state.SteadyStateViewOption, QString(), networkId, true, state.TransientViewOption);
  page_.NetworkTreeViewChange();
}

void TNetworkReportCommands::NetworkContingencyPreviousButtonClick() {
  QComboBox* box = page_.NetworkContingencyCB;
  // At the first entry the index stays put, yet the handler below still runs and reloads the
  // current choice.
  if (box->currentIndex() > 0) box->setCurrentIndex(box->currentIndex() - 1);
  NetworkContingencyCBChange();
}

void TNetworkReportCommands::NetworkContingencyNextButtonClick() {
  QComboBox* box = page_.NetworkContingencyCB;
  // An index of -1, an empty choice, is left alone instead of being moved to the first entry.
  if (box->currentIndex() >= 0 && box->currentIndex() < box->count() - 1) box->setCurrentIndex(box->currentIndex() + 1);
  NetworkContingencyCBChange();
}

void TNetworkReportCommands::NetworkTreeViewContingenciesSelectionMenuItemClick() {
  QTreeWidgetItem* selected = page_.NetworkTreeView->currentItem();
  if (!selected) return;
  TNetworkPageState& state = page_.State();
  // The dialog edits the network records of the tree's network nodes.
  std::vector<TContingencyNetwork> networks;
  for (QTreeWidgetItemIterator it(page_.NetworkTreeView); *it; ++it) {
    if (ReportCommandNodeLevel(*it) != 2) continue;
    // Captions may carry a section count in parentheses, while the records are keyed by the bare
    // name, so the count is cut off before the lookup.
    const QString name = core::ExtractTextBeforeParenthesis((*it)->text(0)).trimmed();
    const auto record = state.NetworkRecords.find(name);
    if (record == state.NetworkRecords.end()) continue;
    networks.push_back({core::ExtractTextBeforeParenthesis((*it)->parent()->text(0)).trimmed(), name,
                        record->second.ContingencyTags, record->second.Checked});
  }
  TContingenciesSelectionForm dialog(page_.NetworkListBox->window());
  dialog.SetNetworkName(core::ExtractTextBeforeParenthesis(selected->text(0)).trimmed());
  // The dialog gets a pointer to the local vector and edits it in place; the vector is declared
  // before the dialog and so outlives it.
  dialog.SetNetworks(&networks);
  // 1 is QDialog::Accepted. Any other result drops the copies and leaves the network records as
  // they were.
  if (dialog.exec() != 1) return;
  for (const TContingencyNetwork& network : networks) {
    const auto record = state.NetworkRecords.find(network.NetworkName);
    if (record != state.NetworkRecords.end()) record->second.Checked = network.Checked;
  }
  page_.ContingencyBoxTag = 1;
  page_.FillContingencyList(selected);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TNetworkPageServer server = page_.Server();
  for (int i = 0; i < state.Sections.Count(); ++i) {
    const TParvoSectionInfo* section = state.Sections.GetItem(i);
    const TParvoNetworkRec* record = state.NetworkRecord(section->GetNetworkName(server.Lists));
    if (!record) continue;
    // A section can have several status records, one per contingency, so the scan goes on after a
    // match.
    for (int r = 0; r < state.SectionStatuses.Count(); ++r) {
      TParvoStatusSectionInfo* status = state.SectionStatuses.GetItem(r);
      if (status->GetExecuNo() != section->GetExecuNo() || status->GetIdStudy() != section->GetIdStudy()) continue;
      // ContingencyIds and Checked run in parallel: with ids 4, 7, 9 a status for contingency 7
      // finds position 1 and takes the second flag. An id not in the list leaves the status
      // unchanged, and a Checked list that is too short yields 0.
      const int position = static_cast<int>(record->ContingencyIds.indexOf(QString::number(status->GetContingencyId())));
      if (position >= 0) status->SetChecked(record->Checked.value(position).toInt());
    }
  }
  QApplication::restoreOverrideCursor();
}

}  // namespace velcor::network
