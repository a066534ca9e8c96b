#include "velcor/tests/road_hand.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <QWindow>
#include <functional>

namespace velcor::road {
namespace {

bool gRealPointer = false;

std::string Name(const QWidget& widget) {
  const QString name = widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                                      : widget.objectName();
  return (name + QStringLiteral(" in \"") + widget.window()->windowTitle() + QStringLiteral("\"")).toStdString();
}

// A tool of the X display (xdotool, xprop) run with an argument vector; its output.
QByteArray RunTool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  const bool ended = tool.waitForFinished(10000);
  if (!ended || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString() << " failed: "
                  << tool.readAllStandardError().toStdString();
  return tool.readAllStandardOutput();
}

void Xdotool(const QStringList& arguments) { RunTool(QStringLiteral("xdotool"), arguments); }

// The window of `target` shown, mapped and left where the window manager put it.
bool WaitUntilReachable(QWidget& target) {
  if (!QTest::qWaitFor([&target] { return target.isVisible(); }, 5000)) {
    ADD_FAILURE() << Name(target) << " is not shown";
    return false;
  }
  QWidget* window = target.window();
  if (!QTest::qWaitForWindowExposed(window, 5000)) {
    ADD_FAILURE() << Name(target) << ": its window never showed on the screen";
    return false;
  }
  // The window manager may still move a window it has just mapped.
  QPoint last = target.mapToGlobal(QPoint());
  for (int settled = 0, tries = 0; settled < 2 && tries < 40; ++tries) {
    QTest::qWait(40);
    const QPoint now = target.mapToGlobal(QPoint());
    settled = now == last ? settled + 1 : 0;
    last = now;
  }
  return true;
}

// Every event that reaches a widget of the program, shown to `seen` while the watch lives.
class EventWatch : public QObject {
 public:
  explicit EventWatch(std::function<void(QWidget&, const QEvent&)> seen) : seen_(std::move(seen)) {
    qApp->installEventFilter(this);
  }
  ~EventWatch() override { qApp->removeEventFilter(this); }
  EventWatch(const EventWatch&) = delete;
  EventWatch& operator=(const EventWatch&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched->isWidgetType()) seen_(static_cast<QWidget&>(*watched), *event);
    return false;
  }

 private:
  std::function<void(QWidget&, const QEvent&)> seen_;
};

// The real pointer moved onto `local` of `target` and clicked `count` times;
// returns once the program has handled the last release.
void PointerClick(QWidget& target, const QPoint& local, int count) {
  if (!WaitUntilReachable(target)) return;
  const QPoint at = target.mapToGlobal(local);
  // Which widget the click reached, seen as the program receives it.
  QPointer<QWidget> pressed;
  bool released = false;
  EventWatch watch([&pressed, &released](QWidget& widget, const QEvent& event) {
    const QEvent::Type type = event.type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && !pressed) pressed = &widget;
    else if (type == QEvent::MouseButtonRelease && pressed) released = true;
  });
  Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
           QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count), QStringLiteral("--delay"),
           QStringLiteral("80"), QStringLiteral("1")});
  // The click may close the window that holds the target (a menu's Close item).
  const QPointer<QWidget> held(&target);
  const std::string name = Name(target);
  const bool handled = QTest::qWaitFor([&released] { return released; }, 5000);
  if (!held) return;
  if (!handled) {
    ADD_FAILURE() << "The click on " << name << " at " << at.x() << "," << at.y()
                  << " reached no window of the program that could take it";
  } else if (!pressed || (pressed != &target && !target.isAncestorOf(pressed))) {
    ADD_FAILURE() << "The click meant for " << name << " at " << at.x() << "," << at.y() << " reached "
                  << (pressed ? Name(*pressed) : std::string("a window that closed"))
                  << ": something covers it";
  }
}

// The xdotool name of one key chord of a key sequence.
QString XdotoolKey(const QKeyCombination& chord) {
  QStringList parts;
  const Qt::KeyboardModifiers modifiers = chord.keyboardModifiers();
  if (modifiers & Qt::ControlModifier) parts << QStringLiteral("ctrl");
  if (modifiers & Qt::ShiftModifier) parts << QStringLiteral("shift");
  if (modifiers & Qt::AltModifier) parts << QStringLiteral("alt");
  const Qt::Key key = chord.key();
  QString name = QKeySequence(key).toString(QKeySequence::PortableText);
  if (key == Qt::Key_Escape) name = QStringLiteral("Escape");
  else if (key == Qt::Key_Delete) name = QStringLiteral("Delete");
  else if (key == Qt::Key_Backspace) name = QStringLiteral("BackSpace");
  else if (name.size() == 1) name = name.toLower();
  parts << name;
  return parts.join(u'+');
}

