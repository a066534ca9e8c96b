#pragma once
// The system's own text of a Win32 error code, as the system message table
// gives it (ending with CR LF); what users read in error reports.

#include <string>

namespace platform::os {

// Empty when the system has no text for `code`.
std::string SystemErrorText(int code);

}  // namespace platform::os
