#pragma once
// A module handle of the toolbox library: the resources a host hands the
// library, here its string table (id to text). The process's main module is
// the host program's own string table (platform/ui), registered at start.

#include <QCursor>
#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QDialog;
class QMenu;
class QWidget;

namespace vessomir {

class ResourceModule {
 public:
  ResourceModule() = default;
  ResourceModule(std::initializer_list<std::pair<const unsigned, std::string>> strings) : strings_(strings) {}

  void SetString(unsigned id, std::string text) { strings_[id] = std::move(text); }
  // Null when the module has no text `id`.
  const std::string* FindString(unsigned id) const;

  // A dialog template: builds the host's dialog, owned by the given window,
  // with its controls carrying the template's ids (SetControlId).
  using DialogTemplate = std::function<QDialog*(QWidget* owner)>;
  void SetDialogTemplate(const std::string& name, DialogTemplate factory) { templates_[name] = std::move(factory); }
  // Null when the module has no template `name`.
  const DialogTemplate* FindDialogTemplate(const std::string& name) const {
    const auto found = templates_.find(name);
    return found == templates_.end() ? nullptr : &found->second;
  }

  // A menu: a new QMenu whose actions are its entries, each command
  // carrying its id as the action's data; the caller owns it.
  using MenuTemplate = std::function<QMenu*()>;
  void SetMenu(unsigned id, MenuTemplate factory) { menus_[id] = std::move(factory); }
  // Null when the module has no menu `id`.
  QMenu* LoadMenu(unsigned id) const;
  // A menu known by its name.
  void SetMenu(const std::string& name, MenuTemplate factory) { namedMenus_[name] = std::move(factory); }
  QMenu* LoadMenu(const std::string& name) const;

  struct Accelerator {
    QKeySequence key;
    unsigned short command;
  };
  using AcceleratorTable = std::vector<Accelerator>;
  void SetAccelerators(unsigned id, AcceleratorTable table) { accelerators_[id] = std::move(table); }
  // Null when the module has no table `id`; the module keeps it.
  const AcceleratorTable* LoadAccelerators(unsigned id) const;

  void SetIcon(unsigned id, QIcon icon) { icons_[id] = std::move(icon); }
  // A null icon when the module has none `id`.
  QIcon LoadIcon(unsigned id) const;

  void SetCursor(unsigned id, QCursor cursor) { cursors_[id] = std::move(cursor); }
  // Null when the module has no cursor `id`; the module keeps it.
  const QCursor* FindCursor(unsigned id) const {
    const auto found = cursors_.find(id);
    return found == cursors_.end() ? nullptr : &found->second;
  }

  void SetBitmap(const std::string& name, QPixmap bitmap) { bitmaps_[name] = std::move(bitmap); }
  // A null pixmap when the module has no bitmap `name`.
  QPixmap LoadBitmap(const std::string& name) const {
    const auto found = bitmaps_.find(name);
    return found == bitmaps_.end() ? QPixmap() : found->second;
  }

 private:
  std::map<unsigned, std::string> strings_;
  std::map<std::string, DialogTemplate> templates_;
  std::map<unsigned, MenuTemplate> menus_;
  std::map<std::string, MenuTemplate> namedMenus_;
  std::map<unsigned, AcceleratorTable> accelerators_;
  std::map<unsigned, QIcon> icons_;
  std::map<unsigned, QCursor> cursors_;
  std::map<std::string, QPixmap> bitmaps_;
};

// Loads text `id` of `module` into `buf` as Win32 LoadString does: at most
// `room` - 1 bytes and a NUL; the number of bytes copied, 0 (buffer untouched)
// when the module has no such text or is null.
int LoadModuleString(const ResourceModule* module, unsigned id, char* buf, int room);

// Text `id` from the process's main module in the same way.
int LoadMainModuleString(unsigned id, char* buf, int room);

// `module` first, then the process's main module.
int LoadStringWithFallback(const ResourceModule* module, unsigned id, char* buf, int room);

}  // namespace vessomir
