#include "velcor/core/ui/disabled_ok_reason.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <stdexcept>

namespace velcor::core {
namespace {

QBoxLayout* LayoutHolding(QLayout* layout, const QWidget* widget, int& index) {
  if (layout == nullptr) return nullptr;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget) {
      index = i;
      return qobject_cast<QBoxLayout*>(layout);
    }
    if (QBoxLayout* inner = LayoutHolding(item->layout(), widget, index)) return inner;
  }
  return nullptr;
}

// The line takes the row's free space, so that no button moves under the
// pointer as the line comes and goes: just before OK when the free space lies
// before it (buttons on the right), where the free space after it begins
// (buttons on the left), or at the end of a row without free space, where it
// takes the width the buttons do not need.
void PlaceTheLine(QBoxLayout& row, int okIndex, QLabel* line) {
  for (int i = 0; i < okIndex; ++i)
    if (row.itemAt(i)->spacerItem()) return row.insertWidget(okIndex, line);
  for (int i = okIndex + 1; i < row.count(); ++i)
    if (row.itemAt(i)->spacerItem()) return row.insertWidget(i, line);
  row.addWidget(line, 1);
}

}  // namespace

DisabledOkReason::DisabledOkReason(QAbstractButton* ok, std::function<QString()> reason)
    : QObject(ok), ok_(ok), reason_(std::move(reason)) {
  QWidget* parent = ok->parentWidget();
  int index = -1;
  QBoxLayout* row = LayoutHolding(parent->layout(), ok, index);
  if (row == nullptr) throw std::logic_error("the OK button stands in no box layout of its parent");
  line_ = new QLabel(parent);
  line_->setObjectName(QStringLiteral("DisabledOkReasonLabel"));
  QPalette palette = line_->palette();
  palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
  line_->setPalette(palette);
  PlaceTheLine(*row, index, line_);
  ok->installEventFilter(this);
  Refresh();
}

void DisabledOkReason::Refresh() { line_->setText(ok_->isEnabled() ? QString() : reason_()); }

bool DisabledOkReason::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ok_ && event->type() == QEvent::EnabledChange) Refresh();
  return QObject::eventFilter(watched, event);
}

}  // namespace velcor::core
