#pragma once
// The editing dialogs of the value formats, reached through an interface that
// the dialogs fill when they are wired; a format that needs one before then
// throws std::logic_error rather than quietly reporting a cancelled dialog.

#include "libs/vessomir/window_handle.h"

namespace vessomir {

class UDKeyData;

enum class FormatDialogKind { Number, Real, String };

class FormatDialogs {
 public:
  virtual ~FormatDialogs() = default;
  // Runs the kind's dialog on `key`, owned by `parent`; 1 when the user confirmed.
  virtual int run(FormatDialogKind kind, WindowHandle parent, UDKeyData& key) = 0;
};

class FormatType;

// Null unwires them.
void SetFormatDialogs(FormatDialogs* dialogs);
// Throws std::logic_error when no dialogs are wired.
int RunFormatDialog(FormatDialogKind kind, WindowHandle parent, UDKeyData& key);
// Runs the dialog only when `key`'s format is of `format`'s kind; 0 otherwise.
int RunFormatDialogOfKind(const FormatType& format, FormatDialogKind kind, WindowHandle parent, UDKeyData& key);

}  // namespace vessomir