// Offscreen there is no window manager: the window is made the active one.
// On a display the person's last click or the program made it active, or the
// key goes elsewhere: that is a failure, not something the hand mends.
void ExpectActiveWindow(QWidget& widget) {
  QWidget* window = widget.window();
  if (!gRealPointer && QApplication::activeWindow() != window) window->activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 3000))
      << Name(widget) << " is not the active window: the key goes to "
      << (QApplication::activeWindow() ? Name(*QApplication::activeWindow()) : std::string("no window of the program"));
}

}  // namespace

void UseTheRealPointer() { gRealPointer = true; }

bool UsesTheRealPointer() { return gRealPointer; }

void ClickAt(QWidget& target, const QPoint& local) {
  if (gRealPointer) PointerClick(target, local, 1);
  else QTest::mouseClick(&target, Qt::LeftButton, {}, local);
}

void Click(QWidget& target) { ClickAt(target, target.rect().center()); }

void DoubleClick(QWidget& target) {
  if (gRealPointer) PointerClick(target, target.rect().center(), 2);
  else QTest::mouseDClick(&target, Qt::LeftButton, {}, target.rect().center());
}

void ClickItem(QAbstractItemView& view, const QModelIndex& index) {
  if (!gRealPointer) {
    view.setCurrentIndex(index);
    return;
  }
  view.scrollTo(index);
  ClickAt(*view.viewport(), view.visualRect(index).center());
}

void DoubleClickItem(QAbstractItemView& view, const QModelIndex& index) {
  view.scrollTo(index);
  if (gRealPointer) PointerClick(*view.viewport(), view.visualRect(index).center(), 2);
  else QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
}

void ExpandItem(QTreeView& tree, const QModelIndex& index) {
  if (tree.isExpanded(index)) return;
  if (!gRealPointer) {
    tree.expand(index);
    return;
  }
  tree.scrollTo(index);
  const QRect item = tree.visualRect(index);
  ClickAt(*tree.viewport(), QPoint(item.left() - tree.indentation() / 2, item.center().y()));
  EXPECT_TRUE(QTest::qWaitFor([&tree, index] { return tree.isExpanded(index); }, 3000))
      << Name(tree) << ": the branch stays closed";
}

void ClickTab(QTabBar& tabs, const QString& caption) {
  for (int i = 0; i < tabs.count(); ++i) {
    if (tabs.tabText(i) != caption) continue;
    ClickAt(tabs, tabs.tabRect(i).center());
    return;
  }
  ADD_FAILURE() << "No tab \"" << caption.toStdString() << "\" in " << Name(tabs);
}

void Choose(QComboBox& list, const QString& text) {
  const int index = list.findText(text);
  if (index < 0) {
    ADD_FAILURE() << "No \"" << text.toStdString() << "\" in " << Name(list);
    return;
  }
  if (!gRealPointer) {
    list.setCurrentIndex(index);
    emit list.activated(index);
    return;
  }
  // The item the person chose; the program may still refuse it and choose another.
  int chosen = -1;
  const QMetaObject::Connection seen =
      QObject::connect(&list, &QComboBox::activated, [&chosen](int activated) { chosen = activated; });
  Click(list);
  QAbstractItemView& popup = *list.view();
  ClickItem(popup, list.model()->index(index, list.modelColumn(), list.rootModelIndex()));
  EXPECT_TRUE(QTest::qWaitFor([&popup] { return !popup.isVisible(); }, 3000)) << Name(list) << ": the list stays open";
  QObject::disconnect(seen);
  EXPECT_EQ(chosen, index) << Name(list);
}

