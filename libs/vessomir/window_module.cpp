/*
 * Records a window's module as a pointer-sized number in a Qt property and finds it again by
 * climbing the parents, so controls share their dialog's module. LoadWindowModuleString uses that
 * answer to choose the string table.
 */
#include "libs/vessomir/window_module.h"

#include <QVariant>
#include <QWidget>
#include <vector>

namespace vessomir {
namespace {
constexpr const char* kModuleProperty = "vessomirModule";
}

void SetWindowModule(QWidget* window, const ResourceModule* module) {
  if (window) window->setProperty(kModuleProperty, QVariant::fromValue(reinterpret_cast<quintptr>(module)));
}

const ResourceModule* WindowModule(WindowHandle window) {
  if (!IsWindow(window)) return nullptr;
  for (const QWidget* widget = window; widget; widget = widget->parentWidget()) {
    const QVariant module = widget->property(kModuleProperty);
    // A recorded null is still valid and ends the climb: such a window belongs to the main module
    // even under a parent with another one.
    if (module.isValid()) return reinterpret_cast<const ResourceModule*>(module.value<quintptr>());
  }
  return nullptr;
}

std::string LoadWindowModuleString(WindowHandle window, unsigned id, int room) {
  if (room < 1) return std::string();
  std::vector<char> buf(static_cast<std::size_t>(room), '\0');
  const ResourceModule* module = WindowModule(window);
  const int length = module ? LoadModuleString(module, id, buf.data(), room) : LoadMainModuleString(id, buf.data(), room);
  return length > 0 ? std::string(buf.data()) : std::string();
}

}  // namespace vessomir
