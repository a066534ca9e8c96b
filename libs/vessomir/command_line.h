#pragma once
// A command-line text split into its arguments as Windows programs split
// theirs: blanks and tabs separate, double quotes group, backslashes are
// literal unless they stand before a double quote.

#include <string>
#include <vector>

namespace vessomir {

std::vector<std::string> SplitCommandLine(const std::string& commandLine);

}  // namespace vessomir
