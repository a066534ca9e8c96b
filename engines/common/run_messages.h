#pragma once
// The start and end messages that both engines write: the process-id file,
// the console banner (which the main program counts to judge a run), the
// one-record progress message file and the end lines.

#include <string>
#include <string_view>

#include "platform/os/clock.h"

namespace engines::common {

using RunDateTime = platform::os::LocalDateTime;

inline constexpr const char* kCalculationInProgress = "CALCULATION IN PROGRESS - PLEASE WAIT...";

// "2006-03-23  15:55:52:007"
std::string DateTimeText(const RunDateTime& at);
// "Begin calculation at: " followed by the date and time.
std::string BeginLine(const RunDateTime& at);
// "Ending calculation at: " followed by the date and time.
std::string EndLine(const RunDateTime& at);
// Seconds from start to now, both since midnight; a run over midnight adds a day.
double ElapsedSeconds(double startSecondsSinceMidnight, double nowSecondsSinceMidnight);

// Writes the process id, right-aligned in 12 columns, as the one record of the file.
void WriteProcessIdFile(int unit, const std::string& name);
// Writes the one record of the message file in place (a reader sees the old
// record or the new one, never an empty file); the file stays open on its
// channel for the rest of the run.
void WriteMessageFile(int unit, const std::string& name, const std::string& text);
// Writes a console line ended by CR LF.
void WriteConsoleLine(std::string_view text);
// The console line that clears an interactive run's screen.
void WriteClearScreenLine();
// The ten console lines of a run's start, the ninth being the begin line.
void WriteStartBanner(const RunDateTime& at);
// " Ending calculation at: ..." and "Elapsed Time:" with the seconds (F10.3).
void WriteConsoleEndLines(const RunDateTime& at, double elapsedSeconds);

}  // namespace engines::common
