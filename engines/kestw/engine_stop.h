#pragma once
// A stop of the engine on data it cannot compute, with a console message and no
// warning code. The process ends with a failure status, never with success.

#include <string>

namespace engines::kestw {

inline constexpr int kDataStopExitStatus = 1;

[[noreturn]] void StopWithMessage(const std::string& message);

}  // namespace engines::kestw
