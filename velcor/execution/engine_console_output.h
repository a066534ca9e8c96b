#pragma once
// The console output that a batch file sends into "KestWrt.err" or "LornWrt.err".
// An engine run that nothing stopped prints exactly ten lines, the tenth being
// the progress line; anything else that reached its console means it failed.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::execution {

inline constexpr char kSteadyStateConsoleFile[] = "KestWrt.err";
inline constexpr char kTransientConsoleFile[] = "LornWrt.err";
inline constexpr char kCalculationInProgressLine[] = "CALCULATION IN PROGRESS - PLEASE WAIT...";

struct ConsoleOutputCheck {
  bool opened = false;     // false: the file could not be read at all
  bool succeeded = false;  // ten lines, the tenth the progress line, nothing after it
  // A run at a network-study level (item 17 of D1PC not 0) closes its console
  // with its end time and elapsed time after the progress line, and nothing else.
  bool succeededAsNetworkStudy = false;
  // The tenth line (empty when the file is shorter) and every line after it:
  // what a failed run logs.
  QStringList reportedLines;
};

// Reads the console-output file `path`; lines may end with CR LF or LF.
ConsoleOutputCheck CheckConsoleOutput(const QString& path);

}  // namespace velcor::execution
