#pragma once
// The network tree's node records on a tree widget: the records are those
// of the page state (network_nodes.h); this adds the tree's levels.

#include "velcor/network/network_nodes.h"

class QTreeWidgetItem;

namespace velcor::network {

// A node's level: 0 for a top-level node.
int NodeLevel(const QTreeWidgetItem* node);

// The levels of the networks and their feeders below the root and the boroughs.
inline constexpr int kNetworkNodeLevel = 2;
inline constexpr int kFeederNodeLevel = 3;

}  // namespace velcor::network
