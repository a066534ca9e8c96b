#pragma once
// Run-time errors of the engines' file I/O. The engines do not recover from a
// short or malformed deck: the read error is written to the console (which
// the main program then sees as more than its ten lines) and the process ends.

#include <string>

namespace engines::common {

enum class ReadStatus { Ok, EndOfFile, BadValue };

// Exit statuses of a process ended by a run-time error.
inline constexpr int kEndOfFileExitStatus = 24;
inline constexpr int kBadValueExitStatus = 59;
inline constexpr int kFileErrorExitStatus = 30;

class Channel;

[[noreturn]] void StopOnReadError(const Channel& channel, ReadStatus status);
// A channel that cannot be opened, or is used without being open.
[[noreturn]] void StopOnFileError(int unit, const std::string& name, const std::string& what);

}  // namespace engines::common
