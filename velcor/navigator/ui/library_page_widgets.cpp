// The widgets the cable, duct-bank and shape pages build beside their tree.

#include "velcor/navigator/ui/library_page_widgets.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include "platform/ui/canvas_widget.h"

namespace velcor::navigator {

QLabel* AddPageCaption(QWidget* sheet, const QString& text, bool bold) {
  auto* caption = new QLabel(text, sheet);
  if (bold) {
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
  }
  caption->move(8, 4);
  return caption;
}

platform::ui::CanvasWidget* AddPreview(QWidget* sheet, const QString& name, const QRect& at) {
  auto* preview = new platform::ui::CanvasWidget(sheet);
  preview->setObjectName(name);
  preview->setGeometry(at);
  return preview;
}

void CreateLockLabels(QWidget* sheet, const QString& word, int left, int top, int width, QLabel*& lockedBy,
                      QLabel*& owner) {
  lockedBy = new QLabel(QStringLiteral("Locked by:"), sheet);
  lockedBy->setObjectName(word + QStringLiteral("LockedByLabel"));
  lockedBy->setGeometry(left, top, width, 16);
  owner = new QLabel(sheet);
  owner->setObjectName(word + QStringLiteral("LockLabel"));
  owner->setGeometry(left, top + 18, width, 16);
  lockedBy->hide();
  owner->hide();
}

QMenu* CreateTreePopupMenu(QWidget* parent, const QString& name, QTreeWidget* tree) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(name);
  tree->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(tree, &QWidget::customContextMenuRequested, menu,
                   [menu, tree](const QPoint& at) { menu->popup(tree->viewport()->mapToGlobal(at)); });
  return menu;
}

QAction* AddResynchronizeItem(QMenu* menu, const QString& name) {
  QAction* item = menu->addAction(QStringLiteral("&Resynchronize"));
  item->setObjectName(name);
  item->setShortcut(Qt::Key_F4);
  return item;
}

QAction* AddCheckableItem(QMenu* menu, const char* name, const char* caption) {
  QAction* item = menu->addAction(QString::fromUtf8(caption));
  item->setObjectName(QString::fromLatin1(name));
  item->setCheckable(true);
  return item;
}

void ConnectViewItem(QAction* item, std::function<void()> handler) {
  QObject::connect(item, &QAction::triggered, item, [item, handler = std::move(handler)](bool checked) {
    item->setChecked(!checked);
    handler();
  });
}

void CheckOnlyViewItem(std::initializer_list<QAction*> group, const QAction* item) {
  for (QAction* view : group) view->setChecked(view == item);
}

}  // namespace velcor::navigator
