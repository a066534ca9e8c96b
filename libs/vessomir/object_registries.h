#pragma once
// Process-wide tables that find the object behind a window handle or a
// pointer, 100 entries each, and the pointer a window carries for its object.
// Only the GUI thread uses them; callers keep within 100 entries.

#include "libs/vessomir/window_handle.h"

namespace vessomir {

// With a handle, stores (handle, object); with a null handle, makes `object`
// the pending object, which unknown handles are given (a window being made).
void SetHandleObject(void* object, void* handle);
void* GetHandleObject(WindowHandle handle, int remove);

// A null key does nothing. An unknown key gives null.
void SetPointerObject(void* object, void* key);
void* GetPointerObject(void* key, int remove);

void SetWindowPtr(WindowHandle window, void* pointer);
void* GetWindowPtr(WindowHandle window);

}  // namespace vessomir
