#pragma once
// The folder browser of the toolbox: a tree of folders that opens at the
// initial folder (the current folder when none is given) and shows the
// highlighted folder's path as its status.

#include <string>

#include "libs/vessomir/window_handle.h"

namespace vessomir {

// 1 and `chosen` set to the folder (no separator added) when the user chose
// one; 0 and `chosen` unchanged otherwise.
int QZSHBrowseForFolder(const std::string& initialFolder, const std::string& title, std::string& chosen,
                        WindowHandle owner);

}  // namespace vessomir
