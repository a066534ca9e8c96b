/*
 * Fills the navigator's tree with boroughs and their networks and picks each node's image from the
 * import dates and the import lock. A refill first collects the texts of the checked nodes, then
 * clears the tree, builds it from the lists and puts the checks back by text. Node pointers do not
 * survive the clearing, so text is the only link between the old tree and the new.
 */
#include "velcor/oracle/ui/network_tree_fill.h"

#include <QSet>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "velcor/core/ui/tree_node_images.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_structure_tables.h"

namespace velcor::oracle {
namespace {

// Counts nodes of all levels, not only the boroughs at the top.
int NodeCount(QTreeWidget& tree) {
  int count = 0;
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) ++count;
  return count;
}

// Texts carry no level: a borough and a network of the same text count as one entry.
QSet<QString> CheckedTexts(QTreeWidget& tree) {
  QSet<QString> texts;
  for (QTreeWidgetItemIterator it(&tree); *it; ++it)
    if (core::NodeStateImage(*it) == kNetworkCheckedImage) texts.insert((*it)->text(0));
  return texts;
}

QTreeWidgetItem* AddNode(QTreeWidgetItem* node, const QString& text, int image) {
  node->setText(0, text);
  core::SetNodeImage(node, image);
  return node;
}

}  // namespace

void FillNetworkTree(QTreeWidget& tree, const network::TNetworkLists& lists,
                     network::TDBBaseTableParvoNetworkCase& networkCases, bool keepChecked) {
  QSet<QString> checked;
  if (NodeCount(tree) > 1) {
    if (!keepChecked) return;
    checked = CheckedTexts(tree);
  }
  // This deletes the items, so the checks have to be read before it.
  tree.clear();
  std::vector<QTreeWidgetItem*> nodes;
  for (const network::TBoroughElement& borough : lists.Boroughs()) {
    // The one empty element of a list read from an empty table.
    if (borough.Borough.isEmpty() && borough.Name.isEmpty()) continue;
    QStringList names;
    lists.GetNetworkNamesOfBorough(borough.Borough, names);
    // A borough starts as empty and is raised below by its networks; one without networks stays
    // so.
    QTreeWidgetItem* boroughNode = AddNode(new QTreeWidgetItem(&tree), borough.Name, kNetworkEmptyImage);
    nodes.push_back(boroughNode);
    for (const QString& name : names) {
      const QString networkId = lists.GetNetworkId(name);
      const QString networkImport = lists.GetLastNetworkImportDate(networkId);
      const QString resultsImport = lists.GetLastResultsImportDate(networkId);
      int image = kNetworkReadyImage;
      // The lock wins over the dates: a locked network with both dates shows 3. Unlocked, both
      // dates give 1, one date gives 2 and none gives 3.
      if ((networkImport.isEmpty() && resultsImport.isEmpty()) || networkCases.IsImportLocked(networkId))
        image = kNetworkEmptyImage;
      else if (networkImport.isEmpty() || resultsImport.isEmpty())
        image = kNetworkPartlyImportedImage;
      nodes.push_back(AddNode(new QTreeWidgetItem(boroughNode), name, image));
      // A partly imported network is enough: it shows 2 itself, but its borough shows 1.
      if (image != kNetworkEmptyImage) core::SetNodeImage(boroughNode, kNetworkReadyImage);
    }
  }
  if (!keepChecked) return;
  for (QTreeWidgetItem* node : nodes)
    core::SetNodeStateImage(node, checked.contains(node->text(0)) ? kNetworkCheckedImage : core::kNoStateImage);
}

}  // namespace velcor::oracle
