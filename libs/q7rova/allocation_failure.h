#pragma once

#include <string_view>

namespace q7rova {

// Writes the text to standard error and ends the process.
[[noreturn]] void EndOnAllocationFailure(std::string_view text);

}  // namespace q7rova
