/*
 * Keeps the pictures and the counts of the network tree in step with what has been loaded. A tree
 * item leads to its record through the caption before the parenthesis, so the name must survive
 * each rewrite of a caption. Marking a branch changes the records first, upwards and downwards
 * from a node, and then copies the record images to the items of the whole tree. The captions in
 * turn read those images to tell loaded nodes from others, so marking has to come before counting.
 */
#include "velcor/network/ui/network_node_info.h"

#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItem>
#include <QtWidgets/QTreeWidgetItemIterator>

#include "velcor/core/list_item_text.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/network/network_lists.h"

namespace velcor::network {
namespace {

// The caption after its first "\" (the whole caption when there is none).
QString AfterFirstBackslash(const QString& caption) { return caption.mid(caption.indexOf(u'\\') + 1); }

// Name N with 3, 10 and "25)" gives "N (3\10\25)". The last part brings its own closing
// parenthesis.
QString CountsCaption(const QString& name, int optimised, int loaded, const QString& last) {
  return name + QStringLiteral(" (") + QString::number(optimised) + u'\\' + QString::number(loaded) + u'\\' + last;
}

}  // namespace

int NodeLevel(const QTreeWidgetItem* node) {
  int level = 0;
  for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent()) ++level;
  return level;
}

// Gives null for a null item and for a caption without a record, so callers have to test the
// result.
TParvoNetworkNodeInfo* TParvoNetworkNodeInfoList::RecordOf(const QTreeWidgetItem* node) const {
  return node ? FindByName(core::ExtractTextBeforeParenthesis(node->text(0))) : nullptr;
}

void TParvoNetworkNodeInfoList::MarkLoaded(const QTreeWidgetItem* node) const {
  if (TParvoNetworkNodeInfo* record = RecordOf(node)) record->SetImageIndex(kNodeLoadedImage);
}

void TParvoNetworkNodeInfoList::MarkDescendantsAndShow(QTreeWidget& tree, QTreeWidgetItem* node) const {
  const int level = NodeLevel(node);
  QTreeWidgetItemIterator it(node);
  // The iterator goes top down with children right after their parent, so the first item at the
  // node's own level or above ends the branch.
  for (++it; *it && NodeLevel(*it) > level; ++it) MarkLoaded(*it);
  // The whole tree is repainted from the records, because the callers have also marked ancestors,
  // which lie outside the branch.
  for (QTreeWidgetItemIterator all(&tree); *all; ++all)
    if (const TParvoNetworkNodeInfo* record = RecordOf(*all)) core::SetNodeImage(*all, record->GetImageIndex());
  tree.viewport()->update();
}

void TParvoNetworkNodeInfoList::MarkSelectedBranchLoaded(QTreeWidget& tree) {
  QTreeWidgetItem* selected = tree.currentItem();
  if (!selected) return;
  const int level = NodeLevel(selected);
  MarkLoaded(selected);
  if (level > 0) MarkLoaded(tree.topLevelItem(0));
  if (level > 1) MarkLoaded(selected->parent());
  // From a feeder the parent is the network, so one step more is needed to reach the borough.
  if (level == 3) MarkLoaded(selected->parent()->parent());
  MarkDescendantsAndShow(tree, selected);
}

// Unlike the method above it goes up one parent and to the root, which covers a network node
// completely.
void TParvoNetworkNodeInfoList::MarkBranchLoaded(QTreeWidget& tree, QTreeWidgetItem* node) {
  if (!node) return;
  MarkLoaded(node);
  if (NodeLevel(node) > 0) {
    MarkLoaded(tree.topLevelItem(0));
    MarkLoaded(node->parent());
  }
  MarkDescendantsAndShow(tree, node);
}

void TParvoNetworkNodeInfoList::UpdateTreeCaptions(QTreeWidget& tree, const TParvoSectionInfoList& loadedSections,
                                                   bool requery, const TNetworkLists& lists) const {
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
    QTreeWidgetItem* node = *it;
    const bool loaded = core::NodeImage(node) == kNodeLoadedImage;
    // Without a requery only loaded nodes change, as their first two numbers are the ones a load
    // affects.
    if (!requery && !loaded) continue;
    const QString caption = node->text(0);
    const QString name = core::ExtractTextBeforeParenthesis(caption);
    // Two cuts leave the third number with its parenthesis: "N (3\10\25)" becomes "10\25)" and
    // then "25)".
    const QString keptTail = AfterFirstBackslash(AfterFirstBackslash(caption));
    const auto imported = [&](int count) { return requery ? QString::number(count) + u')' : keptTail; };
    const int level = NodeLevel(node);
    if (level == 0) {
      node->setText(0, CountsCaption(name, loadedSections.CountOptimised(), loadedSections.Count(),
                                     imported(lists.CountAllSections())));
    } else if (level == 1) {
      int total = 0;
      int optimised = 0;
      loadedSections.CountBoroughSections(lists, name, total, optimised);
      node->setText(0, CountsCaption(name, optimised, total, imported(lists.CountSectionsOfBorough(name))));
    } else if (level == 2) {
      const TParvoNetworkNodeInfo* record = FindByName(name);
      if (!record) continue;
      node->setText(0, CountsCaption(name, record->CountOptimisedSections(), record->GetSectionCount(),
                                     imported(lists.GetNetworkSectionCount(lists.GetNetworkId(name)))));
    } else {
      int optimised = 0;
      int count = 0;
      // A feeder holds the keys of its sections as "study,execution" texts. The optimised ones are
      // found by looking each key up in the parent network's sections. Four keys with one
      // optimised section give "(1\4\-)"; a feeder not loaded shows zeros.
      if (loaded) {
        const QStringList entries = node->data(0, kFeederSectionsRole).toStringList();
        count = static_cast<int>(entries.size());
        const TParvoNetworkNodeInfo* network = RecordOf(node->parent());
        for (const QString& entry : entries) {
          const QStringList keys = entry.split(u',');
          const TParvoSectionInfo* section =
              network ? network->GetSections().Find(keys.value(kFeederSectionStudy),
                                                  keys.value(kFeederSectionExecution).toInt()) : nullptr;
          if (section && section->IsOptimised()) ++optimised;
        }
      }
      node->setText(0, CountsCaption(name, optimised, count, QStringLiteral("-)")));
    }
  }
}

void TParvoNetworkNodeInfoList::StripTreeCaptions(QTreeWidget& tree) {
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) (*it)->setText(0, core::ExtractTextBeforeParenthesis((*it)->text(0)));
}

}  // namespace velcor::network
