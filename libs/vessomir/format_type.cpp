/*
 * Supplies the empty type name that a format class without its own override returns.
 */
#include "libs/vessomir/format_type.h"

namespace vessomir {

std::string FormatType::getTypeName(WindowHandle) const { return std::string(); }

}  // namespace vessomir
