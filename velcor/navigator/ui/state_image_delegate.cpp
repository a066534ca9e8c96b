/*
 * Paints a row's state image at the left edge and hands the row, moved right, to the standard
 * delegate; a row without a valid image index is painted unchanged.
 */
#include "velcor/navigator/ui/state_image_delegate.h"

#include <QPainter>

#include "velcor/core/ui/image_lists.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_nodes.h"

namespace velcor::navigator {

void StateImageDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariant state = index.data(kStateRole);
  const int image = state.isValid() ? state.toInt() : kNoStateImage;
  if (image < 0 || image >= core::ImageList.size()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QPixmap& pixmap = core::ImageList[image];
  // Centres the image vertically: 16 pixels in a 20-pixel row start 2 down. The row's own content
  // then begins 18 pixels in, 16 plus a gap of 2.
  painter->drawPixmap(option.rect.left(), option.rect.top() + (option.rect.height() - pixmap.height()) / 2, pixmap);
  QStyleOptionViewItem shifted = option;
  shifted.rect.setLeft(option.rect.left() + pixmap.width() + 2);
  QStyledItemDelegate::paint(painter, shifted, index);
}

// Rows without a state image get the extra width too.
QSize StateImageDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return QStyledItemDelegate::sizeHint(option, index) + QSize(18, 0);
}

}  // namespace velcor::navigator
