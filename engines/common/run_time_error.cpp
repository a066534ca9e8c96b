#include "engines/common/run_time_error.h"

#include <cstdio>
#include <cstdlib>

#include "engines/common/channel.h"

namespace engines::common {

namespace {

[[noreturn]] void StopWithDiagnostic(const std::string& text, int exitStatus) {
  std::fflush(stdout);
  std::fprintf(stderr, "Run-time error: %s\r\n", text.c_str());
  std::fflush(stderr);
  std::exit(exitStatus);
}

}  // namespace

void StopOnReadError(const Channel& channel, ReadStatus status) {
  bool endOfFile = status == ReadStatus::EndOfFile;
  std::string what = endOfFile ? "end of file during read" : "invalid value during read";
  StopWithDiagnostic(what + ", unit " + std::to_string(channel.Unit()) + ", file " + channel.Path(),
                     endOfFile ? kEndOfFileExitStatus : kBadValueExitStatus);
}

void StopOnFileError(int unit, const std::string& name, const std::string& what) {
  StopWithDiagnostic(what + ", unit " + std::to_string(unit) + (name.empty() ? "" : ", file " + name),
                     kFileErrorExitStatus);
}

}  // namespace engines::common
