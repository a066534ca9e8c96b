/*
 * Keeps a list of recently opened paths and mirrors it in a menu and an INI section. Paths enter
 * the list through setLogFile, which reorders it, trims it and refreshes the menu; lire reloads a
 * profile by the same route. init has to come first, because it empties the list and sets the
 * window and command ids that the menu update and the lookup depend on. Choosing an item sends its
 * id to the window as WM_COMMAND, and getLogFile turns that id back into a path.
 */
#include "libs/vessomir/historic_menu_file.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <string>

#include "libs/vessomir/window_classes.h"
#include "libs/vessomir/window_messages.h"
#include "platform/os/ini_file.h"

namespace vessomir {
namespace {

constexpr const char* kSection = "Files_opened";

std::string KeyOf(int number) { return "File_" + std::to_string(number); }

QMenuBar* MenuBarOf(WindowHandle window) {
  if (!IsWindow(window)) return nullptr;
  // Asks for menuWidget() because menuBar() would create an empty bar where there is none. The
  // cast gives null when the menu widget is of another kind.
  if (auto* main = qobject_cast<QMainWindow*>(window)) return qobject_cast<QMenuBar*>(main->menuWidget());
  return window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

QAction* CommandItem(const QMenu* menu, unsigned id) {
  for (QAction* item : menu->actions()) {
    // Items without data must be skipped, since toUInt() on them gives 0 and would match id 0.
    if (!item->menu() && item->data().isValid() && item->data().toUInt() == id) return item;
  }
  return nullptr;
}

}  // namespace

void HistoricMenuFile::init(WindowHandle owner, unsigned marker, unsigned first) {
  window = owner;
  markerId = marker;
  firstId = first ? first : marker + 1;
  paths.clear();
}

void HistoricMenuFile::setLogFile(const char* path) {
  if (!path || !*path) return;
  const RWCString entry(path);
  // Removing before inserting moves a known path instead of doubling it: a, b, c with c opened
  // again becomes c, a, b.
  paths.erase(std::remove(paths.begin(), paths.end(), entry), paths.end());
  paths.insert(paths.begin(), entry);
  if (paths.size() > kMaxFiles) paths.resize(kMaxFiles);
  updateMenu();
}

void HistoricMenuFile::updateMenu() const {
  QMenuBar* bar = MenuBarOf(window);
  if (!bar) return;
  QMenu* submenu = nullptr;
  const QList<QAction*> entries = bar->actions();
  // Searched from the last menu backwards, so the rightmost one holding the marker wins.
  for (auto entry = entries.rbegin(); entry != entries.rend() && !submenu; ++entry) {
    if ((*entry)->menu() && CommandItem((*entry)->menu(), markerId)) submenu = (*entry)->menu();
  }
  if (!submenu) return;
  // The first entry's item is missing just until the first update, so later updates add no second
  // separator.
  if (!CommandItem(submenu, firstId)) submenu->addSeparator();
  for (size_t i = 0; i < paths.size(); ++i) {
    const unsigned id = firstId + static_cast<unsigned>(i);
    const QString label = QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(paths[i]));
    if (QAction* item = CommandItem(submenu, id)) {
      item->setText(label);
      continue;
    }
    QAction* item = submenu->addAction(label);
    item->setData(id);
    // The window hears the new item as it hears the menu's own commands.
    WindowHandle owner = window;
    // With the item as context the connection ends when the item does. The lambda holds copies of
    // the window and id, not this object, which may be copied or destroyed meanwhile.
    QObject::connect(item, &QAction::triggered, item,
                     [owner, id] { SendMessage(owner, WM_COMMAND, MakeCommand(id, 0), 0); });
  }
  bar->update();
}

void HistoricMenuFile::getLogFile(unsigned commandId, RWCString& path) const {
  const unsigned index = commandId - firstId;
  // An id below firstId wraps to a huge index in the unsigned subtraction; the first test rules it
  // out explicitly.
  path = commandId >= firstId && index < paths.size() ? paths[index] : RWCString();
}

void HistoricMenuFile::ecrire(const char* profileFile) const {
  for (size_t i = 0; i < paths.size(); ++i) {
    platform::os::WriteIniString(profileFile ? profileFile : "", kSection, KeyOf(static_cast<int>(i) + 1), paths[i]);
  }
}

void HistoricMenuFile::lire(const char* profileFile) {
  paths.clear();
  for (int k = kMaxFiles; k >= 1; --k) {
    std::string path = platform::os::ReadIniString(profileFile ? profileFile : "", kSection, KeyOf(k), "");
    if (path.size() > kMaxPath) path.resize(kMaxPath);
    setLogFile(path.c_str());
  }
}

}  // namespace vessomir
