#pragma once

#include <QStyledItemDelegate>

namespace velcor::navigator {

// Draws a node's state image (tagged, locked, cut mark) left of its own image.
// Every navigator tree has its own: a view without a delegate draws no rows.
class StateImageDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace velcor::navigator
