/*
 * Passes requests for a format dialog on to one registered object, which is not owned here and
 * must outlive its registration.
 */
#include "libs/vessomir/format_dialogs.h"

#include <stdexcept>

#include "libs/vessomir/ud_key_data.h"

namespace vessomir {
namespace {
FormatDialogs* gFormatDialogs = nullptr;
}

void SetFormatDialogs(FormatDialogs* dialogs) { gFormatDialogs = dialogs; }

int RunFormatDialog(FormatDialogKind kind, WindowHandle parent, UDKeyData& key) {
  if (!gFormatDialogs) throw std::logic_error("The format dialogs are not wired");
  return gFormatDialogs->run(kind, parent, key);
}

int RunFormatDialogOfKind(const FormatType& format, FormatDialogKind kind, WindowHandle parent, UDKeyData& key) {
  // Checked before the wiring, so a format of another kind gives 0 even when no dialogs are
  // registered.
  if (!key.getFormat()->isA(format)) return 0;
  return RunFormatDialog(kind, parent, key);
}

}  // namespace vessomir
