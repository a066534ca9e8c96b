#pragma once
// The user's own folders under the XDG rules, where this layer keeps the Windows
// folder and the registry, and where the report generator leaves its workbooks.

#include <string>

namespace platform::os {

// $XDG_DATA_HOME or ~/.local/share, with a trailing "/"; empty when no home is known.
std::string UserDataFolder();
// $XDG_CONFIG_HOME or ~/.config, with a trailing "/"; empty when no home is known.
std::string UserConfigFolder();
// "Velcor Reports/" in $XDG_DOCUMENTS_DIR or ~/Documents; empty when no home is known.
std::string UserReportFolder();

}  // namespace platform::os
