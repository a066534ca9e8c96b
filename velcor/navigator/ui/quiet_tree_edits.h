#pragma once
// Tree edits made under tag 1, which a library page's selection handler reads
// as "not now": clearing the tree or removing a node does not make the page
// show the row that becomes current meanwhile.

#include <QTreeWidget>

#include "velcor/navigator/ui/navigator_nodes.h"

namespace velcor::navigator {

inline void ClearTreeQuietly(QTreeWidget* tree) {
  SetTag(tree, 1);
  tree->clear();
  SetTag(tree, 0);
}

inline void DeleteNodeQuietly(QTreeWidget* tree, QTreeWidgetItem* node) {
  SetTag(tree, 1);
  delete node;
  SetTag(tree, 0);
}

}  // namespace velcor::navigator
