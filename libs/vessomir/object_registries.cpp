/*
 * Keeps two fixed tables of keys and objects, searched from the front, and one pending object
 * beside them. A null key marks a free slot, so null is not stored as a key. The tables do not own
 * the objects: removing an entry only frees its slot.
 */
#include "libs/vessomir/object_registries.h"

#include <QVariant>
#include <QWidget>

namespace vessomir {
namespace {

constexpr int kEntries = 100;

struct Entry {
  void* key;
  void* object;
};

struct Registry {
  Entry entries[kEntries];

  void Store(void* key, void* object) {
    // A key already present is not looked for: stored again, it takes a second slot, and Find
    // gives the one nearer the front.
    for (Entry& entry : entries) {
      if (!entry.key) {
        entry = {key, object};
        return;
      }
    }
  }
  Entry* Find(void* key) {
    for (Entry& entry : entries)
      if (entry.key == key) return &entry;
    return nullptr;
  }
  void* Take(void* key, int remove, void* otherwise) {
    // The null test must come first, or Find would match a free slot.
    Entry* entry = key ? Find(key) : nullptr;
    if (!entry) return otherwise;
    void* object = entry->object;
    if (remove) *entry = {nullptr, nullptr};
    return object;
  }
};

// Plain zero-initialised data: no constructor runs at load.
Registry handleRegistry;
void* pendingObject;
Registry pointerRegistry;

constexpr const char* kWindowPointerProperty = "vessomirWindowPointer";

}  // namespace

void SetHandleObject(void* object, void* handle) {
  if (handle) handleRegistry.Store(handle, object);
  else pendingObject = object;
}

void* GetHandleObject(WindowHandle handle, int remove) {
  // A null or unknown handle gets the pending object, which stays pending even when `remove` is
  // set.
  return handleRegistry.Take(handle, remove, pendingObject);
}

void SetPointerObject(void* object, void* key) {
  if (key) pointerRegistry.Store(key, object);
}

void* GetPointerObject(void* key, int remove) { return pointerRegistry.Take(key, remove, nullptr); }

void SetWindowPtr(WindowHandle window, void* pointer) {
  if (IsWindow(window)) window->setProperty(kWindowPointerProperty, QVariant::fromValue(pointer));
}

void* GetWindowPtr(WindowHandle window) {
  if (!IsWindow(window)) return nullptr;
  return window->property(kWindowPointerProperty).value<void*>();
}

}  // namespace vessomir
