/*
 * Shows tab characters as columns by giving a list its own item delegate. SetListTabStops turns
 * the stops into pixels once and stores them in the delegate, which paints from them; ListTabStops
 * reads them back from there. A later change of font does not move the stops.
 */
#include "libs/vessomir/list_tab_stops.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace vessomir {
namespace {

class TabStopDelegate : public QStyledItemDelegate {
 public:
  TabStopDelegate(std::vector<int> stops, QObject* parent) : QStyledItemDelegate(parent), stops_(std::move(stops)) {}
  const std::vector<int>& stops() const { return stops_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString text = item.text;
    // With the text taken out, the style draws the background, selection and icon, and the text is
    // laid out once, below.
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    if (!style) return;
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    QTextOption layout;
    layout.setWrapMode(QTextOption::NoWrap);
    QList<qreal> tabs;
    for (int stop : stops_) tabs.append(stop);
    layout.setTabArray(tabs);
    painter->save();
    painter->setFont(item.font);
    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRectF(area), text, layout);
    painter->restore();
  }

 private:
  std::vector<int> stops_;
};

}  // namespace

void SetListTabStops(QListWidget* list, const std::vector<int>& dialogUnits) {
  if (!list) return;
  const QWidget* dialog = list->window();
  const int average = QFontMetrics(dialog ? dialog->font() : list->font()).averageCharWidth();
  std::vector<int> pixels;
  // The division drops the fraction: 30 units at an average width of 7 give 210 / 4 = 52 pixels.
  for (int units : dialogUnits) pixels.push_back(units * average / 4);
  // A view does not own its delegate, so the old one is deleted here; the new one is a child of
  // the list and goes with it.
  delete list->itemDelegate();
  list->setItemDelegate(new TabStopDelegate(std::move(pixels), list));
}

std::vector<int> ListTabStops(const QListWidget* list) {
  const auto* delegate = list ? dynamic_cast<const TabStopDelegate*>(list->itemDelegate()) : nullptr;
  return delegate ? delegate->stops() : std::vector<int>();
}

}  // namespace vessomir
