#pragma once
// The widgets the cable, duct-bank and shape pages build beside the tree and
// buttons every library page has: the caption, the preview of the selected
// row, the "Locked by:" pair and the tree's popup menu with its view items
// and "&Resynchronize".

#include <QString>

#include <functional>
#include <initializer_list>

class QAction;
class QLabel;
class QMenu;
class QRect;
class QTreeWidget;
class QWidget;

namespace platform::ui {
class CanvasWidget;
}

namespace velcor::navigator {

// The caption above the page's tree.
QLabel* AddPageCaption(QWidget* sheet, const QString& text, bool bold);

// The canvas that draws the selected row.
platform::ui::CanvasWidget* AddPreview(QWidget* sheet, const QString& name, const QRect& at);

// The hidden "Locked by:" caption at (left, top) and the owner's name just
// below it, named <word>LockedByLabel and <word>LockLabel.
void CreateLockLabels(QWidget* sheet, const QString& word, int left, int top, int width, QLabel*& lockedBy,
                      QLabel*& owner);

// A menu of the form `parent`, named `name`, that opens where `tree` is right-clicked.
QMenu* CreateTreePopupMenu(QWidget* parent, const QString& name, QTreeWidget* tree);

// The F4 item that reloads the trees from a shared database.
QAction* AddResynchronizeItem(QMenu* menu, const QString& name);

QAction* AddCheckableItem(QMenu* menu, const char* name, const char* caption);

// A view item checks itself only through its handler, which checks the item
// once the view is shown (or leaves the old view checked when it is not).
void ConnectViewItem(QAction* item, std::function<void()> handler);

// Checks `item` and unchecks the other items of its menu's view group.
void CheckOnlyViewItem(std::initializer_list<QAction*> group, const QAction* item);

}  // namespace velcor::navigator
