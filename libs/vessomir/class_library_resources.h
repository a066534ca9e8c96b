#pragma once
// The module whose templates and texts the class-library dialogs (the tool
// dialogs and pages) are built from; null: none, so nothing is built.

#include "libs/vessomir/resource_module.h"

namespace vessomir {

void AfxSetResourceHandle(const ResourceModule* module);
const ResourceModule* AfxGetResourceHandle();

}  // namespace vessomir
