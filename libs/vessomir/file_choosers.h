#pragma once
// The Open and Save file choosers over a caller's buffer. A filter is the
// double-NUL-terminated list of description and pattern pairs
// ("Scripts\0*.dat;*.txt\0\0"); the buffer holds the proposed name or
// pattern and, after a choice, the chosen full path.

#include <string>

#include "libs/vessomir/window_handle.h"

namespace vessomir {

// Extended error codes of a chooser that returned 0; 0 after a cancel.
constexpr unsigned long CDERR_NOTEMPLATE = 0x0003;
constexpr unsigned long CDERR_NOHINSTANCE = 0x0004;
constexpr unsigned long FNERR_BUFFERTOOSMALL = 0x3003;
unsigned long CommDlgExtendedError();
// Set by the toolbox's own choosers; each chooser starts by clearing it.
void SetCommDlgExtendedError(unsigned long code);
// Copies a chosen path into the caller's buffer; when it does not fit the
// buffer is left alone and the error is FNERR_BUFFERTOOSMALL.
bool CopyChosenPath(const std::string& chosen, char* file, unsigned size);

// Non-zero when the user chose a file. With `mustExist` 0 a new name may be
// chosen once the user agreed to create it.
int QZGetOpenFileName(WindowHandle owner, char* file, unsigned size, const char* defaultExtension,
                      const char* filter, const char* initialFolder, const char* title, int mustExist);

// Non-zero when the user chose a file; a new name is accepted, and an
// existing file is overwritten only after the user agreed.
int QZGetSaveFileName(WindowHandle owner, char* file, unsigned size, const char* defaultExtension,
                      const char* filter, const char* initialFolder, const char* title);

}  // namespace vessomir
