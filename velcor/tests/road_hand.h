#pragma once
// The hand that takes the steps of an engineer's road through the running
// program. Offscreen it is Qt's test events sent into the widgets; on a real X
// display with a window manager (scripts/road-test-screens) it is the real
// pointer and keyboard of that display (xdotool), so a click reaches only what
// a person could reach: a dialog hidden behind another window is not clicked,
// and the step fails saying where the click went.
// Each step returns once the program has taken it (the handlers it started,
// modal dialogs included, have run).

#include <QKeySequence>
#include <QString>

class QAbstractItemView;
class QAction;
class QComboBox;
class QLineEdit;
class QModelIndex;
class QPoint;
class QTabBar;
class QTreeView;
class QWidget;

namespace velcor::road {

// From now on the steps use the real pointer and keyboard of $DISPLAY.
void UseTheRealPointer();
bool UsesTheRealPointer();

// A click (a double click) on `target`, at its centre or at `local`.
void Click(QWidget& target);
void ClickAt(QWidget& target, const QPoint& local);
void DoubleClick(QWidget& target);

// The item `index` of `view` clicked, which makes it the current one.
void ClickItem(QAbstractItemView& view, const QModelIndex& index);
void DoubleClickItem(QAbstractItemView& view, const QModelIndex& index);

// The branch of `index` in `tree` opened through its expand mark (nothing when open).
void ExpandItem(QTreeView& tree, const QModelIndex& index);

// The tab whose caption is `caption` clicked.
void ClickTab(QTabBar& tabs, const QString& caption);

// `text` chosen in the drop-down list: the list opened and its item clicked.
void Choose(QComboBox& list, const QString& text);

// The menu item chosen through its menu bar and menus.
void ChooseMenuItem(QAction& item);

// `text` typed over the whole content of `edit` (clicked first); true when
// the edit then holds exactly `text`.
bool TypeInto(QLineEdit& edit, const QString& text);

// `keys` pressed with the focus in `window`'s window, which must be the active
// one on a display (offscreen it is made the active one).
void PressKey(QWidget& window, const QKeySequence& keys);

// `window` closed as a person closes it: the close key of its frame (Alt+F4)
// on a real display (its title bar clicked first when it is not the active
// window), close() offscreen.
void CloseWindow(QWidget& window);

// Whether no window that the window manager stacks above `window` covers any
// of it (always true offscreen, where there is no window manager).
bool IsInFullView(QWidget& window);

}  // namespace velcor::road
