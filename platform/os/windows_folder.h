#pragma once
// The Windows folder: a private folder of the user (mode 0700) with its "TEMP"
// subfolder, both created on demand. The engines keep their multi-user work files
// in its "TEMP" subfolder; the Win32 queries for the Windows and the system
// directory both answer with it. VELCOR_WINDOWS_FOLDER names another folder (tests,
// a second installation); by default it is $XDG_DATA_HOME/velcor/Windows
// (~/.local/share/velcor/Windows).

#include <string>

namespace platform::os {

// Without a trailing separator, as Windows gives it; empty when the folder cannot be
// made private to the user (missing and not creatable, not a folder, or another owner's).
std::string WindowsFolder();
std::string SystemFolder();
// The "TEMP" subfolder with its trailing separator; empty on failure as above.
std::string WindowsTempFolder();

}  // namespace platform::os
