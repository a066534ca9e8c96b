#pragma once
// The module that owns a window: the one whose string table a window's own
// texts come from. A window without one (nor an ancestor with one) belongs to
// the process's main module, which made it.

#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/window_handle.h"

namespace vessomir {

void SetWindowModule(QWidget* window, const ResourceModule* module);
// Null for the main module, and for a dead or null handle.
const ResourceModule* WindowModule(WindowHandle window);

// Text `id` of the module owning `window`, at most `room` - 1 bytes; empty when missing.
std::string LoadWindowModuleString(WindowHandle window, unsigned id, int room);

}  // namespace vessomir
