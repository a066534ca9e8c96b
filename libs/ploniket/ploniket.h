#pragma once
// The structure-update library's entry point, as the main program links it.

#include <cstdint>

class QWidget;

extern "C" {

// Brings the tables of the folders of the argument line to the structure of
// the update script: "mode script folder[;folder...] version [versionCheck
// [versionWrite [backup]]]", "|" standing for a blank in the script and the
// folders. Runs on the caller's thread, its dialogs owned by `parent` (may be
// null). 1 when at least one folder run completed, 0 when none did (the user
// cancelled, a check failed, nothing was newer, or the line had fewer than
// two fields).
std::int32_t UpdateDbf_Init(QWidget* parent, const char* argumentLine);
}
