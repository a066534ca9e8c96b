#pragma once
// The chooser ExecApp offers when it cannot find a program. The host's
// "DLG_BROWSE" template holds the chooser's own controls (file-name edit,
// file and folder lists, drive box, OK, Cancel) and two more that keep
// telling whether the typed name begins an entry of the file list.

#include <string>

#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/window_handle.h"

namespace vessomir {

enum ProgramBrowserControl : unsigned {
  kBrowseOk = 1,
  kBrowseCancel = 2,
  kBrowseFileList = 1120,
  kBrowseFolderList = 1121,
  kBrowseDriveBox = 1137,
  kBrowseNameEdit = 1152,
  kBrowseFoundText = 1281,
  kBrowseFoundIcon = 1282,
};
// The check the chooser runs on opening and after each of its commands.
constexpr unsigned kBrowseCheckCommand = 1280;
constexpr unsigned kFoundIcon = 12002;
constexpr unsigned kNotFoundIcon = 12003;

// Non-zero when the user chose an existing "*.EXE" file; `file` (preset to
// the proposed name) then holds its full path. 0 after a cancel or a
// failure, told apart by CommDlgExtendedError (no module, no template,
// buffer too small).
int BrowseForProgram(WindowHandle owner, const ResourceModule* module, char* file, unsigned size, const char* title);

// The text of a chooser's extended error code; empty for 0 and unknown codes.
std::string ChooserErrorText(unsigned long code);

}  // namespace vessomir
