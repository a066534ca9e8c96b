/*
 * Ends the run on an I/O error. Each public stop function words the error and picks a default exit
 * status; StopWithDiagnostic prints it, lets the registered report replace the status, and hands
 * over to EndProcess. The report is one slot for the whole process, filled and emptied by
 * StopReport.
 */
#include "engines/common/run_time_error.h"

#include <cstdio>
#include <utility>

#include "engines/common/channel.h"
#include "engines/common/run_end.h"

namespace engines::common {

namespace {

std::function<int(int)>& Report() {
  static std::function<int(int)> report;
  return report;
}

[[noreturn]] void StopWithDiagnostic(int unit, const std::string& text, int exitStatus) {
  // Flushed first so that console lines already written come out before the error text.
  std::fflush(stdout);
  std::fprintf(stderr, "Run-time error: %s\r\n", text.c_str());
  std::fflush(stderr);
  // Taken before it runs: an error while reporting ends with the plain status.
  if (std::function<int(int)> report = std::exchange(Report(), nullptr)) exitStatus = report(unit);
  // A report that returns 0 also keeps EndProcess from running the failed-end cleanup.
  EndProcess(exitStatus);
}

std::string UnitAndFile(const Channel& channel) {
  return ", unit " + std::to_string(channel.Unit()) + ", file " + channel.Path();
}

}  // namespace

void StopOnReadError(const Channel& channel, ReadStatus status) {
  bool endOfFile = status == ReadStatus::EndOfFile;
  std::string what = endOfFile ? "end of file during read" : "invalid value during read";
  StopWithDiagnostic(channel.Unit(), what + UnitAndFile(channel), endOfFile ? kEndOfFileExitStatus : kBadValueExitStatus);
}

void StopOnOverlongRecord(const Channel& channel, std::size_t longest) {
  StopWithDiagnostic(channel.Unit(), "record longer than " + std::to_string(longest) + " bytes" + UnitAndFile(channel),
                     kBadValueExitStatus);
}

void StopOnFileError(int unit, const std::string& name, const std::string& what) {
  StopWithDiagnostic(unit, what + ", unit " + std::to_string(unit) + (name.empty() ? "" : ", file " + name),
                     kFileErrorExitStatus);
}

// Reports do not stack: a second one replaces the first, and the end of either leaves none.
StopReport::StopReport(std::function<int(int unit)> report) { Report() = std::move(report); }

StopReport::~StopReport() { Report() = nullptr; }

}  // namespace engines::common
