#pragma once
// The images of a tree node as the program's trees keep them: the node's own
// image and its state image (tagged, locked, checked), as indexes of
// ImageList, held in the node's data and drawn by the trees' delegates.

#include <QTreeWidgetItem>

namespace velcor::core {

constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kStateRole = Qt::UserRole + 2;
constexpr int kNoStateImage = -1;

// The image for the node and for its selected state; -1 none.
void SetNodeImage(QTreeWidgetItem* node, int image);
int NodeImage(const QTreeWidgetItem* node);
void SetNodeStateImage(QTreeWidgetItem* node, int image);
int NodeStateImage(const QTreeWidgetItem* node);

}  // namespace velcor::core
