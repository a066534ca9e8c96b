/*
 * Keeps a tree node's image indexes in the data of column 0 and draws one of them as its icon.
 */
#include "velcor/core/ui/tree_node_images.h"

#include <QIcon>

#include "velcor/core/ui/image_lists.h"

namespace velcor::core {

void SetNodeImage(QTreeWidgetItem* node, int image) {
  node->setData(0, kImageRole, image);
  // An index outside ImageList, such as -1, gives an empty icon, yet NodeImage still returns the
  // stored number.
  node->setIcon(0, image >= 0 && image < ImageList.size() ? QIcon(ImageList[image]) : QIcon());
}

int NodeImage(const QTreeWidgetItem* node) {
  const QVariant image = node->data(0, kImageRole);
  return image.isValid() ? image.toInt() : -1;
}

void SetNodeStateImage(QTreeWidgetItem* node, int image) { node->setData(0, kStateRole, image); }

int NodeStateImage(const QTreeWidgetItem* node) {
  const QVariant state = node->data(0, kStateRole);
  return state.isValid() ? state.toInt() : kNoStateImage;
}

}  // namespace velcor::core
