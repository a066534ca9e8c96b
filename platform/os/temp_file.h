#pragma once
// A new, uniquely named empty file, created so that no other program can take
// the name first.

#include <string>

namespace platform::os {

// Creates `folder` + `prefix` + six unique characters + `extension` (mode 0600)
// and returns its path; empty, with the last error set, when it cannot be made.
// `folder` ends with its separator.
std::string CreateUniqueFile(const std::string& folder, const std::string& prefix, const std::string& extension);

}  // namespace platform::os
