/*
 * Paints a caption whose parts stand over the matching columns of a fixed-pitch list. Each paint
 * splits the caption and works out one rectangle per part: the columns are measured in the list's
 * font, the parts in the label's own, so the two fonts may differ. The list is held by reference
 * and must outlive the label, and both must lie in the same window, since their positions are
 * compared through it.
 */
#include "velcor/dialogs/column_heading_label.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <cmath>
#include <utility>

namespace velcor::dialogs {

ColumnHeadingLabel::ColumnHeadingLabel(const QString& caption, const QListWidget& list,
                                       std::vector<HeadingColumn> columns, QWidget* parent, int textInset)
    : QLabel(caption, parent), list_(list), columns_(std::move(columns)), textInset_(textInset) {}

int ColumnHeadingLabel::StyledItemTextInset(const QListWidget& list) {
  return list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
}

QStringList ColumnHeadingLabel::Parts(const QString& caption) {
  static const QRegularExpression kGap(QStringLiteral("\\s{2,}"));
  return caption.trimmed().split(kGap, Qt::SkipEmptyParts);
}

QList<QRect> ColumnHeadingLabel::PartAreas() const {
  const QFontMetrics own(font());
  // The list's lines start at the left of its viewport, inside the item's text inset.
  const QWidget* viewport = list_.viewport();
  // Both origins are mapped into the shared window and subtracted, which gives the viewport's left
  // edge in label coordinates even when the two widgets have different parents.
  const int viewLeft = viewport->mapTo(window(), QPoint()).x() - mapTo(window(), QPoint()).x();
  const int origin = viewLeft + textInset_;
  // Where character `n` of a line starts: the pitch is fractional, so n pitches are measured together.
  const QFontMetricsF lines(list_.font());
  const auto at = [&lines, origin](int n) {
    // At a pitch of 7.2 pixels ten characters give 72; rounding each pitch first would give 70 and
    // drift further along the line.
    return origin + static_cast<int>(std::lround(lines.horizontalAdvance(QString(n, QLatin1Char('0')))));
  };
  QList<QRect> areas;
  // A part without a column entry starts here, one blank after the part before it.
  int next = 0;
  for (const QString& part : Parts(text())) {
    const int width = own.horizontalAdvance(part);
    const int index = static_cast<int>(areas.size());
    int x = next;
    if (index < static_cast<int>(columns_.size())) {
      const HeadingColumn& column = columns_[index];
      // For the picture column, left is right minus the part's width, so each alignment below ends
      // the part at the picture's right edge.
      const int right = column.first == kPictureColumn ? viewLeft + viewport->width() - kPictureInset
                                                       : at(column.first + column.width);
      const int left = column.first == kPictureColumn ? right - width : at(column.first);
      if (column.alignment & Qt::AlignRight)
        x = right - width;
      else if (column.alignment & Qt::AlignHCenter)
        x = (left + right - width) / 2;
      else
        x = left;
    }
    areas.append(QRect(x, 0, width, own.height()));
    next = x + width + own.horizontalAdvance(QLatin1Char(' '));
  }
  return areas;
}

QSize ColumnHeadingLabel::sizeHint() const { return minimumSizeHint(); }

// The label stretches over the list; its caption's blanks must not widen the window.
QSize ColumnHeadingLabel::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

void ColumnHeadingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  const QStringList parts = Parts(text());
  const QList<QRect> areas = PartAreas();
  for (int i = 0; i < parts.size(); ++i) painter.drawText(areas[i], Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
}

}  // namespace velcor::dialogs