void ChooseMenuItem(QAction& item) {
  if (!gRealPointer) {
    item.trigger();
    return;
  }
  // The chain of menus from the menu bar down to the item.
  QList<QPair<QWidget*, QAction*>> steps;
  for (QAction* action = &item; action;) {
    QWidget* holder = nullptr;
    for (QObject* object : action->associatedObjects())
      if (auto* widget = qobject_cast<QWidget*>(object); widget && (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget)))
        holder = widget;
    if (!holder) {
      ADD_FAILURE() << "The menu item \"" << item.text().toStdString() << "\" is in no menu";
      return;
    }
    steps.prepend({holder, action});
    auto* menu = qobject_cast<QMenu*>(holder);
    action = menu ? menu->menuAction() : nullptr;
  }
  for (const auto& [holder, action] : steps) {
    QRect place;
    if (auto* bar = qobject_cast<QMenuBar*>(holder)) place = bar->actionGeometry(action);
    else place = static_cast<QMenu*>(holder)->actionGeometry(action);
    ClickAt(*holder, place.center());
  }
}

bool TypeInto(QLineEdit& edit, const QString& text) {
  if (!gRealPointer) {
    edit.selectAll();
    QTest::keyClicks(&edit, text);
    return edit.text() == text;
  }
  Click(edit);
  Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+a")});
  EXPECT_TRUE(QTest::qWaitFor([&edit] { return edit.selectedText() == edit.text(); }, 2000))
      << Name(edit) << ": Ctrl+A selected nothing";
  if (text.isEmpty()) {
    Xdotool({QStringLiteral("key"), QStringLiteral("BackSpace")});
    return QTest::qWaitFor([&edit] { return edit.text().isEmpty(); }, 2000);
  }
  Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("--"), text});
  return QTest::qWaitFor([&edit, text] { return edit.text() == text; }, 3000);
}

void PressKey(QWidget& window, const QKeySequence& keys) {
  ExpectActiveWindow(window);
  if (!gRealPointer) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keySequence(focus && window.window()->isAncestorOf(focus) ? focus : window.window(), keys);
    return;
  }
  for (int i = 0; i < keys.count(); ++i) {
    // The key has been handled once its release comes to a widget (its press
    // may have gone to a shortcut instead).
    bool released = false;
    EventWatch watch([&released](QWidget&, const QEvent& event) { released |= event.type() == QEvent::KeyRelease; });
    Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), XdotoolKey(keys[i])});
    EXPECT_TRUE(QTest::qWaitFor([&released] { return released; }, 5000))
        << keys.toString().toStdString() << " never reached " << Name(window);
  }
}

void CloseWindow(QWidget& window) {
  QWidget& frame = *window.window();
  if (!gRealPointer) {
    frame.close();
    return;
  }
  // The window manager takes the key and asks the active window to close. A
  // window that is not the active one is first clicked on its title bar, as a
  // person does (closing another window gives the focus back to its owner).
  if (QApplication::activeWindow() != &frame && WaitUntilReachable(frame)) {
    const QRect outer = frame.frameGeometry();
    const QPoint title(outer.center().x(), (outer.top() + frame.geometry().top()) / 2);
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(title.x()),
             QString::number(title.y()), QStringLiteral("click"), QStringLiteral("1")});
  }
  ExpectActiveWindow(frame);
  if (QApplication::activeWindow() != &frame) return;
  Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
  EXPECT_TRUE(QTest::qWaitFor([&frame] { return !frame.isVisible(); }, 5000)) << Name(frame) << " stays open";
}

bool IsInFullView(QWidget& window) {
  if (!gRealPointer) return true;
  QWidget& frame = *window.window();
  // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400111, 0x400113": bottom to top.
  const QString list = QString::fromLatin1(
      RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
  QList<qulonglong> stacking;
  for (const QString& id : list.section(u'#', -1).split(u',', Qt::SkipEmptyParts)) {
    bool read = false;
    const qulonglong value = id.trimmed().toULongLong(&read, 16);
    if (read) stacking.append(value);
  }
  // The native handle's id: Qt may have made the handle anew since the widget took its id.
  const auto idOf = [](QWidget& shown) { return shown.windowHandle() ? shown.windowHandle()->winId() : 0; };
  const qsizetype place = stacking.indexOf(idOf(frame));
  if (place < 0) return false;
  for (QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &frame || !other->isVisible() || stacking.indexOf(idOf(*other)) <= place) continue;
    if (other->frameGeometry().intersects(frame.frameGeometry())) return false;
  }
  return true;
}

}  // namespace velcor::road
