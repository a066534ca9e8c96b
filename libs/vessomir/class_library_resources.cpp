/*
 * Holds one module pointer for the whole process, not owned here and null until set.
 */
#include "libs/vessomir/class_library_resources.h"

namespace vessomir {
namespace {
const ResourceModule* gResourceHandle = nullptr;
}

void AfxSetResourceHandle(const ResourceModule* module) { gResourceHandle = module; }
const ResourceModule* AfxGetResourceHandle() { return gResourceHandle; }

}  // namespace vessomir
