#pragma once
// The controls of a dialog, found by the integer id the host gives each one,
// and the few control messages the dialog values send: text, text limit and
// the selection of a combo box.

#include <string>

#include "libs/vessomir/window_handle.h"

namespace vessomir {

// Gives `control` the id by which its dialog finds it.
void SetControlId(QWidget* control, unsigned id);
// The id given to `control`; 0 when it has none.
unsigned GetControlId(const QWidget* control);
// The live child of `dialog` with id `id`; null when the dialog is gone or has none.
QWidget* FindControl(WindowHandle dialog, unsigned id);

// The control's text cut to `room` - 1 bytes; empty when there is no such control.
std::string GetControlText(WindowHandle dialog, unsigned id, int room);
void SetControlText(WindowHandle dialog, unsigned id, const std::string& text);
// The same for a control in hand (null: none).
std::string GetWindowText(QWidget* control, int room);
void SetWindowText(QWidget* control, const std::string& text);
// An edit control (or a combo box's edit) accepts at most `limit` characters;
// 0 or less: as many as an edit can hold.
void LimitControlText(WindowHandle dialog, unsigned id, int limit);
// A combo box selects its first item that begins with `text`, letter case
// ignored; nothing changes when no item does or the control is no combo box.
void SelectComboString(WindowHandle dialog, unsigned id, const std::string& text);
// A check box or radio button of the dialog; false, or nothing done, for any other control.
bool IsControlChecked(WindowHandle dialog, unsigned id);
void CheckControl(WindowHandle dialog, unsigned id, bool checked);

}  // namespace vessomir
