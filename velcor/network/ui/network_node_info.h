#pragma once
// The network tree's node records on a tree widget: the records are those
// of the page state (network_nodes.h); this adds the tree's levels.

#include "velcor/network/network_nodes.h"

class QTreeWidgetItem;

namespace velcor::network {

// A node's level: 0 for a top-level node.
int NodeLevel(const QTreeWidgetItem* node);

}  // namespace velcor::network
