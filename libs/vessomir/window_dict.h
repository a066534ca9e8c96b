#pragma once
// The process-wide table from a window to the object that answers its
// messages: plain windows and plain dialogs bind themselves here at their
// first message and leave it at their last. Made and released by the
// library entry only.

#include <cstdint>

#include "libs/vessomir/bucket_dictionary.h"
#include "libs/vessomir/window_handle.h"

namespace vessomir {

class WindowDict {
 public:
  struct HandleHash {
    std::size_t operator()(WindowHandle window) const { return WindowDict::hashHWND(window); }
  };
  using Dictionary = BucketDictionary<WindowHandle, void*, HandleHash>;

  // The handle's own value.
  static unsigned hashHWND(WindowHandle window) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(window));
  }
  // A fresh empty table, the old one deleted.
  static void initStaticVars();
  static void destroyStaticVars();

  // Null until initStaticVars.
  static Dictionary* winDict;
};

}  // namespace vessomir
