#pragma once
// Run-time errors of the engines' file I/O. The engines do not recover from a
// short or malformed deck: the read error is written to the console (which
// the main program then sees as more than its ten lines), the engine's stop
// report writes its code where the main program looks for one, and the
// process ends.

#include <cstddef>
#include <functional>
#include <string>

namespace engines::common {

enum class ReadStatus { Ok, EndOfFile, BadValue };

// Exit statuses of a process ended by a run-time error without a stop report.
inline constexpr int kEndOfFileExitStatus = 24;
inline constexpr int kBadValueExitStatus = 59;
inline constexpr int kFileErrorExitStatus = 30;

class Channel;

[[noreturn]] void StopOnReadError(const Channel& channel, ReadStatus status);
// A record longer than any deck holds (a file without line ends).
[[noreturn]] void StopOnOverlongRecord(const Channel& channel, std::size_t longest);
// A channel that cannot be opened, or is used without being open.
[[noreturn]] void StopOnFileError(int unit, const std::string& name, const std::string& what);

// What the engine of the run writes when a run-time error stops it (its code
// in its warning file, with what goes along in a network study), given the
// unit of the file; returns the exit status. Held for the scope of the run.
class StopReport {
 public:
  explicit StopReport(std::function<int(int unit)> report);
  ~StopReport();
  StopReport(const StopReport&) = delete;
  StopReport& operator=(const StopReport&) = delete;
};

}  // namespace engines::common
