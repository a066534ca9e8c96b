#pragma once
// INI files with the Win32 private-profile semantics: sections and keys matched
// without regard to letter case, values trimmed and freed of one pair of enclosing
// quotes, integers read from their leading digits, and a file name without a
// folder taken from the Windows folder. Writes keep every other line of the file,
// add new lines with CR LF and replace the file whole under a lock.

#include <string>
#include <string_view>

namespace platform::os {

// The file an INI file name stands for: a bare name lies in the Windows folder.
std::string IniFilePath(std::string_view file);

// The value, or the default when the file, section or key is missing.
std::string ReadIniString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view defaultValue);

// The default when the key is missing or empty; otherwise the number its leading digits
// (after an optional sign) make, 0 when it starts with none.
int ReadIniInteger(std::string_view file, std::string_view section, std::string_view key, int defaultValue);

// Sets the value, creating the file, the section and the key as needed.
bool WriteIniString(std::string_view file, std::string_view section, std::string_view key, std::string_view value);

}  // namespace platform::os
