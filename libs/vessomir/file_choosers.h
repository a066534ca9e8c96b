#pragma once
// The Open and Save file choosers over a caller's buffer. A filter is the
// double-NUL-terminated list of description and pattern pairs
// ("Scripts\0*.dat;*.txt\0\0"); the buffer holds the proposed name or
// pattern and, after a choice, the chosen full path.

#include "libs/vessomir/window_handle.h"

namespace vessomir {

// Extended error codes of a chooser that returned 0; 0 after a cancel.
constexpr unsigned long FNERR_BUFFERTOOSMALL = 0x3003;
unsigned long CommDlgExtendedError();

// Non-zero when the user chose a file. With `mustExist` 0 a new name may be chosen.
int QZGetOpenFileName(WindowHandle owner, char* file, unsigned size, const char* defaultExtension,
                      const char* filter, const char* initialFolder, const char* title, int mustExist);

// Non-zero when the user chose a file; a new name is accepted, and an
// existing file is overwritten only after the user agreed.
int QZGetSaveFileName(WindowHandle owner, char* file, unsigned size, const char* defaultExtension,
                      const char* filter, const char* initialFolder, const char* title);

}  // namespace vessomir
